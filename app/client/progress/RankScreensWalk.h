#pragma once
// A step of the headless walk after the main screen ("--ranks"): opens the rank entry with the
// stored project's boards and draws the plan side, its plan list open, the study-hour side, the
// rules page of a header's kind, and the one-screen study ranking for each kind.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct RankScreensWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;
};

RankScreensWalkResult walkRankScreens(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds = 40);
