#pragma once
// A step of the headless walk after the main screen ("--personal-centre"): keeps the sample
// course document for offline reading, then taps the main screen's settings button and draws the
// personal centre with its two red dots, the personal information screen, a new head image picked
// from the album and uploaded, the offline cache (the list, the edit mode, the finished PDF opened
// in the reader, and empty once everything is deleted) and another learner's home page over its
// blurred background, before and after a flower is sent.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct PersonalCentreWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;
};

PersonalCentreWalkResult walkPersonalCentre(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds = 90);
