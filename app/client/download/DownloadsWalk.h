#pragma once
// A step of the headless walk after the main screen: the signed-in learner keeps course material
// from the devserver's download area for offline study (a video whose first address is missing and
// whose connection drops part way, a PDF behind a redirect, an HTML package, a PDF address that
// answers an error page, and the sample exercise's question package), watches them on the
// downloads screen, enters select mode, and the round buttons and list rows are drawn in every
// state.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct DownloadsWalkResult {
    bool shown = false;              // every task ended, the screen was drawn and left again
    std::vector<std::string> shots;  // file names
    std::string failure;
};

DownloadsWalkResult walkDownloads(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                  const std::filesystem::path& shots, double limitSeconds = 60);
