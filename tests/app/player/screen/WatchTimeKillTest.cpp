// Watch time against kills: a child process plays videos with the network gone (each report
// fails), leaving a video now and then and opening the next, and tells the parent every interval
// the player has merged and every second it has played; the parent kills it (SIGKILL) at a random
// point, a hundred times over one device. Then the client comes back online, sends what was left
// and replays its offline queue: every merged second of every video reaches the server, and of
// what was played only the interval still open at the kill may be missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/player/model/LeftoverWatchTime.h"
#include "app/player/model/UnsentWatchTime.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProtectedStore.h"
#include "tests/app/player/screen/PlayerScreenSupport.h"
#include "tests/support/KilledChild.h"

using namespace player_test;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 100;
constexpr int kMostLinesBeforeKill = 150;
constexpr int kReplayTurns = 2000;
using Seconds = std::pair<std::int64_t, std::int64_t>;

// What the children told: per video, the merged intervals and the first and last second played.
struct Told {
    std::map<std::int64_t, std::vector<Seconds>> merged;
    std::map<std::int64_t, Seconds> played;
};

class WatchTimeKill : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // On tmpfs the syncs cost nothing, so a hundred runs stay short; a kill loses nothing a
        // sync would have kept, since written data outlives the process either way.
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        root = base / ("tc-watch-kill-" + std::to_string(::getpid()));
        fs::create_directories(root);
        pf::AppPaths::setRoot(root);
        pf::UserDefaults::resetForTests();
        pf::SecureStore::resetForTests();
        pf::UserDefaults::standard().set("lastLoginAccount", Value("li"));
        ZAVIRO::setAccessToken(std::string("tok"), std::string("r"), std::string("0"), std::string("7200"), std::string("1"));
        freshProcess();
    }
    void TearDown() override {
        freshProcess();
        pf::SecureStore::resetForTests();
        pf::UserDefaults::resetForTests();
        PlayerFixture::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // What a new process knows: only what the device keeps.
    static void freshProcess() {
        LeftoverWatchTime::resetForTests();
        UnsentWatchTime::resetForTests();
        OfflineDataManage::resetForTests();
    }

    static void tellHeld(int out, std::int64_t video, const std::vector<std::shared_ptr<SaveVideoStatModel>>& reports) {
        for (const auto& report : reports)
            tc::test::tellParent(out, "m " + std::to_string(video) + " " + std::to_string(report->startSecond) + " " +
                          std::to_string(report->endSecond));
    }

    // The child: one video after another from `video` on, each opened online, then played with
    // the network gone for a random while, then left; without end.
    [[noreturn]] void watchOffline(int out, std::uint32_t seed, std::int64_t video) {
        pf::DebugSinkCapture quiet;
        std::mt19937 random(seed);
        // No report ever reaches a server from here: the parent's server is the one that counts.
        answerReports(StubAnswer::failure());
        for (;; ++video) {
            network(2);
            Value info = playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})}));
            info.set("videoId", Value(std::to_string(video)));
            open(info);
            startPlaying();
            network(0);
            const int seconds = std::uniform_int_distribution<int>(5, 45)(random);
            for (int second = 1; second <= seconds; ++second) {
                const auto at = static_cast<std::int64_t>(player->curPosition_) + 1;
                playTo(static_cast<double>(at));
                tick();
                tc::test::tellParent(out, "p " + std::to_string(video) + " " + std::to_string(at));
                tellHeld(out, video, player->myOfflineDataArray);
            }
            host->view()->subviews().front()->removeFromSuperview();
            tellHeld(out, video, player->unsentOnTheirWay);
            settle(0.5);
            player.reset();
        }
    }

    // The child's lines until it has written `count` of them, then the kill, then what it wrote
    // before dying.
    std::vector<std::string> runAndKill(std::uint32_t seed, std::int64_t video, int count) {
        bool killed = false;
        auto lines = tc::test::runAndKill([&](int out) { watchOffline(out, seed, video); }, count, killed);
        EXPECT_TRUE(killed) << "the child ran until the kill";
        return lines;
    }

    static void take(const std::vector<std::string>& lines, Told& told) {
        for (const std::string& line : lines) {
            std::istringstream in(line);
            char kind = 0;
            std::int64_t video = 0, first = 0, second = 0;
            in >> kind >> video >> first;
            if (kind == 'p') told.played.try_emplace(video, first, first).first->second.second = first;
            if (kind == 'm' && in >> second) told.merged[video].emplace_back(first, second);
        }
    }

    // Back online in a new process: what was left is sent and the offline queue replayed, as the
    // main screen does when the network returns. The intervals the server received, per video.
    std::map<std::int64_t, std::vector<Seconds>> comeBackOnline() {
        freshProcess();
        network(2);
        answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})));
        pf::DebugSinkCapture quiet;
        LeftoverWatchTime::shared()->send();
        auto queue = OfflineDataManage::sharedInstance();
        queue->startSynchronousOfflineData();
        for (int turn = 0; turn < kReplayTurns && queue->status == OfflineDataManage::kReplaying; ++turn) settle(0.05);
        settle(0.5);
        EXPECT_EQ(queue->getOfflineDataCount(), 0);
        std::map<std::int64_t, std::vector<Seconds>> received;
        for (const auto& request : stub->requests()) {
            if (request.path != path("videostat")) continue;
            long long video = 0, course = 0, start = 0, endAndDigit = 0;
            const std::string vs = request.formValue("vs").value_or("");
            if (std::sscanf(vs.c_str(), "v%lldu%llds%llde%lld", &video, &course, &start, &endAndDigit) == 4)
                received[video].emplace_back(start, endAndDigit / 10);
        }
        return received;
    }

    fs::path root;
};

bool covered(const std::vector<Seconds>& intervals, std::int64_t second) {
    for (const auto& [start, end] : intervals)
        if (start < second && second <= end) return true;
    return false;
}

TEST_F(WatchTimeKill, NoMergedSecondIsLostToAKillWhileOffline) {
    std::mt19937 random(20261228);
    Told told;
    for (int kill = 0; kill < kKills; ++kill) {
        const int count = std::uniform_int_distribution<int>(1, kMostLinesBeforeKill)(random);
        take(runAndKill(static_cast<std::uint32_t>(random()), 1000 * (kill + 1), count), told);
    }
    ASSERT_GT(told.merged.size(), static_cast<std::size_t>(kKills));
    const auto received = comeBackOnline();
    for (const auto& [video, intervals] : told.merged) {
        const auto& sent = received.count(video) ? received.at(video) : std::vector<Seconds>{};
        for (const auto& [start, end] : intervals)
            for (std::int64_t second = start + 1; second <= end; ++second)
                ASSERT_TRUE(covered(sent, second)) << "second " << second << " of video " << video << " lost";
    }
    // What was played and never merged is the open interval at the kill: at most one report's span.
    for (const auto& [video, seconds] : told.played) {
        const auto& sent = received.count(video) ? received.at(video) : std::vector<Seconds>{};
        std::int64_t missing = 0;
        for (std::int64_t second = seconds.first; second <= seconds.second; ++second) missing += !covered(sent, second);
        EXPECT_LE(missing, VLCMovieViewCtrl::kReportEveryTicks) << "video " << video;
    }
}

}  // namespace
