// The course list of a type: the stored courses first, the answer after, the loading and empty
// views, its title, the progress of a row, the paging to the end; embedded on a host's stack as
// the my-courses page; and the study centre's bar and pages following each other.
#include <gtest/gtest.h>

#include "app/course/view/CourseMainViewController.h"
#include "app/course/view/list/CourseListViewController.h"
#include "app/course/view/list/CourseRows.h"
#include "app/course/view/list/MyCourseCenterViewController.h"
#include "app/plan/cell/MyStudyDetailCell.h"
#include "tests/app/course/view/LearningCentreSupport.h"

using namespace learning_test;

namespace {

// The id 21 is what the list sends as typeid. The title differs from the one `openList` sets, so a
// test can tell which of the two is displayed.
std::shared_ptr<CourseTypeEntity> safety() {
    auto type = std::make_shared<CourseTypeEntity>();
    type->TypeId = 21;
    type->Title = "安全生产";
    return type;
}

// Opens the list through the shared screen support and reads it by its parts. The stub's answers
// must be registered before `openList`, since showing the list already loads it.
class CourseListScreenTest : public LearningScreens {
protected:
    // Title and type are given before the list is shown, because loading begins with its
    // appearance. `seconds` lets a test stop while the answer is still on its way.
    std::shared_ptr<CourseListViewController> openList(double seconds = 0.1) {
        auto list = pf::fw::makeBoard<CourseListViewController>();
        list->setTypeTitle(std::string("类型标题"));
        list->setCourseTypeEntity(safety());
        return show(list, seconds);
    }
    static std::string title(CourseListViewController& list) { return list.navigationView()->m_titleLabel()->text(); }
    // Each course has a section of its own, so the number of sections is the number of courses.
    static int rows(CourseListViewController& list) { return list.courseTypeTableView->numberOfSections(); }
    // Goes back to the top first, so the jump to the end is a real change of offset even when the
    // table already stands there. The layout pass brings contentSize up to date with the rows just
    // loaded.
    static void scrollToEnd(pf::ui::TableView& table) {
        table.layoutIfNeeded();
        table.setContentOffset({0, 0});
        table.setContentOffset({0, table.contentSize().height - table.bounds().size.height});
    }
};

TEST_F(CourseListScreenTest, StoredCoursesShowAtOnceWithoutTheLoadingViewThenTheAnswer) {
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(1, 2, 2, "  ")));
    openList();
    // The first list is released so that the second one has to take its courses from the store.
    // That first answer stored two courses under a blank type name.
    nav.reset();
    window->setRootViewController(nullptr);
    settle();

    stub->clearRules();
    // The answer takes 1 s, so the two rows seen at 0.2 s can only be the stored ones; the third
    // arrives with the answer.
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(11, 3, 3, "答复类型")).after(1));
    auto list = openList(0.2);
    EXPECT_EQ(rows(*list), 2);
    EXPECT_FALSE(isVisible(*list->loadingView()));
    // A blank name from the store leaves the title given.
    EXPECT_EQ(title(*list), "类型标题");
    settle(1);
    EXPECT_EQ(rows(*list), 3);
    EXPECT_EQ(title(*list), "答复类型");
    EXPECT_EQ(fields(path("course/getcourselist"))[1], "typeid=21");
}

// Nothing has been stored in this test, so the loading view must fill the wait of 1 s and go when
// the answer comes.
TEST_F(CourseListScreenTest, WithoutStoredCoursesTheLoadingViewShowsUntilTheAnswer) {
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(1, 1, 1, "")).after(1));
    auto list = openList(0.2);
    EXPECT_TRUE(isVisible(*list->loadingView()));
    settle(1);
    EXPECT_FALSE(isVisible(*list->loadingView()));
    // The answer's name is taken even when empty.
    EXPECT_EQ(title(*list), "");
}

TEST_F(CourseListScreenTest, AnAnswerWithoutCoursesShowsTheEmptyViewAndAFailureTheReload) {
    // The first request fails and the second succeeds without courses. The empty view stands for
    // both and a tap on it asks again, which accounts for the two requests.
    stub->onSequence("POST", path("course/getcourselist"),
                     {StubAnswer::failure(), StubAnswer::envelope(coursePage(1, 0, 0))});
    auto list = openList();
    EXPECT_TRUE(isVisible(*list->emptyView()));
    EXPECT_TRUE(shows(CourseListViewController::kNoCourseText));
    pf::ui::tap(*list->emptyView());
    settle();
    EXPECT_EQ(sent("course/getcourselist"), 2u);
    EXPECT_TRUE(shows(CourseListViewController::kNoCourseText));
    EXPECT_FALSE(isVisible(*list->loadingView()));
}

