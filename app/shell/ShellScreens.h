#pragma once
// The screens of the floor above that lower floors open: the sign-in screens and the project
// choice lead to the main screen and the project choice, and the personal centre to the messages
// and notices, which live above them. The floor that
// owns those screens installs the makers once at start (the application delegate does).
#include <functional>
#include <memory>

namespace pf::ui {
class ViewController;
}

namespace ShellScreens {

using Maker = std::function<std::shared_ptr<pf::ui::ViewController>(bool flag)>;

// A new main screen; the flag is `isFromSetting`.
Maker& mainScreen();
// A new project choice; the flag is `fromVisit`.
Maker& projectChoice();
// A new messages and notices screen; the flag is `fromSetting`.
Maker& messageNotices();

// The screen the maker gives, or nothing before it is installed.
std::shared_ptr<pf::ui::ViewController> make(const Maker& maker, bool flag);

}  // namespace ShellScreens
