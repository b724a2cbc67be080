// End to end on the loopback devserver: from the main screen's rank module the sample learner sees
// the plan side and the study-hour side with the server's rows, changes the plan and opens the
// rules of a header's kind from the server; a push notice of type 8 received in the background opens the study ranking with
// the learner's panes, and once the server has stopped a new study ranking shows the stored state.
#include <gtest/gtest.h>

#include "app/rank/view/RankViewController.h"
#include "app/rank/view/StudyRankViewController.h"
#include "app/rank/view/rules/RuleIntroductionViewController.h"
#include "app/shell/view/MainViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

// Starts the whole client, walks to the main screen and reaches the rankings as a learner would,
// by the rank tile or by a push notice. The fixture's delegate owns the navigation controller that
// the helpers read, so a launch has to come before any of them. Tests wait both for the expected
// screen on top and for its transition to end, then for rows, before they touch anything. Later
// checks look at the request forms, the loaded rules page and, with the server stopped, the stored
// ranking.
class RankScreensE2E : public e2e_test::LaunchedClient {
protected:
    // The application is detached from this test's delegate first, so it does not go on using it
    // while the base class takes the world down.
    void TearDown() override {
        pf::ui::Application::shared().setDelegate({});
        LaunchedClient::TearDown();
    }
    // Used in place of launch when the start needs options. The member keeps the delegate alive
    // for the length of the test.
    void launchWith(const pf::Value& options) {
        delegate = std::make_shared<AppDelegate>();
        pf::ui::Application::shared().setDelegate(delegate);
        delegate->didFinishLaunching(options);
    }
    pf::ui::NavigationController& nav() const { return *delegate->navigationController; }
    bool settled() const { return !nav().isTransitioning(); }
    void tapRankTile() {
        auto* main = top<MainViewController>();
        ASSERT_TRUE(main);
        bool found = false;
        for (const auto& item : main->scrollView->bottomView->btns) {
            if (item->title != "学习排行") continue;
            const double bottom = item->convertRectTo(item->bounds(), delegate->window().get()).maxY();
            const double height = delegate->window()->bounds().size.height;
            // Scrolls a tile that ends below the window into reach. With a height of 568 and a
            // bottom edge at 600 the drag is 568 - 600 - 20 = -52, which leaves the tile 20 points
            // above the edge.
            if (bottom > height) pf::ui::drag(main->mainScrollView, 0, height - bottom - 20);
            pf::ui::tap(*item->btn);
            found = true;
        }
        // Without this check a missing tile would only show up as a timeout while waiting for the
        // rank screen.
        ASSERT_TRUE(found);
        ASSERT_TRUE(waitFor([this] { return top<RankViewController>() && settled(); }));
    }
    // Counts texts whether or not they are visible, so panes that are scrolled away or covered can
    // be checked too.
    static bool has(pf::ui::View& root, const std::string& text) {
        return !pf::ui::findViewsByText(root, text, pf::ui::Visibility::Any).empty();
    }
};

