// The notices, system messages and launch pictures of devserver/data/notices.json. Times are
// counted back from the server clock ("Ago" seconds), so the lists show just now, minutes, today,
// yesterday and older dates. What a learner has read is kept per account of the access token:
// opening a notice's detail marks it read, and "message/setread" marks a message read, so later
// lists show it. Picture addresses beginning with "/static/" become absolute on this host.
#include <map>
#include <mutex>
#include <set>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// Envelope code for setRead when the id matches no message of the sample.
constexpr std::int64_t kNoSuchMessage = 2;

// Joins the fixed sample records with what each account has read since the service was created.
// The read marks live only in this object's memory, so a restart of the server forgets them; the
// sample file is not written.
class NoticeService {
public:
    explicit NoticeService(DevServer& server) : server_(server) {}

    // Builds a row for every notice and leaves the cutting to page(), so the total counts all
    // notices and not just those sent.
    void noticeList(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        pf::ValueList rows;
        // Needed although this only lists: operator[] below inserts an empty set for an account
        // seen for the first time, which changes the map.
        std::lock_guard lock(mutex_);
        for (const auto& notice : list("Notices")) {
            // A notice is read when either the sample says so or this account has opened it, so a
            // mark in the sample holds for all accounts.
            const bool read = integer(notice, "IsRead") != 0 || readNotices_[*who].count(integer(notice, "Id"));
            rows.push_back(pf::Value::object({{"Id", integer(notice, "Id")},
                                              {"Title", notice.get("Title") ? *notice.get("Title") : pf::Value()},
                                              {"CreateTime", createTime(notice)},
                                              {"IncludeFile", notice.get("Files") ? 1 : 0},
                                              {"IsRead", read ? 1 : 0}}));
        }
        res.setEnvelope(page(req, rows));
    }

    // Uses the same read rule as noticeList, so the number agrees with the rows listed there with
    // "IsRead" 0. Change both together.
    void unreadCount(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        std::int64_t unread = 0;
        for (const auto& notice : list("Notices"))
            if (integer(notice, "IsRead") == 0 && !readNotices_[*who].count(integer(notice, "Id"))) ++unread;
        res.setEnvelope(pf::Value::object({{"UnReadCount", unread}}));
    }

    // Marks the notice read only once it is found, so an unknown id leaves no trace in the read
    // set and is answered with a null value and no error code, unlike setRead.
    void detail(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        const std::int64_t id = number(req.param("id"), 0);
        for (const auto& notice : list("Notices")) {
            if (integer(notice, "Id") != id) continue;
            {
                // The lock covers just the insert; the rest works on this call's own copy of the
                // sample. Opening the notice again changes nothing, as the set holds an id once.
                std::lock_guard lock(mutex_);
                readNotices_[*who].insert(id);
            }
            const pf::Value* title = notice.get("Title");
            const pf::Value* body = notice.get("Body");
            const pf::Value* files = notice.get("Files");
            return res.setEnvelope(pf::Value::object({{"Id", id},
                                                      {"Title", title ? *title : pf::Value()},
                                                      {"Content", title ? *title : pf::Value()},
                                                      {"RichTextContent", body ? *body : pf::Value()},
                                                      {"CreateTime", createTime(notice)},
                                                      {"NoticeFile", files ? *files : pf::Value(pf::ValueList{})}}));
        }
        res.setEnvelope(pf::Value());
    }

    void messageList(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        pf::ValueList rows;
        std::lock_guard lock(mutex_);
        for (const auto& message : list("Messages")) {
            const bool read = integer(message, "Status") != 0 || readMessages_[*who].count(integer(message, "Id"));
            pf::Value row = pf::Value::object({{"Id", integer(message, "Id")}, {"CreateTime", createTime(message)},
                                               {"Status", read ? 1 : 0}});
            // These keys are copied only where the record has them, so a row may lack one instead
            // of carrying null.
            for (const char* key : {"Title", "MsgType", "ObjectId", "Data"})
                if (const pf::Value* value = message.get(key)) row.set(key, *value);
            rows.push_back(row);
        }
        res.setEnvelope(page(req, rows));
    }

