// The hometown articles, seeded from devserver/data/hometown.json: the article types
// ("hometown/gettypelist"), the areas, the article pages by type, area, recommendation or search
// text (5 rows a page, from page 0), one article with its body, photos and facts
// ("hometown/detail", the asking account's praise mark), and praises per account and article
// ("hometown/praise": 0 the first time, 50002 after, 50003 for a locked article); an article's
// comment count comes from the comment area. Picture addresses of the sample data that begin
// with "/static/" become absolute on this host.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "devserver/src/CommentRoutes.h"
#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// Serves the hometown area from one sample file read when the routes are installed. The handlers
// turn the file's rows into replies, filtering, paging and making picture addresses absolute as
// they go. The only state that changes is the set of praises, kept in memory under a mutex. A
// praise stored there shows up in the praise counts of later list and detail replies and in the
// asking account's own mark.
constexpr std::int64_t kPageSize = 5;
constexpr std::int64_t kPraisedBefore = 50002;
constexpr std::int64_t kHometownLocked = 50003;
constexpr std::int64_t kHometownKind = 1;

// Gives an empty list for a missing or non-list field, so callers can loop without checking. It
// returns a reference into the object passed in, so that object must outlive the loop; the empty
// list is static for the same reason.
const pf::ValueList& hometownListOf(const pf::Value& object, const char* key) {
    static const pf::ValueList none;
    const pf::Value* value = object.get(key);
    return value && value->listValue() ? *value->listValue() : none;
}

// One instance is shared by all the hometown routes. sample_ is not changed after construction, so
// reading it takes no lock, while praises_ is used only under mutex_.
class Hometown {
public:
    explicit Hometown(DevServer& server) : server_(server), sample_(server.data("hometown.json").value_or(pf::Value())) {}

    void types(const Request& req, Response& res) const {
        pf::ValueList rows;
        for (const auto& type : hometownListOf(sample_, "Types"))
            rows.push_back(pf::Value::object({{"Id", integer(type, "Id")}, {"Title", text(type, "Title")},
                                              {"ImgUrl", absolute(req, text(type, "ImgUrl"))}}));
        res.setEnvelope(pf::Value(rows));
    }

    // Sends the rows just as the data file has them, where types() picks fields and rewrites the
    // picture address.
    void areas(const Request&, Response& res) const {
        const pf::Value* areas = sample_.get("Areas");
        res.setEnvelope(areas ? *areas : pf::Value(pf::ValueList{}));
    }

    // An article must pass each filter that is given. A type or area of 0 means no filter, and so
    // does an empty search text.
    void articles(const Request& req, Response& res) const {
        const std::int64_t type = number(req.param("typeId")), area = number(req.param("areaIds"));
        const bool recommended = number(req.param("recommendFilter")) == 1;
        const std::string key = req.param("key").value_or("");
        pf::ValueList matching;
        for (const auto& article : hometownListOf(sample_, "Articles")) {
            if (type && integer(article, "TypeId") != type) continue;
            if (area && integer(article, "AreaId") != area) continue;
            if (recommended && text(article, "IsRecommend") != "1") continue;
            // The search is a plain substring match that minds case, and a hit in either the title
            // or the summary is enough.
            if (!key.empty() && text(article, "Title").find(key) == std::string::npos &&
                text(article, "Summary").find(key) == std::string::npos)
                continue;
            matching.push_back(listRecord(req, article));
        }
        const std::int64_t page = number(req.param("pageIndex"));
        pf::ValueList rows;
        // Takes rows page * 5 up to but not including (page + 1) * 5. With 12 matches, page 1
        // gives rows 5 to 9, page 2 gives 10 and 11, and page 3 gives none, while TotalCount stays
        // 12 on each page.
        for (std::int64_t i = page * kPageSize; i < (page + 1) * kPageSize && i < static_cast<std::int64_t>(matching.size()); ++i)
            rows.push_back(matching[static_cast<std::size_t>(i)]);
        res.setEnvelope(pf::Value::object(
            {{"TotalCount", static_cast<std::int64_t>(matching.size())}, {"Items", pf::Value(rows)}}));
    }

    // Needs no sign-in: without a known account the record is the same but HasPraise is "0". An
    // unknown id gets an envelope with an empty value and no error code. The body text, creation
    // time and page address come from the top of the sample, so all articles share them.
    void detail(const Request& req, Response& res) const {
        const pf::Value* article = find(number(req.param("Id")));
        if (!article) return res.setEnvelope(pf::Value());
        const auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        pf::Value record = pf::Value::object({{"Id", integer(*article, "Id")},
                                              {"Title", text(*article, "Title")},
                                              {"ReadCount", integer(*article, "ReadCount")},
                                              {"PraiseCount", praiseCount(*article)},
                                              {"Content", text(*article, "Summary")},
                                              {"RichTextContent", text(sample_, "Body")},
                                              {"IsRecommend", text(*article, "IsRecommend")},
                                              {"RecommendCoverImg", absolute(req, text(*article, "Wheel"))},
                                              {"TypeTitle", typeTitle(integer(*article, "TypeId"))},
                                              {"CreateTime", text(sample_, "CreateTime")},
                                              {"AreaTitle", areaTitle(integer(*article, "AreaId"))},
                                              {"HasPraise", who && praised(*who, integer(*article, "Id")) ? "1" : "0"},
                                              {"PageUrl", text(sample_, "PageUrl")},
                                              {"CommentCount", comments::commentCount(server_, kHometownKind, integer(*article, "Id"))}});
        // These fields are set only if the article has them, so the client gets no empty entries
        // for missing facts.
        if (const pf::Value* facts = article->get("Facts"))
            for (const char* name : {"TravelMonths", "AvgPrice", "AddressDetail", "Contacts"})
                if (const pf::Value* fact = facts->get(name)) record.set(name, *fact);
        pf::ValueList photos;
        for (const auto& photo : hometownListOf(*article, "Photos")) photos.push_back(pf::Value(absolute(req, photo.toText())));
        record.set("ImgUrls", pf::Value(photos));
        res.setEnvelope(record);
    }

