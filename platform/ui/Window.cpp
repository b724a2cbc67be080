#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewController.h"

namespace pf::ui {

namespace {
// Never destroyed: windows held by other process-wide objects (the alert window) may die after it.
std::vector<Window*>& allWindows() {
    static auto* list = new std::vector<Window*>;
    return *list;
}
Window*& theKeyWindow() {
    static Window* key = nullptr;
    return key;
}

// A key window that hides or goes hands the key to the frontmost window still shown, as the
// phone does when an alert's window goes away: rotation, the status bar and what is added to
// "the key window" follow the screen the learner sees again, not a hidden layer.
void passKeyFrom(const Window* leaving) {
    // By then the leaving window is hidden or out of the list, so the frontmost is another.
    if (theKeyWindow() == leaving) theKeyWindow() = Window::frontmostWindow();
}
}  // namespace

Window::Window(Rect frame) : View(frame.isEmpty() ? mainScreenBounds() : frame) {
    allWindows().push_back(this);
}

Window::~Window() {
    auto& list = allWindows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    passKeyFrom(this);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == root_) return;
    if (root_) {
        auto old = root_;
        bool wasShown = old->appearanceState() != AppearanceState::Disappeared;
        if (wasShown) old->beginAppearanceTransition(false, false);
        if (auto v = old->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
        root_ = nullptr;
        if (wasShown) old->endAppearanceTransition();
    }
    root_ = std::move(controller);
    if (!root_) return;
    auto v = root_->view();
    v->setFrame(bounds());
    if (isVisible()) root_->beginAppearanceTransition(true, false);
    insertSubview(v, 0);
    if (isVisible()) root_->endAppearanceTransition();
}

void Window::appearRoot(bool appearing) {
    if (!root_) return;
    root_->beginAppearanceTransition(appearing, false);
    root_->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    makeKeyWindow();
    setWindowHidden(false);
}

void Window::makeKeyWindow() { theKeyWindow() = this; }

bool Window::isKeyWindow() const { return theKeyWindow() == this; }

void Window::setWindowHidden(bool hide) {
    bool was = isVisible();
    shown_ = !hide;
    setHidden(hide);
    if (hide) passKeyFrom(this);
    if (was != isVisible()) appearRoot(isVisible());
}

View* Window::firstResponder() const {
    auto* input = Keyboard::shared().focusedInput();
    if (!input) return nullptr;
    View* v = &input->inputView();
    return v->window() == this ? v : nullptr;
}

bool Window::setFirstResponder(View* view) {
    if (!view) return endEditing(*this);
    auto* input = dynamic_cast<TextInput*>(view);
    return input && input->becomeFirstResponder();
}

std::vector<Window*> Window::windows() { return allWindows(); }

Window* Window::keyWindow() { return theKeyWindow(); }

Window* Window::frontmostWindow() {
    Window* best = nullptr;
    for (auto* w : allWindows()) {
        if (!w->isVisible()) continue;
        if (!best || static_cast<int>(w->windowLevel) >= static_cast<int>(best->windowLevel)) best = w;
    }
    return best;
}

void Window::layoutSubviews() {
    // The root view follows the window (a rotation changes the window's bounds).
    if (root_)
        if (auto v = root_->viewIfLoaded(); v && v->superview() == this) v->setFrame(bounds());
}

namespace {
// The view drawn last of those that cover the whole window, the window itself aside.
const View* topCover(const View& view, const Window& window) {
    if (view.hidden() || view.alpha() < 0.01) return nullptr;
    const auto& children = view.subviews();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const View* found = topCover(**it, window)) return found;
    if (&view == &window) return nullptr;
    const Rect drawn = view.convertRectTo(view.bounds(), &window);
    const Rect whole = window.bounds().insetBy(1, 1);
    return drawn.minX() <= whole.minX() && drawn.minY() <= whole.minY() && drawn.maxX() >= whole.maxX() &&
                   drawn.maxY() >= whole.maxY()
               ? &view
               : nullptr;
}
}  // namespace

bool Window::showsTurnedScreen() const {
    const Size size = bounds().size;
    if (!isLandscape(Application::shared().statusBar().orientation) || size.width >= size.height) return false;
    const View* cover = topCover(*this, *this);
    if (!cover) return true;
    const Point origin = cover->convertPointTo({0, 0}, this), along = cover->convertPointTo({1, 0}, this);
    const bool upright = along.x - origin.x > 0.99 && std::abs(along.y - origin.y) < 0.01;
    return !upright;
}

}  // namespace pf::ui
