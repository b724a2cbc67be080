#pragma once
// The status bar's state, kept by the application object and read by tests.
#include <string>

#include "platform/ui/Orientation.h"

namespace pf::ui {

enum class StatusBarStyle { Default = 0, LightContent = 1 };
enum class StatusBarAnimation { None = 0, Fade = 1, Slide = 2 };

struct StatusBar {
    static constexpr double height = 20;

    bool hidden = false;
    StatusBarStyle style = StatusBarStyle::Default;
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
    // How the last change of each was made, for tests.
    StatusBarAnimation lastHiddenAnimation = StatusBarAnimation::None;
    bool lastStyleAnimated = false;
    bool lastOrientationAnimated = false;
    // The data-network item's kind ("WiFi", "4G", "2G", ...), as the reachability monitor reads it.
    std::string dataNetworkType = "WiFi";
};

}  // namespace pf::ui
