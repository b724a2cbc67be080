#pragma once
// The topic detail offered from the command line ("--topic-detail"): after the walk has reached the
// main screen, the client opens the loopback server's sample topics as a topic list would — one
// with its course strip, folded likers, a folded reply and the comment bar (then the likers
// unfolded, the panel open for a comment and for an answer), one gone and one closed to replies —
// and draws the three comment bars alone.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct TopicDetailWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

TopicDetailWalkResult walkTopicDetail(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds = 60);
