// End to end on the loopback devserver: tours of tours/ played on the launched client as a
// learner would use it, from a fresh data root through the first start to the screens they show,
// each drawing its pictures; and a sign-in the server refuses ends the tour with the server's words.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/client/OutsideScripts.h"
#include "app/client/TourPlayer.h"
#include "tests/e2e/LaunchedClient.h"
#include "tests/support/TestEnv.h"

namespace {

class Tours : public e2e_test::LaunchedClient {
protected:
    void SetUp() override {
        LaunchedClient::SetUp();
        // The demo's update offer, which the first start declines.
        loadOutsideScripts(tc::test::sourceDir() / "devserver/data/outside");
        launch();
    }
    TourOutcome play(const std::filesystem::path& script) {
        TourOptions tour;
        tour.script = script;
        tour.shots = root.path() / "shots" / tourName(script);
        tour.settleBeforeShot = 0.1;
        return playTour(*delegate->window(), tour);
    }
    static std::filesystem::path tour(const std::string& name) { return tc::test::sourceDir() / "tours" / (name + ".tour"); }
};

struct TourCase {
    const char* name;
    int pictures;
};

class EachTour : public Tours, public ::testing::WithParamInterface<TourCase> {};

TEST_P(EachTour, PassesAndDrawsEveryScreenItShows) {
    const TourOutcome outcome = play(tour(GetParam().name));
    ASSERT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_EQ(outcome.pictures, GetParam().pictures);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root.path() / "shots" / GetParam().name))
        files += entry.path().extension() == ".png";
    EXPECT_EQ(files, GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(Road, EachTour, ::testing::Values(TourCase{"start", 11}, TourCase{"registration", 5}, TourCase{"learning", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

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
