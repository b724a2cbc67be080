// The rank entry as a learner uses it: the switch between the plan and study-hour sides, the
// tabs and swipes of each side's pages (only enabled boards, in order; blank pages for a board of
// an unknown type or a second board of a type; pages made once as they come into view), the plan
// bar with its drop-down list, the rules icon opening the rules of the header's kind, and leaving.
#include <gtest/gtest.h>

#include "app/rank/view/rules/RuleIntroductionViewController.h"
#include "app/screen/util/StyledImage.h"
#include "platform/ui/AnimationRecorder.h"
#include "tests/app/rank/RankEntryFixture.h"
#include "tests/support/Shots.h"

using namespace rank_test;

namespace {

// Runs the rank entry, its plan side and its rules page against a stub server, with taps and
// swipes made on the views and results read from controllers, frames and recorded requests. The
// stub's answers are set first, because opening the entry asks for the plan list at once; then
// settle lets the clock run. Enabled boards become tabs and pages, and the plan list picks a plan
// whose id the plan pages send with their own requests. PlanSide replaces the stub's answers for
// each visit, while RulesPage pushes the rules page without an entry.
class RankEntry : public RankEntryFixture {
protected:
    void SetUp() override {
        RankEntryFixture::SetUp();
        stub->on("POST", at("getrankplanlist"), plans({plan(9001, "必修计划"), plan(9002, "信息安全专项")}));
    }
    std::shared_ptr<RankStudyViewController> studySide(RankViewController& entry) {
        tapSegment(*entry.rankSegCtrl, 1);
        return entry.rankStudyCtrl;
    }
    // The disabled board sits in the middle, so an enabled board's page index can differ from its
    // place in this list: types 1, 3 and 2 become pages 0, 1 and 2.
    static std::vector<std::shared_ptr<RankEntity>> threeMixed() {
        return {board(1, "个人排行"), board(2, "停用", false), board(3, "组织排行"), board(2, "组织内排行")};
    }
};

TEST_F(RankEntry, OpensOnThePlanSideWithTheStudySideNotYetMade) {
    auto entry = openEntry(threeMixed());
    ASSERT_TRUE(entry->rankPlanCtrl);
    EXPECT_FALSE(entry->rankStudyCtrl);
    EXPECT_EQ(entry->rankSegCtrl->selectedSegmentIndex(), 0);
    EXPECT_EQ(entry->rankPlanCtrl->view()->frame(), pf::ui::Rect(0, 64, 320, 504));
    EXPECT_TRUE(pf::ui::isVisible(*entry->rankPlanCtrl->view()));
    auto study = studySide(*entry);
    ASSERT_TRUE(study);
    EXPECT_EQ(study->view()->frame(), pf::ui::Rect(0, 64, 320, 504));
    EXPECT_EQ(entry->view()->subviews().back(), study->view()) << "the chosen side in front";
    tc::test::shot(*window, "rank_entry_study_three_tabs");
}

TEST_F(RankEntry, BothSidesKeepOnlyTheEnabledBoardsInOrderWithTheirTabIds) {
    auto entry = openEntry(threeMixed());
    auto planSide = entry->rankPlanCtrl;
    ASSERT_EQ(planSide->ranks.size(), 3u);
    EXPECT_EQ(tabTitles(*planSide->segmentView), (std::vector<std::string>{"个人排行", "组织排行", "组织内排行"}));
    // Tab ids count up by page position, from 200 on the plan side and from 300 on the study side,
    // so the disabled board leaves no gap.
    for (std::int64_t id : {200, 201, 202}) EXPECT_TRUE(tab(*planSide->segmentView, id)) << id;
    // The pages start below a 30-point plan bar and a 40-point tab row and take the rest, 504 - 70
    // = 434; three pages of 320 give the width 960.
    EXPECT_EQ(planSide->scrollView->frame(), pf::ui::Rect(0, 70, 320, 434));
    EXPECT_EQ(planSide->scrollView->contentSize().width, 960);
    auto study = studySide(*entry);
    EXPECT_EQ(tabTitles(*study->segmentView), (std::vector<std::string>{"个人排行", "组织排行", "组织内排行"}));
    for (std::int64_t id : {300, 301, 302}) EXPECT_TRUE(tab(*study->segmentView, id)) << id;
    EXPECT_EQ(study->scrollView->frame(), pf::ui::Rect(0, 40, 320, 464));
    ASSERT_TRUE(study->totalCtrl);
    EXPECT_EQ(study->totalCtrl->rankTag, 100);
    EXPECT_FALSE(study->indpartCtrl) << "not yet in view";
}

TEST_F(RankEntry, ASingleBoardsPagesTakeTheTabRowsPlace) {
    auto entry = openEntry({board(2, "组织内排行"), board(1, "停用", false)});
    auto planSide = entry->rankPlanCtrl;
    EXPECT_FALSE(pf::ui::isVisible(*planSide->segmentView));
    // Without the tab row the plan bar alone stays above the pages: 504 - 30 = 474.
    EXPECT_EQ(planSide->scrollView->frame(), pf::ui::Rect(0, 30, 320, 474));
    ASSERT_TRUE(planSide->inIndpartCtrl);
    EXPECT_EQ(planSide->inIndpartCtrl->view()->frame(), pf::ui::Rect(0, 0, 320, 474));
    EXPECT_EQ(entry->rankSegCtrl->numberOfSegments(), 2) << "one board keeps both segments";
    EXPECT_TRUE(pf::ui::isVisible(*entry->rankSegCtrl));
    tc::test::shot(*window, "rank_entry_plan_one_board");
    auto study = studySide(*entry);
    EXPECT_EQ(study->scrollView->frame(), pf::ui::Rect(0, 0, 320, 504)) << "over the tab row";
    ASSERT_TRUE(study->inIndpartCtrl);
    EXPECT_EQ(study->inIndpartCtrl->rankTag, 101);
}

TEST_F(RankEntry, AnUnknownTypeAndASecondBoardOfATypeLeaveBlankPages) {
    auto entry = openEntry({board(1, "个人"), board(7, "其他"), board(1, "再一个")});
    auto study = studySide(*entry);
    EXPECT_EQ(tabTitles(*study->segmentView).size(), 3u) << "every enabled board has its tab";
    // One page per swipe, so that the unknown type and the repeated type are both brought into
    // view and get their chance to make a page.
    for (double dx : {-320.0, -320.0}) swipePages(study->scrollView, dx);
    EXPECT_EQ(selectedTab(*study->segmentView), 302);
    ASSERT_TRUE(study->totalCtrl);
    EXPECT_EQ(study->totalCtrl->view()->frame().origin.x, 0) << "the one overall page stays on the first";
    EXPECT_FALSE(study->inIndpartCtrl);
    EXPECT_FALSE(study->indpartCtrl);
    EXPECT_EQ(pf::ui::findViewsByClass(*study->scrollView, "RankDetailView").size(), 1u);
}

TEST_F(RankEntry, ADragPastHalfWaySwitchesTheTabAndAShortOneDoesNot) {
    auto entry = openEntry(threeMixed());
    auto study = studySide(*entry);
    // A page is 320 wide, so the switch falls at 160: 150 springs back to the first page, 170 goes
    // on to the second.
    swipePages(study->scrollView, -150);
    EXPECT_EQ(selectedTab(*study->segmentView), 300);
    EXPECT_FALSE(study->indpartCtrl);
    swipePages(study->scrollView, -170);
    EXPECT_EQ(selectedTab(*study->segmentView), 301);
    ASSERT_TRUE(study->indpartCtrl);
    EXPECT_EQ(study->indpartCtrl->rankTag, 102);
    EXPECT_EQ(study->indpartCtrl->view()->frame().origin.x, 320);
}

TEST_F(RankEntry, ATabTwoPagesAwayScrollsAcrossMakingThePageItPassesAndPagesAreKept) {
    auto entry = openEntry(threeMixed());
    // The list is built before the loop starts, and studySide leaves the study side in front. The
    // segment tap inside the loop is therefore needed to bring the plan side back for its own
    // round.
    for (auto side : std::vector<std::shared_ptr<BaseViewController>>{entry->rankPlanCtrl, studySide(*entry)}) {
        auto* planSide = dynamic_cast<RankPlanViewController*>(side.get());
        auto* study = dynamic_cast<RankStudyViewController*>(side.get());
        auto tabs = planSide ? planSide->segmentView : study->segmentView;
        const std::int64_t first = planSide ? 200 : 300;
        tapSegment(*entry->rankSegCtrl, planSide ? 0 : 1);
        // The scroll from page 0 to page 2 passes page 1, so the type 3 page there is made as
        // well; the type 2 page lands at 2 × 320 = 640.
        pf::ui::tap(*tab(*tabs, first + 2));
        settle(1);
        EXPECT_EQ(selectedTab(*tabs), first + 2);
        const auto organisations = planSide ? std::static_pointer_cast<RankPageController>(planSide->indpartCtrl)
                                            : std::static_pointer_cast<RankPageController>(study->indpartCtrl);
        const auto within = planSide ? std::static_pointer_cast<RankPageController>(planSide->inIndpartCtrl)
                                     : std::static_pointer_cast<RankPageController>(study->inIndpartCtrl);
        ASSERT_TRUE(organisations) << "passed on the way";
        ASSERT_TRUE(within);
        EXPECT_EQ(within->view()->frame().origin.x, 640);
        pf::ui::tap(*tab(*tabs, first));
        settle(1);
        // organisations still owns the first controller, so a replacement could not reuse its
        // address and the pointer comparison is conclusive.
        const RankPageController* kept = planSide ? static_cast<RankPageController*>(planSide->indpartCtrl.get())
                                                  : static_cast<RankPageController*>(study->indpartCtrl.get());
        EXPECT_EQ(kept, organisations.get()) << "kept";
        EXPECT_EQ(pf::ui::findViewsByClass(planSide ? *planSide->scrollView : *study->scrollView, "RankDetailView").size(), 3u);
    }
}

TEST_F(RankEntry, NoEnabledBoardShowsTheTitleAndTheEmptyViewAndStillAsksForThePlans) {
    auto entry = openEntry({board(1, "停用", false)});
    EXPECT_EQ(entry->navigationView()->m_titleLabel()->text(), "排行榜");
    EXPECT_FALSE(pf::ui::isVisible(*entry->rankSegCtrl));
    EXPECT_TRUE(pf::ui::isVisible(*entry->emptyView()));
    EXPECT_TRUE(pf::ui::findView(*entry->view(), "暂无排行信息"));
    ASSERT_TRUE(entry->rankPlanCtrl) << "made beneath the empty view";
    EXPECT_EQ(stub->count(at("getrankplanlist")), 1u);
    EXPECT_FALSE(entry->rankPlanCtrl->segmentView);
    tc::test::shot(*window, "rank_entry_no_board");
}

TEST_F(RankEntry, SwitchingBackShowsTheSamePlanSideWithThePlanChosen) {
    auto entry = openEntry(threeMixed());
    auto planSide = entry->rankPlanCtrl;
    pf::ui::tap(*planSide->planBtn);
    // The drop takes half a second; settling for longer lets the list come to rest before a row is
    // tapped.
    settle(1);
    pf::ui::tap(*pf::ui::findView(*planSide->planTable, "信息安全专项"));
    settle(1);
    studySide(*entry);
    tapSegment(*entry->rankSegCtrl, 0);
    EXPECT_EQ(entry->rankPlanCtrl, planSide);
    EXPECT_EQ(planSide->planLabel->text(), "信息安全专项");
    EXPECT_EQ(planSide->personalCtrl->planId, 9002);
    EXPECT_EQ(entry->view()->subviews().back(), planSide->view());
}

TEST_F(RankEntry, ARulesIconOpensTheRulesOfItsHeadersKindAndBackReturns) {
    stub->on("GET", "/pages/rankrule.html", StubAnswer::text("<html><body><h1>规则</h1></body></html>"));
    AppConfig::shareInstance().RankRuleUrl = std::string("http://server/pages/rankrule.html?projectId=");
    auto entry = openEntry(threeMixed());
    pf::ui::tap(*entry->rankPlanCtrl->personalCtrl->detailView->rankRuleBtn);
    settle();
    auto rules = std::dynamic_pointer_cast<RuleIntroductionViewController>(nav->topViewController());
    ASSERT_TRUE(rules);
    // The personal plan header has kind 0, which ruleTypeOf turns into 6.
    EXPECT_EQ(rules->type, 6);
    pf::ui::tap(*rules->navigationView()->m_leftBtn());
    settle(1);
    ASSERT_EQ(nav->topViewController(), entry);
    auto study = studySide(*entry);
    swipePages(study->scrollView, -320);
    swipePages(study->scrollView, -320);
    pf::ui::tap(*study->inIndpartCtrl->detailView->rankRuleBtn);
    settle();
    rules = std::dynamic_pointer_cast<RuleIntroductionViewController>(nav->topViewController());
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->type, 1) << "kind 101";
}

