#include "app/exam/view/ExamOnlineInfoViewController.h"

#include "app/screen/controller/ScreenBar.h"
#include "platform/ui/LayoutRegistry.h"

namespace {

void buildExamInfoLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    root->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(ExamOnlineInfoViewController::kLayout, buildExamInfoLayout);

}  // namespace

std::shared_ptr<ExamOnlineInfoViewController> ExamOnlineInfoViewController::create() {
    auto screen = pf::fw::makeBoard<ExamOnlineInfoViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

void ExamOnlineInfoViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    ScreenBar::showTitleWithBack(*this, "考试信息");
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
}
