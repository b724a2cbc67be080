// The desktop window under a real X server: an Xvfb of its own when no display is set. Events are
// pushed into SDL's queue as the desktop would deliver them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/render/DesktopWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/platform/render/SdlEvents.h"

// POSIX leaves it to the program to declare this; it is handed to posix_spawn so that Xvfb gets
// the same environment as the tests.
extern char** environ;

using namespace pf::ui;
using pf::render::DesktopWindow;

namespace {

// Walks the entries of PATH and returns the first executable Xvfb, or an empty string if there is
// none.
std::string findXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // With "/usr/bin:/bin", 13 characters long, start goes 0, 9, 14 and the loop ends. The test is
    // <= so that an empty entry after a final colon is looked at too; an empty entry gives plain
    // "Xvfb", a path in the working directory.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// The display for the whole program: the one set, else an Xvfb started here (it tells its
// display number on a pipe once it accepts clients) and stopped at exit.
class Display {
public:
    // Built at the first call, so a server is started only if a test asks for the display, and the
    // destructor runs when the program exits.
    static Display& shared() {
        static Display display;
        return display;
    }
    bool available() const { return available_; }
    const std::string& reason() const { return reason_; }

    ~Display() {
        // pid_ stays 0 when the display was already set, and kill with pid 0 would signal the
        // tests' own process group.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    Display() {
        // A DISPLAY that is set but empty counts as not set.
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            available_ = true;
            return;
        }
        std::string xvfb = findXvfb();
        if (xvfb.empty()) {
            reason_ = "no display and Xvfb is not installed";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) return;
        // The server is told the number of the pipe's write end. The descriptor stays open across
        // the spawn because pipe() does not mark it close-on-exec.
        std::string fd = std::to_string(fds[1]);
        // With -displayfd the server picks a free display number itself, so the tests need not
        // guess one. The list must end in a null pointer.
        const char* argv[] = {xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                              nullptr};
        int rc = ::posix_spawn(&pid_, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ);
        ::close(fds[1]);
        // The parent's copy of the write end has to be closed before this reading: otherwise a
        // server that died early would leave the read waiting for ever instead of seeing the end
        // of the pipe. The text "99" and a newline gives ":99" for DISPLAY.
        std::string number;
        char c;
        while (rc == 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        // An empty number means the pipe closed before the server had named a display.
        if (rc != 0 || number.empty()) {
            reason_ = "Xvfb did not start";
            return;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        available_ = true;
    }

    bool available_ = false;
    std::string reason_;
    pid_t pid_ = 0;
};

// SDL copies the event into its queue, so a local one will do. A failed assertion here returns
// from this function only, and the test that called it runs on.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void pushClick(std::uint32_t window, int x, int y) {
    push(sdl_events::button(SDL_MOUSEBUTTONDOWN, window, x, y));
    push(sdl_events::button(SDL_MOUSEBUTTONUP, window, x, y));
}

void pushText(std::uint32_t window, const char* text) { push(sdl_events::text(SDL_TEXTINPUT, window, text)); }

void pushKey(std::uint32_t window, SDL_Keycode key) { push(sdl_events::key(window, key)); }

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves the test body out but still runs TearDown, with window null, so
        // TearDown must not use the window.
        if (!Display::shared().available()) GTEST_SKIP() << Display::shared().reason();
        window = make<Window>(Rect(0, 0, 320, 480));
        window->setBackgroundColor(Color::whiteColor());
        window->makeKeyAndVisible();
    }
    void TearDown() override { Keyboard::shared().resetForTests(); }

    DesktopWindow::Options options() const {
        DesktopWindow::Options o;
        // A fixed scale keeps the pixel positions in these tests at twice the points, whatever the
        // size of the display.
        o.scale = 2;
        return o;
    }

    std::shared_ptr<Window> window;
};

}  // namespace

