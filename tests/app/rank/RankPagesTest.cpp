// The six rank pages as a learner uses them in the pagers' paged area: the stored state at once
// (on a first visit the header's dashes and the empty view under the loading view), a long list
// scrolled to its end page by page, an empty list, a pull-down that asks only for the list, a
// plan change showing the new plan's stored rows and never the old plan's late answer, the
// section headers of each kind, the header filled from the place, rows that do nothing when
// tapped and the rules icon's notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/rank/view/RankDetailViewController.h"
#include "app/rank/view/RankStudyDetailViewController.h"
#include "app/screen/refresh/PullStripFooterView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/rank/RankTestSupport.h"
#include "tests/support/Shots.h"

using namespace rank_test;

namespace {

// Passed to the class search in rows(), so that cells not visible on screen are left out.
constexpr auto kShownOnly = pf::ui::Visibility::VisibleOnly;

class RankPages : public RankFixture {
protected:
    // A page in the slot of the paged area (0 the first).
    static std::shared_ptr<RankStudyDetailViewController> studyPage(std::int64_t kind, std::size_t slot = 0) {
        // The slot only shifts the frame sideways by 320 for each page: slot 2 starts at x = 640.
        return RankStudyDetailViewController::initWithFrame(PagesHost::pageFrame(slot), kind);
    }
    static std::shared_ptr<RankDetailViewController> planPage(std::int64_t kind, std::optional<std::int64_t> plan = 9001,
                                                              std::size_t slot = 0) {
        // The plan is optional and is 9001 unless a test names another; the slot works as in
        // studyPage.
        return RankDetailViewController::initWithFrame(PagesHost::pageFrame(slot), plan, kind);
    }
    // The page's rows on screen, top first: their place and name.
    static std::vector<std::string> rows(RankPageController& page) {
        std::vector<RankListCell*> cells;
        for (auto* view : pf::ui::findViewsByClass(*page.rankListTable, "RankListCell", kShownOnly))
            cells.push_back(static_cast<RankListCell*>(view));
        // The search promises no order from top to bottom, so the cells are sorted by their y
        // before their texts are read.
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->frame().origin.y < b->frame().origin.y; });
        std::vector<std::string> out;
        for (auto* cell : cells) out.push_back(cell->rankLab->text() + " " + cell->userLab->text());
        return out;
    }
    // Drags the list up far enough to reach its end, then gives a load one second to start or
    // finish.
    static void scrollToEnd(RankPageController& page) {
        auto& table = *page.rankListTable;
        // The content size is used for the distance, so pending layout has to be done first.
        table.layoutIfNeeded();
        // The distance is what lies beyond the visible part plus 10: with content 900 high in a
        // table of 400 it is -510. It is measured from the top, so from a lower position the drag
        // is longer than the way left.
        pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(page.rankListTable),
                     0, -(table.contentSize().height - table.frame().size.height + 10));
        settle(1);
    }
    // Two gestures are needed: the first only brings the list back to its top, the second pulls 90
    // beyond it and so asks for a refresh.
    static void pullDown(RankPageController& page) {
        // The drag equals the current offset, so a list scrolled by 300 is pulled down by 300 and
        // ends at 0.
        pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(page.rankListTable), 0, page.rankListTable->contentOffset().y);
        settle(1);
        pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(page.rankListTable), 0, 90);
        settle(1);
    }
    // A missing view counts as not shown, so callers need not check for null.
    static bool shown(const std::shared_ptr<pf::ui::View>& view) { return view && pf::ui::isVisible(*view); }
};