    // Marking a message twice succeeds both times. An id that is not in the sample is refused
    // before anything is stored.
    void setRead(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        const std::int64_t id = number(req.param("id"), 0);
        for (const auto& message : list("Messages")) {
            if (integer(message, "Id") != id) continue;
            std::lock_guard lock(mutex_);
            readMessages_[*who].insert(id);
            return res.setEnvelope(pf::Value::object({{"Result", 1}}));
        }
        res.setEnvelope(pf::Value(), kNoSuchMessage, "消息不存在");
    }

    // Asks for no access token and touches no read marks, which is why it takes no lock.
    void splash(const Request& req, Response& res) const {
        pf::ValueList records;
        for (const auto& record : list("Splash")) {
            // A copy, so that the address can be replaced while the record being iterated stays
            // const. Addresses with another beginning are passed on as they are.
            pf::Value item = record;
            const pf::Value* picture = record.get("PicUrl");
            if (picture && picture->text() && picture->text()->starts_with("/static/"))
                item.set("PicUrl", pf::Value(serverAddress(req) + *picture->text()));
            records.push_back(item);
        }
        res.setEnvelope(pf::Value(records));
    }

private:
    // On failure the response is already filled in here, so a caller must return at once and write
    // nothing more to it.
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        return who;
    }

    // Returns a copy because the loaded data is local to this call; a reference into it would
    // dangle. A missing file, a missing key or a value that is no list all give an empty list.
    pf::ValueList list(const char* name) const {
        const auto data = server_.data("notices.json");
        const pf::Value* items = data ? data->get(name) : nullptr;
        return items && items->listValue() ? *items->listValue() : pf::ValueList{};
    }

    // Worked out anew for each request, so a record with "Ago" 3600 is one hour old whenever it is
    // asked for.
    pf::Value createTime(const pf::Value& record) const {
        const double at = server_.now() - static_cast<double>(integer(record, "Ago"));
        return pf::Value(stamp(at));
    }

    // One page of rows ("pageIndex" from 0, "pageSize" rows) with the total.
    static pf::Value page(const Request& req, const pf::ValueList& rows) {
        // The clamps keep the start at zero or later and the page at one row or more: a "pageSize"
        // of 0 gives one row. With 25 rows, index 2 and size 10 the loop sends rows 20 to 24;
        // index 3 sends no items but still the total 25.
        const std::int64_t size = std::max<std::int64_t>(1, number(req.param("pageSize"), 10));
        const std::int64_t index = std::max<std::int64_t>(0, number(req.param("pageIndex"), 0));
        pf::ValueList items;
        for (std::int64_t i = index * size; i < static_cast<std::int64_t>(rows.size()) && i < (index + 1) * size; ++i)
            items.push_back(rows[static_cast<std::size_t>(i)]);
        return pf::Value::object({{"TotalCount", static_cast<std::int64_t>(rows.size())}, {"Items", pf::Value(items)}});
    }

    // Held by reference, so the server must outlive the service.
    DevServer& server_;
    mutable std::mutex mutex_;
    // Two maps from account to ids, kept apart because a notice and a message may share an id.
    // Every access holds mutex_.
    std::map<std::string, std::set<std::int64_t>> readNotices_, readMessages_;
};

void installNoticeRoutes(DevServer& server) {
    // All six handlers share this one service, so a mark set through one route shows in the
    // others, and it lives as long as any handler does.
    auto service = std::make_shared<NoticeService>(server);
    server.route("POST", "/v1/[^/]+/notice/noticelist", [service](const Request& req, Response& res) { service->noticeList(req, res); });
    server.route("POST", "/v1/[^/]+/notice/getunreadcount", [service](const Request& req, Response& res) { service->unreadCount(req, res); });
    server.route("POST", "/v1/[^/]+/notice/getdetail", [service](const Request& req, Response& res) { service->detail(req, res); });
    server.route("POST", "/v1/[^/]+/message/list", [service](const Request& req, Response& res) { service->messageList(req, res); });
    server.route("POST", "/v1/[^/]+/message/setread", [service](const Request& req, Response& res) { service->setRead(req, res); });
    server.route("POST", "/v1/[^/]+/projecttemplatesplash/getlist", [service](const Request& req, Response& res) { service->splash(req, res); });
}

const RouteArea noticeRoutesArea("notices", &installNoticeRoutes);

}  // namespace
}  // namespace devserver
