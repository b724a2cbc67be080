/*
 * Builds the dialog's box afresh on each opening and reports button presses to the delegate.
 * show() lays out the content and titles as they are then, and lists the dialog with the
 * AlertCenter; close() takes it off again. Taps and presses by index meet in pressButtonAtIndex(),
 * and visible_ decides whether a press, a show or a close has any effect.
 */
#include "platform/ui/ContentDialog.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"

namespace pf::ui {

namespace {
const Color kLineColor = Color::rgb255(219, 219, 219);
constexpr double kLine = 0.5;
}  // namespace

const Color ContentDialog::boxColor = Color::rgb255(245, 245, 245);

ContentDialog::ContentDialog() : box_(make<View>()) {
    box_->setBackgroundColor(boxColor);
    box_->layer().cornerRadius = cornerRadius;
    box_->layer().masksToBounds = true;
}

// The pointers are borrowed from buttons_, which the next build() clears, so do not keep them
// across a show().
std::vector<Button*> ContentDialog::buttons() const {
    std::vector<Button*> out;
    for (const auto& b : buttons_) out.push_back(b.get());
    return out;
}

std::vector<AlertActionStyle> ContentDialog::buttonStyles() const {
    return std::vector<AlertActionStyle>(titles.size(), AlertActionStyle::Default);
}

void ContentDialog::build() {
    while (!box_->subviews().empty()) box_->subviews().back()->removeFromSuperview();
    buttons_.clear();
    Size content = content_ ? content_->frame().size : Size{};
    if (content_) {
        // Keeps the content's size but moves it to the box's top left corner.
        content_->setFrame(Rect(0, 0, content.width, content.height));
        box_->addSubview(content_);
    }
    double height = content.height + (titles.empty() ? 0 : buttonHeight);
    // Content 270 wide with two titles gives buttons of 135 at x 0 and 135; the check for no
    // titles avoids dividing by zero.
    double width = titles.empty() ? 0 : content.width / static_cast<double>(titles.size());
    auto addLine = [this](Rect frame) {
        auto line = make<View>(frame);
        line->setBackgroundColor(kLineColor);
        box_->addSubview(line);
    };
    if (!titles.empty()) addLine(Rect(0, content.height, content.width, kLine));
    for (std::size_t i = 0; i < titles.size(); ++i) {
        double x = width * static_cast<double>(i);
        auto button = make<Button>(Rect(x, content.height, width, buttonHeight), ButtonType::System);
        button->setTitle(titles[i]);
        button->tag = static_cast<int>(i);
        int index = static_cast<int>(i);
        // Captures a plain this: the dialog owns the button, so a shared pointer held in its
        // action would form a cycle.
        button->addTarget(this, [this, index](Control&, ControlEvent) { pressButtonAtIndex(index); },
                          ControlEventTouchUpInside);
        box_->addSubview(button);
        buttons_.push_back(button);
        if (i > 0) addLine(Rect(x, content.height, kLine, buttonHeight));
    }

    Rect screen = AlertCenter::shared().alertWindow().bounds();
    setFrame(screen);
    // On a 320 by 480 window, content of 270 by 100 with buttons makes a box 144 high at (25,
    // 168).
    box_->setFrame(Rect((screen.width() - content.width) / 2, (screen.height() - height) / 2, content.width, height));
    if (box_->superview() != this) addSubview(box_);
}

void ContentDialog::show() {
    if (visible_) return;
    // A fade from an earlier close() may still be running and have lowered the alpha; stop it
    // before making the dialog opaque again.
    removeAllAnimations(*this);
    setAlpha(1);
    build();
    visible_ = true;
    AlertCenter::shared().didShow(std::static_pointer_cast<ContentDialog>(shared()), shared());
}

void ContentDialog::close(bool animated) {
    if (!visible_) return;
    visible_ = false;
    // Holds the dialog while it is being dismissed, as that may release its last other owner.
    auto keep = shared();
    if (!animated) {
        AlertCenter::shared().didDismiss(this, this);
        return;
    }
    // Out of the shown list at once; the view stays until the fade is over.
    AlertCenter::shared().didDismiss(this);
    // The captured keep holds the dialog through the fade. The visible_ test matters when show()
    // has run again meanwhile: a late completion must not take the reopened dialog away.
    animate(closeDuration, [this] { setAlpha(0); }, [keep, this](bool) {
        if (!visible_) AlertCenter::shared().didDismiss(this, this);
    }, this);
}

bool ContentDialog::pressButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= static_cast<int>(titles.size())) return false;
    // The delegate may close and release the dialog inside its callback. The result is true even
    // without a delegate, since it says only that the press was accepted.
    auto keep = shared();
    if (auto d = delegate.lock()) d->contentDialog_clickedButtonAtIndex(*this, index);
    return true;
}

}  // namespace pf::ui
