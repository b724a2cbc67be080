#include "app/article/view/hometown/HomePageViewCtrl.h"

#include "app/screen/controller/ScreenBar.h"

void HomePageViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, myTitle.value_or(""));
}
