#pragma once
// A step of the headless walk after the main screen ("--hometown"): the hometown home with its
// carousel and type grid, an article with every fact (its top and its facts), one with a
// telephone only, and an article's comment list; each drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct HometownWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

HometownWalkResult walkHometown(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                const std::filesystem::path& shots, double limitSeconds = 60);
