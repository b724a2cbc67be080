/*
 * Tracks which text input has the focus and announces the keyboard's movements as notifications.
 * Focus and visibility are kept apart: focus and unfocus change the input and the window's first
 * responder, while show and hide lead to post, which records the visibility and sends the frames.
 * A show requested while the focused view has no window waits until viewEnteredWindow reports that
 * view.
 */
#include "platform/ui/Keyboard.h"

#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace pf::ui {

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

// Sets the fields directly: no notification goes out and no window is told.
void Keyboard::resetForTests() {
    visible_ = false;
    showPending_ = false;
    focused_.reset();
    focusedInput_ = nullptr;
    portraitHeight = defaultPortraitHeight;
    landscapeHeight = defaultLandscapeHeight;
    duration = defaultDuration;
    landscapeOverride.reset();
}

bool Keyboard::landscape() const {
    if (landscapeOverride) return *landscapeOverride;
    return isLandscape(Application::shared().statusBar().orientation);
}

Rect Keyboard::frame() const {
    Size screen = mainScreenBounds().size;
    // In landscape the keyboard is a strip along the right edge, its height measured across the
    // screen: 100 on a 300 by 500 screen gives x 200, y 0, width 100, height 500.
    if (landscape()) return Rect(screen.width - landscapeHeight, 0, landscapeHeight, screen.height);
    return Rect(0, screen.height - portraitHeight, screen.width, portraitHeight);
}

Rect Keyboard::hiddenFrame(const Rect& shown) const {
    Size screen = mainScreenBounds().size;
    // The direction is read from the shape, not from landscape(), so it also suits frames passed
    // to postShow: a tall frame leaves to the right, others downwards.
    if (shown.height() > shown.width()) return Rect(screen.width, shown.y(), shown.width(), shown.height());
    return Rect(shown.x(), screen.height, shown.width(), shown.height());
}

// The weak reference guards the raw pointer: once the view is gone, the input counts as gone too.
TextInput* Keyboard::focusedInput() const { return focused_.expired() ? nullptr : focusedInput_; }

namespace {
void tellWindow(View& view, View* responder) {
    if (Window* w = view.window()) w->setFirstResponder(responder);
}
}  // namespace

bool Keyboard::focus(TextInput& input) {
    TextInput* current = focusedInput();
    if (current == &input) return true;
    // The current input may refuse to give up the focus; nothing has changed here by then.
    if (current && !current->resignForFocusChange()) return false;
    View& view = input.inputView();
    focused_ = view.weak_from_this();
    focusedInput_ = &input;
    // Told last, so a call back from the window already finds the new input focused.
    tellWindow(view, &view);
    return true;
}

void Keyboard::unfocus(TextInput& input) {
    // Makes a repeated call for the same input harmless, including the one that comes back from
    // the window.
    if (focusedInput() != &input) return;
    // Clear the focus first: the window ends editing in answer, which comes back here.
    focused_.reset();
    focusedInput_ = nullptr;
    tellWindow(input.inputView(), nullptr);
}

void Keyboard::viewLeftWindow(View& view) {
    TextInput* input = focusedInput();
    if (!input || &input->inputView() != &view) return;
    // An input that refuses to resign loses the focus and the keyboard anyway, because its view is
    // leaving the window.
    if (input->resignFirstResponder()) return;
    unfocus(*input);
    hide();
}

void Keyboard::show() {
    TextInput* input = focusedInput();
    // Recomputed on each call, so a show that goes ahead also clears an earlier wait. With no
    // focused input there is nothing to wait for.
    showPending_ = input && !input->inputView().window();
    if (showPending_) return;
    Rect end = frame();
    // When already visible, begin and end are the same frame, yet the notifications are still
    // sent.
    post(true, visible_ ? end : hiddenFrame(end), end, duration);
}

void Keyboard::viewEnteredWindow(View& view) {
    TextInput* input = focusedInput();
    if (showPending_ && input && &input->inputView() == &view) show();
}

void Keyboard::hide() {
    // Cancels a waiting show even when the keyboard is not visible.
    showPending_ = false;
    if (!visible_) return;
    Rect begin = frame();
    post(false, begin, hiddenFrame(begin), duration);
}

// postShow and postHide take the caller's end frame and skip the checks on visibility and waiting
// that show and hide make.
void Keyboard::postShow(const Rect& endFrame, double seconds) { post(true, hiddenFrame(endFrame), endFrame, seconds); }

void Keyboard::postHide(const Rect& endFrame, double seconds) { post(false, frame(), endFrame, seconds); }

void Keyboard::post(bool showing, const Rect& begin, const Rect& end, double seconds) {
    // Set before posting, so observers that ask see the new state.
    visible_ = showing;
    Value info = Value::object({{frameBeginKey, rectValue(begin)},
                                {frameEndKey, rectValue(end)},
                                {animationDurationKey, seconds},
                                {animationCurveKey, defaultCurve}});
    auto& center = NotificationCenter::defaultCenter();
    center.post(willChangeFrameNotification, nullptr, info);
    center.post(showing ? willShowNotification : willHideNotification, nullptr, info);
    // The "did" notifications follow without waiting for `seconds`, which only travels in the
    // info.
    center.post(didChangeFrameNotification, nullptr, info);
    center.post(showing ? didShowNotification : didHideNotification, nullptr, info);
}

Value Keyboard::rectValue(const Rect& r) {
    return Value::object({{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}});
}

Rect Keyboard::rectFrom(const Value* v) {
    // A missing rectangle or member reads as zero, so notifications without keyboard info are
    // accepted.
    if (!v) return {};
    auto num = [&](const char* key) {
        const Value* m = v->get(key);
        return m ? m->toDouble() : 0.0;
    };
    return Rect(num("x"), num("y"), num("width"), num("height"));
}

Rect Keyboard::endFrame(const Notification& n) { return rectFrom(n.userInfo.get(frameEndKey)); }
Rect Keyboard::beginFrame(const Notification& n) { return rectFrom(n.userInfo.get(frameBeginKey)); }

double Keyboard::animationDuration(const Notification& n) {
    const Value* v = n.userInfo.get(animationDurationKey);
    return v ? v->toDouble() : 0;
}

bool endEditing(View& root) {
    TextInput* input = Keyboard::shared().focusedInput();
    // Nothing focused under `root` counts as success; otherwise the input itself decides whether
    // editing ends.
    if (!input || !input->inputView().isDescendantOf(&root)) return true;
    return input->resignFirstResponder();
}

// Derived from the shared focus, so at most one input can answer true.
bool TextInput::isFirstResponder() const { return Keyboard::shared().focusedInput() == this; }

}  // namespace pf::ui
