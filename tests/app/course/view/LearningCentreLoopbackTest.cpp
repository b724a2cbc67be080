// The learning centre's screens against the loopback devserver, signed in as the sample learner:
// both learning centres, a type's list scrolled to its second page and a course opening its page,
// a search typed, run, picked from the history and the history cleared, and the study centre by
// tap and by swipe.
#include <gtest/gtest.h>

#include "app/course/view/CourseAllViewController.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/course/view/list/CourseCentrePages.h"
#include "app/course/view/list/CourseListViewController.h"
#include "app/course/view/list/MyCourseCenterViewController.h"
#include "app/course/view/search/CourseSearchViewController.h"
#include "app/plan/view/MyPlanViewController.h"
#include "app/shell/CommonData.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// Runs the learning centre's screens against a live loopback server, so lists, totals and search
// results come from its sample data and not from stubs. Each test puts one screen at the root of a
// navigation stack with show(), acts through taps, typing, scrolling or drags, and polls with
// waitFor() because answers arrive in their own time. A screen opened by a tap is picked up from
// the top of the stack by its type. The expected counts and ids hold only for the server's sample
// data.
class LearningCentreLoopback : public tc::test::QAWindowWorld {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        CommonData::setProjectStyle(std::string("B-Blue"));
        // The study centre gets its plans page from this shared slot, so it is filled before any
        // test builds that screen. TearDown empties it again, or the function would outlive this
        // fixture and serve later tests.
        CourseCentrePages::planPage() = [](pf::ui::Rect frame, const std::shared_ptr<pf::ui::NavigationController>& nav) {
            auto plans = pf::fw::makeBoard<MyPlanViewController>(frame);
            plans->setNavCtrl(nav);
            return std::shared_ptr<pf::ui::ViewController>(plans);
        };
        signInAs("learner", "pw");
    }
    void TearDown() override {
        nav.reset();
        CourseCentrePages::planPage() = nullptr;
        QAWindowWorld::TearDown();
    }
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav = std::make_shared<pf::ui::NavigationController>(screen);
        window->setRootViewController(nav);
        return screen;
    }
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        // Null when the top screen is of another type, which lets arrives() poll until the pushed
        // screen is there.
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }
    template <class Screen>
    bool arrives() const {
        return waitFor([&] { return top<Screen>() != nullptr; });
    }
    static void searchFor(CourseSearchViewController& screen, const std::string& keyword) {
        // Emptied first because insertText adds to what is already in the field: a second search
        // would otherwise run on both keywords joined together.
        screen.searchBar->setText("");
        screen.searchBar->becomeFirstResponder();
        screen.searchBar->searchField().insertText(keyword);
        screen.searchBar->searchField().pressReturn();
    }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(LearningCentreLoopback, ATypesCoursesReachTheirSecondPageAndOpenACoursePage) {
    auto centre = pf::fw::makeBoard<CourseCenterVCViewController>();
    centre->setFirstLevelId(101);
    centre->setTitleName(std::string("学习中心"));
    show(centre);
    auto& grid = *centre->courseTypeTableView;
    // The types and the recommendations answer apart; both must be in before the grid is tapped.
    ASSERT_TRUE(waitFor([&] {
        return grid.numberOfRowsInSection(0) == 1 + 3 && centre->imageView && centre->imageView->focusItemArray.size() == 5u;
    }));
    // Cells exist only after a layout pass, and the cast below needs the real cell to reach its
    // button.
    grid.layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<CourseTypeTableViewCell>(grid.cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->leftButton->currentTitle(), "安全生产");
    pf::ui::tap(*row->leftButton);
    ASSERT_TRUE(arrives<CourseListViewController>());
    auto list = top<CourseListViewController>();
    auto& table = *list->courseTypeTableView;
    // Each course is a section of its own and a page brings ten of them.
    ASSERT_TRUE(waitFor([&] { return table.numberOfSections() == 10; }));
    table.layoutIfNeeded();
    // Scrolling to the end is what asks for the second page. The total stays 23 while 20 are
    // loaded, so the count comes from the server and not from the rows at hand.
    table.setContentOffset({0, table.contentSize().height - table.bounds().size.height});
    ASSERT_TRUE(waitFor([&] { return table.numberOfSections() == 20; }));
    EXPECT_EQ(list->courseListModel->totalCount, 23);
    // Back to the top so that the first course is in view when its row is tapped.
    table.setContentOffset({0, 0});
    table.layoutIfNeeded();
    table.tapRow({0, 0});
    ASSERT_TRUE(arrives<CourseMainViewController>());
    EXPECT_EQ(top<CourseMainViewController>()->entity->CourseId, 101);
}

