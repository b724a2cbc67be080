// The main screen for a learner and for a visitor: project, title, buttons and requests; header
// geometry by mode and height; the cached then fresh project answer and the switch tips; the plan
// failure page; the completeness check and its limit; pull-to-refresh; the network's return;
// analytics events.
#include <gtest/gtest.h>

#include "app/service/config/AppConfig.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/MainViewController.h"
#include "app/account/view/VisitConfig.h"
#include "app/signin/view/SignInViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using namespace pf::ui;
using pf::net::StubAnswer;

namespace {

// Opens the main screen against stub answers and checks what it shows, which requests it sends and
// which events it reports. The account and project answers are registered before open(), whose one
// second pass lets the replies arrive. A test may call open() again to get a new screen while
// stored settings, the stub's record and the process-wide counters carry over, and several tests
// depend on exactly that.
class MainScreen : public startup_test::StartupFixture {
protected:
    std::shared_ptr<MainViewController> open() {
        main = pf::fw::makeBoard<MainViewController>();
        nav = show(main);
        pass(1.0);
        return main;
    }
    // The account picks which sample person answers: complete, incomplete or already signed in
    // today. The project is given answers but not selected, so for another one than 37 the test
    // also calls setProjectId().
    void learner(const std::string& account = "learner", const std::string& project = "37") {
        signInAs(account);
        answerProject(project);
        answerLearner(account);
    }
    std::vector<std::string> events() const { return pf::outside::AnalyticsClient::shared().eventIds(); }

