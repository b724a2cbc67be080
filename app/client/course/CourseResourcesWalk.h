#pragma once
// A step of the headless walk after the main screen ("--course-resources"): opens the sample
// course's page (course 101), taps its PDF in the catalogue and draws the loading preview and the
// reader in the panel once the copy is on the device, switches the reader to full screen and back,
// taps an exercise and draws the practice panel in each of its states, starts the exercise and
// draws the answering screen, downloads the three-screen package and draws it read from the
// device, then presses the catalogue's download buttons and draws rows waiting, downloading,
// finished and failed.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct CourseResourcesWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

CourseResourcesWalkResult walkCourseResources(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                              const std::filesystem::path& shots, double limitSeconds = 60);
