/*
 * Walks from the main screen into the learning centre and on to a course list, the course search,
 * the study centre and the list of all categories. Most moves are taps followed by a wait until a
 * screen of the expected type is on top. centre() keeps the learning centre in centre_, and the
 * next three stages start from it and pop back to it. The chain stops at the first stage that
 * returns false, and run() then returns to the screen it began on.
 */
#include "app/client/course/LearningCentreWalk.h"

#include <memory>

#include "app/client/ShotSteps.h"
#include "app/course/view/CourseAllViewController.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/course/view/list/CourseListViewController.h"
#include "app/course/view/list/MyCourseCenterViewController.h"
#include "app/course/view/search/CourseSearchViewController.h"
#include "app/plan/view/MyPlanViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kStudyModule = "学习中心";

class LearningCentreWalker : public StackSteps {
public:
    LearningCentreWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : StackSteps(window, navigation, std::move(shots), "learning", limit) {}

    LearningCentreWalkResult run() {
        // Remembered before anything is pushed, so the stack can be unwound to this screen
        // wherever the walk stops.
        auto bottom = navigation_.topViewController();
        if (centre() && courseList() && search() && studyCentre()) allCategories();
        popTo(bottom.get());
        return {shots, failure};
    }

private:
    // Lays the window out first, because a tap needs the view's final position. Success means a
    // Screen is on top of the stack, whatever screen the tap started from.
    template <class Screen>
    bool tapUntil(pf::ui::View& view, const std::string& what) {
        window_.layoutIfNeeded();
        pf::ui::tap(view);
        return waitFor(what, [&] { return top<Screen>() != nullptr; });
    }

    // As the learner: the study module of the main screen's grid.
    bool centre() {
        auto module = pf::ui::findViewsByText(*navigation_.topViewController()->view(), kStudyModule);
        if (module.empty()) {
            failure = "no study module on the main screen";
            return false;
        }
        if (!tapUntil<CourseCenterVCViewController>(*module.front(), "the learning centre")) return false;
        centre_ = top<CourseCenterVCViewController>();
        // More than one type row is required because courseList() takes its button from row 1; the
        // image view and recommendations are needed for the carousel in the shot.
        if (!waitFor("the types and the carousel", [&] {
                return centre_->courseTypeTableView->numberOfRowsInSection(0) > 1 && centre_->imageView &&
                       !centre_->recommendListModel->recommendations().empty();
            }))
            return false;
        shot("centre", 1.2);
        return true;
    }

    bool courseList() {
        auto& grid = *centre_->courseTypeTableView;
        // The layout pass builds the visible cells; without it the lookup of the second row could
        // come back empty.
        grid.layoutIfNeeded();
        auto row = std::dynamic_pointer_cast<CourseTypeTableViewCell>(grid.cellForRowAtIndexPath({0, 1}));
        if (!row || !row->leftButton) {
            failure = "no type row";
            return false;
        }
        if (!tapUntil<CourseListViewController>(*row->leftButton, "the type's course list")) return false;
        auto list = top<CourseListViewController>();
        // Loaded courses are counted in sections: ten stand for the first page and twenty for the
        // second.
        if (!waitFor("the first page", [&] { return list->courseTypeTableView->numberOfSections() >= 10; })) return false;
        shot("course-list");
        auto& table = *list->courseTypeTableView;
        table.layoutIfNeeded();
        // Scrolls to the very end, which is what asks for more courses. Content 2000 high in a
        // table 600 high gives an offset of 1400.
        table.setContentOffset({0, table.contentSize().height - table.bounds().size.height});
        if (!waitFor("the second page", [&] { return table.numberOfSections() >= 20; })) return false;
        shot("course-list-page-two");
        // Back to the top with a fresh layout, so the first row is in place for the tap.
        table.setContentOffset({0, 0});
        table.layoutIfNeeded();
        table.tapRow({0, 0});
        if (!waitFor("the course page", [&] { return top<CourseMainViewController>() != nullptr; })) return false;
        shot("course-page", 1.6);
        popTo(centre_.get());
        return true;
    }

    // Typed and sent with the keyboard's search key, as the learner does.
    static void searchFor(CourseSearchViewController& screen, const std::string& keyword) {
        // insertText() adds to what is there, so the field is cleared first; otherwise the second
        // keyword would follow the first.
        screen.searchBar->setText("");
        screen.searchBar->becomeFirstResponder();
        screen.searchBar->searchField().insertText(keyword);
        screen.searchBar->searchField().pressReturn();
    }

    bool search() {
        auto& grid = *centre_->courseTypeTableView;
        grid.setContentOffset({0, 0});
        if (!tapUntil<CourseSearchViewController>(*centre_->searchView->subviews().front(), "the course search"))
            return false;
        auto screen = top<CourseSearchViewController>();
        searchFor(*screen, "安全");
        if (!waitFor("the courses found", [&] { return screen->courseTableView->numberOfSections() > 0; })) return false;
        shot("search-results");
        searchFor(*screen, "量子");
        // The earlier keyword found courses, so the empty view showing now belongs to this search.
        if (!waitFor("no course found", [&] { return !screen->courseEmptyView->hidden(); })) return false;
        shot("search-no-result");
        // The field is emptied and focused, but nothing is sent. Both keywords have been searched
        // by now, so there are recent searches to draw.
        screen->searchBar->setText("");
        screen->searchBar->becomeFirstResponder();
        shot("search-history");
        popTo(centre_.get());
        return true;
    }

    bool studyCentre() {
        if (!tapUntil<MyCourseCenterViewController>(*centre_->navigationView()->m_rightBtn(), "the study centre"))
            return false;
        auto study = top<MyCourseCenterViewController>();
        // The cast can give null, so the wait checks plans before using it, and a wrong screen
        // ends as a missing step.
        auto plans = std::dynamic_pointer_cast<MyPlanViewController>(study->myPlanVctrl);
        if (!waitFor("the plans", [&] { return plans && plans->mTableView->numberOfRowsInSection(0) > 0; })) return false;
        shot("study-centre");
        study->segmentViewCtrl->collectionView->layoutIfNeeded();
        // Item 2 is the third tab, the notes; the layout pass above lets its cell exist before the
        // tap.
        study->segmentViewCtrl->collectionView->tapItem({0, 2});
        auto& notes = *study->myNoteVctrl->noteView->tableView;
        if (!waitFor("the notes", [&] { return notes.numberOfSections() > 0 && notes.numberOfRowsInSection(0) > 0; }))
            return false;
        shot("study-centre-notes", 1.2);
        popTo(centre_.get());
        return true;
    }

    void allCategories() {
        // Pushed directly instead of being reached by a tap. It needs no pop of its own, because
        // run() unwinds the stack right after it.
        auto all = pf::fw::makeBoard<CourseAllViewController>();
        all->setFirstLevelId(0);
        all->setTitleName(std::string("全部课程"));
        navigation_.pushViewController(all, true);
        if (!waitFor("every category", [&] { return all->tableView && all->tableView->numberOfSections() > 1; })) return;
        shot("all-categories", 1.2);
    }

    // Empty until centre() succeeds; the && chain keeps the later stages from using it before
    // then.
    std::shared_ptr<CourseCenterVCViewController> centre_;
};

}  // namespace

LearningCentreWalkResult walkLearningCentre(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds) {
    return LearningCentreWalker(window, navigation, shots, limitSeconds).run();
}
