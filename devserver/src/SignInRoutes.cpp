// The daily sign-in area on the server's clock, from devserver/data/signin.json. Per account of
// the access token: "user/getcheckdates" records today's sign-in and answers the month's record
// (signed days as numbers and numeric texts in turn, seeded per account as days back or as the
// month so far but some days back, days missed and still to sign, a reward
// status, today's 10 points on the first call of a day and 0 after, the total growing by each
// new day); an account of the data file may fix its status, so one earns the month's bonus.
// "user/todaycheckstatus" answers from the same record (or the start-up sample's seed).
// "historytoday/list" pages a dozen entries with 0 to 3 pictures, served by "/history/img/",
// which ignores the image server's "!..." size suffix. "point/getuserpointhistory" pages one
// user's points history by "queryUserId": the days signed here among the sample rows, times
// as "/Date(ms)/" before the server clock. "/pages/pointrule" is the rules page naming the
// project of its query.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"
#include "platform/foundation/Calendar.h"

namespace devserver {
namespace {

constexpr std::int64_t kDayPoints = 10;
// Seconds in a day. Going back a multiple of it from now lands on an earlier day, which dayNumber
// then turns into a whole-day number.
constexpr double kDay = 86400;

// Milliseconds are whole: the cast drops what is left of the fraction, so 1700000000.5 seconds
// becomes "/Date(1700000000500)/".
pf::Value signInDateText(double seconds) {
    return pf::Value("/Date(" + std::to_string(static_cast<std::int64_t>(seconds * 1000)) + ")/");
}

// One page of the rows by "pageIndex" and "pageSize", with the true total.
pf::Value signInPage(const Request& req, const pf::ValueList& rows, pf::ValueObject extra = {}) {
    // An empty or zero "pageSize" would give pages without rows, so it is raised to 1; a missing
    // or negative one means 10.
    const std::size_t size = std::max<std::size_t>(unsignedNumber(req.param("pageSize"), 10), 1);
    // Pages count from 0: index 2 with size 10 starts at row 20. A start beyond the rows leaves
    // Items empty while TotalCount still holds the full number.
    const std::size_t first = unsignedNumber(req.param("pageIndex"), 0) * size;
    pf::ValueList items;
    for (std::size_t i = first; i < rows.size() && i < first + size; ++i) items.push_back(rows[i]);
    extra.set("TotalCount", pf::Value(static_cast<std::int64_t>(rows.size())));
    extra.set("Items", pf::Value(std::move(items)));
    return pf::Value(std::move(extra));
}

// Keeps the sign-in records in memory, one per account, for as long as the route handlers hold the
// area. The methods that read or change a record take mutex_ first and then go through recordOf,
// which seeds it; the history list and the two static pages use no record and take no lock.
class SignInArea {
public:
    explicit SignInArea(DevServer& server) : server_(server) {}

    void checkDates(const Request& req, Response& res) {
        const auto account = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!account) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        // Held until the answer is built, because record is a reference into records_. It also
        // keeps the day and its points together, so of two calls at once for one account only one
        // finds the day new.
        std::lock_guard lock(mutex_);
        Record& record = recordOf(*account);
        const double now = server_.now();
        const std::int64_t today = dayNumber(now);
        // insert reports whether the day was absent, so repeated calls on one day add points once:
        // a total of 200 becomes 210 on the first call and stays 210 on the second.
        const bool fresh = record.days.insert(today).second;
        if (fresh) {
            record.points += kDayPoints;
            record.signedAt[today] = now;
        }
        // Built after the insertion, since monthOf would otherwise count today as missed.
        res.setEnvelope(monthOf(record, now, fresh));
    }

    void todayStatus(const Request& req, Response& res) {
        const auto account = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!account) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        std::lock_guard lock(mutex_);
        // Asking for the status may seed the record but never signs the day.
        const Record& record = recordOf(*account);
        // seededToday matters to this answer alone. It puts no day into the record, so a later
        // getcheckdates can still be the first of the day and earn its points.
        const bool checked = record.seededToday || record.days.count(dayNumber(server_.now())) > 0;
        res.setEnvelope(pf::Value::object({{"HasChecked", checked ? 1 : 0}}));
    }

