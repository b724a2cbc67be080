#pragma once
// The client's road walked by itself when no display is there: launch screen, introduction
// pages, entry screen, sign-in with the given account, the project choice when it shows, the
// main screen with its module grid (closing the user agreement and the first-run guide on the
// way, as a first start shows them); a signed-in learner passes the launch picture, and a push
// that launched the client opens its screen over the main screen. Each screen it reaches and each alert is drawn into a PNG of the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct HeadlessWalkOptions {
    std::string user = "learner";
    std::string password = "pw";
    std::filesystem::path shots;
    // Each screen is drawn once it has settled (half a second). Without pictures the walk goes on
    // as soon as each screen is there: the tests that read none walk in a fraction of the time.
    bool pictures = true;
    // The client was launched from a push: the screen it routes to is drawn and left again.
    bool launchPush = false;
    // The whole road's limit on the loop clock.
    double limitSeconds = 60;
};

struct HeadlessWalkResult {
    bool reachedMain = false;
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the main screen was not reached
};

HeadlessWalkResult walkToMainScreen(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                    const HeadlessWalkOptions& options);