TEST_F(RankEntry, LeavingReleasesBothSides) {
    std::weak_ptr<RankPlanViewController> planSide;
    std::weak_ptr<RankStudyViewController> study;
    {
        // The scope drops the test's own strong reference to the entry, which would otherwise keep
        // both sides alive past the pop.
        auto entry = openEntry(threeMixed());
        planSide = entry->rankPlanCtrl;
        study = studySide(*entry);
        pf::ui::tap(*entry->navigationView()->m_leftBtn());
    }
    settle(1);
    // Tasks left in the run loop may still hold the controllers, so they are run out before the
    // check.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(planSide.expired());
    EXPECT_TRUE(study.expired());
}

// The plan side.
class PlanSide : public RankEntryFixture {
protected:
    std::shared_ptr<RankPlanViewController> open(StubAnswer answer,
                                                 std::vector<std::shared_ptr<RankEntity>> boards = {board(1, "个人"), board(3, "组织")}) {
        // The old rules are cleared first, so a second visit in the same test gets this answer and
        // not the former one.
        stub->clearRules();
        stub->on("POST", at("getrankplanlist"), std::move(answer));
        return openEntry(boards)->rankPlanCtrl;
    }
    // A first visit that leaves the plans stored.
    void storePlans(pf::ValueList items) {
        // Plans get stored by a real visit; the settle lets the answer arrive. Popping to the root
        // then drops that entry, while nav stays for openEntry to push the next one on.
        open(plans(std::move(items)));
        settle(1);
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
};

TEST_F(PlanSide, TheStoredPlansChooseTheFirstBeforeTheBarExists) {
    storePlans({plan(9001, "必修计划"), plan(9002, "专项")});
    // The stub stays silent, so whatever plan turns up has to come from the stored list.
    auto side = open(StubAnswer::silence());
    ASSERT_TRUE(side->planEntity);
    EXPECT_EQ(side->planEntity->PlanId, 9001);
    EXPECT_EQ(side->planLabel->text(), "") << "the bar did not exist yet";
    EXPECT_EQ(side->personalCtrl->planId, 9001) << "the first page shows the stored first plan";
}

TEST_F(PlanSide, TheAnswerChoosesItsFirstPlanAlsoAfterAnotherWasPicked) {
    storePlans({plan(9001, "必修计划"), plan(9002, "专项")});
    // The answer takes 3 seconds, and the two settles of 1 second put the pick of 9002 before it.
    // The last settle carries the clock past 3, and the answer then puts the choice back to its
    // first plan even though 9002 is still in the list.
    auto side = open(plans({plan(9001, "必修计划"), plan(9002, "专项")}).after(3));
    pf::ui::tap(*side->planBtn);
    settle(1);
    pf::ui::tap(*pf::ui::findView(*side->planTable, "专项"));
    settle(1);
    EXPECT_EQ(side->planLabel->text(), "专项");
    EXPECT_EQ(side->personalCtrl->planId, 9002);
    settle(3);
    EXPECT_EQ(side->planLabel->text(), "必修计划");
    EXPECT_EQ(side->personalCtrl->planId, 9001);
}

TEST_F(PlanSide, OnePlanDisablesTheBarAndNoPlansShowTheEmptyViewForGood) {
    auto one = open(plans({plan(9001, "必修计划")}));
    EXPECT_EQ(one->planLabel->text(), "必修计划");
    EXPECT_FALSE(one->planBtn->enabled());
    pf::ui::tap(*one->planBtn);
    settle(1);
    EXPECT_FALSE(one->planListIsDown);
    nav->popToRootViewControllerAnimated(false);
    auto none = open(plans({}));
    EXPECT_TRUE(pf::ui::isVisible(*none->emptyView()));
    EXPECT_TRUE(pf::ui::findView(*none->view(), "暂无排行信息"));
    // The swipe brings another page into view, a moment at which the empty view could be hidden
    // again by that page's own loading.
    swipePages(none->scrollView, -320);
    EXPECT_TRUE(pf::ui::isVisible(*none->emptyView())) << "not hidden again";
}

TEST_F(PlanSide, RowsAreTallerForTitlesThatWrapAndTheListIsCappedAboveTheBar) {
    pf::ValueList many{plan(1, "短"), plan(2, "2026年度新员工入职必修培训计划（含信息安全、消防安全与职业道德专题）")};
    // Two hand-made plans and twelve from the loop give 14 rows. Even at 44 each they need 616,
    // more than the 474 that 568 - 64 - 30 leaves, so the cap applies.
    for (std::int64_t i = 3; i <= 14; ++i) many.push_back(plan(i, "计划" + std::to_string(i)));
    auto side = open(plans(std::move(many)));
    EXPECT_EQ(side->tableView_heightForRowAtIndexPath(side->planTable.get(), {0, 0}), 44);
    EXPECT_EQ(side->tableView_heightForRowAtIndexPath(side->planTable.get(), {0, 1}), 64);
    EXPECT_EQ(side->planTable->frame().size.height, 568 - 64 - 30) << "capped: 14 rows need more";
    EXPECT_EQ(side->planTable->frame().maxY(), 30) << "placed above, under the bar";
    EXPECT_FALSE(pf::ui::isVisible(*side->planTable));
    EXPECT_EQ(side->planTable->indexPathForSelectedRow(), (pf::ui::IndexPath{0, 0}));
}

TEST_F(PlanSide, TheListDropsDownAndFoldsOnTheClockWithTheBarInFront) {
    auto side = open(plans({plan(9001, "必修计划"), plan(9002, "专项")}));
    auto entry = std::dynamic_pointer_cast<RankViewController>(nav->topViewController());
    pf::ui::AnimationRecorder::shared().clear();
    pf::ui::tap(*side->planBtn);
    auto down = pf::ui::AnimationRecorder::shared().lastWithKey("moveDown");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->duration, 0.5);
    EXPECT_TRUE(down->inFlight);
    // 0.6 seconds is just past the 0.5 of the animation. The recorded entry is the same object as
    // before, so inFlight shows its change.
    settle(0.6);
    EXPECT_FALSE(down->inFlight);
    EXPECT_TRUE(side->planListIsDown);
    EXPECT_EQ(side->planTable->frame().origin.y, 30);
    EXPECT_TRUE(pf::ui::isVisible(*side->bgView));
    EXPECT_EQ(side->arrowImgView->image(), styledBundleImage(std::string("rank_arrow_up")));
    EXPECT_EQ(entry->view()->subviews().back(), entry->navigationView()) << "the bar above the sliding list";
    tc::test::shot(*window, "rank_entry_plan_list_open");
    // Two rows of 44 below the 94 points of navigation and plan bar end at 182, so a tap at y 400
    // hits the dimmed background and not a row.
    pf::ui::tapAt(*window, {160, 400});
    auto up = pf::ui::AnimationRecorder::shared().lastWithKey("moveUp");
    ASSERT_TRUE(up) << "the dimmed area closes it";
    EXPECT_EQ(up->duration, 0.5);
    settle(0.6);
    EXPECT_FALSE(side->planListIsDown);
    EXPECT_FALSE(pf::ui::isVisible(*side->planTable));
    EXPECT_FALSE(pf::ui::isVisible(*side->bgView));
    EXPECT_EQ(side->arrowImgView->image(), styledBundleImage(std::string("rank_arrow_down")));
    pf::ui::tap(*side->planBtn);
    settle(0.6);
    pf::ui::tap(*side->planBtn);
    settle(0.6);
    EXPECT_FALSE(side->planListIsDown) << "the bar again closes it";
}

