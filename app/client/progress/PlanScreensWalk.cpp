/*
 * Goes through the study plan screens by tapping table rows and draws each screen reached: the
 * plan list, a plan's tasks, a course task with its course page, an exam task, an elective task,
 * and a plan opened as if from a notice. The plan list sits inside a small host screen made here.
 * The stages share that host and the task list, and each pops back to the screen the next one
 * starts from. Two alert styles and a tip are then laid over the window, and the stack returns to
 * where it began even when a stage failed.
 */
#include "app/client/progress/PlanScreensWalk.h"

#include "app/client/ShotSteps.h"

#include <memory>

#include "app/course/view/CourseMainViewController.h"
#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/plan/view/MyPlanViewController.h"
#include "app/plan/view/MyStudyDetailViewController.h"
#include "app/plan/view/MyStudyViewController.h"
#include "app/plan/view/planlist/NotApplyTrainTipView.h"
#include "app/question/answer/alert/AnswerAlertView.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

// Plan id used for the notice stage; the service has to answer for it, or that stage runs out of
// time.
constexpr std::int64_t kNoticePlan = 9002;

// Where the plan list lives as the course centre's first page: under a bar, on the host's stack.
class PlanListHost : public BaseViewController {
public:
    std::string className() const override { return "PlanListHost"; }
    // The base class handles the signal first, since the code below works on its navigation bar
    // and view. Signals other than CreateViews need nothing more.
    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        navigationView()->setTitle(std::string("我的学习"), std::nullopt);
        navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
        const auto bounds = view()->bounds();
        // The list takes what the bar leaves: under a bar 64 high in a view of 667, it starts at
        // 64 and is 603 high.
        const double top = navigationView()->frame().size.height;
        plans = pf::fw::makeBoard<MyPlanViewController>(pf::ui::Rect(0, top, bounds.size.width, bounds.size.height - top));
        addChildViewController(plans);
        view()->addSubview(plans->view());
    }
    // Passes the appearance on to the list by hand. The check covers the time before CreateViews,
    // when there is no list yet.
    void viewDidAppear(bool animated) override {
        BaseViewController::viewDidAppear(animated);
        if (plans) plans->viewDidAppear(animated);
    }
    std::shared_ptr<MyPlanViewController> plans;
};

class PlanScreensWalker : public StackSteps {
public:
    PlanScreensWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : StackSteps(window, navigation, std::move(shots), "plans", limit) {}

    // The starting screen is held by a shared pointer and popped to in every case, so a failed
    // stage does not leave its screens on the stack.
    PlanScreensWalkResult run() {
        auto bottom = navigation_.topViewController();
        if (planList() && courseTask() && examTask() && electiveTask() && fromNotice()) alertsAndTip();
        popTo(bottom.get());
        return {shots, failure};
    }

private:
    // Waits twice, first for the row and then for a screen of the wanted type, so the failure text
    // tells which one was missing. The section count is tested before the row count: path {1, 0}
    // needs two sections before section 1 may be asked for its rows. Scrolling and laying out
    // before the tap bring the row into place.
    template <class Screen>
    bool tapRow(pf::ui::TableView& table, const pf::ui::IndexPath& path, const std::string& what) {
        if (!waitFor(what + " row", [&] { return table.numberOfSections() > path.section &&
                                                table.numberOfRowsInSection(path.section) > path.row; }))
            return false;
        table.scrollToRowAtIndexPath(path, pf::ui::TableViewScrollPosition::Middle, false);
        table.layoutIfNeeded();
        table.tapRow(path);
        return waitFor(what, [&] { return top<Screen>() != nullptr; });
    }

