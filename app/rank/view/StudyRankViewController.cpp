#include "app/rank/view/StudyRankViewController.h"

#include "app/screen/controller/ScreenBar.h"

void StudyRankViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, std::string("学习排行"));
}