    void history(const Request& req, Response& res) const {
        const auto data = server_.data("signin.json");
        const pf::Value* entries = data ? data->get("History") : nullptr;
        pf::ValueList rows;
        const std::string base = serverAddress(req);
        // A missing file or list gives an empty page rather than an error.
        for (const auto& entry : entries && entries->listValue() ? *entries->listValue() : pf::ValueList{}) {
            pf::Value row = entry;
            if (const pf::Value* urls = entry.get("ImgUrls"); urls && urls->listValue()) {
                pf::ValueList absolute;
                for (const auto& url : *urls->listValue()) absolute.push_back(pf::Value(base + url.textOr()));
                row.set("ImgUrls", pf::Value(std::move(absolute)));
            }
            rows.push_back(std::move(row));
        }
        res.setEnvelope(signInPage(req, rows));
    }

    void pointHistory(const Request& req, Response& res) {
        if (!server_.accountOfToken(req.param("accessToken").value_or("")))
            return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        const auto user = req.param("queryUserId");
        const auto account = user ? accountOfUser(std::atoll(user->c_str())) : std::nullopt;
        // A missing or unknown user gets an empty page with a zero total, and no record is made
        // for it.
        if (!account) return res.setEnvelope(signInPage(req, {}, pf::ValueObject{{"TotalPoint", pf::Value(std::int64_t{0})}}));
        std::lock_guard lock(mutex_);
        const Record& record = recordOf(*account);
        const double now = server_.now();
        // The numeric time travels beside each row because AddTime is already text by the time the
        // rows are sorted.
        std::vector<std::pair<double, pf::Value>> timed;
        for (const auto& [day, at] : record.signedAt)
            timed.emplace_back(at, pf::Value::object({{"Point", kDayPoints}, {"Remark", "每日签到"}, {"AddTime", signInDateText(at)}}));
        const auto data = server_.data("signin.json");
        const pf::Value* samples = data ? data->get("PointHistory") : nullptr;
        for (const auto& sample : samples && samples->listValue() ? *samples->listValue() : pf::ValueList{}) {
            // "Ago" is in seconds before now, so 3600 places a row one hour back and a missing
            // value places it at this moment. Sample times therefore move with each request.
            const double at = now - (sample.get("Ago") ? sample.get("Ago")->toDouble() : 0);
            timed.emplace_back(at, pf::Value::object({{"Point", sample.get("Point") ? *sample.get("Point") : pf::Value()},
                                                      {"Remark", sample.get("Remark") ? *sample.get("Remark") : pf::Value()},
                                                      {"AddTime", signInDateText(at)}}));
        }
        // Newest first. Rows of equal time keep their order: days signed here before the samples,
        // and samples as the data file lists them.
        std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        pf::ValueList rows;
        for (auto& [at, row] : timed) rows.push_back(std::move(row));
        // The total is the record's own and not the sum of the rows, so changing the sample rows
        // does not change it.
        res.setEnvelope(signInPage(req, rows, pf::ValueObject{{"TotalPoint", pf::Value(record.points)}}));
    }

    // Relies on the route's pattern for the name, which has one plain part ending in ".png"; that
    // is also why the content type is fixed.
    static void image(const DevServer& server, const Request& req, Response& res) {
        std::ifstream in(server.dataDir() / "history" / req.matches.at(0), std::ios::binary);
        if (!in) {
            res.status = 404;
            res.body = "not found";
            return;
        }
        res.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        res.contentType = "image/png";
    }

