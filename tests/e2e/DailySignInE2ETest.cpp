// End to end on the loopback devserver: the sample learner taps the main screen's sign-in button;
// the server records the day, the calendar ticks today and the seeded days, the lines show the
// answer and the day coin plays; back on the main screen the status reads signed in, and a second
// opening plays nothing. The bonus account sees the red coin. The points screen, opened with the
// learner's id as the personal centre opens it, lists the day's sign-in points, and its rules
// page loads from the devserver.
#include <gtest/gtest.h>

#include "app/service/config/AppConfig.h"
#include "app/shell/view/MainViewController.h"
#include "app/signin/view/SignInViewController.h"
#include "app/signin/view/points/MyPointsViewController.h"
#include "app/signin/view/points/PointRuleViewController.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

// Drives the sign-in screens through the launched app's own navigation and checks what they show
// against the requests the loopback server received. A test first walks to the main screen, then
// either taps through from there or pushes a screen itself. Answers arrive through the run loop,
// so each step waits for a model to fill or a transition to end before views are read. The helpers
// report a failed wait as null, which the tests assert before using the screen.
class DailySignIn : public e2e_test::LaunchedClient {
protected:
    void SetUp() override {
        LaunchedClient::SetUp();
        launch();
    }
    // Paired with top<>() in the waits, so that a screen counts as open once its transition has
    // ended, not as soon as it is on top.
    bool settled() const { return !delegate->navigationController->isTransitioning(); }
    // Works in two stages: the tap must bring the screen up, then the screen's model must hold an
    // answer. Null comes back if the main screen is not on top at the start or either wait runs
    // out.
    SignInViewController* openFromMain() {
        auto* home = top<MainViewController>();
        if (!home) return nullptr;
        pf::ui::tap(*home->signBtn);
        if (!waitFor([&] { return top<SignInViewController>() && settled(); })) return nullptr;
        auto* screen = top<SignInViewController>();
        return waitFor([&] { return screen->getcheckdatesModel->checkdatesInfo != nullptr; }) ? screen : nullptr;
    }
    // Either sign is enough, a CoinView under signView or the yellow image attached to a
    // superview, so a false result means both are absent.
    static bool coinShown(const SignInViewController& screen) {
        return !pf::ui::findViewsByClass(*screen.signView, "CoinView").empty() || screen.signInAnim->yellowImgView->superview();
    }
    // The grid index of a day of the current month.
    static std::size_t cellOf(const SignInViewController& screen, int day) {
        // The grid begins with the tail of the previous month and days count from 1: with 3
        // leading cells, day 1 is index 3 and day 10 is index 12.
        return static_cast<std::size_t>(screen.signView->calendar->calenday->preMonthShowCount() + day - 1);
    }
};

TEST_F(DailySignIn, OpeningTheScreenSignsTheLearnerInOncePerDay) {
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    // Drops the requests made by the walk, so the counts below cover the openings alone. It is not
    // cleared again, which is why the second opening brings the count to 2.
    server.clearReceived();
    auto* screen = openFromMain();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(server.receivedAt("/v1/37/user/getcheckdates").size(), 1u);
    EXPECT_EQ(server.receivedAt("/v1/37/user/getcheckdates")[0].formValue("terminalType"), "2");

    const auto today = pf::Calendar().components(pf::Date{pf::WallClock::now()});
    const auto& cells = screen->signView->calendar->btns;
    EXPECT_TRUE(cells[cellOf(*screen, today.day)]->currentBackgroundImage()) << "today";
    EXPECT_TRUE(cells[cellOf(*screen, today.day)]->isUnderlined());
    // The seeded days are all ticked but the one three days back: on the 10th, days 1 to 9 are
    // checked and only the 7th must be bare. On the 1st the loop does not run, and on the 2nd and
    // 3rd the bare day falls outside the month.
    for (int day = 1; day < today.day; ++day)
        EXPECT_EQ(cells[cellOf(*screen, day)]->currentBackgroundImage() != nullptr, day != today.day - 3) << "day " << day;
    // rfind with position 0 is a starts-with test, so whatever follows the points on this line is
    // left open.
    EXPECT_EQ(screen->signInText->topLabel->text().rfind("今日签到获得 10 积分", 0), 0u) << screen->signInText->topLabel->text();
    EXPECT_TRUE(coinShown(*screen)) << "the day coin plays";
    // openFromMain waits for the check dates only, so the history needs a wait of its own.
    EXPECT_TRUE(waitFor([&] { return screen->mTableView->numberOfRowsInSection(0) == 5; })) << "the first page of the history";
    EXPECT_FALSE(screen->sectionHeadView->hidden());

    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    ASSERT_TRUE(waitFor([&] { return top<MainViewController>() && settled(); }));
    auto* home = top<MainViewController>();
    ASSERT_TRUE(waitFor([&] { return home->signImgView->hidden(); })) << "the main screen reads signed in";

    auto* again = openFromMain();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isAlreadySignIn);
    EXPECT_TRUE(waitFor([&] { return again->signInText->topLabel->text().rfind("今日签到获得 0 积分", 0) == 0; }))
        << "the day counted once: " << again->signInText->topLabel->text();
    // The second opening asks the server again; that the day counts once shows in the 0 points,
    // not in a request left out.
    EXPECT_EQ(server.receivedAt("/v1/37/user/getcheckdates").size(), 2u);
    EXPECT_FALSE(coinShown(*again)) << "a second opening plays nothing";
}