TEST_F(CourseListScreenTest, ARowShowsTheCourseAndItsShareOfTheHours) {
    // Gained over course hours as a percentage with one decimal: 3 of 2 gives 150.0 with no limit
    // at 100, 1 of 3 gives 33.3. When either is 0 the text is a plain "0", so course hours of 0
    // are never divided by.
    const std::tuple<double, double, const char*> cases[] = {{3, 2, "150.0"}, {1, 3, "33.3"}, {0, 2, "0"}, {1, 0, "0"}};
    for (const auto& [gained, hours, text] : cases) {
        CourseListEntity course;
        course.UserHour = gained;
        course.CourseHour = hours;
        EXPECT_EQ(CourseRows::progressText(course), text) << gained << "/" << hours;
    }
    // A course with neither value set is treated like one with zeros.
    EXPECT_EQ(CourseRows::progressText(CourseListEntity{}), "0");

    stub->on("POST", path("course/getcourselist"),
             StubAnswer::envelope(Value::object({{"TotalCount", 1}, {"Items", Value::list({listCourse(5, "安全", 2, 3)})}})));
    // The same calculation through a whole row: a course of 2 hours with 3 gained shows 150.0, and
    // tapping the row opens the course page for id 5.
    auto list = openList();
    list->courseTypeTableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<MyStudyDetailCell>(list->courseTypeTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->progress, "150.0");
    EXPECT_EQ(cell->myTitile, "课程5");
    EXPECT_EQ(cell->study, "2");
    EXPECT_EQ(cell->points, "3");
    EXPECT_TRUE(cell->isNec);
    list->courseTypeTableView->tapRow({0, 0});
    settle();
    ASSERT_TRUE(top<CourseMainViewController>());
    EXPECT_EQ(top<CourseMainViewController>()->entity->CourseId, 5);
}

TEST_F(CourseListScreenTest, PagingEndsWhenEveryCourseIsListedOrAPageBringsNone) {
    // Three pages of 10, 10 and 5 courses reach the total of 25 exactly.
    stub->onSequence("POST", path("course/getcourselist"),
                     {StubAnswer::envelope(coursePage(1, 10, 25)), StubAnswer::envelope(coursePage(11, 10, 25)),
                      StubAnswer::envelope(coursePage(21, 5, 25))});
    auto list = openList();
    for (int page = 1; page <= 2; ++page) {
        scrollToEnd(*list->courseTypeTableView);
        settle();
        // Page indexes count from 0, so the first scroll to the end asks for page 1 and the second
        // for page 2.
        EXPECT_EQ(stub->last(path("course/getcourselist")).formValue("pageIndex"), std::to_string(page));
    }
    EXPECT_EQ(rows(*list), 25);
    scrollToEnd(*list->courseTypeTableView);
    settle();
    // All 25 are listed, so a further scroll must not send a fourth request.
    EXPECT_EQ(sent("course/getcourselist"), 3u);

    // A total that is never reached: the empty page ends it all the same.
    stub->clearRules();
    stub->onSequence("POST", path("course/getcourselist"),
                     {StubAnswer::envelope(coursePage(1, 10, 40)), StubAnswer::envelope(coursePage(1, 0, 40))});
    // Pulling at the top starts over from the first page, which is the fourth request; the scroll
    // after it is the fifth and brings the empty page.
    list->QLTableViewDelegate_beginLoadData_Header();
    settle();
    scrollToEnd(*list->courseTypeTableView);
    settle();
    EXPECT_EQ(sent("course/getcourselist"), 5u);
    scrollToEnd(*list->courseTypeTableView);
    settle();
    // The list holds 10 of a claimed 40, yet the count stays at 5: the empty page alone has ended
    // the paging. Without that rule each scroll to the end would ask again.
    EXPECT_EQ(sent("course/getcourselist"), 5u);
}