TEST_F(RankScreensE2E, TheLearnerSeesBothSidesChangesThePlanAndReadsTheRulesOfAHeadersKind) {
    launch();
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    tapRankTile();
    auto* entry = top<RankViewController>();
    ASSERT_EQ(entry->ranks.size(), 3u);
    auto planSide = entry->rankPlanCtrl;
    // The board may not exist until the plans are in, so its pointer is tested before its rows.
    // Two plans are needed because the test switches to the second.
    ASSERT_TRUE(waitFor([&] { return planSide->planList.size() >= 2 && planSide->indpartCtrl && !planSide->indpartCtrl->rankList.empty(); }));
    EXPECT_EQ(planSide->planLabel->text(), planSide->planList.front()->Title.value_or(""));
    EXPECT_EQ(planSide->indpartCtrl->rankTag, 2) << "the first board is the organisations'";

    pf::ui::tap(*planSide->planBtn);
    // Lets the plan table finish opening before a row in it is chosen.
    pf::RunLoop::main().runFor(0.6);
    const std::string second = planSide->planList[1]->Title.value_or("");
    // The choice is delivered by calling the table's handler directly with section 0, row 1, which
    // matches planList[1].
    planSide->tableView_didSelectRowAtIndexPath(planSide->planTable.get(), {0, 1});
    EXPECT_EQ(planSide->planLabel->text(), second);
    const auto secondId = planSide->planList[1]->PlanId;
    EXPECT_EQ(planSide->indpartCtrl->planId, secondId);
    // The first plan's request went to the same path, so only the latest one is compared with the
    // newly chosen plan id.
    ASSERT_TRUE(waitFor([&] {
        const auto asked = server.receivedAt("/v1/37/studyrank/userplandepartmentranklist");
        return !asked.empty() && asked.back().formValue("planId") == std::to_string(secondId.value_or(0));
    }));

    // The handler is given the control itself, so the segment is set before the handler is called.
    entry->rankSegCtrl->setSelectedSegmentIndex(1);
    entry->rankSegAction(*entry->rankSegCtrl);
    auto study = entry->rankStudyCtrl;
    ASSERT_TRUE(study && study->indpartCtrl);
    ASSERT_TRUE(waitFor([&] { return !study->indpartCtrl->rankList.empty(); }));
    EXPECT_TRUE(has(*study->indpartCtrl->view(), "培训中心"));

    pf::ui::tap(*study->indpartCtrl->detailView->rankRuleBtn);
    ASSERT_TRUE(waitFor([&] { return top<RuleIntroductionViewController>() && settled(); }));
    auto* rules = top<RuleIntroductionViewController>();
    EXPECT_EQ(rules->type, 2);
    // A web view that has not begun to load is not loading either, so the HTML must be present as
    // well.
    ASSERT_TRUE(waitFor([&] { return !rules->rankRuleWebView->isLoading() && !rules->rankRuleWebView->loadedHTML().empty(); }));
    EXPECT_NE(rules->rankRuleWebView->loadedHTML().find("学时组织排行规则"), std::string::npos);
    EXPECT_TRUE(rules->emptyView()->hidden());
    rules->rankRuleWebView->simulateNavigation("https://www.example.com/");
    // Time for the outside link to take effect if it were followed; the requested address must
    // still be the one of the organisation rules, type 2.
    pf::RunLoop::main().runFor(0.3);
    EXPECT_NE(rules->rankRuleWebView->requestedURL().find("rankRuleType=2"), std::string::npos) << "an outside link stays out";
}

TEST_F(RankScreensE2E, APushOfTypeEightOpensTheStudyRankingAndTheStoreShowsOnceTheServerIsGone) {
    // Empty options stand for a plain start, so the notice sent later is the only one the client
    // gets.
    launchWith(pf::Value::object({}));
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    // Received in the background: the notice's screen opens at once.
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    delegate->didReceiveRemoteNotification(pf::Value::object({{"noticeTypeId", 8}, {"aps", pf::Value::object({})}}));
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    ASSERT_TRUE(waitFor([this] { return top<StudyRankViewController>() && settled(); }));
    auto* ranking = top<StudyRankViewController>();
    ASSERT_EQ(ranking->enableTable.size(), 3u);
    ASSERT_TRUE(waitFor([&] { return has(*ranking->departmentRankViewBg, "超过组织数") && !ranking->inDepartmentRankData.empty(); }));
    EXPECT_TRUE(has(*ranking->departmentRankViewBg, "培训中心"));
    ASSERT_TRUE(waitFor([&] { return has(*ranking->inDepartmentRankViewBg, "获得学时") && has(*ranking->personRankViewBg, "获得学时"); }));
    EXPECT_TRUE(has(*ranking->personRankViewBg, "李学员"));
    // The header's texts and the number of rows are copied now, because the screen they belong to
    // is popped once the server has stopped.
    const auto panes = pf::ui::visibleTexts(*ranking->headerView);
    const auto rows = ranking->inDepartmentRankData.size();

    server.stop();
    // Popping takes the first ranking off the stack, so its raw pointer is not used from here on;
    // the new screen is built from scratch and pushed without animation.
    nav().popViewControllerAnimated(false);
    auto again = pf::fw::makeBoard<StudyRankViewController>();
    nav().pushViewController(again, false);
    // Time for the requests to fail, after which the stored panes and rows must still be showing.
    pf::RunLoop::main().runFor(0.5);
    EXPECT_EQ(pf::ui::visibleTexts(*again->headerView), panes);
    EXPECT_EQ(again->inDepartmentRankData.size(), rows);
    EXPECT_TRUE(has(*again->personRankViewBg, "李学员"));
}

}  // namespace
