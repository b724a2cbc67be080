#pragma once
// A step of the headless walk after the main screen ("--plans"): the learner's plans embedded in
// a host page as the course centre embeds them, a plan's tasks, a course task's courses and one
// course's page, an exam task's information, an elective task with its bar to the learning
// centre, a plan opened from a notice by its id alone, and the exercise alert box in both styles
// with the no-training tip; each drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct PlanScreensWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

PlanScreensWalkResult walkPlanScreens(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds = 60);
