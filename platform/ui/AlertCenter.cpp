/*
 * Tracks the alerts on screen, keeps a history of what was shown, and owns the window for alerts
 * that bring a view. didShow adds to the list and the history and puts a given view in the window;
 * didDismiss takes the alert and its view out again but leaves the history. Presses go to the
 * alert shown last. layoutAlertContent builds the common content and sends button taps to the
 * callback its caller passes.
 */
#include "platform/ui/AlertCenter.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace pf::ui {

AlertCenter& AlertCenter::shared() {
    static AlertCenter center;
    return center;
}

// Made on first use. didDismiss and resetForTests look at window_ directly, so they do not create
// a window just to hide it.
Window& AlertCenter::alertWindow() {
    if (!window_) {
        window_ = make<Window>();
        window_->windowLevel = WindowLevel::Alert;
        window_->setBackgroundColor(Color::black().withAlpha(0.4));
    }
    return *window_;
}

void AlertCenter::didShow(const std::shared_ptr<ShownAlert>& alert, const std::shared_ptr<View>& view) {
    shown_.push_back(alert);
    // The texts and buttons are copied as they are now; changing the alert later does not alter
    // its entry.
    history_.push_back({alert->alertKind(), alert->alertTitle(), alert->alertMessage(), alert->buttonTitles(),
                        alert->buttonStyles(), alert->alertTag(), alert->alertHost()});
    if (!view) return;
    auto& w = alertWindow();
    w.addSubview(view);
    w.setWindowHidden(false);
}

void AlertCenter::didDismiss(const ShownAlert* alert, View* view) {
    auto keep = shown_;  // the alert may hold the last reference to itself
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [&](auto& a) { return a.get() == alert; }),
                 shown_.end());
    // A view that has since moved to another parent is left alone, and the window stays up while
    // another alert's view is in it.
    if (view && window_ && view->superview() == window_.get()) view->removeFromSuperview();
    if (window_ && window_->subviews().empty()) window_->setWindowHidden(true);
}

bool AlertCenter::pressButton(int index) {
    auto alert = top();
    return alert && alert->pressButtonAtIndex(index);
}

// The match is exact, and among equal titles the lowest index is pressed.
bool AlertCenter::pressButton(const std::string& title) {
    auto alert = top();
    if (!alert) return false;
    auto titles = alert->buttonTitles();
    auto it = std::find(titles.begin(), titles.end(), title);
    return it != titles.end() && alert->pressButtonAtIndex(static_cast<int>(it - titles.begin()));
}

void AlertCenter::resetForTests() {
    // Walks a copy, because withdraw may call didDismiss, which erases from shown_.
    for (const auto& alert : std::vector(shown_)) alert->withdraw();
    shown_.clear();
    history_.clear();
    if (window_) {
        while (!window_->subviews().empty()) window_->subviews().back()->removeFromSuperview();
        window_->setWindowHidden(true);
    }
}

namespace {
constexpr double kCentreMargin = 16;
constexpr double kButtonHeight = 44;

double addLabel(View& box, double y, const std::string& text, const Font& font) {
    auto label = make<Label>(Rect(kCentreMargin, y, box.bounds().width() - 2 * kCentreMargin, 0));
    label->setFont(font);
    label->numberOfLines = 0;
    label->textAlignment = TextAlignment::Center;
    label->setText(text);
    // Measured after the font, line limit and text are set, since they decide the height; the
    // label gets its real frame from the result.
    auto size = label->sizeThatFits(Size{label->bounds().width(), 0});
    label->setFrame(Rect(kCentreMargin, y, box.bounds().width() - 2 * kCentreMargin, size.height));
    box.addSubview(label);
    return size.height;
}
}  // namespace

// With neither title nor message the buttons start 16 + 16 = 32 below top. Two side by side then
// use 32 + 44 = 76 in all; three are stacked even when sideBySide is set and use 32 + 132 = 164.
double layoutAlertContent(View& box, double top, const std::optional<std::string>& title,
                          const std::optional<std::string>& message, const std::vector<std::string>& buttons,
                          const std::function<void(int)>& press, bool sideBySide) {
    double y = top + kCentreMargin;
    if (title && !title->empty()) y += addLabel(box, y, *title, Font::boldSystemFont(17)) + 4;
    if (message && !message->empty()) y += addLabel(box, y, *message, Font::systemFont(13));
    y += kCentreMargin;
    double width = box.bounds().width();
    bool pair = sideBySide && buttons.size() == 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Rect frame = pair ? Rect(width / 2 * static_cast<double>(i), y, width / 2, kButtonHeight)
                          : Rect(0, y + kButtonHeight * static_cast<double>(i), width, kButtonHeight);
        auto button = make<Button>(frame, ButtonType::System);
        button->setTitle(buttons[i]);
        button->tag = static_cast<int>(i);
        int index = static_cast<int>(i);
        // Each button holds its own copy of press, so the caller may pass a temporary.
        button->addTarget(&box, [press, index](Control&, ControlEvent) { press(index); }, ControlEventTouchUpInside);
        box.addSubview(button);
    }
    double rows = pair ? 1 : static_cast<double>(buttons.size());
    return y + rows * kButtonHeight - top;
}

}  // namespace pf::ui