TEST_F(CourseListScreenTest, TheMyCoursesPageListsWithoutATypeAndPushesOnItsHostsStack) {
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(7, 2, 2)));
    auto host = show(pf::fw::makeBoard<Host>());
    auto page = pf::fw::makeBoard<MyCourseViewController>(pf::ui::Rect(0, 108, 320, 460));
    // The embedded page is no member of the stack itself, so it needs the host's navigation
    // controller to open a course.
    page->setNavCtrl(nav);
    host->addChildViewController(page);
    host->view()->addSubview(page->view());
    // The view was put in by hand, so its appearance is announced by hand; the list's request is
    // expected after this.
    page->viewWillAppear(true);
    settle();
    auto& list = *page->courseListVctrl;
    EXPECT_EQ(stub->last(path("course/getcourselist")).formValue("typeid"), "");
    EXPECT_TRUE(list.navigationView()->hidden());
    // With its navigation bar hidden the list takes the page's whole area, starting at 0 in the
    // page's coordinates, not at the page's own 108.
    EXPECT_EQ(list.view()->frame(), pf::ui::Rect(0, 0, 320, 460));
    EXPECT_EQ(list.emptyView()->frame().origin.y, 0);
    EXPECT_EQ(list.courseListModel->getDataType, 0);
    list.courseTypeTableView->layoutIfNeeded();
    // Section 1 is the second course; ids start at 7, so this opens course 8.
    list.courseTypeTableView->tapRow({1, 0});
    settle();
    ASSERT_TRUE(top<CourseMainViewController>());
    EXPECT_EQ(top<CourseMainViewController>()->entity->CourseId, 8);
}

TEST_F(CourseListScreenTest, TheStudyCentresBarAndPagesFollowEachOtherOnlyWhileDragged) {
    auto centre = show(pf::fw::makeBoard<MyCourseCenterViewController>());
    EXPECT_EQ(centre->navigationView()->m_titleLabel()->text(), "学习中心");
    ASSERT_TRUE(centre->myPlanVctrl);
    auto& pages = *centre->mScrollView;
    EXPECT_EQ(pages.frame().origin.y, 108.5);
    // Three pages of 320 side by side; the notes are the third and therefore begin at 640.
    EXPECT_EQ(pages.contentSize().width, 960);
    EXPECT_EQ(centre->myNoteVctrl->view()->frame().origin.x, 640);

    // Both layout passes are needed before the tap, as the collection has no items to hit until it
    // is laid out.
    window->layoutIfNeeded();
    centre->segmentViewCtrl->collectionView->layoutIfNeeded();
    ASSERT_TRUE(centre->segmentViewCtrl->collectionView->tapItem({0, 2}));
    settle(1);
    EXPECT_EQ(pages.contentOffset().x, 640);
    // The scroll the tap started did not move the bar back along the pages it passed.
    EXPECT_EQ(centre->segmentViewCtrl->selectIndexPath.row, 2);

    // Dragged back past the middle of a page, the bar follows at once and the page stays.
    auto drag = [&](double from, double to) { pf::ui::drag(centre->mScrollView, to - from, 0); };
    // A pull of 280 to the right takes the offset from 640 to about 360, nearest to the page at
    // 320, where it then settles.
    drag(20, 300);
    settle(1);
    EXPECT_EQ(centre->segmentViewCtrl->selectIndexPath.row, 1);
    EXPECT_EQ(pages.contentOffset().x, 320);
    // A forward drag let go before the next page is reached leaves the bar where it started.
    drag(200, 160);
    settle(1);
    EXPECT_EQ(pages.contentOffset().x, 320);
    EXPECT_EQ(centre->segmentViewCtrl->selectIndexPath.row, 1);
    // A drag back toward an earlier page selects that page at once.
    drag(160, 200);
    // Read before any settling: the bar has changed during the drag itself, not when the page came
    // to rest.
    EXPECT_EQ(centre->segmentViewCtrl->selectIndexPath.row, 0);
    // The first page pulled further right keeps its tab.
    ASSERT_TRUE(centre->segmentViewCtrl->collectionView->tapItem({0, 0}));
    settle(1);
    ASSERT_EQ(pages.contentOffset().x, 0);
    // Pulling the first page right would give a negative offset; the selected index must stay at 0
    // instead of going below it.
    drag(0, 40);
    EXPECT_EQ(centre->segmentViewCtrl->selectIndexPath.row, 0);
    settle(1);
    EXPECT_EQ(pages.contentOffset().x, 0);
    EXPECT_EQ(centre->segmentViewCtrl->selectIndexPath.row, 0);
}

}  // namespace
