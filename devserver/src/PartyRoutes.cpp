// The party-affairs area (devserver/data/party_affairs.json): the articles page by page by type
// and keyword, the types, one article's detail and the monthly counts. The list pages keep the
// sample's own order (newest written first), so the meeting times of the pages do not follow it;
// an id of "RemovedIds" answers 500000, an article that no longer exists. A detail's comment count
// is the comment area's count of the article's comments (kind 0) at the time of asking.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "devserver/src/CommentRoutes.h"
#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

constexpr std::int64_t kPartyCommentKind = 0;
// Stands in for a "pageSize" that is zero or negative.
constexpr std::int64_t kDefaultPageSize = 10;

// The reference points into `data`, or to the static empty list when there is no data, no such key
// or no list under it. Callers can therefore loop without checking.
const pf::ValueList& listAt(const pf::Value* data, const char* key) {
    static const pf::ValueList none;
    const pf::Value* list = data ? data->get(key) : nullptr;
    return list && list->listValue() ? *list->listValue() : none;
}

// Of a loaded sample file, which the caller keeps while it reads the list.
const pf::ValueList& listAt(const std::optional<pf::Value>& data, const char* key) {
    return listAt(data ? &*data : nullptr, key);
}
// A temporary would otherwise bind to the overload above and be destroyed while the returned
// reference still points into it. Deleting this overload makes such a call fail to compile, so the
// file has to be kept in a variable first.
const pf::ValueList& listAt(std::optional<pf::Value>&&, const char*) = delete;

std::string partyText(const pf::Value& article, const char* key) {
    const pf::Value* value = article.get(key);
    return value && value->text() ? *value->text() : std::string();
}

// An article can carry several types; one matching "Id" is enough, and an article without a type
// list matches none.
bool hasType(const pf::Value& article, std::int64_t type) {
    const pf::Value* types = article.get("Types");
    if (!types || !types->listValue()) return false;
    return std::any_of(types->listValue()->begin(), types->listValue()->end(), [type](const pf::Value& t) {
        const pf::Value* id = t.get("Id");
        return id && id->toInt() == type;
    });
}

// Type and keyword must both fit. Type 0 and an empty or absent keyword each let everything
// through; otherwise the keyword must occur, with its exact case, in the title or the meeting
// summary.
bool matches(const pf::Value& article, const std::optional<std::string>& key, std::int64_t type) {
    if (type != 0 && !hasType(article, type)) return false;
    if (!key || key->empty()) return true;
    return partyText(article, "Title").find(*key) != std::string::npos ||
           partyText(article, "MeetingSummary").find(*key) != std::string::npos;
}

// Picture addresses of the sample that begin with "/static/" become absolute on this host.
pf::Value withPictures(pf::Value article, const std::string& base) {
    pf::ValueList urls;
    for (const auto& url : listAt(&article, "ImgUrls"))
        urls.emplace_back(url.text() && url.text()->starts_with("/") ? base + *url.text() : url);
    // Set after the loop, since the loop reads the list that this replaces.
    article.set("ImgUrls", pf::Value(urls));
    return article;
}

// Articles without a "CreateMonth" text are counted together under the empty key, so the counts
// add up to the number of articles.
std::map<std::string, std::int64_t> monthCounts(const pf::ValueList& articles) {
    std::map<std::string, std::int64_t> counts;
    for (const auto& article : articles) counts[partyText(article, "CreateMonth")] += 1;
    return counts;
}

// A listed article: the record without what only the detail carries.
pf::Value partyListed(const pf::Value& article, const std::map<std::string, std::int64_t>& counts, const std::string& base) {
    pf::Value row = withPictures(article, base);
    for (const char* key : {"Users", "Content", "RichTextContent", "CreateTime"}) row.objectValue()->remove(key);
    // at() throws for an unknown month, so `counts` must come from a list that includes this
    // article.
    row.set("MonthCount", pf::Value(counts.at(partyText(article, "CreateMonth"))));
    return row;
}

