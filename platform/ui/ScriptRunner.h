#pragma once
// A line-based automation script, run against a window as a person would use it. One command a
// line; blank lines and lines starting with "//" or "# " are skipped:
//
//   tap "<text or accessibility name>"   taps the topmost visible view showing the text (a label,
//                                        a button title, an alert button), else the one so named
//   tap #<tag>                           taps the topmost visible view with the tag
//   type "<text>"                        types into the focused field, key by key
//   return                               presses the return key of the focused field
//   drag <x1> <y1> <x2> <y2> [seconds]   drags a finger in window points (default 0.3 s)
//   wait <seconds>                       lets the loop clock run (manual or real)
//   wait for "<text>" [seconds]          runs the loop until a visible view shows the text or is
//                                        so named, at most the seconds given (10 by default)
//   expect "<text>"                      a visible view shows the text
//   expect no "<text>"                   no visible view shows it
//   press "<button title>"               presses a button of the alert on top
//   dump                                 writes the window's tree as JSON to the output
//   shot <file>                          draws the window into a PNG through the shot hook
//
// The window is the frontmost one at each step (an alert window while an alert shows), unless a
// window is given. A failing line is reported with its number; the run stops there.
#include <functional>
#include <string>
#include <vector>

namespace pf::ui {

class View;
class Window;

struct ScriptFailure {
    int line = 0;          // 1-based
    std::string command;   // the line as written
    std::string message;
};

struct ScriptResult {
    bool ok = true;
    std::vector<ScriptFailure> failures;
    int linesRun = 0;
};

class ScriptRunner {
public:
    // Draws `root` into a PNG at `file`; answers an error text, empty on success. The renderer
    // installs it.
    using ShotHook = std::function<std::string(View& root, const std::string& file)>;
    static void setShotHook(ShotHook hook);

    explicit ScriptRunner(Window* window = nullptr) : window_(window) {}

    // How long `wait for` waits when the line gives no limit, and its step on the manual clock.
    static constexpr double defaultWaitLimit = 10;
    static constexpr double manualWaitStep = 0.05;

    ScriptResult run(const std::string& script);
    ScriptResult runFile(const std::string& path);

    // Where dump writes; standard output by default.
    std::function<void(const std::string&)> output;

private:
    // Runs one command; answers an error text, empty on success.
    std::string runLine(const std::string& line);
    std::string waitFor(const std::string& arg);
    Window* target() const;

    Window* window_;
};

}  // namespace pf::ui
