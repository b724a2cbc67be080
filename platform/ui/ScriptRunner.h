#pragma once
// A line-based automation script, run against a window as a person would use it. One command a
// line; blank lines and lines starting with "//" or "# " are skipped:
//
//   tap "<text or accessibility name>"   taps a visible view showing the text (a label, a button
//                                        title, a field's placeholder, an alert button), else one
//                                        so named: one on the screen before one scrolled off it, a
//                                        control before a plain label, the topmost of those;
//                                        it waits (3 s at most) for what covers the view to go
//   tap #<tag>                           taps the topmost visible view with the tag
//   tap <x> <y>                          taps the window at that point (window points; the middle
//                                        of a turned screen stays the middle)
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
//   shot <file>                          draws the window into a PNG through the shot hook,
//                                        once the screen has settled (settleBeforeShot)
//   shot <file> at once                  draws it as it is this moment, waiting for nothing: a
//                                        screen that shows only for an instant (the launch screen)
//   turn landscape | turn portrait       turns the device as a hand would; the screen on top
//                                        turns with it when it allows that orientation
//   network off | network on             takes the device off the network and back: reachability
//                                        answers none and the HTTP clients fail every request
//   background | foreground              the application goes to the background and comes back
//   notification <JSON object>           a remote notification with that payload reaches the
//                                        running application (its delegate)
//   pick picture                         picks a picture in the open image picker, as the album
//                                        would hand one over (there is no album here)
//   include "<file>" [without shots]     runs another script here (relative to this one's folder),
//                                        its shot lines skipped when asked
//
// The window is the frontmost one at each step (an alert window while an alert shows), unless a
// window is given. A failing line is reported with its file and number; the run stops there. The
// runner's user may add commands of its own (addCommand).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pf::ui {

class View;
class Window;

struct ScriptFailure {
    int line = 0;          // 1-based
    std::string command;   // the line as written
    std::string message;
    std::string file;      // the script file the line is in; empty for a script given as text
};

struct ScriptResult {
    bool ok = true;
    std::vector<ScriptFailure> failures;
    int linesRun = 0;
};

class ScriptRunner {
public:
    // Draws `root` into a PNG at `file`; answers an error text, empty on success. `settled` is
    // false for a shot taken at once, which its hook does not hold back either. The renderer
    // installs it.
    using ShotHook = std::function<std::string(View& root, const std::string& file, bool settled)>;
    static void setShotHook(ShotHook hook);

    explicit ScriptRunner(Window* window = nullptr) : window_(window) {}

    // How long `wait for` waits when the line gives no limit, and its step on the manual clock.
    static constexpr double defaultWaitLimit = 10;
    // How long a tap waits for what covers its view to go.
    static constexpr double tapWaitLimit = 3;
    static constexpr double manualWaitStep = 0.05;

    ScriptResult run(const std::string& script);
    ScriptResult runFile(const std::string& path);

    // A command of the runner's user: it gets the rest of the line and answers an error text,
    // empty on success. A built-in verb cannot be replaced.
    using Command = std::function<std::string(const std::string& arg)>;
    void addCommand(const std::string& verb, Command command);

    // Where dump writes; standard output by default.
    std::function<void(const std::string&)> output;
    // Called at every step of a wait and after each line: a window on the desktop shows the
    // script's progress from here.
    std::function<void()> onTurn;
    // Seconds the loop runs after each line, so that a person can follow the script (0: none).
    double pause = 0;
    // Seconds the loop runs before each shot, so that transitions and animations have ended.
    double settleBeforeShot = 0;

    // How deep includes may nest: a script including itself fails instead of looping.
    static constexpr int maxIncludeDepth = 8;

private:
    ScriptResult runText(const std::string& script, const std::string& file);
    // Runs one command; answers an error text, empty on success.
    std::string runLine(const std::string& line);
    std::string pickLine(const std::string& arg);
    std::string runDeviceLine(const std::string& verb, const std::string& arg);
    std::string tapLine(const std::string& arg);
    std::string waitFor(const std::string& arg);
    std::string include(const std::string& arg);
    // Lets the loop run that long (manual or real clock), turning onTurn meanwhile.
    void let(double seconds);
    Window* target() const;

    Window* window_;
    std::map<std::string, Command> commands_;
    std::string folder_;       // of the script running, for includes
    int depth_ = 0;
    bool shotsSkipped_ = false;
    std::vector<ScriptFailure> nested_;  // where an included script failed
};

}  // namespace pf::ui
