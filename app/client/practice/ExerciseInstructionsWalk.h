#pragma once
// A step of the headless walk after the main screen: fetches the sample exercise's paper (course
// 101, unit resource 5101) without starting an attempt, presents its instructions over the main
// screen as the answering screen does, draws them, and closes them with "关闭" as a person would.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct ExerciseInstructionsWalkResult {
    bool shown = false;               // drawn and closed again
    std::vector<std::string> shots;   // file names
    std::string failure;
};

ExerciseInstructionsWalkResult walkToExerciseInstructions(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                                          const std::filesystem::path& shots, double limitSeconds = 20);
