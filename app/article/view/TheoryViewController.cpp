#include "app/article/view/TheoryViewController.h"

#include "app/screen/controller/ScreenBar.h"

void TheoryViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    ScreenBar::showTitleWithBack(*this, dic ? dic->text(ModuleItemDictionary::kTitle).value_or("") : std::string());
}
