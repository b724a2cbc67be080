// The theory side of the cms area. From devserver/data/theme_topics.json: a special topic's
// description ("cms/getSpecialTopic", 500000 for an unknown topic) and its articles page by page
// from 0 ("cms/getSpecialTopicArticleList"), made from the topic's title and summary forms. From
// devserver/data/theory_articles.json: the theory lists ("cms/getarticlelist": by catalogue type,
// the recommend filter and a key in the title, pages from 0 with the total, special-topic entries
// among the articles) and one article, sample or generated ("cms/getarticledetail": its HTML
// body (a generated one's summary as a paragraph), its comment count and likes from the comment
// area, the asking account's like, its page address; 500000 for a removed or unknown article).
// Pictures lie in the static area; times count back from the server's now.
#include <algorithm>
#include <string>

#include "devserver/src/CommentRoutes.h"
#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"
#include "platform/foundation/Format.h"

namespace devserver {
namespace {

// A "/static/" address made absolute on this host; anything else as it is.
std::string onHost(const std::string& address, const Request& req) {
    return address.starts_with("/static/") ? serverAddress(req) + address : address;
}

// The match is returned as a copy, because the parsed file is a local that ends with this call. A
// missing file, a missing list and an id without a match all give nullopt, which both
// special-topic routes turn into a kGone answer.
std::optional<pf::Value> topicOf(const DevServer& server, const Request& req) {
    const auto data = server.data("theme_topics.json");
    const pf::Value* topics = data ? data->get("Topics") : nullptr;
    if (!topics || !topics->listValue()) return std::nullopt;
    const std::int64_t id = number(req.param("specialTopicId"));
    // An entry without an Id is passed over, so callers may read the Id of a returned topic
    // without testing for it again.
    for (const auto& topic : *topics->listValue())
        if (topic.get("Id") && topic.get("Id")->toInt() == id) return topic;
    return std::nullopt;
}

// Makes the n-th article of a topic, with n counted from 1. The id is the topic's id times 100
// plus n: topic 7, article 3 is 703. Ids of neighbouring topics stay apart up to 100 articles
// each; article 101 of topic 7 would be 801, the first one of topic 8.
pf::Value article(const DevServer& server, const pf::Value& topic, std::int64_t n, const Request& req) {
    const auto data = server.data("theme_topics.json");
    const pf::Value* covers = data ? data->get("Covers") : nullptr;
    std::string cover;
    // Covers are dealt out in rotation: with three of them n = 1 takes index 1, n = 2 index 2 and
    // n = 3 index 0. The test for an empty list above also keeps the remainder from dividing by
    // zero.
    if (covers && covers->listValue() && !covers->listValue()->empty())
        cover = (*covers->listValue())[static_cast<std::size_t>(n) % covers->listValue()->size()].toText();
    // Each article is 90 minutes older than the one before it, so number 16 is exactly a day old
    // and the list runs from newest to oldest.
    const double at = server.now() - static_cast<double>(n) * 5400;
    return pf::Value::object({{"Id", topic.get("Id")->toInt() * 100 + n},
                              {"Title", pf::format(text(topic, "ArticleTitle"), pf::Value(n))},
                              {"Content", pf::format(text(topic, "ArticleContent"), pf::Value(n))},
                              {"CatalogName", "理论学习"},
                              {"TypeName", "专题"},
                              {"CoverUrl", onHost(cover, req)},
                              {"CommentCount", n % 4},
                              {"ReadCount", 100 + n},
                              {"PubDate", stamp(at)}});
}

std::string theoryStamp(const DevServer& server, std::int64_t ageSeconds) {
    return stamp(server.now() - static_cast<double>(ageSeconds));
}

// Every entry of the theory lists, newest first: the sample articles, the generated ones and the
// special topics, each with its type and whether it is recommended to the home.
pf::ValueList theoryEntries(const pf::Value& data) {
    // The list is built anew from the data for each call and holds copies, so a caller may keep or
    // change an entry without touching the parsed file. Both the list and the detail go through
    // here, which is why an id shown in one is found by the other.
    pf::ValueList entries;
    if (const pf::Value* articles = data.get("Articles"); articles && articles->listValue())
        entries.insert(entries.end(), articles->listValue()->begin(), articles->listValue()->end());
    if (const pf::Value* made = data.get("Generated")) {
        const pf::Value* types = made->get("Types");
        // Zero stands for a missing or empty type list; the generated articles then get type 0
        // instead of a remainder by zero.
        const std::size_t typeCount = types && types->listValue() ? types->listValue()->size() : 0;
        // All traits of a generated article follow from n, so repeated requests agree. Number 1
        // has the id FirstId and is one day old. A picture goes to multiples of 3 and the
        // recommendation to multiples of 4, so number 12 has both and number 5 neither.
        for (std::int64_t n = 1; n <= integer(*made, "Count"); ++n) {
            const auto type = typeCount ? (*types->listValue())[static_cast<std::size_t>(n) % typeCount].toInt() : 0;
            entries.push_back(pf::Value::object({{"Id", integer(*made, "FirstId") + n - 1},
                                                 {"Title", pf::format(text(*made, "Title"), pf::Value(n))},
                                                 {"Summary", pf::format(text(*made, "Summary"), pf::Value(n))},
                                                 {"Type", type},
                                                 {"ImgUrl", n % 3 ? std::string() : std::string("/static/article_report.png")},
                                                 {"Recommended", n % 4 == 0 ? 1 : 0},
                                                 {"AgeSeconds", 86400 * n}}));
        }
    }
    // The loop takes each topic by value because two fields are set on it, and the data itself is
    // const.
    if (const pf::Value* topics = data.get("Topics"); topics && topics->listValue())
        for (pf::Value topic : *topics->listValue()) {
            // This mark is what the later steps tell a special topic by: listEntry adds the
            // topic's own id to a marked entry, and articleDetail refuses to open one.
            topic.set("IsSpecial", pf::Value(1));
            // One hour puts the topics ahead of the generated articles, the youngest of which is a
            // day old. A sample article comes before them when its age is below 3600.
            topic.set("AgeSeconds", pf::Value(3600));
            entries.push_back(topic);
        }
    // The sort is stable so that entries of equal age, such as all the special topics, keep the
    // order they were added in. Pages are cut from a fresh list on each request, and a changing
    // order would repeat or drop rows between them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const pf::Value& a, const pf::Value& b) { return integer(a, "AgeSeconds") < integer(b, "AgeSeconds"); });
    return entries;
}

// The recommend filter takes the place of the type: when it is 1, typeId is not looked at.
// Otherwise typeId 0 lets all types through. The title key is applied after either of them.
bool theoryListed(const pf::Value& entry, const Request& req) {
    if (number(req.param("filterRecommendToHome")) == 1) {
        if (integer(entry, "Recommended") != 1) return false;
    } else if (const std::int64_t type = number(req.param("typeId")); type != 0 && integer(entry, "Type") != type) {
        return false;
    }
    // An absent key and an empty one both mean no search. The match is a plain substring of the
    // title's bytes, so letter case counts.
    const std::string key = req.param("key").value_or("");
    return key.empty() || text(entry, "Title").find(key) != std::string::npos;
}

// Turns an entry into a list row; the summary goes out as Content. The comment count is asked for
// with the same arguments as in articleDetail, so the row and the opened article show the same
// number.
pf::Value listEntry(const DevServer& server, const pf::Value& entry, const Request& req) {
    const std::int64_t id = integer(entry, "Id");
    pf::Value json = pf::Value::object({{"Id", id},
                                        {"Title", text(entry, "Title")},
                                        {"Content", text(entry, "Summary")},
                                        {"CatalogTitle", "理论前沿"},
                                        {"IsSpecial", integer(entry, "IsSpecial")},
                                        {"ImgUrl", onHost(text(entry, "ImgUrl"), req)},
                                        {"CommentCount", comments::commentCount(server, 2, id)},
                                        {"PubDate", theoryStamp(server, integer(entry, "AgeSeconds"))}});
    // The key is spelled the same way in the data and in the answer, so a change of spelling has
    // to be made on both sides.
    if (integer(entry, "IsSpecial")) json.set("SpecialTopictId", pf::Value(integer(entry, "SpecialTopictId")));
    return json;
}

// Filters first and cuts the page afterwards, because TotalCount has to be the number of matches
// and not the length of the page.
void theoryArticleList(const DevServer& server, const Request& req, Response& res) {
    const auto data = server.data("theory_articles.json").value_or(pf::Value());
    pf::ValueList rows;
    for (const auto& entry : theoryEntries(data))
        if (theoryListed(entry, req)) rows.push_back(listEntry(server, entry, req));
    // Size is held to at least 1 and the index to at least 0 before the cast to an unsigned type,
    // where a negative number would become a huge one. Index 2 with size 10 starts at row 20.
    const auto size = static_cast<std::size_t>(std::max<std::int64_t>(1, number(req.param("pageSize"))));
    const auto first = static_cast<std::size_t>(std::max<std::int64_t>(0, number(req.param("pageIndex")))) * size;
    pf::ValueList items;
    // A page past the end yields no items but still carries the total.
    for (std::size_t i = first; i < rows.size() && i < first + size; ++i) items.push_back(rows[i]);
    res.setEnvelope(pf::Value::object({{"TotalCount", static_cast<std::int64_t>(rows.size())}, {"Items", pf::Value(std::move(items))}}));
}

void articleDetail(const DevServer& server, const Request& req, Response& res) {
    const auto data = server.data("theory_articles.json").value_or(pf::Value());
    const std::int64_t id = number(req.param("articleId"));
    // The sample and the generated articles (special topics open their own screen); a copy, since
    // the list walked is a temporary of the loop.
    std::optional<pf::Value> found;
    // The walk does not stop at a match, so if two entries shared an id the later one, which is
    // the older article, would be answered.
    for (const auto& entry : theoryEntries(data))
        if (integer(entry, "Id") == id && !integer(entry, "IsSpecial")) found = entry;
    if (!found) return res.setEnvelope(pf::Value(), kGone, "文章已不存在");
    // A missing or unknown token does not refuse the request: the account is left empty and the
    // article is answered all the same.
    const auto who = server.accountOfToken(req.param("accessToken").value_or("")).value_or("");
    const auto [likes, mine] = comments::articleLikes(server, id, who);
    std::string body = text(*found, "Content");
    // Generated articles are made without a Content field, so their body comes from here.
    if (body.empty()) body = "<p>" + text(*found, "Summary") + "</p>";
    // The address goes in right after the opening quote, turning "/static/a.png" into the full
    // address of the same picture. Afterwards the path no longer follows a quote, so the search
    // from at + 1 moves on to the next picture and does not find this one again. Paths in single
    // quotes are left alone.
    for (std::size_t at = body.find("\"/static/"); at != std::string::npos; at = body.find("\"/static/", at + 1))
        body.insert(at + 1, serverAddress(req));
    res.setEnvelope(pf::Value::object({{"Id", id},
                                       {"Title", text(*found, "Title")},
                                       {"Introduce", text(*found, "Summary")},
                                       {"Content", body},
                                       {"Author", text(*found, "Author")},
                                       {"TypeTitle", text(*found, "TypeTitle")},
                                       {"PubDate", theoryStamp(server, integer(*found, "AgeSeconds"))},
                                       {"ImgStoreUrls", pf::Value(pf::ValueList{})},
                                       {"CommentCount", comments::commentCount(server, 2, id)},
                                       {"DiggCount", likes},
                                       {"IsDigg", mine ? 1 : 0},
                                       {"IsFavorite", 0},
                                       {"SharedUrl", pf::format(text(data, "SharedUrl"), pf::Value(id))}}));
}

// The handlers hold the server by reference, so it has to outlive them. The second path segment
// may be anything without a slash.
void installTheoryRoutes(DevServer& server) {
    server.route("POST", "/v1/[^/]+/cms/getarticlelist",
                 [&server](const Request& req, Response& res) { theoryArticleList(server, req, res); });
    server.route("POST", "/v1/[^/]+/cms/getarticledetail",
                 [&server](const Request& req, Response& res) { articleDetail(server, req, res); });
    server.route("POST", "/v1/[^/]+/cms/getSpecialTopic", [&server](const Request& req, Response& res) {
        auto topic = topicOf(server, req);
        if (!topic) return res.setEnvelope(pf::Value(), kGone, "专题已不存在");
        // Articles is a number in this data file, telling how many articles to make, whereas
        // theory_articles.json keeps a list under the same key.
        const pf::Value* count = topic->get("Articles");
        res.setEnvelope(pf::Value::object({{"Id", topic->get("Id")->toInt()},
                                           {"Title", text(*topic, "Title")},
                                           {"Introduce", text(*topic, "Introduce")},
                                           {"ArticleCount", count ? count->toInt() : 0},
                                           {"PicUrl", onHost(text(*topic, "PicUrl"), req)},
                                           {"CreateTime", "2026-07-01 09:00:00"},
                                           {"UpdateTime", "2026-12-01 09:00:00"}}));
    });
    server.route("POST", "/v1/[^/]+/cms/getSpecialTopicArticleList", [&server](const Request& req, Response& res) {
        auto topic = topicOf(server, req);
        if (!topic) return res.setEnvelope(pf::Value(), kGone, "专题已不存在");
        const pf::Value* count = topic->get("Articles");
        const std::int64_t total = count ? count->toInt() : 0;
        const std::int64_t size = std::max<std::int64_t>(1, number(req.param("pageSize")));
        const std::int64_t first = std::max<std::int64_t>(0, number(req.param("pageIndex"))) * size;
        pf::ValueList items;
        // Articles are numbered from 1 while pages count from 0, hence first + 1. With 25 articles
        // and a size of 10, page 1 makes numbers 11 to 20 and page 2 makes 21 to 25. Just the
        // articles of the asked page are made.
        for (std::int64_t n = first + 1; n <= total && n <= first + size; ++n) items.push_back(article(server, *topic, n, req));
        res.setEnvelope(pf::Value::object({{"TotalCount", total}, {"Items", pf::Value(std::move(items))}}));
    });
}

// Nothing else here refers to the install function; it is reached through the pointer given to
// this object.
const RouteArea theoryRoutesArea("theory", &installTheoryRoutes);

}  // namespace
}  // namespace devserver