TEST_F(LearningCentreLoopback, EveryCategoryShowsAsAGroup) {
    auto all = pf::fw::makeBoard<CourseAllViewController>();
    all->setFirstLevelId(0);
    show(all);
    ASSERT_TRUE(waitFor([&] { return all->tableView->numberOfSections() == 6 && all->imageView; }));
    // A group's height is 40 plus 25 for each line of categories: three lines give 115, while the
    // last group has none and keeps the bare 40.
    EXPECT_EQ(all->tableView->rectForRowAtIndexPath({1, 0}).size.height, 40 + 3 * 25);
    EXPECT_EQ(all->tableView->rectForRowAtIndexPath({5, 0}).size.height, 40);
}

TEST_F(LearningCentreLoopback, ASearchIsTypedRunPickedFromTheHistoryAndTheHistoryCleared) {
    auto screen = pf::fw::makeBoard<CourseSearchViewController>();
    screen->setTypeId(101);
    show(screen);
    searchFor(*screen, "安全");
    ASSERT_TRUE(waitFor([&] { return screen->courseTableView->numberOfSections() == 10; }));
    searchFor(*screen, "沟通");
    ASSERT_TRUE(waitFor([&] { return screen->courseTableView->numberOfSections() == 1; }));

    // An empty, focused field brings up the history in place of the results.
    screen->searchBar->setText("");
    screen->searchBar->becomeFirstResponder();
    ASSERT_FALSE(screen->searchHistoryList->hidden());
    screen->searchHistoryList->layoutIfNeeded();
    // The latest keyword comes first, so row 0 is the second search and row 1 the first one.
    // Picking it fills the field and runs the search again, which is why ten sections return.
    screen->searchHistoryList->tapRow({0, 1});
    EXPECT_EQ(screen->searchBar->text(), "安全");
    ASSERT_TRUE(waitFor([&] { return screen->courseTableView->numberOfSections() == 10; }));

    screen->searchBar->becomeFirstResponder();
    screen->searchHistoryList->layoutIfNeeded();
    auto clear = pf::ui::findViewsByText(*screen->searchHistoryList, SearchHistoryTable::kClearTitle);
    ASSERT_FALSE(clear.empty());
    pf::ui::tap(*clear.front());
    // Clearing must reach the stored keywords, not just the visible list, and it empties the
    // results as well.
    EXPECT_TRUE(SearchHistoryTable::storedKeywords(CourseSearchViewController::kHistoryKey).empty());
    EXPECT_EQ(screen->courseTableView->numberOfSections(), 0);
}

TEST_F(LearningCentreLoopback, TheStudyCentreTurnsItsPagesByTapAndBySwipe) {
    auto study = show(pf::fw::makeBoard<MyCourseCenterViewController>());
    // The cast succeeds only if the page came from the function installed in SetUp.
    auto plans = std::dynamic_pointer_cast<MyPlanViewController>(study->myPlanVctrl);
    ASSERT_TRUE(plans);
    ASSERT_TRUE(waitFor([&] { return plans->mTableView->numberOfRowsInSection(0) > 0; }));
    auto& courses = *study->myCourseVctrl->courseListVctrl->courseTypeTableView;
    ASSERT_TRUE(waitFor([&] { return courses.numberOfSections() == 4; }));

    // The window and then the tab strip are laid out first, so that the strip has an item to tap.
    window->layoutIfNeeded();
    study->segmentViewCtrl->collectionView->layoutIfNeeded();
    ASSERT_TRUE(study->segmentViewCtrl->collectionView->tapItem({0, 1}));
    // One page is 320 wide: the tap on item 1 moves to 320, and the drag by another 320 to the
    // left moves on to 640. The selected tab must follow the swipe too, ending on row 2.
    ASSERT_TRUE(waitFor([&] { return study->mScrollView->contentOffset().x == 320; }));
    pf::ui::drag(study->mScrollView, -320, 0);
    ASSERT_TRUE(waitFor([&] { return study->mScrollView->contentOffset().x == 640; }));
    EXPECT_EQ(study->segmentViewCtrl->selectIndexPath.row, 2);
}

}  // namespace
