#pragma once
// A step of the headless walk after the main screen ("--course-page"): opens the sample course's
// page (course 101) from its course record, waits for the catalogue with the learner's states and
// the hours bar, draws it, taps "简介" and draws the brief, goes back to "目录", scrolls the
// catalogue up until the header folds and draws the expanded layout, pulls it back, asks for the
// course's points and draws the reminder, confirms it and leaves the page.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct CoursePageWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

CoursePageWalkResult walkCoursePage(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                    const std::filesystem::path& shots, double limitSeconds = 30);
