#pragma once
// A step of the headless walk after the main screen ("--daily-signin"): taps the main screen's
// sign-in button and draws the sign-in screen as its day coin plays (the tick face, then "+10"),
// the history rows with pictures and one picture in the reader; the red bonus coin mid-run over
// the panel; the screen in a six-row month; then the points screen opened with the learner's id
// as the personal centre opens it, its list at its end, the rules page, and the points screen's
// empty view and the rules page's failure view. Back on the main screen at the end.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct DailySignInWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

DailySignInWalkResult walkDailySignIn(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds = 60);
