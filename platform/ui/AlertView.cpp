/*
 * Holds the alert's buttons and input fields, lays them out when shown, and passes presses to the
 * delegate. show builds the content from the current texts, titles and fields, then hands the view
 * to AlertCenter, whose window displays it. A press or a dismissal from code takes it out of
 * there. visible_ guards both ends: a second show, and a press or dismissal when not on screen, do
 * nothing.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/TextField.h"

namespace pf::ui {

namespace {
constexpr double kAlertViewWidth = 270;
constexpr double kFieldHeight = 30;
}  // namespace

AlertView::AlertView(std::optional<std::string> t, std::optional<std::string> m, std::weak_ptr<AlertViewDelegate> d,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : View(Rect(0, 0, kAlertViewWidth, 0)), title(std::move(t)), message(std::move(m)), delegate(std::move(d)) {
    if (cancelButtonTitle) {
        titles_.push_back(*cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (auto& other : otherButtonTitles) titles_.push_back(std::move(other));
    setBackgroundColor(Color::white(0.97));
    layer().cornerRadius = 12;
}

// Answers the new button's index: after a cancel button and one other, it is 2.
int AlertView::addButtonWithTitle(const std::string& buttonTitle) {
    titles_.push_back(buttonTitle);
    return numberOfButtons() - 1;
}

std::optional<std::string> AlertView::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return titles_[static_cast<std::size_t>(index)];
}

// Steps past the cancel button just when that is at 0. With a cancel button alone the answer is
// -1; with the cancel index at 2 of three buttons it is 0.
int AlertView::firstOtherButtonIndex() const {
    int first = cancelIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

std::vector<AlertActionStyle> AlertView::buttonStyles() const {
    std::vector<AlertActionStyle> styles(titles_.size(), AlertActionStyle::Default);
    // setCancelButtonIndex accepts any number, so the range is checked here; outside it, no button
    // is styled as cancel.
    if (cancelIndex_ >= 0 && cancelIndex_ < numberOfButtons())
        styles[static_cast<std::size_t>(cancelIndex_)] = AlertActionStyle::Cancel;
    return styles;
}

// Makes new fields even for the same style, dropping the old ones and their text. An alert already
// on screen is not rebuilt, so the new fields appear with the next show.
void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    fields_.clear();
    int count = style == AlertViewStyle::Default ? 0 : style == AlertViewStyle::LoginAndPasswordInput ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        auto field = make<TextField>(Rect(16, 0, kAlertViewWidth - 32, kFieldHeight));
        bool secure = style == AlertViewStyle::SecureTextInput || (style == AlertViewStyle::LoginAndPasswordInput && i == 1);
        field->setSecureTextEntry(secure);
        fields_.push_back(field);
    }
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(fields_.size())) return nullptr;
    return fields_[static_cast<std::size_t>(index)];
}

// Starts from an empty view, so showing again does not double the content. The fields survive the
// clearing because fields_ owns them too.
void AlertView::build() {
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    double fieldsHeight = static_cast<double>(fields_.size()) * (kFieldHeight + 8);
    double height = layoutAlertContent(*this, 0, title, message, titles_, [this](int i) { pressButtonAtIndex(i); },
                                       true);
    // The fields sit between the texts and the buttons: move the buttons down to make room.
    double buttonsTop = height - (titles_.size() == 2 ? 44 : 44 * static_cast<double>(titles_.size()));
    // The fields are not in the view yet, so this meets just labels and buttons, and labels start
    // above buttonsTop. With two buttons, two fields and no texts, height is 76 and buttonsTop 32;
    // the buttons move down 2 * 38 = 76 to 108, and the fields take y 32 and 70.
    for (auto& v : subviews())
        if (v->frame().y() >= buttonsTop) v->setFrame(v->frame().offsetBy(0, fieldsHeight));
    double y = buttonsTop;
    for (auto& field : fields_) {
        field->setFrame(Rect(16, y, kAlertViewWidth - 32, kFieldHeight));
        addSubview(field);
        y += kFieldHeight + 8;
    }
    // Centred in the alert window, which this call creates if there is none yet: a window 320 wide
    // puts the alert at x 25.
    auto screen = AlertCenter::shared().alertWindow().bounds();
    double h = height + fieldsHeight;
    setFrame(Rect((screen.width() - kAlertViewWidth) / 2, (screen.height() - h) / 2, kAlertViewWidth, h));
}

void AlertView::show() {
    if (visible_) return;
    build();
    visible_ = true;
    AlertCenter::shared().didShow(std::static_pointer_cast<AlertView>(shared()), shared());
}

void AlertView::dismissWithClickedButtonIndex(int, bool) {
    if (!visible_) return;
    visible_ = false;
    AlertCenter::shared().didDismiss(this, this);
}

bool AlertView::pressButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    // A callback or the removal may drop the last other reference to the alert, which is still
    // used afterwards.
    auto keep = shared();
    // Locked once for all three calls, so a delegate released during the first still gets the
    // others.
    auto d = delegate.lock();
    if (d) d->alertView_clickedButtonAtIndex(*this, index);
    if (d) d->alertView_willDismissWithButtonIndex(*this, index);
    // Up to here the alert is still visible and listed. It is cleared before the last callback, so
    // the delegate can show this same alert again from there.
    visible_ = false;
    AlertCenter::shared().didDismiss(this, this);
    if (d) d->alertView_didDismissWithButtonIndex(*this, index);
    return true;
}

}  // namespace pf::ui
