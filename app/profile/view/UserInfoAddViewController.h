#pragma once
// The form that completes the learner's personal data ("完善个人信息"), opened from the main
// screen's completeness alert. So far its bar; the server-driven fields come with the profile
// screens.
#include "app/screen/controller/BaseViewController.h"

class UserInfoAddViewController : public BaseViewController {
public:
    std::string className() const override { return "UserInfoAddViewController"; }
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
