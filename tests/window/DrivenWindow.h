#pragma once
// The client's real desktop window, driven from outside as a person at the screen would: an Xvfb
// of its own (on a free display number, -displayfd), the devserver binary on a free port, the
// client binary against both, and xdotool's X input events (mouse presses and moves, typed keys).
// The window's texts are read from the tree it writes on SIGUSR1 (--tree-file); its pictures are
// taken from the X server. Every wait is bounded by a time-out.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "tests/support/TestEnv.h"

namespace window_test {

// A text the window shows, with its frame in window points.
struct ShownText {
    std::string text;
    pf::ui::Rect frame;
    std::string viewClass;
};

class DrivenWindow {
public:
    // Starts the display, the server and the client; ready() says whether all came up (why() why
    // not), missingTool() names Xvfb or xdotool when one is not installed (nothing is started).
    explicit DrivenWindow(std::filesystem::path shots);
    ~DrivenWindow();
    DrivenWindow(const DrivenWindow&) = delete;
    DrivenWindow& operator=(const DrivenWindow&) = delete;

    bool ready() const { return why_.empty(); }
    const std::string& missingTool() const { return missingTool_; }
    const std::string& why() const { return why_; }

    // The texts on screen now (inside the window, in every window shown), front last.
    std::vector<ShownText> texts();
    // Which of the views showing a text counts (all by default).
    using Where = std::function<bool(const ShownText&)>;
    // Waits until `text` shows; answers whether it did within `seconds`.
    bool waitFor(const std::string& text, double seconds = 15, const Where& where = {});
    // Waits until no view shows `text`.
    bool waitGone(const std::string& text, double seconds = 10);
    // A text showing now, the frontmost first (an empty `text`: any text `where` takes); nothing
    // when none shows it.
    std::optional<ShownText> find(const std::string& text, const Where& where = {});
    // What the views on screen tell of themselves (their inspection, without subviews), back to
    // front, where `key` is `value` ("class" and a class name, "image" and an image's name).
    std::vector<pf::Value> views(const std::string& key, const std::string& value);
    // Waits until `ready` answers true, asking it again and again for at most `seconds`.
    bool waitUntil(const std::function<bool()>& ready, double seconds = 15);
    // The frames of the text fields on screen, in the order of the tree (top to bottom on a form).
    std::vector<pf::ui::Rect> fields();
    // Everything shown, for a failure's message.
    std::string shownTexts();

    // X input in window points: a click, a drag of a pressed left button, typed text, keys (by
    // their X names: "BackSpace", "Return").
    bool tap(const std::string& text, const Where& where = {});
    // Taps the frontmost view showing the named image (a button without a title).
    bool tapImage(const std::string& image);
    void tapAt(pf::ui::Point p);
    // `held`, when given, runs once the finger has arrived, before it lifts.
    void drag(pf::ui::Point from, pf::ui::Point to, int steps = 8, const std::function<void()>& held = {});
    void type(const std::string& text);
    void keys(const std::vector<std::string>& names);


    // How the window shows the screen now: turned a quarter to the left (1), right (-1) or not.
    // A turned screen's views stand upright from the window's corner: their frames need no turning.
    int turn();

    // Writes the window's picture from the X server to the shots folder as NAME.png.
    bool shot(const std::string& name);
    const std::filesystem::path& shots() const { return shots_; }

private:
    // The window's tree as it writes it on request; empty when it did not.
    std::string tree();
    // The tree read, with the scale and the turn it is shown with noted.
    std::optional<pf::Value> readTree();
    // Where a window point shows on the desktop window, in pixels: a screen shown turned is the
    // window's picture turned a quarter about its middle.
    pf::ui::Point onPicture(pf::ui::Point p) const;

    void settle(double seconds = 5);
    bool startDisplay();
    bool startServer();
    bool startClient();
    bool findWindow();
    int xdotool(std::vector<std::string> args);

    tc::test::TempDir work_;
    std::filesystem::path shots_;
    std::string display_;
    std::string server_;
    unsigned long window_ = 0;
    double scale_ = 1;
    int turn_ = 0;
    pf::ui::Size screen_;
    pid_t xvfb_ = 0, devserver_ = 0, client_ = 0;
    int shotNumber_ = 0;
    std::string missingTool_;
    std::string why_;
};

}  // namespace window_test
