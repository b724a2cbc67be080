#pragma once
// The party-affairs articles, opened by the main screen's party module with the module's title
// and the learner's organisation. So far its bar and the way back; the article lists come with
// the article screens.
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class RurIviduMainViewController : public BaseViewController {
public:
    std::string className() const override { return "RurIviduMainViewController"; }

    std::optional<std::string> departMent;
    std::optional<std::string> myTitle;
    void setDepartMent(std::optional<std::string> name) { departMent = std::move(name); }
    void setMyTitle(std::optional<std::string> title) { myTitle = std::move(title); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
