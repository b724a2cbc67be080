#pragma once
// A step of the headless walk after the main screen ("--rank-pages"): opens the six rank pages
// side by side in a paged area, as the rank pagers will hold them — the study-hour ranks overall,
// within the learner's organisation and of organisations, and the same three of the first plan
// that has a rank — and draws each as it opens (the stored state, on a first visit the dashes and
// the empty view) and once the server has answered, then the overall list scrolled to its end.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct RankPagesTourResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;
};

RankPagesTourResult tourRankPages(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                  const std::filesystem::path& shots, double limitSeconds = 40);
