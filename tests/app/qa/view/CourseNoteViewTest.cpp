// The note list as a learner uses it in the course page's notes tab and in the my-notes page:
// stored rows, the first request, paging and its footer, failures, visitors, deleting, editing,
// the rows' heights and pages, and the reload on "notelistNeedToUpdate".
#include <gtest/gtest.h>

#include <algorithm>

#include "app/qa/util/QARelativeTime.h"
#include "app/qa/view/note/MyNoteViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/NotesTabHost.h"
#include "tests/app/qa/QATestSupport.h"
#include "tests/support/Shots.h"

using namespace qa_test;

namespace {

// Searches by class skip hidden views, so a cell the table holds but doesn't show isn't counted as
// a row.
constexpr auto kShownOnly = pf::ui::Visibility::VisibleOnly;

Value note(std::int64_t id, std::int64_t course, const std::string& content) {
    return Value::object({{"Id", id}, {"CourseId", course}, {"CatalogId", 1}, {"CatalogName", "一"},
                          {"Content", content}, {"CourseTitle", "课程" + std::to_string(course)},
                          {"PubTime", "2026-01-02 08:00:00"}});
}

// Rows with consecutive ids: notes(11, 10) gives 11 to 20, each with its id in the content, so a
// test can tell which page a row came from.
pf::ValueList notes(std::int64_t from, std::int64_t count, std::int64_t course = 12) {
    pf::ValueList out;
    for (std::int64_t i = from; i < from + count; ++i) out.push_back(note(i, course, "笔记" + std::to_string(i)));
    return out;
}

class CourseNoteViewTest : public QAFixture {
protected:
    // Builds a new host and makes it the window's root. The settle lets an undelayed first request
    // finish, so tests set their rules, and the visitor state, before calling this. list() and
    // rows() need the tab it stores.
    std::shared_ptr<NotesTabHost> openTab(const std::string& course = "12") {
        tab = pf::fw::makeBoard<NotesTabHost>(course);
        window->setRootViewController(tab);
        settle();
        return tab;
    }
    CourseNoteView& list() { return *tab->list; }
    // Scrolls as far as the loaded rows go. Layout comes first so that contentSize covers rows
    // just added, and max keeps the offset at 0 when the rows are shorter than the table. Going to
    // end + 1 and back makes the offset change even when the table is already at the end, for
    // example 600, 601, 600.
    void scrollToEnd() {
        auto& table = *list().tableView;
        table.layoutIfNeeded();
        const double end = std::max(0.0, table.contentSize().height - table.frame().size.height);
        table.setContentOffset({0, end + 1});
        table.setContentOffset({0, end});
    }
    // The shown cells sorted by tag, so that rows()[0] is the first row whatever order the search
    // finds them in. The cells belong to the table, so fetch them again after a reload.
    std::vector<CourseNoteTableViewCell*> rows() {
        std::vector<CourseNoteTableViewCell*> out;
        for (auto* view : pf::ui::findViewsByClass(*list().tableView, "CourseNoteTableViewCell", kShownOnly))
            out.push_back(static_cast<CourseNoteTableViewCell*>(view));
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->tag < b->tag; });
        return out;
    }
    std::shared_ptr<NotesTabHost> tab;
};

TEST_F(CourseNoteViewTest, NothingStoredAsksForTheFirstPageOverTheLoadingView) {
    // The delay of 0.2 keeps the request open past openTab, so the loading view can still be seen;
    // settle(0.3) then outlasts it.
    stub->on("POST", path("note/list"), page(2, notes(1, 2)).after(0.2));
    openTab();
    EXPECT_FALSE(list().loadingView->hidden());
    EXPECT_TRUE(list().emptyView->hidden());
    settle(0.3);
    EXPECT_EQ(stub->last().form, (pf::net::Pairs{{"accessToken", "tok"}, {"pageSize", "10"}, {"CourseId", "12"}}));
    EXPECT_TRUE(list().loadingView->hidden());
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->note, "笔记1");
    tc::test::shot(*window, "qa_notes_tab_rows");
}

TEST_F(CourseNoteViewTest, StoredRowsShowWithoutARequestAndAPullAsksAgain) {
    stub->on("POST", path("note/list"), page(1, notes(1, 1)));
    openTab();
    // Clears the requests but not the rule, so a request sent by the second tab would be answered
    // and recorded.
    stub->clearRecord();
    // The first host is let go both here and in the window, so the row shown later comes from the
    // store and not from a list still alive.
    tab.reset();
    window->setRootViewController(nullptr);
    openTab();
    EXPECT_TRUE(stub->requests().empty());
    EXPECT_EQ(rows().size(), 1u);
    list().QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(stub->requests().size(), 1u);
}

