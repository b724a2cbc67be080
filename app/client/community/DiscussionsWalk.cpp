/*
 * Walks the discussion screens on the given navigation stack and has pictures drawn as it goes,
 * returning their names with the text of what stopped it. The steps are chained with &&, so the
 * first one to fail ends the walk and leaves its reason in the inherited failure text. The first
 * step stores the boards page, which the next ones use to open their own pages. They pop back to
 * it when they succeed; whatever remains on the stack is removed at the end, so the caller gets
 * its starting screen back.
 */
#include "app/client/community/DiscussionsWalk.h"

#include <memory>

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/course/model/CourseListEntity.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/discuss/view/DiscussListViewController.h"
#include "app/discuss/view/DiscussMainViewController.h"
#include "app/discuss/view/MyQACreateViewController.h"
#include "app/discuss/view/own/MyDiscussViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {


class DiscussionsWalker : public ShotSteps {
public:
    // The path is taken by value and moved into the base class. Elsewhere in the class the name
    // shots means the inherited list of picture names that run() returns.
    DiscussionsWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "discuss", limit), navigation_(navigation) {}

    // Remembers the starting screen, runs the steps in order and then unwinds the stack. boards()
    // must come first because it sets boards_, which ownTopics() and openBoard() dereference
    // without a check.
    DiscussionsWalkResult run() {
        auto bottom = navigation_.topViewController();
        if (boards() && ownTopics() && boardTopics() && emptyBoard() && boardEditor()) courseTab();
        // Cleans up after a step that stopped halfway as well as after courseTab(), which leaves
        // its page pushed. The size check ends the loop at the root if the starting screen is no
        // longer on the stack.
        while (navigation_.topViewController() != bottom && navigation_.viewControllers().size() > 1)
            navigation_.popViewControllerAnimated(false);
        settle();
        return {shots, failure};
    }

