#pragma once
// The ground of the player screen tests: a key window, project "37" on "http://server", the
// learner "li" signed in on Wi-Fi, the scripted media player, and a player screen for video 5001 of
// course 7 whose server answers say 600 s long, 120 s watched and last stopped at 300 s.
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/account/view/VisitConfig.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/net/Reachability.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "tests/app/screen/ScreenFixture.h"

namespace player_test {

using pf::Value;
using pf::media::PlayerState;
using pf::net::StubAnswer;

inline Value file(std::int64_t quality, const char* name, std::vector<const char*> urls) {
    pf::ValueList hosts;
    for (const char* url : urls) hosts.emplace_back(url);
    return Value::object({{"Quality", quality}, {"FileName", name}, {"Urls", Value(std::move(hosts))}});
}

inline Value playInfo(Value files) {
    return Value::object({{"videoId", "5001"}, {"fileTitle", "第一课"}, {"courseId", 7}, {"catalogId", 11},
                          {"unitId", 3}, {"serialId", "S1"}, {"Files", std::move(files)}});
}

inline Value userVideo(std::int64_t watched, std::int64_t position, std::int64_t duration = 600) {
    return Value::object({{"Duration", duration}, {"WatchedDuration", watched}, {"CurrentPlayPosition", position}});
}

class PlayerFixture : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        pf::NotificationCenter::defaultCenter().clearRecorded();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        VisitConfig::sharedInstance().setIsVisit(false);
        network(2);
        pf::UserDefaults::standard().set("lastLoginAccount", Value("li"));
        ZAVIRO::setAccessToken(std::string("tok"), std::string("r"), std::string("0"), std::string("7200"), std::string("1"));
        answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})));
        VLCMovieViewCtrl::addressSwitchCount() = 0;
    }
    // The video's three paths, the reports and the learner's record answered as given.
    void answerReports(StubAnswer stat, Value learner = userVideo(120, 300)) {
        stub->clearRules();
        stub->on("POST", path("videostat"), std::move(stat));
        stub->on("POST", path("uservideo"), StubAnswer::envelope(std::move(learner)));
        stub->on("POST", path("recordVideo"), StubAnswer::envelope(Value::object({{"Record", "R-1"}})));
    }
    void TearDown() override {
        host.reset();
        player.reset();
        VisitConfig::sharedInstance().setIsVisit(false);
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        ScreenFixture::TearDown();
    }

    static void network(int status) { pf::net::Reachability::shared().setStatusForTests(status); }
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }
    static std::string path(const std::string& action) { return "/v1/37/7/video/" + action; }
    static pf::media::FakeMediaPlayer& engine() {
        return static_cast<pf::media::FakeMediaPlayer&>(*pf::media::MediaPlayer::shared());
    }

    // The player embedded in a plain screen, as the course page holds it (show type 1).
    void open(Value info = playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})})), double seconds = 0.2) {
        player = VLCMovieViewCtrl::create();
        player->setPlayInfo(info);
        player->ShowType = 1;
        host = std::make_shared<pf::ui::ViewController>();
        window->setRootViewController(host);
        host->view()->addSubview(player->view());
        settle(seconds);
    }
    // The course's next video, 5002, without slides or questions.
    static Value nextVideoInfo() {
        Value next = playInfo(Value::list({file(2, "other.mp4", {"http://media/b"})}));
        next.set("videoId", Value("5002"));
        return next;
    }
    // The next video of the course on the same screen, as the course page hands it in.
    void openNextVideo(const Value& next = nextVideoInfo()) {
        player->setPlayInfo(next);
        player->resetPlay();
        player->NextVideoloadData();
        settle(0.3);
    }
    // The engine's first time change: the resume seek and the first-start pause.
    void startPlaying() {
        engine().setLength(600000);
        engine().tellTime(1000);
        settle(0.2);
    }
    void playTo(double seconds) {
        engine().tellTime(static_cast<std::int64_t>(seconds * 1000));
        settle(0.01);
    }
    // Study-timer ticks, one second each.
    static void tick(int count = 1) {
        for (int i = 0; i < count; ++i) pf::RunLoop::main().advance(1.0);
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const auto& request : stub->requests())
            if (request.path == path("videostat")) out.push_back(request.formValue("vs").value_or(""));
        return out;
    }
    // The last report sent, once the engine has had its turn.
    std::string lastReport() const {
        settle(0.05);
        auto all = reports();
        return all.empty() ? std::string("(none)") : all.back();
    }
    // The learner's watched part as an earlier viewing left it on the device, so the screen's
    // first appearance knows it.
    void cacheUserVideo() {
        auto model = ZTDataModel::modelWithObserver<UserVideoModel>(std::make_shared<pf::fw::Responder>());
        model->getUserVideoInfo(5001, 7);
        settle(0.3);
    }
    static std::string vs(std::int64_t start, std::int64_t end) { return SaveVideoStatModel::encryptVideoId(5001, 7, start, end); }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const auto& posted : pf::NotificationCenter::defaultCenter().recorded())
            if (posted.name == VLCMovieViewCtrl::kMsgCenter) out.push_back(posted.userInfo.get("MsgCenter_Key")->toText());
        return out;
    }

    // Full screen in landscape, after the appearance's second look at the status bar (which
    // would turn a screen laid out earlier back to portrait).
    void landscape() {
        settle(0.6);
        player->view()->setFrame({0, 0, 568, 320});
        player->setPortraitDisplayMode(false);
    }
    // Taps the button with that title on the alert with that tag, as the learner would.
    bool pressAlertButton(int alertTag, const std::string& title) {
        auto alert = player->view()->viewWithTag(alertTag);
        auto button = alert ? buttonTitled(*alert, title) : nullptr;
        if (!button) return false;
        pf::ui::tap(*button);
        settle(0.5);
        return true;
    }
    static pf::ui::Button* buttonTitled(pf::ui::View& root, const std::string& title) {
        if (auto* button = dynamic_cast<pf::ui::Button*>(&root); button && button->titleForState(0) == title) return button;
        for (const auto& child : root.subviews())
            if (auto* found = buttonTitled(*child, title)) return found;
        return nullptr;
    }

    std::shared_ptr<VLCMovieViewCtrl> player;
    std::shared_ptr<pf::ui::ViewController> host;
};

}  // namespace player_test
