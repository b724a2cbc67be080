#pragma once
// The article lists offered from the command line, after the walk has reached the main screen:
// "--party-affairs-home" opens the party-affairs home as the module opens it and draws it, its
// type panel open, a type chosen, a type without articles, and an article's view with its
// pictures; "--hometown-list" opens a hometown type's list as the hometown home opens it and
// draws it with the area panel closed and open, an area chosen, a type without articles, and
// the hometown search with its results and its recent keywords.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct ArticleListsWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

ArticleListsWalkResult walkPartyAffairsHome(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds = 60);
ArticleListsWalkResult walkHometownList(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                        const std::filesystem::path& shots, double limitSeconds = 60);
