#include "app/article/view/RurIviduDetailViewController.h"

#include "app/screen/controller/ScreenBar.h"

void RurIviduDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, std::string("党务详情"));
}
