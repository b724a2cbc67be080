#pragma once
// The daily sign-in screen ("签到"), opened by the main screen's sign-in button, which tells it
// whether today's sign-in had already happened. So far its bar and the way back; the calendar
// and the rewards come with the sign-in screens.
#include "app/screen/controller/BaseViewController.h"

class SignInViewController : public BaseViewController {
public:
    std::string className() const override { return "SignInViewController"; }

    bool isAlreadySignIn = false;
    void setIsAlreadySignIn(bool already) { isAlreadySignIn = already; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // The bar's close button (tag 2) leaves as the screen came, with the pop transition.
    void defaultMsgCenter(int command) override;
};
