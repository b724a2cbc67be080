#include "app/discuss/view/MyCourseQuestionDetailViewController.h"

#include "app/screen/controller/ScreenBar.h"

void MyCourseQuestionDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, std::string("讨论详情"));
}