TEST_F(RankPages, AFirstVisitShowsDashesAndTheEmptyViewUnderTheLoadingView) {
    // The delay of two seconds keeps both answers away while the first state is checked.
    stub->on("POST", at("personalrank"),
             StubAnswer::envelope(Value::object({{"Index", 3}, {"UserHour", 12.5}, {"Exceed", 0.456}})).after(2));
    stub->on("POST", at("personalranklist"), page(2, learners(1, 2)).after(2));
    // From here page names the controller and hides the helper page(), so the answers that use the
    // helper have to be set up above.
    auto page = studyPage(100);
    host({page});
    EXPECT_EQ(page->detailView->rankLab->text(), "第--名");
    EXPECT_EQ(page->detailView->passLab->text(), "--");
    EXPECT_EQ(page->detailView->moreLab->text(), "--%");
    EXPECT_TRUE(shown(page->emptyView()));
    EXPECT_TRUE(pf::ui::findView(*page->view(), RankPageController::kEmptyText));
    EXPECT_TRUE(shown(page->loadingView()));
    tc::test::shot(*window, "rank_study_total_first_visit");
    // Longer than the two seconds of delay, so both answers have arrived.
    settle(2.5);
    EXPECT_FALSE(shown(page->loadingView()));
    EXPECT_FALSE(shown(page->emptyView()));
    EXPECT_EQ(page->detailView->rankLab->text(), "第3名");
    EXPECT_EQ(page->detailView->passLab->text(), "12.5");
    // 0.456 is a share of one: times 100 it is 45.6, shown as 46.
    EXPECT_EQ(page->detailView->moreLab->text(), "46%") << "the share exceeded as a whole percentage";
    EXPECT_EQ(rows(*page), (std::vector<std::string>{"1 学员1", "2 学员2"}));
}

// The total is 45, so the list grows from 20 to 40 to 45 rows, and only then may the footer go.
TEST_F(RankPages, ALongListPagesByTwentyToItsEndAndTheFooterGoes) {
    stub->on("POST", at("userplanpersonalranklist"), page(45, learners(1, 20)));
    // Named screen because the helper page() is still needed for the answers set up further down.
    auto screen = planPage(0);
    host({screen});
    EXPECT_EQ(screen->rankList.size(), 20u);
    EXPECT_TRUE(screen->rankListTable->footer() && !screen->rankListTable->footer()->hidden()) << "more to load";
    // The earlier rule would go on answering with learners 1 to 20, so it is dropped before the
    // next page is set up.
    stub->clearRules();
    stub->on("POST", at("userplanpersonalranklist"), page(45, learners(21, 20)));
    scrollToEnd(*screen);
    // Pages count from 0, so the second page is asked for as "1".
    EXPECT_EQ(stub->last(at("userplanpersonalranklist")).formValue("pageIndex"), "1");
    EXPECT_EQ(screen->rankList.size(), 40u);
    stub->clearRules();
    stub->on("POST", at("userplanpersonalranklist"), page(45, learners(41, 5)));
    scrollToEnd(*screen);
    EXPECT_EQ(screen->rankList.size(), 45u);
    // Either form is accepted: no footer at all, or one that is hidden.
    EXPECT_TRUE(!screen->rankListTable->footer() || screen->rankListTable->footer()->hidden()) << "the footer is gone";
    // Emptied here so that the count below covers only the last scroll.
    stub->clearRecord();
    scrollToEnd(*screen);
    EXPECT_EQ(stub->count(at("userplanpersonalranklist")), 0u) << "nothing more is asked";
    EXPECT_EQ(screen->tableFootView->text(), "没有更多了");
    // rows() sees only what is on screen, so the last visible row being 45 also shows that the
    // list really is at its end.
    EXPECT_EQ(rows(*screen).back(), "45 学员45");
}

