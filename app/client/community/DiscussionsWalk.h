#pragma once
// A step of the headless walk after the main screen ("--discussions"): the discussion boards, the
// learner's own topics ("我的讨论", both pages), a board's topics with a pinned and a liked topic, its next page and a like from the list, an empty
// board, the post editor for a board topic, the sample course's discussion tab inside its page,
// and the editor for a course topic and for a reply; each drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct DiscussionsWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

DiscussionsWalkResult walkDiscussions(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds = 60);
