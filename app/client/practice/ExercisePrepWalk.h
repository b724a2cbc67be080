#pragma once
// A step of the headless walk after the main screen ("--exercise-prep"): the sample course's
// exercises as the offline cache opens them once downloaded: each one's status from the devserver
// through the data centre, its preparation screen (one not started, one finished with its best
// result on the ring), then the finished one practised again into the answering screen and left,
// which closes both; each drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct ExercisePrepWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

ExercisePrepWalkResult walkExercisePreparation(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                               const std::filesystem::path& shots, double limitSeconds = 40);
