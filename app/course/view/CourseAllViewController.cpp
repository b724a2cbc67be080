#include "app/course/view/CourseAllViewController.h"

#include "app/screen/controller/ScreenBar.h"

void CourseAllViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, titleName.value_or(""));
}