TEST_F(CourseNoteViewTest, AnEmptyListShowsTheEmptyViewAndItsTapAsksAgain) {
    stub->on("POST", path("note/list"), page(0, {}));
    openTab();
    tc::test::shot(*window, "qa_notes_tab_empty");
    EXPECT_FALSE(list().emptyView->hidden());
    EXPECT_TRUE(shows("暂无笔记内容"));
    EXPECT_TRUE(shows("好记性不如烂笔头，记得多记笔记哦"));
    stub->clearRecord();
    pf::ui::tap(*list().emptyView);
    settle(0.5);
    EXPECT_EQ(stub->requests().size(), 1u);
}

TEST_F(CourseNoteViewTest, ScrollingToTheEndPagesByTensUntilAllAreLoaded) {
    stub->on("POST", path("note/list"), page(25, notes(1, 10)));
    openTab();
    stub->clearRules();
    stub->on("POST", path("note/list"), page(25, notes(11, 10)));
    // With 10 rows of 25 loaded, the end asks for index 1, then with 20 rows for index 2. At 25
    // the total is reached: the footer changes and a further scroll sends nothing.
    scrollToEnd();
    settle();
    EXPECT_EQ(stub->last().formValue("pageIndex"), "1");
    ASSERT_EQ(list().noteList->contentArray.size(), 20u);
    EXPECT_EQ(list().tableFootView->text(), "正在加载");

    stub->clearRules();
    stub->on("POST", path("note/list"), page(25, notes(21, 5)));
    scrollToEnd();
    settle();
    EXPECT_EQ(stub->last().formValue("pageIndex"), "2");
    ASSERT_EQ(list().noteList->contentArray.size(), 25u);
    stub->clearRecord();
    scrollToEnd();
    settle();
    EXPECT_TRUE(stub->requests().empty());
    EXPECT_EQ(list().tableFootView->text(), "没有更多了");
    EXPECT_GT(tab->scrolls, 0);
}

TEST_F(CourseNoteViewTest, APullThatComesBackWithFewerNotesShowsOnlyThoseLeft) {
    stub->onSequence("POST", path("note/list"), {page(10, notes(1, 10)), page(2, notes(50, 2))});
    openTab();
    ASSERT_EQ(list().tableView->numberOfRowsInSection(0), 10);
    list().tableView->setContentOffset({0, 0});
    pf::ui::drag(list().tableView, 0, 80);
    settle(1);
    ASSERT_EQ(list().tableView->numberOfRowsInSection(0), 2);
    // Both the table's count and the cells shown must shrink, so none of the 10 old rows stays on
    // screen.
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->note, "笔记50");
}

TEST_F(CourseNoteViewTest, AFailedListKeepsTheRowsAndSaysSo) {
    stub->onSequence("POST", path("note/list"), {page(3, notes(1, 3)), StubAnswer::failure()});
    openTab();
    list().QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_TRUE(shows("获取笔记列表失败"));
}

TEST_F(CourseNoteViewTest, AFailedNextPageIsAskedAgainByTheNextScrollToTheEnd) {
    stub->on("POST", path("note/list"), page(25, notes(1, 10)));
    openTab();
    stub->clearRules();
    stub->on("POST", path("note/list"), StubAnswer::failure());
    scrollToEnd();
    settle();
    EXPECT_TRUE(shows("获取笔记列表失败"));
    EXPECT_FALSE(shows("正在加载")) << "nothing is loading after the failure";
    stub->clearRules();
    stub->clearRecord();
    stub->on("POST", path("note/list"), page(25, notes(11, 10)));
    scrollToEnd();
    settle();
    ASSERT_EQ(stub->requests().size(), 1u);
    // The failed page didn't count: the next try asks for index 1 again, not 2, and its 10 rows
    // join the first 10.
    EXPECT_EQ(stub->last().formValue("pageIndex"), "1");
    EXPECT_EQ(list().tableView->numberOfRowsInSection(0), 20);
}

TEST_F(CourseNoteViewTest, AVisitorCausesNoRequestAndGetsPromptsNotTheSheet) {
    // Set before the tab opens, because opening is the first of the four ways to a request tried
    // here; the pull, the next page and the notification follow.
    VisitConfig::sharedInstance().setIsVisit(true);
    openTab();
    list().QLTableViewDelegate_beginLoadData_Header();
    list().loadingNextPage();
    pf::NotificationCenter::defaultCenter().post("notelistNeedToUpdate");
    settle();
    EXPECT_TRUE(stub->requests().empty());
    EXPECT_FALSE(list().emptyView->hidden());
    pf::ui::tap(*list().emptyView);
    settle(0.5);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "登录提示");
    // Closes the first prompt, so that the one on top further down is the one raised by the record
    // button.
    pf::ui::AlertCenter::shared().pressButton("取 消");
    pf::ui::tap(*list().recordButton);
    EXPECT_EQ(tab->calls, (std::vector<std::string>{"recordNote"}));
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertMessage(), "您需要登录才能使用");
    pf::ui::AlertCenter::shared().pressButton("取 消");
}

