#pragma once
// A step of the headless walk after the main screen ("--profile-forms"): opens the personal-data
// completion form on the server's fields, fills part of it as a person would, and draws it, each
// picker screen (an option list, the area levels, the department levels) and both date pickers;
// then opens the edit form on the learner's current values with its required marks. Nothing is
// saved.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct ProfileFormsTourResult {
    std::vector<std::string> shots;  // file names
    std::string failure;
};

ProfileFormsTourResult tourProfileForms(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                        const std::filesystem::path& shots, double limitSeconds = 30);