TEST_F(DesktopWindowTest, ClickReachesTheButtonUnderTheMouse) {
    int taps = 0;
    auto button = make<Button>(Rect(20, 100, 120, 44), ButtonType::System);
    button->setTitle("确定");
    button->addTarget(this, [&](Control&, ControlEvent) { ++taps; }, ControlEventTouchUpInside);
    window->addSubview(button);
    DesktopWindow desk(*window, options());
    ASSERT_TRUE(desk.isOpen()) << desk.error();
    // Opening the window has drawn one frame already, before the first turn, and at scale 2 its
    // 320 points are 640 pixels.
    EXPECT_EQ(desk.framesDrawn(), 1);
    EXPECT_EQ(desk.lastFrame()->pixelWidth(), 640);

    pushClick(desk.windowId(), 300, 300);  // (150, 150): beside the button
    pushClick(desk.windowId(), 160, 244);  // (80, 122): on it
    // One turn handles all the events waiting in the queue, here both clicks.
    desk.turn();
    EXPECT_EQ(taps, 1);
}

TEST_F(DesktopWindowTest, TypedKeysReachTheFocusedFieldAndAreRedrawn) {
    auto field = make<TextField>(Rect(20, 200, 280, 40));
    window->addSubview(field);
    DesktopWindow desk(*window, options());
    ASSERT_TRUE(desk.isOpen()) << desk.error();
    ASSERT_TRUE(field->becomeFirstResponder());
    // The change of focus may need a redraw of its own, so it gets its turn before the frames are
    // counted.
    desk.turn();
    int before = desk.framesDrawn();

    pushText(desk.windowId(), "ab");
    pushText(desk.windowId(), "中");
    pushKey(desk.windowId(), SDLK_BACKSPACE);
    pushText(desk.windowId(), "文");
    // All four events are taken in order in this one turn: "ab", then 中, which the Backspace
    // removes, then 文.
    desk.turn();
    EXPECT_EQ(field->text(), "ab文");
    EXPECT_GT(desk.framesDrawn(), before);
    // The text is drawn inside the field.
    auto frame = desk.lastFrame();
    int inked = 0;
    // Half-point steps visit every pixel at scale 2, and a red value under 128 on the white window
    // counts as ink.
    for (double x = 20; x < 80; x += 0.5)
        for (double y = 200; y < 240; y += 0.5) inked += frame->pixelAt({x, y})->r < 128;
    EXPECT_GT(inked, 20);
}

TEST_F(DesktopWindowTest, WheelScrollsTheScrollViewUnderThePointer) {
    auto scroll = make<ScrollView>(Rect(0, 0, 320, 300));
    scroll->setContentSize({320, 1000});
    window->addSubview(scroll);
    DesktopWindow desk(*window, options());
    ASSERT_TRUE(desk.isOpen()) << desk.error();
    // Zeroed first, so the direction is SDL_MOUSEWHEEL_NORMAL and x is 0.
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = desk.windowId();
    e.wheel.y = -2;  // towards the learner: further down the content
    e.wheel.mouseX = 100;
    e.wheel.mouseY = 100;
    push(e);
    desk.turn();
    EXPECT_EQ(scroll->contentOffset().y, 80);
}

TEST_F(DesktopWindowTest, ClosesOnTheDesktopsQuitRequest) {
    DesktopWindow desk(*window, options());
    ASSERT_TRUE(desk.isOpen()) << desk.error();
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(desk.turn());
    EXPECT_FALSE(desk.isOpen());
    // A turn on a window already closed must be harmless and give false again.
    EXPECT_FALSE(desk.turn());
}

// Where no display is named, SDL would offer its offscreen driver: the window counts as not open,
// so that the client walks headless instead of waiting on a window no one sees.
TEST(DesktopWindowWithoutDisplay, OpensNoWindowWhereNoDisplayIsNamed) {
    // The values are copied into strings because a pointer from getenv need not outlive the
    // unsetenv that follows.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
        ::unsetenv(name);
    }
    auto window = make<Window>(Rect(0, 0, 320, 480));
    {
        // The inner block ends the window's life before the variables are put back.
        DesktopWindow desktop(*window);
        EXPECT_FALSE(desktop.isOpen());
        EXPECT_EQ(desktop.error(), "no display");
    }
    // Only the variables that were set return; the others stay unset, as they were.
    for (const auto& [name, value] : kept) ::setenv(name.c_str(), value.c_str(), 1);
}