TEST_F(PlanSide, APickReloadsEveryPageMadeSoFar) {
    auto side = open(plans({plan(9001, "必修计划"), plan(9002, "专项")}), {board(1, "个人"), board(3, "组织"), board(2, "组织内")});
    // One swipe makes the second page and leaves the third unmade, so the pick meets both made and
    // unmade pages.
    swipePages(side->scrollView, -320);
    ASSERT_TRUE(side->indpartCtrl);
    EXPECT_FALSE(side->inIndpartCtrl);
    // Emptied so that the last request to each address must stem from the pick.
    stub->clearRecord();
    pf::ui::tap(*side->planBtn);
    settle(1);
    pf::ui::tap(*pf::ui::findView(*side->planTable, "专项"));
    settle(1);
    EXPECT_EQ(side->personalCtrl->planId, 9002);
    EXPECT_EQ(side->indpartCtrl->planId, 9002);
    EXPECT_EQ(stub->last(at("userplanpersonalranklist")).formValue("planId"), "9002");
    EXPECT_EQ(stub->last(at("userplandepartmentranklist")).formValue("planId"), "9002");
    EXPECT_FALSE(side->planListIsDown);
}

TEST_F(PlanSide, AFirstVisitAsksWithAnEmptyPlanIdThenWithTheFirstPlans) {
    // The plan list arrives a second late, after the first page has already asked for its ranks
    // with no plan chosen. The page must ask again once 9001 is known.
    auto side = open(plans({plan(9001, "必修计划")}).after(1));
    const auto asked = stub->requestsTo(at("userplanpersonalranklist"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].formValue("planId"), "");
    settle(1.5);
    EXPECT_EQ(stub->last(at("userplanpersonalranklist")).formValue("planId"), "9001");
}

