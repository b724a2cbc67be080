#pragma once
// The theory screens offered from the command line ("--theory"): after the walk has reached the
// main screen, the client opens the theory home of the sample module (the recommend tab with its
// carousel, then the first type's tab), the loopback server's sample special topics on their
// screen (one with picture and introduction, one with neither), a sample article's page, a theory
// search with its results, and the article's comments as its page opens them: the list, the
// answer panel on another learner's comment and an article without comments.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct TheoryWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

TheoryWalkResult walkTheory(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                            const std::filesystem::path& shots, double limitSeconds = 60);
