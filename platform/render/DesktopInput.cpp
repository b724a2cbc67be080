/*
 * Sorts SDL events into touches, scrolling, text and device turns for one toolkit window. A press
 * creates the touch simulator and the release destroys it, so its existence is what tells motion
 * and release that a touch is under way. Mouse positions pass through pointAt, which undoes the
 * display scale and the quarter turn; wheel movements need only the turn. Text and editing keys go
 * to whichever input has the keyboard's focus at that moment.
 */
#include "platform/render/DesktopInput.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/FingerScroll.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace pf::render {

using ui::Point;

DesktopInput::DesktopInput(ui::Window& window, double scale, std::uint32_t windowId)
    : window_(window), scale_(scale), windowId_(windowId) {}

// Defined here because the header only forward-declares TouchSimulator, and unique_ptr needs the
// complete type to delete it.
DesktopInput::~DesktopInput() = default;

// The picture turned a quarter back (1) or forth (-1) about its middle, as the window shows it.
ui::Point DesktopInput::onWindow(ui::Point seen) const {
    // With turns_ at 1, a move of 10 to the right on the picture is a move of 10 down on the
    // window: (10, 0) becomes (0, 10).
    if (turns_ > 0) return {-seen.y, seen.x};
    if (turns_ < 0) return {seen.y, -seen.x};
    return seen;
}

ui::Point DesktopInput::pointAt(int x, int y) const {
    const ui::Point at{x / scale_, y / scale_};
    if (turns_ == 0) return at;
    const ui::Size size = window_.bounds().size;
    // The turned picture has the window's sides swapped, so its middle is at (height / 2, width /
    // 2). For a 375 by 667 window and turns_ at 1, the picture's top left corner becomes (375, 0),
    // the window's top right.
    const ui::Point fromMiddle = onWindow({at.x - size.height / 2, at.y - size.width / 2});
    return {size.width / 2 + fromMiddle.x, size.height / 2 + fromMiddle.y};
}

// Touches go where a finger would land: the frontmost window (an alert's, while one shows).
ui::View& DesktopInput::touchRoot() const {
    ui::Window* front = ui::Window::frontmostWindow();
    return front ? static_cast<ui::View&>(*front) : window_;
}

void DesktopInput::press(const SDL_MouseButtonEvent& e) {
    // Ties SDL's milliseconds to the loop's seconds afresh at each press: at loop time 50 with a
    // timestamp of 20000 the offset is 30, and an event at 20100 falls at 50.1.
    clockOffset_ = RunLoop::main().now() - e.timestamp / 1000.0;
    finger_ = std::make_unique<ui::TouchSimulator>(touchRoot());
    finger_->downAt(pointAt(e.x, e.y), timeOf(e.timestamp));
}

void DesktopInput::release(const SDL_MouseButtonEvent& e) {
    // The lift carries no position, so the finger is first moved to where the button was let go.
    finger_->moveAt(pointAt(e.x, e.y), timeOf(e.timestamp));
    finger_->upAt(timeOf(e.timestamp));
    finger_.reset();
}

// A wheel turned away from the learner shows what is above, as a finger pulling down does; one
// turned right shows what lies to the right.
void DesktopInput::wheel(const SDL_MouseWheelEvent& e) {
    const double flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    const Point seen{e.x * flip * kWheelStep, -e.y * flip * kWheelStep};
    if (seen.x == 0 && seen.y == 0) return;
    const Point moved = onWindow(seen);
    ui::View* hit = touchRoot().hitTest(pointAt(e.mouseX, e.mouseY));
    auto scrollView = ui::FingerScroll::scrollViewFor(hit, moved);
    if (!scrollView) return;
    const Point by = ui::FingerScroll::alongView(*scrollView, moved);
    const Point offset = scrollView->contentOffset();
    // Clamping stops the wheel at the content's limits.
    scrollView->setContentOffset(scrollView->clampedOffset({offset.x + by.x, offset.y + by.y}));
}

void DesktopInput::key(const SDL_KeyboardEvent& e) {
    const SDL_Keycode code = e.keysym.sym;
    if (code == kTurnKey && (e.keysym.mod & KMOD_CTRL)) {
        // Holding the keys turns the device once; the repeats are swallowed here.
        if (e.repeat) return;
        auto& application = ui::Application::shared();
        const bool landscape = ui::isLandscape(ui::interfaceOrientationFor(application.deviceOrientation()));
        application.setDeviceOrientation(landscape ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft);
        return;
    }
    ui::TextInput* input = ui::Keyboard::shared().focusedInput();
    if (!input || composing_) return;
    if (code == SDLK_BACKSPACE) input->deleteBackward();
    else if (code == SDLK_RETURN || code == SDLK_KP_ENTER) input->pressReturn();
}

void DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && mine(e.button.windowID)) press(e.button);
        return;
    case SDL_MOUSEMOTION:
        if (finger_ && mine(e.motion.windowID)) finger_->moveAt(pointAt(e.motion.x, e.motion.y), timeOf(e.motion.timestamp));
        return;
    case SDL_MOUSEBUTTONUP:
        // The window id is not checked, so a button let go over another window still ends the
        // touch.
        if (finger_ && e.button.button == SDL_BUTTON_LEFT) release(e.button);
        return;
    case SDL_MOUSEWHEEL:
        if (mine(e.wheel.windowID)) wheel(e.wheel);
        return;
    case SDL_TEXTEDITING:
        // An edit event without text means the composition is over, which gives Backspace and
        // Return back to the field.
        composing_ = e.edit.text[0] != '\0';
        return;
    case SDL_TEXTINPUT:
        // A committed candidate is one insertion, as the phone's input method makes it.
        composing_ = false;
        if (ui::TextInput* input = ui::Keyboard::shared().focusedInput()) input->insertText(e.text.text);
        return;
    case SDL_KEYDOWN:
        if (mine(e.key.windowID)) key(e.key);
        return;
    default: return;
    }
}

}  // namespace pf::render