// The rules page.
class RulesPage : public RankFixture {
protected:
    void SetUp() override {
        RankFixture::SetUp();
        AppConfig::shareInstance().RankRuleUrl = std::string("http://server/pages/rankrule.html?projectId=");
        nav = pf::ui::make<pf::ui::NavigationController>(pf::fw::makeBoard<pf::fw::Board>());
        window->setRootViewController(nav);
    }
    // Returns without settling, so a test can still see the page while it loads.
    std::shared_ptr<RuleIntroductionViewController> open(std::int64_t kind) {
        auto page = RuleIntroductionViewController::initWithRankType(kind);
        nav->pushViewController(page, false);
        return page;
    }
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(RulesPage, EachKindAsksForItsRuleTypeUnderTheConfiguredAddress) {
    // Kinds 100 to 102 map to 3, 1 and 2, and kinds 0 to 2 to 6, 4 and 5; the outsiders 3 and -1
    // give 0, and the address is built even then.
    const std::pair<std::int64_t, std::int64_t> table[] = {{101, 1}, {102, 2}, {100, 3}, {1, 4}, {2, 5}, {0, 6}, {3, 0}, {-1, 0}};
    for (const auto& [kind, type] : table) {
        EXPECT_EQ(RuleIntroductionViewController::ruleTypeOf(kind), type) << kind;
        EXPECT_EQ(RuleIntroductionViewController::rulesAddress(type),
                  "http://server/pages/rankrule.html?projectId=37&rankRuleType=" + std::to_string(type));
    }
    // The id carries a space, & and =, which come out as %20, %26 and %3D. Left as they are, they
    // would end projectId early and add a second rankRuleType.
    AppConfig::shareInstance().setProjectId("3 7&rankRuleType=9");
    EXPECT_EQ(RuleIntroductionViewController::rulesAddress(3),
              "http://server/pages/rankrule.html?projectId=3%207%26rankRuleType%3D9&rankRuleType=3")
        << "the project id cannot add parameters";
}

TEST_F(RulesPage, LoadsShowsFailsAndRetriesOnATap) {
    // Answers are used up in order: a page after 1 second, a failure, a page again. The count of
    // three at the end shows that one load made one request.
    stub->onSequence("GET", "/pages/rankrule.html",
                     {StubAnswer::text("<html><body><h1>学时总排行规则</h1></body></html>").after(1), StubAnswer::failure(),
                      StubAnswer::text("<html><body><h1>学时总排行规则</h1></body></html>")});
    auto page = open(100);
    // At 0.1 seconds the delayed answer is still under way, so the loading view shows; the next
    // settle goes past 1.
    settle(0.1);
    EXPECT_EQ(page->navigationView()->m_titleLabel()->text(), "排行规则");
    EXPECT_EQ(page->rankRuleWebView->requestedURL(), "http://server/pages/rankrule.html?projectId=37&rankRuleType=3");
    EXPECT_TRUE(pf::ui::isVisible(*page->loadingView()));
    settle(1);
    EXPECT_FALSE(pf::ui::isVisible(*page->loadingView()));
    tc::test::shot(*window, "rank_rules_loaded");
    // Called directly, because after a good load the empty view is not on show to be tapped. It
    // starts the second load, which fails.
    page->emptyViewTap();
    settle(0.5);
    EXPECT_TRUE(pf::ui::isVisible(*page->emptyView()));
    EXPECT_TRUE(pf::ui::findView(*page->view(), "信息加载失败"));
    EXPECT_TRUE(pf::ui::findView(*page->view(), "点击屏幕，重新加载"));
    tc::test::shot(*window, "rank_rules_failed");
    pf::ui::tap(*page->emptyView());
    settle(0.5);
    EXPECT_FALSE(pf::ui::isVisible(*page->emptyView()));
    EXPECT_FALSE(pf::ui::isVisible(*page->loadingView()));
    EXPECT_EQ(stub->count("/pages/rankrule.html"), 3u);
}

TEST_F(RulesPage, WithoutAConfiguredAddressTheFailureViewShows) {
    // Undoes the address from SetUp; with none there is nothing to load, and the page must fail
    // without sending a request.
    AppConfig::shareInstance().RankRuleUrl = std::nullopt;
    auto page = open(100);
    settle(0.5);
    EXPECT_TRUE(pf::ui::isVisible(*page->emptyView()));
    EXPECT_TRUE(stub->requests().empty()) << stub->describe();
}

TEST_F(RulesPage, OnlyLinksOnTheRulesHostOpenInside) {
    stub->on("GET", "/pages/rankrule.html", StubAnswer::text("<html><body>规则</body></html>"));
    auto page = open(0);
    settle(0.5);
    // Same host as the configured address, so the page follows the link, and this URL becomes the
    // mark for the refusals below.
    page->rankRuleWebView->simulateNavigation("http://server/pages/rankrule.html?projectId=37&rankRuleType=2");
    settle(0.5);
    EXPECT_EQ(page->rankRuleWebView->requestedURL(), "http://server/pages/rankrule.html?projectId=37&rankRuleType=2");
    // The ftp link names the right host and is still refused, so the scheme counts as well as the
    // host; the requested URL must stay unchanged.
    for (const char* outside : {"http://elsewhere.example/x.html", "ftp://server/file", "javascript:alert(1)", "file:///etc/passwd"}) {
        page->rankRuleWebView->simulateNavigation(outside);
        settle(0.5);
        EXPECT_EQ(page->rankRuleWebView->requestedURL(), "http://server/pages/rankrule.html?projectId=37&rankRuleType=2") << outside;
    }
    EXPECT_EQ(stub->count("/x.html"), 0u);
}

}  // namespace