private:
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(navigation_.topViewController());
    }

    bool boards() {
        boards_ = pf::fw::makeBoard<DiscussMainViewController>();
        boards_->setMyTitle(std::string("讨论交流"));
        navigation_.pushViewController(boards_, true);
        // Ten loaded boards are the sign of a filled list; the later steps tap rows 0 and 1 of it.
        if (!waitFor("the boards", [&] { return boards_->mArray.size() >= 10; })) return false;
        shot("boards", 1.6);
        return true;
    }

    // "我的讨论" from the boards' bar: the published page, then the joined one by its tab.
    bool ownTopics() {
        pf::ui::tap(*boards_->navigationView()->m_rightBtn());
        std::shared_ptr<MyDiscussViewController> own;
        // The lambda assigns own by reference on each poll, so after a successful wait it holds
        // the page. Both sub-pages must have rows, since both are drawn below.
        if (!waitFor("the learner's own topics", [&] {
                own = top<MyDiscussViewController>();
                return own && !own->myPublishVctrl->mArray.empty() && !own->myParticiptateVctrl->mArray.empty();
            }))
            return false;
        shot("my-published", 1.6);
        // Selecting the segment and running its action are two separate calls here;
        // segmentAction() gets no index, so the selection is set before it.
        own->mSegmentedControl->setSelectedSegmentIndex(1);
        own->segmentAction();
        shot("my-joined", 1.0);
        navigation_.popViewControllerAnimated(false);
        settle();
        return true;
    }

    // Taps a board in section 0 and waits until the topic list on top has its info with a total
    // that counts as true. A board without topics may therefore fail this wait, which emptyBoard()
    // allows for.
    bool openBoard(int row) {
        boards_->mTableView->tapRow({0, row});
        return waitFor("a board's topics", [&] {
            auto list = top<DiscussListViewController>();
            return list && list->quizlistInfo && list->quizlistInfo->TotalCount;
        });
    }

    bool boardTopics() {
        if (!openBoard(0)) return false;
        auto list = top<DiscussListViewController>();
        shot("board-topics", 1.6);
        auto& table = *list->mTableView;
        // Content height less the visible height puts the end of the list at the bottom edge: 1000
        // of content in a 600 frame gives an offset of 400. More than ten rows afterwards show
        // that a further page was added.
        table.setContentOffset({0, table.contentSize().height - table.frame().size.height});
        if (!waitFor("the board's second page", [&] { return list->mArray.size() > 10; })) return false;
        // Returns to the top first, so that the third row is back in view when its cell is asked
        // for.
        table.setContentOffset({0, 0});
        settle();
        auto cell = std::dynamic_pointer_cast<DiscussListTableViewCell>(table.cellForRowAtIndexPath({0, 2}));
        // The cast gives null both for a missing cell and for a cell of another type. No wait has
        // failed here, so the reason is written by hand.
        if (!cell) {
            failure = "no third topic row";
            return false;
        }
        pf::ui::tap(*cell->diggBtn);
        // Exactly one entry is expected, which relies on diggArray being empty before the tap.
        if (!waitFor("the like", [&] { return list->diggArray.size() == 1; })) return false;
        shot("board-liked", 0.3);
        navigation_.popViewControllerAnimated(false);
        settle(5);
        return true;
    }

    bool emptyBoard() {
        // A failed wait is accepted if the topic list is on top with its empty view visible. The
        // failure text is then cleared, because run() would otherwise report a stop that did not
        // happen. In other cases the text stays and the walk ends.
        if (!openBoard(1)) {
            auto list = top<DiscussListViewController>();
            if (!list || !list->emptyView() || list->emptyView()->hidden()) return false;
            failure.clear();
        }
        shot("empty-board", 1.6);
        navigation_.popViewControllerAnimated(false);
        settle();
        return true;
    }

    // The editor is presented over the topic list, not pushed, so it is cancelled and given a
    // second to close before the list is popped.
    bool boardEditor() {
        if (!openBoard(0)) return false;
        auto list = top<DiscussListViewController>();
        settle(1.0);
        pf::ui::tap(*list->navigationView()->m_rightBtn());
        if (!waitFor("the post editor", [&] { return navigation_.presentedViewController() != nullptr; })) return false;
        shot("editor-board-topic", 1.0);
        list->createCtrl->cancleTap();
        settle(1.0);
        navigation_.popViewControllerAnimated(false);
        settle();
        return true;
    }

    // Last step, so it returns nothing and reports trouble through failure alone. The course
    // entity is filled by hand instead of being loaded; without a configured base address the logo
    // is just the path.
    void courseTab() {
        auto page = pf::fw::makeBoard<CourseMainViewController>();
        auto course = std::make_shared<CourseListEntity>();
        course->CourseId = kSampleCourse;
        course->CourseTitle = "安全生产入门";
        course->LogoUrl = AppConfig::shareInstance().httpUrlBase.value_or("") + "/static/course_101.png";
        page->setEntity(course);
        navigation_.pushViewController(page, true);
        if (!waitFor("the course page", [&] { return page->segmentView != nullptr; })) return;
        auto tab = pf::ui::findViewsByText(*page->segmentView, "讨论");
        if (tab.empty()) {
            failure = "the course page shows no discussion tab";
            return;
        }
        pf::ui::tap(*tab.front());
        if (!waitFor("the course's topics", [&] { return !page->questionctrl->mArray.empty(); })) return;
        shot("course-topics", 1.6);
        editor(1, true, "editor-course-topic");
        editor(2, false, "editor-reply");
    }

    // Presents one editor, draws it and cancels it, so the next call starts from the course page
    // again. Type and course flag vary between the two calls, while the course, catalog and
    // question ids stay the same.
    void editor(int type, bool course, const char* name) {
        auto editor = MyQACreateViewController::initWithType(type);
        editor->setFromCourse(course);
        editor->setBoardTitle(std::string(course ? "安全生产入门" : ""));
        editor->setCourseId(std::to_string(kSampleCourse));
        editor->setCatalogId(11);
        editor->setMyQuizId(1);
        navigation_.presentViewController(editor, true);
        settle(1.0);
        shot(name, 0.3);
        editor->cancleTap();
        settle(1.0);
    }

    // Borrowed, so the controller must outlive the walker; walkDiscussions() keeps the walker for
    // a single call.
    pf::ui::NavigationController& navigation_;
    std::shared_ptr<DiscussMainViewController> boards_;
};

}  // namespace

DiscussionsWalkResult walkDiscussions(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    return DiscussionsWalker(window, navigation, shots, limitSeconds).run();
}
