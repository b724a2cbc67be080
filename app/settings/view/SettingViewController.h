#pragma once
// The personal centre ("我的设置"), opened by the main screen's settings button. So far its bar
// and the way back; its list comes with the settings screens.
#include "app/screen/controller/BaseViewController.h"

class SettingViewController : public BaseViewController {
public:
    std::string className() const override { return "SettingViewController"; }
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