TEST_F(RankPages, PullingTheFooterWhileTheNextPageIsOnItsWayAsksForItOnce) {
    stub->on("POST", at("userplanpersonalranklist"), page(45, learners(1, 20)));
    auto screen = planPage(0);
    host({screen});
    stub->clearRules();
    // The answer takes three seconds, while scrollToEnd waits only one, so the request is still
    // open when the footer is pulled again.
    stub->on("POST", at("userplanpersonalranklist"), page(45, learners(21, 20)).after(3));
    stub->clearRecord();
    scrollToEnd(*screen);
    // A second pull past the end during the load; it must not send a request of its own.
    pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(screen->rankListTable), 0, -95);
    // One second has passed in scrollToEnd, so four in all: the delayed answer is in.
    settle(3);
    EXPECT_EQ(stub->count(at("userplanpersonalranklist")), 1u);
    EXPECT_EQ(stub->last(at("userplanpersonalranklist")).formValue("pageIndex"), "1");
    EXPECT_EQ(screen->rankList.size(), 40u);
    stub->clearRules();
    stub->on("POST", at("userplanpersonalranklist"), page(45, learners(41, 5)));
    scrollToEnd(*screen);
    // The page index moved on by one only. Had the second pull been counted, "3" would be asked
    // for and learners 41 to 45 skipped.
    EXPECT_EQ(stub->last(at("userplanpersonalranklist")).formValue("pageIndex"), "2");
    EXPECT_EQ(screen->rankList.size(), 45u);
}

TEST_F(RankPages, AListWithNothingInItShowsTheEmptyView) {
    stub->on("POST", at("departmentranklist"), page(0, {}));
    auto page = studyPage(102);
    host({page});
    EXPECT_TRUE(shown(page->emptyView()));
    EXPECT_TRUE(rows(*page).empty());
    // An answer without rows still has to end the loading state.
    EXPECT_TRUE(page->isLoadingFinish());
}

TEST_F(RankPages, APullDownAsksOnlyForTheListAgainFromItsFirstPage) {
    stub->on("POST", at("personalindeprank"),
             StubAnswer::envelope(Value::object({{"Index", 2}, {"UserHour", 9}, {"DepartmentId", 31}, {"Exceed", 0.5}})));
    // Used up in order: the first page, the next page reached by scrolling, and the first page
    // again for the pull-down.
    stub->onSequence("POST", at("personalindepranklist"), {page(45, learners(1, 20)), page(45, learners(21, 20)),
                                                           page(45, learners(1, 20))});
    auto page = studyPage(101);
    host({page});
    scrollToEnd(*page);
    // The list must hold two pages here, or the drop to 20 below would prove nothing about the
    // rows being replaced.
    ASSERT_EQ(page->rankList.size(), 40u);
    const std::string place = page->detailView->rankLab->text();
    // Changed after the page was loaded, so the "8" expected below can only come from reading the
    // stored id at the time of the refresh.
    pf::UserDefaults::standard().set("userId", Value(std::int64_t{8}));
    stub->clearRecord();
    pullDown(*page);
    EXPECT_EQ(stub->count(at("personalindeprank")), 0u);
    ASSERT_EQ(stub->count(at("personalindepranklist")), 1u);
    EXPECT_EQ(stub->last(at("personalindepranklist")).formValue("pageIndex"), "0");
    EXPECT_EQ(stub->last(at("personalindepranklist")).formValue("queryUserId"), "8") << "the stored id again";
    EXPECT_EQ(page->rankList.size(), 20u);
    EXPECT_EQ(page->detailView->rankLab->text(), place);
}

