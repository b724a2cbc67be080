#pragma once
// The discussion boards, opened by the main screen's discussion module with the module's title.
// So far its bar and the way back; the boards come with the discussion screens.
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class DiscussMainViewController : public BaseViewController {
public:
    std::string className() const override { return "DiscussMainViewController"; }

    std::optional<std::string> myTitle;
    void setMyTitle(std::optional<std::string> title) { myTitle = std::move(title); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
