#pragma once
// A step of the headless walk after the main screen ("--learning-centre"): the study module's
// learning centre reached from the module grid, a course type's list scrolled to its second page
// and a course's page, the course search with results, without any and with the recent searches,
// the learner's own study centre on its plans and its notes, and the learning centre of every
// category; each drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct LearningCentreWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

LearningCentreWalkResult walkLearningCentre(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds = 60);
