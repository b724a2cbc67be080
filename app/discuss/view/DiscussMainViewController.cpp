#include "app/discuss/view/DiscussMainViewController.h"

#include "app/account/view/VisitConfig.h"
#include "app/screen/controller/ScreenBar.h"

void DiscussMainViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    // A visitor keeps the boards' own name; a learner sees the module's.
    const bool visit = VisitConfig::sharedInstance().isVisit();
    ScreenBar::showTitleWithBack(*this, visit ? std::string("讨论交流") : myTitle.value_or(""));
}
