#pragma once
// A step of the headless walk after the main screen: the notice module's list, a notice with
// attachments and one without, the two-list layout that the settings open with its system
// messages and a message opening its screen, and a push arriving while the client is active, whose
// alert's "查看" opens its notice. Each is drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

class AppDelegate;

struct NoticeScreensWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // empty when every step came
};

NoticeScreensWalkResult walkNoticeScreens(AppDelegate& delegate, const std::filesystem::path& shots,
                                          double limitSeconds = 40);
