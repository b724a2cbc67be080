// End to end on the loopback devserver: tours of tours/ played on the launched client as a
// learner would use it, from a fresh data root through the first start to the screens they show,
// each drawing its pictures, each picture audited (tours/audit-allowances.txt) and compared with
// its reference (tests/pictures/TOUR/; TC_WRITE_REFERENCES=1 writes them instead, as
// `scripts/run --tour all --write-references` does); and a sign-in the server refuses ends the
// tour with the server's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/client/OutsideScripts.h"
#include "app/client/TourPlayer.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MediaPlayer.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "tests/e2e/LaunchedClient.h"
#include "tests/support/TestEnv.h"

namespace {

// The pictures show the same minute and dates whenever they are drawn: the server's clock stands
// at a whole minute and the client's runs on from it (a tour takes well under a minute).
constexpr double pinnedTime = 1.8e9;
// And the same free space on every disk, which the offline cache shows.
constexpr std::uint64_t pinnedFreeBytes = std::uint64_t{64} << 30;

class Tours : public e2e_test::LaunchedClient {
protected:
    void SetUp() override {
        // Before the server starts: its sample records take their times from its clock.
        server.setNow(pinnedTime);
        LaunchedClient::SetUp();
        pf::WallClock::set(pinnedTime);
        pf::FileManager::setStatsSourceForTests([](const std::filesystem::path&) {
            return std::optional<pf::FileSystemStats>(pf::FileSystemStats{1, pinnedFreeBytes, pinnedFreeBytes});
        });
        // The demo's update offer, which the first start declines.
        loadOutsideScripts(tc::test::sourceDir() / "devserver/data/outside");
        launch();
        // As the process's entry does: the application's events (a notification, going to the
        // background) reach the client.
        pf::ui::Application::shared().setDelegate(delegate);
    }
    void TearDown() override {
        LaunchedClient::TearDown();
        pf::WallClock::useSystem();
        pf::FileManager::setStatsSourceForTests(nullptr);
    }
    std::filesystem::path shotsOf(const std::string& tour) const {
        // TC_SHOTS_DIR keeps the pictures (and any unlike its reference) after the test.
        const char* kept = std::getenv("TC_SHOTS_DIR");
        return (kept ? std::filesystem::path(kept) : root.path() / "shots") / tour;
    }
    // Audited, each picture is also compared with its reference in `references`, unless empty.
    TourOutcome play(const std::filesystem::path& script, bool audited = false, const std::filesystem::path& references = {}) {
        TourOptions tour;
        tour.script = script;
        tour.shots = shotsOf(tourName(script));
        tour.settleBeforeShot = 0.1;
        if (audited) check(tour, references);
        return playTour(*delegate->window(), tour);
    }
    // Each picture is drawn once the screen's scrolling and animations have ended (half a second,
    // as a person's tour waits) and every picture it asked for has come.
    void check(TourOptions& tour, const std::filesystem::path& references) {
        tour.settleBeforeShot = 0.5;
        std::string error;
        allowances = pf::audit::Allowances::load((tc::test::sourceDir() / "tours/audit-allowances.txt").string(), &error);
        ASSERT_EQ(error, "");
        tour.checks.allowances = &allowances;
        tour.checks.references = references;
        tour.checks.writeReferences = !references.empty() && std::getenv("TC_WRITE_REFERENCES") != nullptr;
        tour.beforePicture = [] {
            EXPECT_TRUE(waitFor([] { return pf::net::HttpClient::shared().inFlightCount() == 0; }));
        };
    }
    pf::audit::Allowances allowances;
    static std::filesystem::path tour(const std::string& name) { return tc::test::sourceDir() / "tours" / (name + ".tour"); }
};

// A tour whose pictures have references (tests/pictures/TOUR/) is checked: its screens audited and
// compared with them, as many pictures as references; a tour without them is only played. A
// video tour plays its lessons on the libvlc engine, as the client does, and is audited; its
// frames and times move, so its pictures have no references.
struct TourCase {
    std::string name;
    std::filesystem::path references;
    bool checked() const { return !references.empty(); }
    bool video() const { return name.starts_with("video-"); }
};

void PrintTo(const TourCase& c, std::ostream* out) { *out << c.name; }

int picturesIn(const std::filesystem::path& folder) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.path().extension() == ".png" && entry.path().stem().extension() != ".unlike";
    return files;
}

