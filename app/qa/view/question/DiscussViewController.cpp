/*
 * Hosts one question list that covers every course and wires it to the navigation bar. When the
 * views are created, the list is configured and loaded, then the bar's two buttons are set up;
 * their presses are handled as commands in defaultMsgCenter. The list calls back through the
 * delegate to push detail screens, and a notification from the editor only moves the list to its
 * top.
 */
#include "app/qa/view/question/DiscussViewController.h"

#include "app/account/view/VisitConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

DiscussViewController::~DiscussViewController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void DiscussViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void DiscussViewController::createViews() {
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    const pf::ui::Rect bounds = view()->bounds();
    questionView = CourseQuestionView::initWithFrame({0, top, bounds.size.width, bounds.size.height - top}, kListType);
    // The pointer shares ownership with the controller but points at its delegate part. The list
    // keeps it as a weak_ptr, so the two do not keep each other alive.
    questionView->delegate =
        std::shared_ptr<CourseQuestionViewDelegate>(shared_from_this(), static_cast<CourseQuestionViewDelegate*>(this));
    questionView->courseId = "0";
    questionView->catalogId = 0;
    // askQuestion is empty in this class, so the round button would do nothing here; asking goes
    // through the bar's right button.
    questionView->askButton->setHidden(true);
    questionView->isFromMainViewCtrl = true;
    // Called only once the delegate, course and catalog are in place, so that loading cannot start
    // with the defaults.
    questionView->loadData();

    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    auto bar = navigationView();
    bar->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    const bool visitor = VisitConfig::sharedInstance().isVisit();
    // A visitor gets the default title even when the host has set myTitle.
    bar->setTitle(!visitor && myTitle ? *myTitle : std::string("讨论交流"), std::nullopt);
    bar->setRightBtnTitle(std::string(""), std::string("answer_nav_qa_normal"), std::string("answer_nav_qa_click"), 2);
    view()->addSubview(questionView);

    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(
        this, MyQACreateCtrl::kQAListNeedToUpdate, nullptr,
        [this, weak](const pf::Notification&) {
            // The callback captures a raw this, so the weak pointer is tested first. An empty list
            // has no row 0 to scroll to.
            if (!weak.lock() || questionView->model1->contentArray.empty()) return;
            questionView->tableView->scrollToRowAtIndexPath({0, 0}, pf::ui::TableViewScrollPosition::Top, false);
        },
        weak);
}

void DiscussViewController::defaultMsgCenter(int command) {
    if (command == 2) {
        auto editor = MyQACreateCtrl::initWithType(1);
        editor->courseId = "0";
        editor->catalogId = 0;
        myQACreateCtrlView = editor;
        presentViewController(editor, true);
        // The text view is tested because the editor may not have one yet.
        if (editor->textViewComment) editor->textViewComment->becomeFirstResponder();
        return;
    }
    if (command == 1) {
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    BaseViewController::defaultMsgCenter(command);
}

void DiscussViewController::showQAdetail(const std::shared_ptr<CourseQuestionDetailViewController>& detail) {
    if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}
