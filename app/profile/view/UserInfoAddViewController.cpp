#include "app/profile/view/UserInfoAddViewController.h"

#include "platform/ui/NavigationController.h"

void UserInfoAddViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::DidAppear) setLeftPanPopCtrlEnabled(false);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    view()->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    navigationView()->setTitle(std::string("完善个人信息"), std::nullopt);
    navigationView()->setRightBtnTitle(std::string("提交"), std::nullopt, 2);
}
