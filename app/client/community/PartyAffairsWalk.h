#pragma once
// The party-affairs screens offered from the command line ("--party-affairs"): after the walk has
// reached the main screen, the client opens the party-affairs search as the module's list would
// with a type chosen, searches the loopback server's sample articles, pages to the end, shows the
// recent keywords and a search without matches, opens an article ("党务详情") and one the server
// no longer has, and draws the filter panel with the sample types in both of its modes.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct PartyAffairsWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

PartyAffairsWalkResult walkPartyAffairs(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                        const std::filesystem::path& shots, double limitSeconds = 60);
