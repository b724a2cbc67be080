#pragma once
// The question and note screens that no screen of the client opens, offered from the command line
// ("--qa-screens"): after the walk has reached the main screen, the client opens each as a host
// would — the discussion screen and a question's detail, the learner's own question list by month
// with a question's detail and its author's menu, a note on the note page and an answer on the
// answer page — and draws each into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct QAScreenTourResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the tour stopped early
};

QAScreenTourResult tourQAScreens(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                 const std::filesystem::path& shots, double limitSeconds = 60);