    std::shared_ptr<MainViewController> main;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(MainScreen, ALearnerSeesThePlanPagesTitleAndButtons) {
    learner();
    open();
    tc::test::shot(*window, "main-learner-weather");
    EXPECT_EQ(main->navigationView()->m_titleLabel()->frame().origin.x, 15);
    // The title is 210 wide from 15 on, which leaves 95 points at the right for the buttons.
    EXPECT_EQ(main->navigationView()->m_titleLabel()->frame().size.width, 320 - 110);
    EXPECT_EQ(main->headScrollView->headViewArray.size(), 2u);
    EXPECT_EQ(main->pageController->numberOfPages(), 2);
    EXPECT_DOUBLE_EQ(main->headScrollView->frame().size.height, 168) << "the sample project shows its weather";
    EXPECT_FALSE(main->signBtn->hidden());
    EXPECT_EQ(main->settingBtn->superview(), main->navigationView().get());
    EXPECT_FALSE(main->signImgView->hidden()) << "not signed in today: the reminder dot";
    // At least one request is asked for and not an exact number, since asking again is no fault
    // here.
    EXPECT_GE(http->requestsTo("/v1/37/user/getuserinfo").size(), 1u);
    EXPECT_GE(http->requestsTo("/v1/37/plan/myplaninfo").size(), 1u);
    EXPECT_GE(http->requestsTo("/v1/37/user/todaycheckstatus").size(), 1u);
    EXPECT_GE(http->requestsTo("/v1/37/user/hasuserinfocomplete").size(), 1u);
    EXPECT_TRUE(AlertCenter::shared().shown().empty()) << "complete information";
}

TEST_F(MainScreen, TheCompactHeaderFollowsTheProjectAndASmallScreen) {
    learner("learner", "52");
    AppConfig::shareInstance().setProjectId("52");
    open();
    tc::test::shot(*window, "main-learner-compact");
    // The mode is taken from the project's answer and stored, and the header geometry below
    // follows from it.
    EXPECT_EQ(pf::UserDefaults::standard().integer("isUserEntire"), 1);
    EXPECT_DOUBLE_EQ(main->headScrollView->frame().size.height, 168);
    EXPECT_DOUBLE_EQ(main->pageController->frame().origin.y, 168);
    // A page is 15 points lower than the strip: 168 - 15 = 153.
    EXPECT_DOUBLE_EQ(main->headScrollView->headViewArray.front()->frame().size.height, 153);

    setScreen(320, 480);
    open();
    EXPECT_DOUBLE_EQ(main->headScrollView->frame().size.height, 140);
    EXPECT_DOUBLE_EQ(main->pageController->frame().size.height, 25);
}

TEST_F(MainScreen, FirstStartStoresTheTallModeUntilTheProjectSaysOtherwise) {
    // No project answer is registered, so nothing but the default can decide the mode. The tall
    // 234 is the result.
    signInAs("learner");
    answerLearner("learner");
    open();
    EXPECT_EQ(pf::UserDefaults::standard().integer("isUserEntire"), 0);
    EXPECT_DOUBLE_EQ(main->headScrollView->frame().size.height, 234);
}

TEST_F(MainScreen, APlanFailureShowsTheFailurePageWhichAsksAgain) {
    signInAs("learner");
    answerProject("37");
    // Several failures are queued so that a repeated request while the screen opens fails too.
    // answerLearner() is left out, because it would supply plans.
    http->onSequence("POST", "/v1/37/plan/myplaninfo",
                     {StubAnswer::failure(), StubAnswer::failure(), StubAnswer::failure(), StubAnswer::failure()});
    open();
    tc::test::shot(*window, "main-plan-failure");
    EXPECT_FALSE(main->headScrollView->failView->hidden());
    EXPECT_EQ(main->pageController->numberOfPages(), 0);
    // The record of requests is kept through clearRules(), so the later count is compared with
    // this one and not with zero.
    const auto before = http->requestsTo("/v1/37/plan/myplaninfo").size();
    // The failing rule must go first. It would otherwise still match ahead of the good answers
    // that learner() adds.
    http->clearRules();
    learner();
    // A tap on the page inside the paging strip does not reach its recogniser in the platform's
    // touch model yet; the page's own operation is what that tap runs.
    main->headScrollView->failView->failViewPressed();
    pass(0.6);

    EXPECT_GT(http->requestsTo("/v1/37/plan/myplaninfo").size(), before) << "RELOAD_PLAN_NOTIFY asks again";
    EXPECT_TRUE(main->headScrollView->failView->hidden()) << "the plans loaded";
}

TEST_F(MainScreen, IncompleteInformationLeadsToTheCompletionForm) {
    learner("newcomer");
    open();
    auto alert = AlertCenter::shared().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTitle(), "请先完善个人信息");
    AlertCenter::shared().pressButton("确定");
    pass(0.6);
    // Compared by class name, so the form's header is not needed here.
    EXPECT_EQ(nav->topViewController()->className(), "UserInfoAddViewController");
}

TEST_F(MainScreen, FailedChecksRetryTwiceInAProcessOverAllMainScreens) {
    // Placed before learner() so that the failure wins over the account's regular answer to the
    // same request.
    http->on("POST", "/v1/37/user/hasuserinfocomplete", StubAnswer::failure());
    learner("newcomer");
    open();
    EXPECT_EQ(http->requestsTo("/v1/37/user/hasuserinfocomplete").size(), 3u) << "one ask, two re-asks";
    // Clears the recorded requests but not the rules: the check keeps failing for the second
    // screen.
    http->clearRecord();
    open();  // a second main screen shares the process-wide count
    EXPECT_EQ(http->requestsTo("/v1/37/user/hasuserinfocomplete").size(), 1u) << "asked, never re-asked";
    // Three failures on the first screen and one on the second. The count goes on past the limit,
    // which is why the second screen does not ask again.
    EXPECT_EQ(MainViewController::completenessFailures(), 4);
}

TEST_F(MainScreen, PullToRefreshEndsWithThePlanRequestAndAgainAfterThreeSeconds) {
    learner();
    open();
    // Called directly in place of a pull, with the header view as the sender it expects.
    main->zrbRefreshTableHeaderDidTriggerRefresh(main->refreshHeaderView.get());
    EXPECT_TRUE(main->reloading);
    EXPECT_EQ(main->zrbRefreshTableHeaderDataSourceIsLoading(nullptr), true);
    pass(0.05);
    EXPECT_FALSE(main->reloading) << "the request's first state change ends it";
    // Set again by hand to see the timer at work. The pull was 0.05 seconds earlier, so 3.1 more
    // seconds go past its three second mark and the flag falls without any new request.
    main->reloading = true;
    pass(3.1);
    EXPECT_FALSE(main->reloading);
}

TEST_F(MainScreen, TheNetworkReturnReplaysTheQueueOnceAndNotWhileItRuns) {
    learner();
    open();
    auto queue = OfflineDataManage::sharedInstance();
    // Status 1 marks a replay in progress. The call has to leave it as it is, which shows that it
    // returned early.
    queue->status = 1;
    main->offlineDataSynchronous();
    EXPECT_EQ(queue->status, 1) << "already replaying";
    queue->status = 0;
    main->offlineDataSynchronous();
    EXPECT_EQ(queue->status, 0) << "an empty queue: nothing to replay";
}

TEST_F(MainScreen, SignInButtonSendsItsEventAndTellsTodaysStatus) {
    learner("张三");
    open();
    // This sample account has signed in today, so the reminder dot is gone. The same status is
    // handed on to the sign-in screen below.
    EXPECT_TRUE(main->signImgView->hidden()) << "signed in today";
    tap(*main->signBtn);
    pass(0.5);
    auto* signIn = dynamic_cast<SignInViewController*>(nav->topViewController().get());
    ASSERT_NE(signIn, nullptr);
    EXPECT_TRUE(signIn->isAlreadySignIn);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back(), "2001");
}

