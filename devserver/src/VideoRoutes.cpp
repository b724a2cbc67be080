// The "video" area: the records of the sample course's videos (devserver/data/videos.json), their
// addresses on this server's media area, the watch-time reports and what they add up to, record
// tokens and subtitle lists. State is kept per learner (the account behind the access token) and
// video. A report counts when its check text "vs" matches its video, course and interval, and its
// record token, when it carries one, was issued to that learner for that video; each accepted
// interval joins the learner's watched intervals and moves CurrentPlayPosition to its end.
// WatchedDuration is how far the joined intervals reach from second 0 without a gap: watching
// seconds 20 to 30 of an unwatched video raises nothing until 0 to 20 are reported too. A video marked "Multiterminal" answers every report as played
// on another terminal and counts none of them.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace devserver {
namespace {

constexpr std::int64_t kNoVideo = 4;

// Mirrors the client's placeholder check of "vs" (tags v, u, s, e and one digit, the sum of the
// four numbers modulo 10), until the real rule replaces both. It tells a typing slip from a report,
// nothing more: anyone can compute it.
bool placeholderCheckHolds(const std::string& vs, std::int64_t videoId, std::int64_t courseId,
                           std::pair<std::int64_t, std::int64_t>& interval) {
    static const std::regex pattern(R"(v(-?\d+)u(-?\d+)s(-?\d+)e(-?\d+)(\d))");
    std::smatch m;
    if (!std::regex_match(vs, m, pattern)) return false;
    const std::int64_t v = std::stoll(m[1]), u = std::stoll(m[2]), s = std::stoll(m[3]), e = std::stoll(m[4]);
    const std::int64_t digit = ((v % 10 + u % 10 + s % 10 + e % 10) % 10 + 10) % 10;
    if (v != videoId || u != courseId || digit != std::stoll(m[5]) || s < 0 || e < s) return false;
    interval = {s, e};
    return true;
}

struct Viewing {
    std::vector<std::pair<std::int64_t, std::int64_t>> intervals;  // merged, sorted
    std::int64_t position = 0;
    std::set<std::string> tokens;
};

class VideoService {
public:
    explicit VideoService(DevServer& server) : server_(server) {
        const auto data = server.data("videos.json").value_or(pf::Value());
        if (const auto* videos = data.get("Videos"); videos && videos->listValue())
            for (const auto& video : *videos->listValue()) videos_[video.get("VideoId") ? video.get("VideoId")->toInt() : 0] = video;
    }

    void videoUrl(const Request& req, Response& res) {
        const pf::Value* video = learner(req, res) ? find(req, res) : nullptr;
        if (!video) return;
        pf::Value data = pf::Value::object({});
        for (const char* key : {"Hosts", "Files", "Questions", "SerialId", "Answers", "LinkDocument", "LinkDocumentTimeSpan"})
            if (const pf::Value* field = video->get(key)) data.set(key, *field);
        res.setEnvelope(withServer(data, serverAddress(req)));
    }

    void videoStat(const Request& req, Response& res) {
        auto who = learner(req, res);
        const pf::Value* video = who ? find(req, res) : nullptr;
        if (!video) return;
        const std::int64_t videoId = number(req.param("videoId"));
        if (const pf::Value* elsewhere = video->get("Multiterminal"); elsewhere && elsewhere->toBool())
            return stat(res, false, true);
        std::pair<std::int64_t, std::int64_t> interval;
        std::lock_guard lock(mutex_);
        Viewing& viewing = viewings_[{*who, videoId}];
        const auto record = req.param("record");
        const bool tokenHolds = !record || viewing.tokens.count(*record) > 0;
        if (!tokenHolds || !placeholderCheckHolds(req.param("vs").value_or(""), videoId, number(req.matches.at(0)), interval))
            return stat(res, false, false);
        add(viewing, interval);
        stat(res, true, false);
    }

