// The desktop's events as the phone's input, without a display: SDL events in, touches, scrolls,
// typing and turns out, on the manual clock.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/render/DesktopInput.h"
#include "platform/render/DesktopWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform/render/SdlEvents.h"

using namespace pf::ui;
using pf::render::DesktopInput;
using pf::render::DesktopWindow;

namespace {

// The id the input is built with, so an event that carries another one belongs to another window.
// The helpers below use it unless a test asks for a different id.
constexpr std::uint32_t kWindowId = 7;
constexpr double kPixelsPerPoint = 2;  // pixels per point

SDL_Event button(Uint32 type, int x, int y, Uint32 ms, std::uint32_t window = kWindowId) {
    return sdl_events::button(type, window, x, y, ms);
}
SDL_Event motion(int x, int y, Uint32 ms, std::uint32_t window = kWindowId) { return sdl_events::motion(window, x, y, ms); }
SDL_Event wheel(int x, int y, int atX, int atY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    return sdl_events::wheel(kWindowId, x, y, atX, atY, direction);
}
SDL_Event text(Uint32 type, const char* typed) { return sdl_events::text(type, kWindowId, typed); }
SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE) { return sdl_events::key(kWindowId, code, mod); }

// A screen that turns with the device.
class Turning : public ViewController {
public:
    // Both questions are answered in favour of landscape, which lets the Ctrl+R test see the
    // window's width and height change places.
    unsigned supportedInterfaceOrientations() const override { return MaskAllButUpsideDown; }
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const override { return true; }
};

// Counts the Returns that reach the field's delegate, so the typing test can tell a Return kept by
// the input method, which leaves the count alone, from one meant for the field.
class Counting : public TextFieldDelegate {
public:
    int returns = 0;
    bool textFieldShouldReturn(TextField*) override {
        ++returns;
        return true;
    }
};

class DesktopInputTest : public ::testing::Test {
protected:
    // The window is shown with a root view that can turn, holding three pages side by side. The
    // content is exactly as high as the window, so the pages have no room to move up or down.
    void SetUp() override {
        window->setRootViewController(std::make_shared<Turning>());
        window->makeKeyAndVisible();
        pages = make<ScrollView>(window->bounds());
        pages->pagingEnabled = true;
        pages->setContentSize({window->bounds().width() * 3, window->bounds().height()});
        window->rootViewController()->view()->addSubview(pages);
    }
    // The device orientation and the keyboard are shared by the whole program, so a turn or a
    // focus left by one test would otherwise carry over into the next.
    void TearDown() override {
        Application::shared().setDeviceOrientation(pf::DeviceOrientation::Portrait);
        Keyboard::shared().resetForTests();
    }

    // A left-button drag in pixels: `steps` motions `ms` apart, a rest of `restMs`, the release.
    void drag(int fromX, int toX, int y, int steps, Uint32 ms, Uint32 restMs) {
        // The run loop's clock stands still until after the release, so the speed of the drag lies
        // wholly in the event timestamps, and only the differences between them matter.
        Uint32 t = 5000;
        input.handle(button(SDL_MOUSEBUTTONDOWN, fromX, y, t));
        // Multiplying before dividing keeps the whole-number steps even and ends exactly on toX:
        // from 600 to 400 in eight steps, x goes 575, 550 and so on down to 400.
        for (int i = 1; i <= steps; ++i) input.handle(motion(fromX + (toX - fromX) * i / steps, y, t += ms));
        input.handle(button(SDL_MOUSEBUTTONUP, toX, y, t + restMs));
        // Gives the pages a second of the manual clock to come to rest, since callers compare the
        // offset with a whole page.
        pf::RunLoop::main().advance(1);
    }

    std::shared_ptr<Window> window = make<Window>(mainScreenBounds());
    std::shared_ptr<ScrollView> pages;
    // Declared after the window because it is built from it: members are initialised in this order
    // and destroyed in reverse.
    DesktopInput input{*window, kPixelsPerPoint, kWindowId};
};

}  // namespace