TEST_F(CourseNoteViewTest, DeletingAsksFirstThenReloadsTheFirstPage) {
    stub->on("POST", path("note/list"), page(2, notes(1, 2)));
    stub->on("POST", path("note/delete"), written());
    openTab();
    pf::ui::tap(*rows().at(1)->delButton);
    auto sheet = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->alertTitle(), "确定删除这条笔记吗");
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"删除", "取消"}));
    // Cleared while the sheet is up, so request 0 is the deletion and the last one is the reload
    // it causes. A list request without pageIndex asks for the first page.
    stub->clearRecord();
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle();
    EXPECT_EQ(stub->requests().at(0).formValue("noteId"), "2");
    EXPECT_EQ(stub->last().path, path("note/list"));
    EXPECT_FALSE(stub->last().formValue("pageIndex"));
    EXPECT_EQ(tab->calls, (std::vector<std::string>{"deleteNote"}));
}

// A reload under the sheet hands the rows out again, in another order: the note confirmed is
// still the one deleted.
TEST_F(CourseNoteViewTest, TheConfirmedNoteIsDeletedAfterTheListReloadsUnderTheSheet) {
    stub->on("POST", path("note/list"), page(3, notes(1, 3)));
    stub->on("POST", path("note/delete"), written());
    openTab();
    pf::ui::tap(*rows().at(2)->delButton);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    // The reload runs while the sheet waits. The sheet must survive it, and the deletion must
    // still carry id 3, that of the row tapped.
    pf::NotificationCenter::defaultCenter().post("notelistNeedToUpdate");
    settle();
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    stub->clearRecord();
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle();
    EXPECT_EQ(stub->requests().at(0).formValue("noteId"), "3");
}

TEST_F(CourseNoteViewTest, AFailedDeleteOfflineSaysTheNetworkIsWeak) {
    stub->on("POST", path("note/list"), page(1, notes(1, 1)));
    stub->on("POST", path("note/delete"), StubAnswer::failure());
    openTab();
    // Reachability changes after the list has loaded, so just the deletion meets the offline state
    // and gets its text. The row stays.
    pf::net::Reachability::shared().setStatusForTests(0);
    pf::ui::tap(*rows().at(0)->delButton);
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle();
    EXPECT_TRUE(shows("网络不给力，请稍后重试"));
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(CourseNoteViewTest, EditGoesToTheOwnerWithTheRowIndexAndTheEditReloadsTheList) {
    stub->on("POST", path("note/list"), page(2, notes(1, 2)));
    stub->on("POST", path("12/note/edit"), written());
    openTab();
    pf::ui::tap(*rows().at(1)->editButton);
    settle(0.5);
    // The owner gets the row's index, 1, not the note's id, which is 2. The page presented must
    // still hold the right note.
    EXPECT_EQ(tab->calls, (std::vector<std::string>{"editNote:1"}));
    auto edit = std::dynamic_pointer_cast<NoteEditView>(tab->presentedViewController());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->noteId, 2);
    EXPECT_EQ(edit->textViewComment->text(), "笔记2");
    stub->clearRecord();
    // The record was cleared just before, so a list request as the last one shows that saving made
    // the list load again.
    pf::ui::tap(*edit->navigationView()->m_rightBtn());
    settle(0.5);
    EXPECT_EQ(stub->last().path, path("note/list"));
}