    void userVideo(const Request& req, Response& res) {
        auto who = learner(req, res);
        const pf::Value* video = who ? find(req, res) : nullptr;
        if (!video) return;
        std::lock_guard lock(mutex_);
        const Viewing& viewing = viewings_[{*who, number(req.param("videoId"))}];
        std::int64_t watched = 0;
        pf::ValueList played;
        for (const auto& [begin, end] : viewing.intervals) {
            if (begin == 0) watched = end;  // the joined intervals: only the first can start at 0
            played.push_back(pf::Value::object({{"PlayedIntervalBegin", begin}, {"PlayedIntervalEnd", end}}));
        }
        res.setEnvelope(pf::Value::object({{"Duration", video->get("Duration") ? video->get("Duration")->toInt() : 0},
                                           {"WatchedDuration", watched},
                                           {"CurrentPlayPosition", viewing.position},
                                           {"PlayedInterval", pf::Value(std::move(played))}}));
    }

    void recordVideo(const Request& req, Response& res) {
        auto who = learner(req, res);
        const pf::Value* video = who ? find(req, res) : nullptr;
        if (!video) return;
        std::lock_guard lock(mutex_);
        const std::int64_t videoId = number(req.param("videoId"));
        const std::string token = pf::format("R%lld-%lld", static_cast<long long>(videoId), static_cast<long long>(++issued_));
        viewings_[{*who, videoId}].tokens.insert(token);
        res.setEnvelope(pf::Value::object({{"Record", token}}));
    }

    void subtitles(const Request& req, Response& res) {
        const pf::Value* video = find(req, res);
        if (!video) return;
        pf::Value data = pf::Value::object({});
        if (const pf::Value* list = video->get("Subtitle")) data.set("Subtitle", withServer(*list, serverAddress(req)));
        res.setEnvelope(data);
    }

private:
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kSignedOut, "请先登录");
        return who;
    }

    const pf::Value* find(const Request& req, Response& res) const {
        const auto found = videos_.find(number(req.param("videoId")));
        if (found != videos_.end()) return &found->second;
        res.setEnvelope(pf::Value(), kNoVideo, "视频不存在");
        return nullptr;
    }

    static void stat(Response& res, bool accepted, bool elsewhere) {
        res.setEnvelope(pf::Value::object({{"Result", accepted ? 1 : 0}, {"Multiterminal", elsewhere ? 1 : 0}}));
    }

    static void add(Viewing& viewing, std::pair<std::int64_t, std::int64_t> interval) {
        viewing.position = interval.second;
        viewing.intervals.push_back(interval);
        std::sort(viewing.intervals.begin(), viewing.intervals.end());
        std::vector<std::pair<std::int64_t, std::int64_t>> merged;
        for (const auto& next : viewing.intervals) {
            if (!merged.empty() && next.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, next.second);
            else
                merged.push_back(next);
        }
        viewing.intervals = std::move(merged);
    }

    DevServer& server_;
    std::map<std::int64_t, pf::Value> videos_;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::int64_t>, Viewing> viewings_;
    std::int64_t issued_ = 0;
};

void installVideoRoutes(DevServer& server) {
    auto videos = std::make_shared<VideoService>(server);
    using Operation = void (VideoService::*)(const Request&, Response&);
    const std::pair<const char*, Operation> routes[] = {
        {"/v1/[^/]+/([^/]+)/video/getvideourl", &VideoService::videoUrl},
        {"/v1/[^/]+/([^/]+)/video/videostat", &VideoService::videoStat},
        {"/v1/[^/]+/([^/]+)/video/uservideo", &VideoService::userVideo},
        {"/v1/[^/]+/([^/]+)/video/recordVideo", &VideoService::recordVideo},
        {"/v1/[^/]+/course/getvideosubtitle", &VideoService::subtitles},
    };
    for (const auto& route : routes) {
        const Operation operation = route.second;
        server.route("POST", route.first,
                     [videos, operation](const Request& req, Response& res) { (videos.get()->*operation)(req, res); });
    }
}

const RouteArea videoRoutesArea("video", &installVideoRoutes);

}  // namespace
}  // namespace devserver