    static void rulesPage(const Request& req, Response& res) {
        std::string project;
        // Only letters and digits go into the page, so "a<b>1" becomes "ab1" and no markup comes
        // from the query. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char c : req.queryValue("projectId").value_or(""))
            if (std::isalnum(static_cast<unsigned char>(c))) project += c;
        res.contentType = "text/html; charset=utf-8";
        res.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>积分规则</title></head><body>"
                   "<h1>积分规则</h1><p>项目 " + project + " 的积分规则：</p><ul>"
                   "<li>每日签到获得 10 积分。</li><li>本月满勤额外奖励 300 积分，漏签 1 天奖励 200 积分，漏签 2 天奖励 100 积分。</li>"
                   "<li>学习课程、完成练习和考试都可获得积分。</li></ul></body></html>";
    }

private:
    // points is a running total, seeded and then raised by checkDates; it is not derived from
    // days.
    struct Record {
        std::set<std::int64_t> days;  // whole days since 1970, local
        // The time of each day signed through checkDates, by day number. Seeded days have no
        // entry, so they don't appear in the points history.
        std::map<std::int64_t, double> signedAt;
        std::int64_t points = 0;
        // When set, replaces the status monthOf would work out from the missed days.
        std::optional<std::int64_t> status;
        bool seededToday = false;
    };

    // Going to the start of the day first gives all times of one day the same number, so day
    // numbers can be compared, used as keys and counted through.
    std::int64_t dayNumber(double seconds) const {
        return calendar_.daysBetween(pf::Date{0}, calendar_.startOfDay(pf::Date{seconds}));
    }

    // Searches the data file and not records_, so it needs no lock and finds accounts that have no
    // record yet. The first entry with the id wins.
    std::optional<std::string> accountOfUser(std::int64_t user) const {
        const auto data = server_.data("signin.json");
        const pf::Value* accounts = data ? data->get("Accounts") : nullptr;
        if (!accounts || !accounts->objectValue()) return std::nullopt;
        for (const auto& [name, entry] : *accounts->objectValue())
            if (entry.get("UserId") && entry.get("UserId")->toInt() == user) return name;
        return std::nullopt;
    }

    // Every earlier day of the month signed but the listed days back.
    void seedMonthBut(Record& record, double now, const pf::ValueList& missed) const {
        // With today the 10th and 2 and 5 days back missed, the 8th and the 5th are skipped and
        // the other days from the 1st to the 9th are signed. Today stays open, and on the 1st
        // nothing is added.
        std::set<std::int64_t> skipped;
        for (const auto& days : missed) skipped.insert(dayNumber(now - kDay * days.toDouble()));
        const std::int64_t today = dayNumber(now);
        for (std::int64_t day = dayNumber(calendar_.startOfMonth(pf::Date{now}).seconds); day < today; ++day)
            if (!skipped.count(day)) record.days.insert(day);
    }

    // The account's record, seeded on first use: the listed days back and the start-up sample's
    // "signed in today".
    Record& recordOf(const std::string& account) {
        // The caller must hold mutex_. Seeding happens only when the entry is new, so days and
        // points gained since are not overwritten. The returned reference stays valid as other
        // accounts are added, since a std::map does not move its elements.
        auto [it, made] = records_.try_emplace(account);
        if (!made) return it->second;
        Record& record = it->second;
        const double now = server_.now();
        const auto data = server_.data("signin.json");
        const pf::Value* sample = data && data->get("Accounts") ? data->get("Accounts")->get(account) : nullptr;
        if (const pf::Value* entry = sample) {
            // Taken as the whole total so far: the seeded days below add no points of their own.
            if (const pf::Value* points = entry->get("Points")) record.points = points->toInt();
            if (const pf::Value* status = entry->get("CheckInStatus")) record.status = status->toInt();
            if (const pf::Value* back = entry->get("DaysBack"); back && back->listValue())
                for (const auto& days : *back->listValue()) record.days.insert(dayNumber(now - kDay * days.toDouble()));
            if (const pf::Value* missed = entry->get("MissedDaysBack"); missed && missed->listValue())
                seedMonthBut(record, now, *missed->listValue());
        }
        const auto startup = server_.data("startup.json");
        const pf::Value* accounts = startup ? startup->get("Accounts") : nullptr;
        const pf::Value* seeded = accounts && accounts->get(account) ? accounts->get(account)->get("HasChecked") : nullptr;
        record.seededToday = seeded && seeded->toBool();
        return record;
    }

