#pragma once
// A step of the headless walk after the main screen ("--video-player"): opens the sample course's
// page (course 101), chooses the plain lesson 5003 and draws the loading preview, waits for the
// player to play in the panel and draws it, opens the settings and draws them, picks a speed,
// draws a portrait alert, goes full screen and draws the landscape controls and a landscape
// alert, comes back and closes the panel.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct VideoPlayerWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

VideoPlayerWalkResult walkVideoPlayer(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds = 40);
