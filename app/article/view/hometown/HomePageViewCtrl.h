#pragma once
// The hometown news home, opened by the main screen's hometown module with the module's title.
// So far its bar and the way back; the news lists and search come with the article screens.
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class HomePageViewCtrl : public BaseViewController {
public:
    std::string className() const override { return "HomePageViewCtrl"; }

    std::optional<std::string> myTitle;
    void setMyTitle(std::optional<std::string> title) { myTitle = std::move(title); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
