#pragma once
// A step of the headless walk after the main screen ("--settings"): opens the settings screen as
// the personal centre will push it and draws it (also as an App Store build shows it), the update
// check and its offer, the cache clearing, the password-protection page with the learner's token,
// application sharing as it opens and once the QR code came, the share sheet and its copy link,
// the share panel, the feedback chat (a message typed and sent), the feedback form, the about
// page and the logout sheet; then logs out and draws the entry screen it returns to. It goes
// last: the learner is signed out afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct SettingsWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;
};

SettingsWalkResult walkSettings(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                const std::filesystem::path& shots, double limitSeconds = 60);
