/*
 * Keeps all button titles in one list, with two indexes marking the destructive and cancel
 * entries, and shows them as a sheet along the bottom of the alert window. Showing rebuilds the
 * content, sets the frame and registers with AlertCenter; a press reports to the delegate and
 * unregisters. Taps outside go through the same press path, while a dismissal from code skips the
 * delegate.
 */
#include "platform/ui/ActionSheet.h"

namespace pf::ui {

ActionSheet::ActionSheet(std::optional<std::string> t, std::weak_ptr<ActionSheetDelegate> d,
                         std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title(std::move(t)), delegate(std::move(d)) {
    if (destructiveButtonTitle) {
        titles_.push_back(*destructiveButtonTitle);
        destructiveIndex_ = 0;
    }
    for (auto& other : otherButtonTitles) titles_.push_back(std::move(other));
    if (cancelButtonTitle) {
        titles_.push_back(*cancelButtonTitle);
        cancelIndex_ = numberOfButtons() - 1;
    }
    setBackgroundColor(Color::white(0.97));
}

// With a cancel button at 3, the new title takes index 3, which is returned, and cancel moves to
// 4. The destructive index stays valid because it lies before cancel.
int ActionSheet::addButtonWithTitle(const std::string& buttonTitle) {
    if (cancelIndex_ < 0) {
        titles_.push_back(buttonTitle);
        return numberOfButtons() - 1;
    }
    titles_.insert(titles_.begin() + cancelIndex_, buttonTitle);
    return cancelIndex_++;
}

std::optional<std::string> ActionSheet::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return titles_[static_cast<std::size_t>(index)];
}

// With only a destructive and a cancel button, the candidate 1 is the cancel index, so the answer
// is -1.
int ActionSheet::firstOtherButtonIndex() const {
    int first = destructiveIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() && first != cancelIndex_ ? first : -1;
}

std::vector<AlertActionStyle> ActionSheet::buttonStyles() const {
    std::vector<AlertActionStyle> styles(titles_.size(), AlertActionStyle::Default);
    if (destructiveIndex_ >= 0) styles[static_cast<std::size_t>(destructiveIndex_)] = AlertActionStyle::Destructive;
    if (cancelIndex_ >= 0) styles[static_cast<std::size_t>(cancelIndex_)] = AlertActionStyle::Cancel;
    return styles;
}

void ActionSheet::showInView(View& view) {
    if (visible_) return;
    // The host is only recorded for alertHost(); the position comes from the alert window.
    host_ = &view;
    auto screen = AlertCenter::shared().alertWindow().bounds();
    // The width is set before the content is built. The height is known only afterwards: on a
    // 480-point screen a 200-point sheet starts at 280.
    setFrame(Rect(0, 0, screen.width(), 0));
    double h = std::max(buildContent(), bounds().height());
    setFrame(Rect(0, screen.height() - h, screen.width(), h));
    visible_ = true;
    AlertCenter::shared().didShow(std::static_pointer_cast<ActionSheet>(shared()), shared());
}

// Child views added by the owner stay; the title and buttons are made afresh on every showing.
double ActionSheet::buildContent() {
    // Only views still inside this sheet are removed; the weak references tolerate ones already
    // gone.
    for (auto& weak : built_)
        if (auto v = weak.lock(); v && v->superview() == this) v->removeFromSuperview();
    built_.clear();
    std::size_t kept = subviews().size();
    double h = layoutAlertContent(*this, 0, title, std::nullopt, titles_, [this](int i) { pressButtonAtIndex(i); },
                                  false);
    // Whatever was appended after the owner's views is remembered, so the next showing can remove
    // it.
    for (std::size_t i = kept; i < subviews().size(); ++i) built_.push_back(subviews()[i]);
    return h;
}

// Both arguments are ignored, and no delegate method is called.
void ActionSheet::dismissWithClickedButtonIndex(int, bool) {
    if (!visible_) return;
    visible_ = false;
    AlertCenter::shared().didDismiss(this, this);
}

bool ActionSheet::pressButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    // Holds the sheet alive until the end, even if a callback or AlertCenter drops the last other
    // reference. The delegate is likewise locked once for all three calls.
    auto keep = shared();
    auto d = delegate.lock();
    if (d) d->actionSheet_clickedButtonAtIndex(*this, index);
    if (d) d->actionSheet_willDismissWithButtonIndex(*this, index);
    // Cleared after the clicked and will-dismiss calls but before did-dismiss, so that last
    // callback finds the sheet no longer visible.
    visible_ = false;
    AlertCenter::shared().didDismiss(this, this);
    if (d) d->actionSheet_didDismissWithButtonIndex(*this, index);
    return true;
}

bool ActionSheet::tapOutside() {
    // Without a cancel button a tap outside does nothing and the sheet stays up.
    if (!visible_ || cancelIndex_ < 0) return false;
    if (auto d = delegate.lock()) d->actionSheetCancel(*this);
    return pressButtonAtIndex(cancelIndex_);
}

}  // namespace pf::ui