TEST_F(RankPages, APlanChangeShowsTheNewPlansStoredRowsAndIgnoresTheOldPlansLateAnswer) {
    stub->on("POST", at("userplandepartmentrank"),
             StubAnswer::envelope(Value::object({{"DepartmentId", "31"}, {"Index", "2"}, {"StudyRate", "66.66"},
                                                 {"ExamRate", "100.0"}, {"Exceed", "50"}, {"DepartmentName", "培训中心"}})));
    stub->on("POST", at("userplandepartmentranklist"),
             page(1, {Value::object({{"Index", "1"}, {"DepartmentName", "第二计划的组织"}, {"JoinRankCount", "4"}})}));
    // This first page exists to get an answer for plan 9002 stored; the second half of the test
    // relies on it.
    auto stored = planPage(2, 9002);
    host({stored});
    ASSERT_EQ(rows(*stored), std::vector<std::string>{"1 第二计划的组织"});
    // The header shows the rate with one decimal and without a trailing zero: "66.66" becomes
    // 66.7% and "100.0" becomes 100%.
    EXPECT_EQ(stored->detailView->finishLab->text(), "66.7%");
    EXPECT_EQ(stored->detailView->passLab->text(), "100%");

    stub->clearRules();
    stub->on("POST", at("userplandepartmentrank"), StubAnswer::envelope(Value::object({})).after(3));
    // The first answer belongs to plan 9001 and comes after three seconds, the second to plan 9002
    // after one. The old plan's answer would therefore arrive last and overwrite the new rows if
    // it were still accepted.
    stub->onSequence("POST", at("userplandepartmentranklist"),
                     {page(1, {Value::object({{"Index", "1"}, {"DepartmentName", "第一计划的组织"}})}).after(3),
                      page(1, {Value::object({{"Index", "1"}, {"DepartmentName", "第二计划的组织"}})}).after(1)});
    auto page = planPage(2, 9001);
    host({page});
    EXPECT_TRUE(rows(*page).empty()) << "nothing stored for the first plan";
    // One request for the place and one for the list, both held back by their delays.
    EXPECT_EQ(stub->inFlightCount(), 2u);
    page->reloadData(9002);
    settle();
    // Without the cancelling there would be four open requests. That two are open also shows the
    // new plan has not answered yet, so the rows checked next come from the store.
    EXPECT_EQ(stub->inFlightCount(), 2u) << "the first plan's two requests were cancelled";
    EXPECT_EQ(rows(*page), std::vector<std::string>{"1 第二计划的组织"}) << "stored rows at once";
    // Long enough for both delays, one second and three, so a late answer would have shown by now.
    settle(4);
    EXPECT_EQ(rows(*page), std::vector<std::string>{"1 第二计划的组织"}) << "the first plan's answer never shows";
    EXPECT_EQ(stub->last(at("userplandepartmentranklist")).formValue("planId"), "9002");
}

TEST_F(RankPages, EachKindHasItsSectionHeader) {
    struct Case {
        std::shared_ptr<RankPageController> page;
        double height;
        std::vector<std::string> captions;
    };
    // All pages are built with the table, but each is put on a board only when its turn comes in
    // the loop.
    const Case cases[] = {
        {studyPage(100), 25, {"排名", "用户名", "获得学时"}},
        {studyPage(101), 25, {"排名", "用户名", "获得学时"}},
        {studyPage(102), 25, {"排名", "组织", "人均学时"}},
        {planPage(0), 25, {"排名", "用户名", "学习完成率", "考试合格率"}},
        {planPage(1), 25, {"排名", "用户名", "学习完成率", "考试合格率"}},
        {planPage(2), 39, {"排名", "组织", "平均学习完成率", "平均考试合格率"}},
    };
    for (const auto& c : cases) {
        host({c.page});
        // The table's delegate method is called directly, so the bar can be examined without
        // searching the table for it.
        auto bar = c.page->tableView_viewForHeaderInSection(c.page->rankListTable.get(), 0);
        EXPECT_EQ(c.page->tableView_heightForHeaderInSection(c.page->rankListTable.get(), 0), c.height);
        std::vector<std::string> captions;
        // Only labels are collected, in the order they were added; other subviews of the bar are
        // passed over. A change in that order fails the comparison.
        for (const auto& sub : bar->subviews())
            if (auto* label = dynamic_cast<pf::ui::Label*>(sub.get())) captions.push_back(label->text());
        EXPECT_EQ(captions, c.captions) << c.page->rankTag;
        // The header's height depends on the kind: 105 for 2 and 102, 94 for 100 and 101, 112 for
        // 0 and 1.
        EXPECT_EQ(c.page->detailView->frame().size.height, c.page->rankTag == 2 || c.page->rankTag == 102 ? 105 : (c.page->rankTag >= 100 ? 94 : 112));
    }
}