    bool planList() {
        host_ = pf::fw::makeBoard<PlanListHost>();
        navigation_.pushViewController(host_, true);
        settle();
        // Turns the reference into a shared pointer, which works only if the controller is already
        // owned by one. The list is a child of the host, so it is handed this stack to push its
        // screens on.
        auto nav = std::static_pointer_cast<pf::ui::NavigationController>(navigation_.shared_from_this());
        host_->plans->setNavCtrl(nav);
        if (!waitFor("the plans", [&] { return host_->plans->mTableView->numberOfRowsInSection(0) > 0; })) return false;
        shot("plan-list");
        if (!tapRow<MyStudyViewController>(*host_->plans->mTableView, {0, 0}, "the plan's tasks")) return false;
        tasks_ = top<MyStudyViewController>();
        // Later stages use rows 0 and 1 of the first section and row 0 of the second, so both
        // sections must be there.
        if (!waitFor("both sections", [&] { return tasks_->mTableView->numberOfSections() == 2; })) return false;
        shot("task-list");
        return true;
    }
    bool courseTask() {
        if (!tapRow<MyStudyDetailViewController>(*tasks_->mTableView, {0, 0}, "the course task")) return false;
        auto detail = top<MyStudyDetailViewController>();
        // A finished request is not enough here, because the first course is tapped next; at least
        // one section must have come too.
        if (!waitFor("the task's courses", [&] { return detail->mTableView->numberOfSections() > 0 && detail->isRequest; }))
            return false;
        shot("task-detail");
        if (!tapRow<CourseMainViewController>(*detail->mTableView, {0, 0}, "the course page")) return false;
        shot("course-page");
        // Removes the course page and the task detail in one go, leaving the task list for the
        // exam stage.
        popTo(tasks_.get());
        return true;
    }
    bool examTask() {
        if (!tapRow<ExamOnlineInfoViewController>(*tasks_->mTableView, {0, 1}, "the exam information")) return false;
        shot("exam-information");
        popTo(tasks_.get());
        return true;
    }
    bool electiveTask() {
        if (!tapRow<MyStudyDetailViewController>(*tasks_->mTableView, {1, 0}, "the elective task")) return false;
        auto detail = top<MyStudyDetailViewController>();
        // No row is tapped on this screen, so a finished request is enough, even with an empty
        // list.
        if (!waitFor("the elective task's courses", [&] { return detail->isRequest; })) return false;
        shot("task-detail-bar");
        // Goes past the task list to the host, so the notice stage starts from the plan list.
        popTo(host_.get());
        return true;
    }
    // Opens the task screen without the list. The plan id and the notice flag are set before the
    // push, so they are in place when the screen appears.
    bool fromNotice() {
        auto screen = pf::fw::makeBoard<MyStudyViewController>();
        screen->setPlanId(kNoticePlan);
        screen->setIsFromNotice(true);
        navigation_.pushViewController(screen, true);
        settle();
        if (!waitFor("the noticed plan", [&] { return screen->tableHeadView && screen->isRequest; })) return false;
        shot("task-list-from-notice");
        popTo(host_.get());
        return true;
    }
    // These views are added to the window itself and not to the stack, so popping would not remove
    // them. Each is taken off after its picture, or it would cover the next one.
    void alertsAndTip() {
        for (auto style : {AnswerAlertView::Plain, AnswerAlertView::Progress}) {
            auto alert = pf::ui::make<AnswerAlertView>();
            alert->loadUIWithTitle(std::string(style == AnswerAlertView::Plain ? "提交练习" : "下载练习"), std::nullopt,
                                   std::string("还有<font color=#E23E2B>3</font>道题没有作答，确定提交吗？"),
                                   std::string("取消"), {"确定"}, style);
            window_.addSubview(alert);
            shot(style == AnswerAlertView::Plain ? "answer-alert" : "answer-alert-progress");
            alert->removeFromSuperview();
        }
        const auto bounds = window_.bounds();
        // Leaves the top 64 points free: a window 667 high gives a tip 603 high.
        auto tip = pf::ui::make<NotApplyTrainTipView>(pf::ui::Rect(0, 64, bounds.width(), bounds.height() - 64));
        window_.addSubview(tip);
        shot("no-training-tip");
        tip->removeFromSuperview();
    }

    std::shared_ptr<PlanListHost> host_;
    // Set in planList() and used by the task stages, so that stage has to succeed first. The
    // pointer keeps the screen alive even after it is popped.
    std::shared_ptr<MyStudyViewController> tasks_;
};

}  // namespace

PlanScreensWalkResult walkPlanScreens(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    return PlanScreensWalker(window, navigation, shots, limitSeconds).run();
}
