/*
 * Passes a detail screen's signals on in a fixed order: base class first, then the comment bar,
 * then the subclass's own build, load or free step. Messages named "PrjApiRoutine:" go straight to
 * the subclass's handler. The bar stays null until the subclass calls addCommentBar.
 */
#include "app/article/view/comment/CommentBarDetailController.h"

#include "app/account/view/VisitConfig.h"
#include "app/service/request/ZTApiRoutine.h"

CommentBarDetailController::CommentBarDetailController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void CommentBarDetailController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    // On CreateViews the bar is usually still null at this point, since a createViews that calls
    // addCommentBar runs only below.
    if (myRelyConfiger) myRelyConfiger->followScreen(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData: loadData(); break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

void CommentBarDetailController::addCommentBar() {
    myRelyConfiger = std::make_shared<MyRelyConfiger>();
    myRelyConfiger->setMSuperView(view().get());
    // This shared_ptr points at the delegate base but counts as an owner of the whole screen.
    myRelyConfiger->setDelegate(std::shared_ptr<MyRelyConfigerDelegate>(shared_from_this(), this));
    myRelyConfiger->addRurIviduReplyView();
    myRelyConfiger->addBgReplyView();
}

void CommentBarDetailController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.tag == VisitConfig::kAlertTag && index == 1) VisitConfig::pushLoginViewController(navigationController());
}
