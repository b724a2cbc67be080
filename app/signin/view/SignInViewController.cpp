#include "app/signin/view/SignInViewController.h"

#include "app/screen/extension/ControllerExtensions.h"

void SignInViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("签到"), std::nullopt);
    navigationView()->setRightBtnTitle(std::nullopt, std::string("signIn_close"), std::string("signIn_close"), 2);
}

void SignInViewController::defaultMsgCenter(int command) {
    if (command == 2) ViewControllerExtension::addPopAnimation(navigationController());
    else BaseViewController::defaultMsgCenter(command);
}