// A page is 320 points, or 640 pixels, wide. The quick flick covers 200 pixels, 100 points, which
// is less than half a page, so only its speed can turn it; the same stretch at 100 ms a step with
// a 300 ms rest springs back. The slow drag of 400 pixels is 200 points, past the half at 160, and
// turns the page by distance.
TEST_F(DesktopInputTest, ADragTurnsPagesAtTheMousesSpeed) {
    struct Case {
        const char* name;
        double startPage;
        int fromX, toX;  // pixels
        Uint32 stepMs;   // between the eight motions
        Uint32 restMs;   // before the release
        double page;
    } cases[] = {
        {"a quick short flick turns the page", 0, 600, 400, 8, 0, 1},
        {"a slow short drag that rests springs back", 0, 600, 400, 100, 300, 0},
        {"a slow long drag past half turns it", 0, 600, 200, 100, 300, 1},
        {"a quick flick back", 1, 200, 400, 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own starting page, since the case before may have left the pages on
        // another one.
        pages->setContentOffset({c.startPage * 320, 0});
        drag(c.fromX, c.toX, 400, 8, c.stepMs, c.restMs);
        EXPECT_EQ(pages->contentOffset().x, c.page * 320);
        EXPECT_FALSE(input.fingerDown());
    }
}

// The press at pixel (320, 300) is point (160, 150), inside the target. The run loop's clock moves
// on between press and release, and the release's timestamp is kept in step with it.
TEST_F(DesktopInputTest, AHeldButtonIsALongPressAndAQuickClickIsNot) {
    int held = 0;
    auto target = make<View>(Rect(0, 100, 320, 100));
    target->addGestureRecognizer(std::make_shared<LongPressGestureRecognizer>(&held, [&](GestureRecognizer& g) {
        // A long press goes on to other states after Began, so counting this one alone gives one
        // per press.
        if (g.state() == GestureState::Began) ++held;
    }));
    window->rootViewController()->view()->addSubview(target);
    struct Case {
        const char* name;
        double seconds;  // between press and release
        int held;
    } cases[] = {{"a click", 0.1, 0}, {"held a second", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        held = 0;
        input.handle(button(SDL_MOUSEBUTTONDOWN, 320, 300, 1000));
        pf::RunLoop::main().advance(c.seconds);
        input.handle(button(SDL_MOUSEBUTTONUP, 320, 300, 1000 + static_cast<Uint32>(c.seconds * 1000)));
        EXPECT_EQ(held, c.held);
    }
}

TEST_F(DesktopInputTest, OtherWindowsEventsAndOtherButtonsAreLeftAlone) {
    input.handle(button(SDL_MOUSEBUTTONDOWN, 600, 400, 100, kWindowId + 1));
    EXPECT_FALSE(input.fingerDown());
    // Same place and time as the left press further down that is accepted, so the button alone
    // makes the difference.
    SDL_Event right = button(SDL_MOUSEBUTTONDOWN, 600, 400, 100);
    right.button.button = SDL_BUTTON_RIGHT;
    input.handle(right);
    EXPECT_FALSE(input.fingerDown());

    input.handle(button(SDL_MOUSEBUTTONDOWN, 600, 400, 100));
    // If this motion were counted, it would drag from 600 to 100 pixels, which is 250 points and
    // well past half a page, and the offset would not stay at 0.
    input.handle(motion(100, 400, 120, kWindowId + 1));
    EXPECT_TRUE(input.fingerDown());
    input.handle(button(SDL_MOUSEBUTTONUP, 600, 400, 200));
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(pages->contentOffset().x, 0);
}

// One notch is 40 points and a negative y goes down the content, so y = -2 gives 80. Pixel (100,
// 100) is point (50, 50), over the list, while (100, 800) is (50, 400), below its 300 points. The
// list is no wider than its content, so a sideways turn over it goes to the pages behind.
TEST_F(DesktopInputTest, TheWheelScrollsTheScrollViewUnderThePointerThatMovesThatWay) {
    auto list = make<ScrollView>(Rect(0, 0, 320, 300));
    list->setContentSize({320, 1000});
    pages->addSubview(list);
    struct Case {
        const char* name;
        SDL_Event event;
        Point list, pages;
    } cases[] = {
        {"down over the list", wheel(0, -2, 100, 100), {0, 80}, {0, 0}},
        {"flipped", wheel(0, 2, 100, 100, SDL_MOUSEWHEEL_FLIPPED), {0, 80}, {0, 0}},
        {"left at the first page stays", wheel(-1, 0, 100, 100), {0, 0}, {0, 0}},
        {"up at the top stays", wheel(0, 3, 100, 100), {0, 0}, {0, 0}},
        {"sideways over the list moves the pages", wheel(1, 0, 100, 100), {0, 0}, {40, 0}},
        {"down below the list, on the pages alone", wheel(0, -2, 100, 800), {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two views serve all the cases, so both offsets go back to the start first.
        list->setContentOffset({0, 0});
        pages->setContentOffset({0, 0});
        input.handle(c.event);
        EXPECT_EQ(list->contentOffset(), c.list);
        EXPECT_EQ(pages->contentOffset(), c.pages);
    }
}

// The desktop window shows a player turned on its own view (the full-screen video) upright, a
// quarter turned: a click lands where the learner sees it, and the wheel scrolls the turned list
// as it is seen, down the picture.
TEST_F(DesktopInputTest, OnAScreenShownTurnedClicksAndTheWheelFollowThePicture) {
    auto player = make<View>(Rect(0, 0, 568, 320));
    // A quarter turn makes the 568 by 320 player 320 by 568, and the centre (160, 284) lays it
    // exactly over the upright window.
    player->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    player->setCenter({160, 284});
    window->rootViewController()->view()->addSubview(player);
    int taps = 0;
    // Seen on the picture at (400, 100) to (460, 140) points.
    auto tapped = make<Button>(Rect(400, 100, 60, 40), ButtonType::System);
    tapped->addTarget(this, [&](Control&, ControlEvent) { ++taps; }, ControlEventTouchUpInside);
    player->addSubview(tapped);
    auto list = make<ScrollView>(Rect(0, 160, 300, 160));
    list->setContentSize({300, 1000});
    player->addSubview(list);
    input.setQuarterTurns(1);

    // Pixel (860, 240) is (430, 120) on the picture, inside the button. In the upright window that
    // spot is (200, 430), so without the quarter turn the click would miss.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 860, 240, 1000));
    input.handle(button(SDL_MOUSEBUTTONUP, 860, 240, 1050));
    pf::RunLoop::main().advance(0.5);
    EXPECT_EQ(taps, 1);
    input.handle(button(SDL_MOUSEBUTTONDOWN, 200, 240, 2000));  // beside it
    input.handle(button(SDL_MOUSEBUTTONUP, 200, 240, 2050));
    pf::RunLoop::main().advance(0.5);
    EXPECT_EQ(taps, 1);

    // Pixel (200, 500) is (100, 250) on the picture, inside the list. Down the picture is sideways
    // in the window, yet two notches must still move the list's own y by 80.
    input.handle(wheel(0, -2, 200, 500));
    EXPECT_EQ(list->contentOffset(), (Point{0, 80}));
}

TEST_F(DesktopInputTest, TypingReachesTheFocusedFieldAndTheInputMethodKeepsItsKeys) {
    auto field = make<TextField>(Rect(20, 200, 280, 40));
    auto returns = std::make_shared<Counting>();
    field->setDelegate(returns);
    window->addSubview(field);
    input.handle(text(SDL_TEXTINPUT, "lost"));  // nothing has the focus yet
    // The rest of the test types into this field, so it stops here if the focus is refused.
    ASSERT_TRUE(field->becomeFirstResponder());

    input.handle(text(SDL_TEXTINPUT, "ab"));
    // The input method composes "zhongwen"; its Backspace and Return are its own.
    input.handle(text(SDL_TEXTEDITING, "zhong"));
    input.handle(key(SDLK_BACKSPACE));
    input.handle(key(SDLK_RETURN));
    EXPECT_TRUE(input.composing());
    input.handle(text(SDL_TEXTINPUT, "中文"));
    EXPECT_FALSE(input.composing());
    EXPECT_EQ(field->text(), "ab中文");
    // This Backspace takes away 文, and the one after the abandoned composition takes 中. Each goes
    // as a whole character, though it is three bytes of UTF-8, which leaves "ab".
    input.handle(key(SDLK_BACKSPACE));
    input.handle(text(SDL_TEXTEDITING, "x"));
    input.handle(text(SDL_TEXTEDITING, ""));  // composition given up
    input.handle(key(SDLK_BACKSPACE));
    input.handle(key(SDLK_KP_ENTER));
    EXPECT_EQ(field->text(), "ab");
    // The keypad's Enter counts as a Return. The total of one also shows that the Return pressed
    // during the composition did not reach the delegate.
    EXPECT_EQ(returns->returns, 1);
}

TEST_F(DesktopInputTest, CtrlRTurnsTheDeviceToLandscapeAndBack) {
    input.handle(key(SDLK_r));  // without Ctrl: a letter's key, nothing turns
    EXPECT_EQ(window->bounds().size, (Size{320, 568}));
    input.handle(key(SDLK_r, KMOD_LCTRL));
    EXPECT_EQ(Application::shared().statusBar().orientation, InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(window->bounds().size, (Size{568, 320}));
    // A key held down keeps sending repeats; if they were obeyed, the screen would go on turning
    // back and forth until it is let go.
    SDL_Event held = key(SDLK_r, KMOD_RCTRL);
    held.key.repeat = 1;
    input.handle(held);
    EXPECT_EQ(window->bounds().size, (Size{568, 320}));
    input.handle(key(SDLK_r, KMOD_RCTRL));
    EXPECT_EQ(window->bounds().size, (Size{320, 568}));
}

// The phone's long side, 568 points, must fit the display's shorter side, so that a turn never
// outgrows it. From 1 up the scale is a whole number: 1400 / 568 is 2.46 and gives 2, 1000 / 568
// is 1.76 and gives 1. Below 1 the fraction is used as it is.
TEST(DesktopWindowScale, TheDeviceScreenFitsTheDisplayHeldEitherWay) {
    struct Case {
        const char* name;
        Size usable;
        double scale;
    } cases[] = {
        {"a tall display takes twice", {2560, 1400}, 2},
        {"1280 by 1024 takes the points as pixels", {1280, 1000}, 1},
        {"a display too small for the phone on its side", {1280, 500}, 500.0 / 568},
        {"a narrow display", {300, 900}, 300.0 / 568},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(DesktopWindow::fittingScale({320, 568}, c.usable, 2), c.scale);
    }
}

// A turn is needed only where the status bar lies in landscape while the screen is still taller
// than wide: 1 for right, -1 for left. Once the screen itself is 568 by 320 the picture is upright
// already, and another turn would lay it on its side.
TEST(DesktopWindowTurn, AScreenThatTurnedItsOwnViewIsShownUpright) {
    struct Case {
        const char* name;
        InterfaceOrientation statusBar;
        Size screen;
        int turns;
    } cases[] = {
        {"upright", InterfaceOrientation::Portrait, {320, 568}, 0},
        {"upside down stays as drawn", InterfaceOrientation::PortraitUpsideDown, {320, 568}, 0},
        {"turned right by the page itself", InterfaceOrientation::LandscapeRight, {320, 568}, 1},
        {"turned left by the page itself", InterfaceOrientation::LandscapeLeft, {320, 568}, -1},
        {"the interface turned with the device: the window is wide already", InterfaceOrientation::LandscapeRight,
         {568, 320}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopWindow::quarterTurns(c.statusBar, c.screen), c.turns);
    }
}
