#include "app/settings/view/SettingViewController.h"

void SettingViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("我的设置"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
}