TEST_F(RankPages, SixPagesInAPagedAreaFillScrollAndTapAsALearnerWould) {
    stub->on("POST", at("personalrank"), StubAnswer::envelope(Value::object({{"Index", 1}, {"UserHour", 99.875}, {"Exceed", 0.98}})));
    stub->on("POST", at("personalindeprank"),
             StubAnswer::envelope(Value::object({{"Index", 1}, {"UserHour", 99.875}, {"DepartmentId", 31}, {"Exceed", 0.9}})));
    stub->on("POST", at("departmentrank"),
             StubAnswer::envelope(Value::object({{"DepartmentId", 31}, {"DepartmentName", "培训中心"}, {"Index", 2},
                                                 {"JoinRankCount", 9}, {"AvgUserHour", 20.25}, {"Exceed", 0.75}})));
    stub->on("POST", at("userplanpersonalrank"), StubAnswer::envelope(Value::object({{"Index", "4"}, {"StudyRate", "85.26"},
                                                                                    {"ExamRate", "90"}, {"Exceed", "80"}})));
    // "x" is no number, so the second figure is expected as "--%" while the place is still shown.
    stub->on("POST", at("userplanpersonalindepRank"),
             StubAnswer::envelope(Value::object({{"Index", 2}, {"DepartmentId", 31}, {"StudyRate", "70"}, {"ExamRate", "x"}})));
    // An organisation of "0" leaves kind 2 with dashes for its place and figures.
    stub->on("POST", at("userplandepartmentrank"), StubAnswer::envelope(Value::object({{"DepartmentId", "0"}})));
    for (const char* list : {"personalranklist", "personalindepranklist", "departmentranklist", "userplanpersonalranklist",
                             "userplanpersonalindepranklist", "userplandepartmentranklist"})
        stub->on("POST", at(list), page(3, learners(1, 3)));
    // The slot passed to each page equals its position in this vector; showPage(i) and pages[i]
    // mean the same page only as long as that holds.
    std::vector<std::shared_ptr<RankPageController>> pages{studyPage(100, 0),     studyPage(101, 1),
                                                           studyPage(102, 2),     planPage(0, 9001, 3),
                                                           planPage(1, 9001, 4), planPage(2, 9001, 5)};
    auto board = host({pages.begin(), pages.end()});
    const std::vector<std::string> places{"第1名", "第1名", "2", "第4名", "第2名", "--"};
    // The header shows hours as they were sent, so 99.875 keeps three decimals. The first three
    // figures are hours, the last three rates.
    const std::vector<std::string> seconds{"99.875", "99.875", "20.25", "90%", "--%", "--%"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        board->showPage(i);
        settle();
        auto& page = *pages[i];
        EXPECT_EQ(page.detailView->rankLab->text(), places[i]) << page.rankTag;
        EXPECT_EQ(page.detailView->passLab->text(), seconds[i]) << page.rankTag;
        EXPECT_EQ(rows(page).size(), 3u) << page.rankTag;
        // With 3 of 3 rows there is no next page to load, and the refresh replaces the rows: the
        // list must have 3 afterwards, not 6.
        scrollToEnd(page);
        pullDown(page);
        EXPECT_EQ(page.rankList.size(), 3u) << page.rankTag;
        tc::test::shot(*window, "rank_page_" + std::to_string(page.rankTag));
    }
    EXPECT_EQ(pages[0]->detailView->moreLab->text(), "98%");

    // The loop left page 5 on screen with its loads done, so a request recorded from here on could
    // only come from the tap.
    stub->clearRecord();
    auto cell = pages[5]->rankListTable->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    pf::ui::tap(*cell);
    settle();
    EXPECT_TRUE(stub->requests().empty()) << "a row tap does nothing";

    pf::NotificationCenter::defaultCenter().clearRecorded();
    pf::ui::tap(*pages[5]->detailView->rankRuleBtn);
    settle();
    const auto& posted = pf::NotificationCenter::defaultCenter().recorded();
    // The button must post once and no more; an ASSERT, since the loop below would pass without
    // checking a kind if no notice were there.
    ASSERT_EQ(std::count_if(posted.begin(), posted.end(), [](const auto& n) { return n.name == RankDetailView::kRuleNotification; }), 1);
    for (const auto& note : posted)
        if (note.name == RankDetailView::kRuleNotification) {
            EXPECT_EQ(RankDetailView::kindOf(note), 2);
        }
}

}  // namespace
