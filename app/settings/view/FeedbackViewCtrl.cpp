#include "app/settings/view/FeedbackViewCtrl.h"

#include "app/screen/controller/ScreenBar.h"

void FeedbackViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, std::string("意见反馈"));
}
