#pragma once
// A step of the headless walk after the main screen ("--exercise-answering"): the practice panel
// of the sample course's long exercise (unit resource 5105) in each status, then the road a
// learner takes through it: the answering screen, the question card, a submission, the result
// screen, the explanations with the card of the last attempt; each drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct ExerciseAnsweringWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

ExerciseAnsweringWalkResult walkThroughExerciseAnswering(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                                         const std::filesystem::path& shots, double limitSeconds = 60);
