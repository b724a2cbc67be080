#include "app/course/view/CourseMainViewController.h"

#include "app/screen/controller/ScreenBar.h"

void CourseMainViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, entity && entity->CourseTitle ? *entity->CourseTitle : std::string(" "));
}
