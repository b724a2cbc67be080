#include "app/plan/view/MyStudyDetailViewController.h"

#include "app/screen/controller/ScreenBar.h"

void MyStudyDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, std::string("学习任务"));
}