TEST_F(CourseNoteViewTest, ARowShowsItsCourseTimeAndSafePage) {
    stub->on("POST", path("note/list"), page(1, {note(1, 12, "一\n<script>alert(1)</script>")}));
    openTab();
    auto* row = rows().at(0);
    EXPECT_EQ(row->courseLabel->text(), "课程12");
    // The expected text is computed with the same function, because the distance to now depends on
    // the day the test runs.
    EXPECT_EQ(row->timeLabel->text(), qa::relativeTime(std::string("2026-01-02 08:00:00")));
    const std::string& page = row->contentWebview->loadedHTML();
    EXPECT_NE(page.find("一<br/>&lt; script&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Escaping is for the page alone: the cell keeps the note as the learner wrote it, line break
    // and tag included.
    EXPECT_EQ(row->note, "一\n<script>alert(1)</script>");
}

struct HeightCase {
    const char* version;
    const char* text;
};

class BodyHeightTest : public CourseNoteViewTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BodyHeightTest, ByTextClassAndSystemVersion) {
    setSystemVersion(GetParam().version);
    const std::string text = GetParam().text;
    // The text is measured at the width left for it, 320 - 30 - 15 = 275.
    const double h = pf::ui::TextMetrics::sizeOf(text, pf::ui::Font::systemFont(15), {320 - 30 - 15, 0},
                                                 pf::ui::LineBreakMode::CharWrap)
                         .height;
    const bool cjk = text.find("笔") != std::string::npos;
    // Compared as text: "8.4" sorts before "9" and "9.0" after it.
    const bool nine = std::string(GetParam().version) >= "9";
    double expected = h + 18;
    // The largest limit is tested first, as a tall text passes the smaller ones too. A CJK text
    // measured at 600 gives 750 from version 9 and 657 before; at 100 it gives 138 or 128. At 50
    // or less, or without CJK, 18 is added whatever the version.
    if (cjk && h > 1000) expected = h * (nine ? 1.2375 : 1.075);
    else if (cjk && h > 500) expected = h * (nine ? 1.25 : 1.095);
    else if (cjk && h > 200) expected = h * (nine ? 1.275 : 1.105);
    else if (cjk && h > 50) expected = h + (nine ? 38 : 28);
    EXPECT_DOUBLE_EQ(CourseNoteTableViewCell::bodyHeight(text, 320), expected);
    EXPECT_DOUBLE_EQ(CourseNoteTableViewCell::rowHeight(text, 320), expected + 65);
}

std::string many(const char* piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// HeightCase keeps just the c_str() pointers of these strings, so they must live as long as the
// test run, which their namespace scope gives.
const std::string kLatin = many("latin words ", 40);
const std::string kCjkShort = many("笔记", 40);
const std::string kCjkLong = many("笔记", 400);

INSTANTIATE_TEST_SUITE_P(Texts, BodyHeightTest,
                         ::testing::Values(HeightCase{"8.4", kLatin.c_str()}, HeightCase{"9.0", kLatin.c_str()},
                                           HeightCase{"8.4", kCjkShort.c_str()}, HeightCase{"9.0", kCjkShort.c_str()},
                                           HeightCase{"8.4", kCjkLong.c_str()}, HeightCase{"9.0", kCjkLong.c_str()},
                                           HeightCase{"9.0", ""}));

TEST_F(CourseNoteViewTest, MyNotesListsEveryCourseWithoutAddAndEditsWithTheRecordsCourse) {
    stub->on("POST", path("note/list"), page(2, {note(1, 101, "甲"), note(2, 102, "乙")}));
    stub->on("POST", path("102/note/edit"), written());
    auto nav = pf::ui::make<pf::ui::NavigationController>(host);
    window->setRootViewController(nav);
    auto page = MyNoteViewController::initWithFrame({0, 0, 320, 504});
    // The edit page is presented on navCtrl, so it has to be set before the tap. The page's own
    // view is added to the host by hand.
    page->navCtrl = nav;
    host->view()->addSubview(page->view());
    settle();
    tc::test::shot(*window, "qa_my_notes");
    EXPECT_EQ(stub->last().form, (pf::net::Pairs{{"accessToken", "tok"}, {"pageSize", "10"}}));
    EXPECT_TRUE(page->noteView->recordButton->hidden());
    EXPECT_TRUE(shows("课程101"));
    EXPECT_TRUE(shows("课程102"));
    auto cells = pf::ui::findViewsByClass(*page->noteView->tableView, "CourseNoteTableViewCell", kShownOnly);
    ASSERT_EQ(cells.size(), 2u);
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->tag < b->tag; });
    pf::ui::tap(*static_cast<CourseNoteTableViewCell*>(cells[1])->editButton);
    settle(0.5);
    auto edit = std::dynamic_pointer_cast<NoteEditView>(nav->presentedViewController());
    ASSERT_TRUE(edit);
    // The course comes from the record, 102, since this page lists all courses and sends no
    // CourseId; the path of the edit depends on it.
    EXPECT_EQ(edit->courseId, "102");
    EXPECT_EQ(edit->noteId, 2);
    pf::ui::tap(*edit->navigationView()->m_rightBtn());
    settle(0.5);
    EXPECT_EQ(stub->requests().back().path, path("note/list"));

    EXPECT_FALSE(nav->presentedViewController());

    // Switched on late, so the rows are already there, and the action that opened the edit page
    // before now leads to the login prompt. editNote is called directly with the first row's
    // button.
    VisitConfig::sharedInstance().setIsVisit(true);
    page->editNote(*static_cast<CourseNoteTableViewCell*>(cells[0])->editButton);
    settle(0.5);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "登录提示");
    pf::ui::AlertCenter::shared().pressButton("取 消");
    // The page is local to the test while its view hangs in the host, so the view is taken out
    // before the page goes.
    page->view()->removeFromSuperview();
}

}  // namespace
