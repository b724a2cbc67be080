#include "app/article/view/RurIviduMainViewController.h"

#include "app/screen/controller/ScreenBar.h"

void RurIviduMainViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, myTitle.value_or(""));
}
