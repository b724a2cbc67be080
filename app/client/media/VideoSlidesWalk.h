#pragma once
// A step of the headless walk after the main screen ("--video-slides"): opens the sample course's
// page, chooses video 5006 (question points, slides and subtitles), waits until it stops at its
// first question point and draws the subtitle line with the portrait alert, opens the questions
// from the panel (turned upright over the full-screen player) and draws them, then in landscape
// draws the split layout with the page of the current second, the slides filling the screen with
// their page label, the page picker, and the question panel over the video.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct VideoSlidesWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

VideoSlidesWalkResult walkVideoSlides(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds = 40);