TEST_F(DailySignIn, ThePointsScreenListsTheDaysSignInAndItsRulesLoad) {
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    // Opening the screen is what signs the learner in, so the history has a row for today before
    // the points screen asks for it.
    ASSERT_NE(openFromMain(), nullptr);
    auto points = pf::fw::makeBoard<MyPointsViewController>();
    const auto user = pf::UserDefaults::standard().object("userId");
    ASSERT_TRUE(user.has_value());
    points->setQueryUserId(user->toInt());
    delegate->navigationController->pushViewController(points, false);
    ASSERT_TRUE(waitFor([&] { return !points->historyDataArr.empty(); }));
    EXPECT_EQ(server.receivedAt("/v1/37/point/getuserpointhistory").back().formValue("queryUserId"), "1001");
    const auto& first = *points->historyDataArr.front();
    EXPECT_EQ(first.Remark, "每日签到");
    EXPECT_EQ(first.Point, 10);
    EXPECT_FALSE(points->totalCountLabel->text().empty());

    pf::ui::tap(*points->navigationView()->m_rightBtn());
    ASSERT_TRUE(waitFor([&] { return top<PointRuleViewController>() && settled(); }));
    auto* rules = top<PointRuleViewController>();
    // Both conditions are needed: a hidden loading view alone could be the state before the load
    // began, and the address alone says nothing about its end.
    ASSERT_TRUE(waitFor([&] { return rules->pointRuleWebViewNoXib->requestedURL().find("pointrule") != std::string::npos &&
                                     rules->loadingView()->hidden(); }));
    EXPECT_EQ(rules->pointRuleWebViewNoXib->requestedURL(), server.baseUrl() + "/pages/pointrule?projectId=37");
    EXPECT_TRUE(rules->emptyView()->hidden());
    EXPECT_EQ(server.receivedAt("/pages/pointrule").back().queryValue("projectId"), "37");
}

TEST_F(DailySignIn, TheBonusAccountSeesTheRedCoin) {
    options.user = "newcomer";
    walk();
    signInAs("newcomer", "pw");
    // This test pushes the screen itself, so the account and the project are set by hand, before
    // the push that leads to the check dates request.
    AppConfig::shareInstance().setProjectId("37");
    auto screen = pf::fw::makeBoard<SignInViewController>();
    delegate->navigationController->pushViewController(screen, false);
    ASSERT_TRUE(waitFor([&] { return screen->getcheckdatesModel->checkdatesInfo != nullptr; }));
    EXPECT_EQ(screen->getcheckdatesModel->checkdatesInfo->CheckInStatus, 6);
    EXPECT_EQ(screen->signInAnim->monthLabel->text(), "+200");
    EXPECT_EQ(screen->signInText->bottomLabel->text(), "本月漏签 1 天, 额外奖励 200 积分");
    // monthView can still be null while the animation runs, so it is tested before its superview
    // is asked for.
    ASSERT_TRUE(waitFor([&] { return screen->signInAnim->monthView && screen->signInAnim->monthView->superview(); }))
        << "the month coin turns to the red face";
}

}  // namespace