void partyArticleList(const DevServer& server, const Request& req, Response& res) {
    // Must stay in scope to the end of the function, as `articles` refers into it.
    const auto data = server.data("party_affairs.json");
    const auto& articles = listAt(data, "Articles");
    const auto key = req.param("key");
    const std::int64_t type = number(req.param("typeIds"));
    const std::int64_t page = std::max<std::int64_t>(0, number(req.param("pageIndex")));
    std::int64_t size = number(req.param("pageSize"));
    if (size <= 0) size = kDefaultPageSize;
    // Counted over all articles, not the matches, so a row's "MonthCount" stays the same whatever
    // the search or page.
    const auto counts = monthCounts(articles);
    pf::ValueList found;
    for (const auto& article : articles)
        if (matches(article, key, type)) found.push_back(article);
    pf::ValueList items;
    // Pages count matches, not sample positions: with 23 matches, page 2 and size 10, rows 20 to
    // 22 are sent. Only those are turned into listed rows; a page past the end is empty.
    for (std::int64_t i = page * size; i < static_cast<std::int64_t>(found.size()) && i < (page + 1) * size; ++i)
        items.push_back(partyListed(found[static_cast<std::size_t>(i)], counts, serverAddress(req)));
    res.setEnvelope(pf::Value::object({{"TotalCount", static_cast<std::int64_t>(articles.size())},
                                       {"SearchCount", static_cast<std::int64_t>(found.size())},
                                       {"Items", pf::Value(items)}}));
}

void detail(const DevServer& server, const Request& req, Response& res) {
    const auto data = server.data("party_affairs.json");
    const std::int64_t id = number(req.param("id"));
    // Checked before the articles, so an id in both lists counts as removed. An id found in
    // neither gets the same answer at the end.
    for (const auto& removed : listAt(data, "RemovedIds"))
        if (removed.toInt() == id) return res.setEnvelope(pf::Value(), kGone, "内容已不存在");
    for (const auto& article : listAt(data, "Articles")) {
        const pf::Value* own = article.get("Id");
        if (!own || own->toInt() != id) continue;
        pf::Value detail = withPictures(article, serverAddress(req));
        detail.set("CommentCount", pf::Value(comments::commentCount(server, kPartyCommentKind, id)));
        return res.setEnvelope(detail);
    }
    res.setEnvelope(pf::Value(), kGone, "内容已不存在");
}

void articleCount(const DevServer& server, const Request&, Response& res) {
    const auto data = server.data("party_affairs.json");
    const auto& articles = listAt(data, "Articles");
    pf::ValueList months;
    const auto counts = monthCounts(articles);
    // Walks the sorted map backwards, so the months come in descending text order of their keys.
    for (auto it = counts.rbegin(); it != counts.rend(); ++it)
        months.push_back(pf::Value::object({{"Month", it->first}, {"Count", it->second}}));
    res.setEnvelope(pf::Value::object({{"TotalCount", static_cast<std::int64_t>(articles.size())},
                                       {"MonthCount", pf::Value(months)}}));
}

// The handlers keep a reference to the server, which must outlive them, and no state of their own:
// each request asks the server for the sample again.
void installPartyRoutes(DevServer& server) {
    server.route("POST", "/v1/[^/]+/rurividu/getarticlelist",
                 [&server](const Request& req, Response& res) { partyArticleList(server, req, res); });
    server.route("POST", "/v1/[^/]+/rurividu/gettypelist", [&server](const Request&, Response& res) {
        // Named first because listAt refuses a temporary.
        const auto data = server.data("party_affairs.json");
        res.setEnvelope(pf::Value(listAt(data, "Types")));
    });
    server.route("POST", "/v1/[^/]+/rurividu/detail",
                 [&server](const Request& req, Response& res) { detail(server, req, res); });
    server.route("POST", "/v1/[^/]+/rurividu/getarticlecount",
                 [&server](const Request& req, Response& res) { articleCount(server, req, res); });
}

const RouteArea partyRoutesArea("party", &installPartyRoutes);

}  // namespace
}  // namespace devserver
