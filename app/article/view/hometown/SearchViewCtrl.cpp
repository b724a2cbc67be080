#include "app/article/view/hometown/SearchViewCtrl.h"

#include "app/screen/controller/ScreenBar.h"

void SearchViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, std::string());
}