TEST_F(MainScreen, DraggingTheHeaderPagesSendsItsEventAndPagesTheDots) {
    learner();
    open();
    drag(main->headScrollView, -200, 0, {600, 0});
    pass(1.0);
    EXPECT_EQ(main->pageController->currentPage(), 1);
    // events() returns a new vector on each call, so one copy is kept: begin() and end() must come
    // from the same vector. The whole list is searched, as other events may follow the drag.
    const auto ids = events();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "2003"), ids.end());
}

TEST_F(MainScreen, ASwitchedProjectShowsSwitchedFromItsCacheAndNoSwitchingTipFollows) {
    learner();
    open();  // caches project 37's answer
    // Takes the first screen off its stack, so that its views are not found when the tips are
    // looked up.
    nav->setViewControllers({}, false);
    main = pf::fw::makeBoard<MainViewController>();
    // Set before the screen is shown, because the cached answer is used while it is being set up.
    main->setIsFromSetting(true);
    nav = show(main);
    // No time has passed since show(), so the fresh answer cannot be the source of this tip: it
    // comes from the stored one. The flag is cleared at once, so the tip is not repeated.
    EXPECT_FALSE(findViewsByText(*window, "切换成功").empty());
    EXPECT_TRUE(findViewsByText(*window, "切换中").empty());
    EXPECT_FALSE(main->isFromSetting);
}

TEST_F(MainScreen, AVisitorGetsTheVisitorProjectAndNoLearnerRequests) {
    AppConfig::shareInstance().vistProjectId = "52";
    // The visitor project's id is in place before the mode is switched on. The project becomes the
    // configured one without a call to setProjectId().
    VisitConfig::sharedInstance().setIsVisit(true);
    answerProject("52");
    open();
    tc::test::shot(*window, "main-visitor");
    EXPECT_EQ(AppConfig::shareInstance().projectId, "52");
    EXPECT_EQ(main->navigationView()->m_titleLabel()->text(), "管理能力提升");
    EXPECT_TRUE(main->signBtn->hidden());
    EXPECT_EQ(main->settingBtn->superview(), nullptr);
    EXPECT_TRUE(main->loadingView()->hidden());
    // Counted under the visitor project's path, where a learner's requests would now go.
    EXPECT_EQ(http->count("/v1/52/plan/myplaninfo"), 0u);
    EXPECT_EQ(http->count("/v1/52/user/getuserinfo"), 0u);
    EXPECT_EQ(http->count("/v1/52/user/todaycheckstatus"), 0u);
    EXPECT_EQ(http->count("/v1/52/user/hasuserinfocomplete"), 0u);
    // The same project gives a learner the compact 168, so the height is decided by visitor mode
    // ahead of the project's own setting.
    EXPECT_DOUBLE_EQ(main->headerHeight(), 234) << "a visitor always has the tall header";

    // True tells the caller that the visitor was stopped, and the sign-in prompt follows shortly
    // after.
    EXPECT_TRUE(main->visitOpen());
    pass(0.2);
    EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), "登录提示");
    VisitConfig::sharedInstance().setIsVisit(false);
    EXPECT_EQ(AppConfig::shareInstance().projectId, "37") << "leaving visitor mode puts the project back";
}

}  // namespace