// Every tour of tours/, in name order so that each shard always plays the same ones.
std::vector<TourCase> everyTour() {
    std::vector<TourCase> tours;
    for (const auto& entry : std::filesystem::directory_iterator(tc::test::sourceDir() / "tours")) {
        if (entry.path().extension() != ".tour") continue;
        TourCase tour{entry.path().stem().string(), {}};
        const auto references = tc::test::sourceDir() / "tests/pictures" / tour.name;
        // Writing references makes the folder of a tour that has none yet, but a video tour's.
        const bool writing = std::getenv("TC_WRITE_REFERENCES") && !tour.video();
        if (std::filesystem::is_directory(references) || writing) tour.references = references;
        tours.push_back(tour);
    }
    std::sort(tours.begin(), tours.end(), [](const TourCase& a, const TourCase& b) { return a.name < b.name; });
    return tours;
}

class EachTour : public Tours, public ::testing::WithParamInterface<TourCase> {};

TEST_P(EachTour, PassesAndDrawsEveryScreenItShows) {
    // The shared player is made at the first lesson played: from here on, the real engine's.
    if (GetParam().video()) pf::media::MediaPlayer::resetForTests();
    const TourOutcome outcome = play(tour(GetParam().name), GetParam().checked() || GetParam().video(), GetParam().references);
    for (const ShotRecord& screen : outcome.screens) {
        for (const AuditedFinding& audited : screen.findings)
            if (audited.allowance.empty())
                ADD_FAILURE() << "audit " << screen.screen << ": " << pf::audit::describe(audited.finding);
        EXPECT_FALSE(screen.pictureFailed) << "picture " << screen.screen << ": " << screen.pictureCheck;
    }
    ASSERT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_EQ(picturesIn(shotsOf(GetParam().name)), outcome.pictures);
    if (GetParam().checked() && !std::getenv("TC_WRITE_REFERENCES")) {
        EXPECT_EQ(outcome.pictures, picturesIn(GetParam().references))
            << "a picture without its reference, or a reference of no picture";
    }
}

// A test's name takes no "-": the tour "other-sign-in" is the test "other_sign_in".
std::string testName(const ::testing::TestParamInfo<TourCase>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Road, EachTour, ::testing::ValuesIn(everyTour()), testName);

TEST_F(Tours, ARefusedSignInEndsWithWhatTheServerSaid) {
    tc::test::TempDir folder;
    const auto script = folder.path() / "wrong-password.tour";
    std::ofstream(script) << "wait for \"发现新版本 v3.3.0\" 15\npress \"取消\"\nwait 0.5\n"
                             "drag 280 300 40 300\nwait 1\ndrag 280 300 40 300\nwait 1\ntap \"开始体验\"\n"
                             "wait for \"游客进入\"\ntap \"登录\"\nwait for \"忘记密码？\"\n"
                             "tap \"请输入账号\"\ntype \"learner\"\ntap \"密码\"\ntype \"wrong\"\ntap \"登录\"\n"
                             "wait for \"学习历程\" 3\n";
    const TourOutcome outcome = play(script);
    EXPECT_FALSE(outcome.passed);
    EXPECT_NE(outcome.failure.find("wrong-password.tour:17: wait for \"学习历程\" 3: \"学习历程\" not shown within 3 s; an alert says \"提示\" \"用户名或密码错误\""),
              std::string::npos)
        << outcome.failure;
}

}  // namespace
