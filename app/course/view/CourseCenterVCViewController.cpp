#include "app/course/view/CourseCenterVCViewController.h"

#include "app/screen/controller/ScreenBar.h"

void CourseCenterVCViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, titleName.value_or(""));
}