    // Works from the record as it stands and changes nothing; fresh only decides TodayCheckPoint.
    pf::Value monthOf(const Record& record, double now, bool fresh) const {
        const auto today = calendar_.components(pf::Date{now});
        const std::int64_t first = dayNumber(calendar_.startOfMonth(pf::Date{now}).seconds);
        const std::int64_t todayNumber = dayNumber(now);
        const int length = calendar_.daysInMonth(pf::Date{now});
        pf::ValueList signedDays;
        std::int64_t missed = 0;
        // Runs through today and no further, so days still to come are not counted as missed.
        for (std::int64_t day = first; day <= todayNumber; ++day) {
            const bool signedThen = record.days.count(day) > 0;
            if (!signedThen) {
                ++missed;
                continue;
            }
            // Day of the month, counted from 1. Signed days 1, 2 and 4 are sent as 1, "2" and 4,
            // as the form follows the place in the list and not the day.
            const std::int64_t of = day - first + 1;
            // Numbers and numeric texts in turn, as the training server mixes them.
            signedDays.push_back(signedDays.size() % 2 == 0 ? pf::Value(of) : pf::Value(std::to_string(of)));
        }
        // No missed day gives 1, one gives 2, two give 3, and three or more give 4, unless the
        // data file fixes the status.
        const std::int64_t status = record.status.value_or(missed < 3 ? missed + 1 : 4);
        // Status 5 gives 300, 6 gives 200 and 7 gives 100, the amounts the rules page names. A
        // worked-out status ends at 4, so only a fixed one brings a bonus, and it is reported
        // without being added to points.
        const std::int64_t extra = status >= 5 && status <= 7 ? 800 - 100 * status : 0;
        // On the 10th of a 30-day month RemainDayCount is 20, today left out. MonthCheckPoint
        // leaves out seeded days of earlier months, which may be in the record too.
        return pf::Value::object({{"CheckDate", pf::Value(std::move(signedDays))},
                                  {"LoseCount", missed},
                                  {"RemainDayCount", static_cast<std::int64_t>(length - today.day)},
                                  {"CheckInStatus", status},
                                  {"ExtraPoint", extra},
                                  {"MonthCheckPoint", static_cast<std::int64_t>(kDayPoints * static_cast<std::int64_t>(
                                                          std::count_if(record.days.begin(), record.days.end(),
                                                                        [&](std::int64_t d) { return d >= first; })))},
                                  {"TodayCheckPoint", fresh ? kDayPoints : std::int64_t{0}},
                                  {"UserPoint", record.points}});
    }

    DevServer& server_;
    pf::Calendar calendar_;
    // Guards records_ and the contents of each Record in it.
    std::mutex mutex_;
    std::map<std::string, Record> records_;
};

void installSignInRoutes(DevServer& server) {
    // Shared by the handlers that capture it, so they work on the same records and the area
    // outlives this function.
    auto area = std::make_shared<SignInArea>(server);
    server.route("POST", "/v1/[^/]+/user/getcheckdates", [area](const Request& req, Response& res) { area->checkDates(req, res); });
    server.route("POST", "/v1/[^/]+/user/todaycheckstatus", [area](const Request& req, Response& res) { area->todayStatus(req, res); });
    server.route("POST", "/v1/[^/]+/historytoday/list", [area](const Request& req, Response& res) { area->history(req, res); });
    server.route("POST", "/v1/[^/]+/point/getuserpointhistory",
                 [area](const Request& req, Response& res) { area->pointHistory(req, res); });
    // Plain names only, and whatever size suffix follows.
    server.route("GET", "/history/img/([A-Za-z0-9_-]+\\.png)(![A-Za-z0-9x.]*)?",
                 [&server](const Request& req, Response& res) { SignInArea::image(server, req, res); });
    server.route("GET", "/pages/pointrule", [](const Request& req, Response& res) { SignInArea::rulesPage(req, res); });
}

const RouteArea signInRoutesArea("signin", &installSignInRoutes);

}  // namespace
}  // namespace devserver
