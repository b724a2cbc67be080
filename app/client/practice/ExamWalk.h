#pragma once
// A step of the headless walk after the main screen ("--exam"): the information screens of the
// sample exams (not yet open, ended, study hours missing, open), then the road a learner takes
// through the open one: the exam screen, an answer and an unsure mark, the answer card on each of
// its pages, a typed answer on the subjective entry (collapsed and expanded), the hand-in and the
// score screen, and the score screen's three looks; each drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct ExamWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

ExamWalkResult walkThroughExam(pf::ui::Window& window, pf::ui::NavigationController& navigation, const std::filesystem::path& shots,
                               double limitSeconds = 60);