    // The checks run from account to article to lock, and only a request that passes them all
    // reaches the set. So a refused praise never changes a count.
    void praise(const Request& req, Response& res) {
        const auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) return res.setEnvelope(pf::Value(), kSignedOut, "请重新登录");
        const pf::Value* article = find(number(req.param("id")));
        if (!article) return res.setEnvelope(pf::Value(), kHometownLocked, "文章不存在");
        // The presence of the field decides, not its value, so an article with "Locked" set to
        // false is refused too.
        if (article->get("Locked")) return res.setEnvelope(pf::Value(), kHometownLocked, "该文章暂不接受点赞");
        std::lock_guard lock(mutex_);
        // One insert both tests and records the praise. Since the set keeps a pair once, two
        // requests from the same account at the same time can't both count.
        if (!praises_.insert({*who, integer(*article, "Id")}).second) return res.setEnvelope(pf::Value(), kPraisedBefore, "您已点赞");
        res.setEnvelope(pf::Value());
    }

private:
    std::string absolute(const Request& req, const std::string& address) const {
        if (!address.starts_with("/static/")) return address;
        return "http://" + req.header("Host").value_or("127.0.0.1") + address;
    }

    // Returns the first article with the id, or null. The pointer leads into sample_ and stays
    // good because sample_ is not changed.
    const pf::Value* find(std::int64_t id) const {
        for (const auto& article : hometownListOf(sample_, "Articles"))
            if (integer(article, "Id") == id) return &article;
        return nullptr;
    }

    // Turns an id into the title of its row in the named list; an id with no row gives an empty
    // title, not an error.
    std::string titleIn(const char* list, std::int64_t id) const {
        for (const auto& entry : hometownListOf(sample_, list))
            if (integer(entry, "Id") == id) return text(entry, "Title");
        return std::string();
    }
    std::string typeTitle(std::int64_t id) const { return titleIn("Types", id); }
    std::string areaTitle(std::int64_t id) const { return titleIn("Areas", id); }

    // Takes the lock itself, as praiseCount does. The mutex is not recursive, so neither may be
    // called while it is held.
    bool praised(const std::string& account, std::int64_t id) const {
        std::lock_guard lock(mutex_);
        return praises_.count({account, id}) > 0;
    }

    // Adds the praises given since the server started to the sample's figure: 120 in the file and
    // two accounts here give 122. It walks the whole set, which is ordered by account and not by
    // article.
    std::int64_t praiseCount(const pf::Value& article) const {
        std::lock_guard lock(mutex_);
        std::int64_t extra = 0;
        for (const auto& [account, id] : praises_) extra += id == integer(article, "Id") ? 1 : 0;
        return integer(article, "PraiseCount") + extra;
    }

    // Builds the short row for the article list. The travel months come from the article itself,
    // while detail() takes them from its "Facts".
    pf::Value listRecord(const Request& req, const pf::Value& article) const {
        pf::ValueList months;
        for (const auto& month : hometownListOf(article, "TravelMonths")) months.push_back(month);
        return pf::Value::object({{"Id", integer(article, "Id")},
                                  {"Title", text(article, "Title")},
                                  {"AreaTitle", areaTitle(integer(article, "AreaId"))},
                                  {"TravelMonths", pf::Value(months)},
                                  {"ReadCount", integer(article, "ReadCount")},
                                  {"PraiseCount", praiseCount(article)},
                                  {"Summary", text(article, "Summary")},
                                  {"ContentCoverImg", absolute(req, text(article, "Cover"))},
                                  {"IsRecommend", text(article, "IsRecommend")},
                                  {"RecommendCoverImg", absolute(req, text(article, "Wheel"))},
                                  {"IsCurrentSeason", text(article, "IsCurrentSeason")}});
    }

    DevServer& server_;
    pf::Value sample_;
    // Mutable because the const methods praised and praiseCount must lock it too.
    mutable std::mutex mutex_;
    // Pairs of account and article id, so one account counts once per article.
    std::set<std::pair<std::string, std::int64_t>> praises_;
};

void installHometownRoutes(DevServer& server) {
    // The handlers share this object, so a praise through one route is seen by the others, and it
    // lives as long as they do.
    auto hometown = std::make_shared<Hometown>(server);
    server.route("POST", "/v1/[^/]+/hometown/gettypelist", [hometown](const Request& req, Response& res) { hometown->types(req, res); });
    server.route("POST", "/v1/[^/]+/hometown/getarealist", [hometown](const Request& req, Response& res) { hometown->areas(req, res); });
    server.route("POST", "/v1/[^/]+/hometown/getarticlelist",
                 [hometown](const Request& req, Response& res) { hometown->articles(req, res); });
    server.route("POST", "/v1/[^/]+/hometown/detail", [hometown](const Request& req, Response& res) { hometown->detail(req, res); });
    server.route("POST", "/v1/[^/]+/hometown/praise", [hometown](const Request& req, Response& res) { hometown->praise(req, res); });
}

const RouteArea hometownRoutesArea("hometown", &installHometownRoutes);

}  // namespace
}  // namespace devserver
