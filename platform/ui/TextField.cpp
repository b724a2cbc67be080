/*
 * Runs a one-line text input: its text, its focus and its clear button. A focus change asks the
 * delegate first, then tells the keyboard, then flips the editing flag, and only after that
 * reports to the delegate, the control actions and the notification center. Typing and deleting
 * meet in replace, which works only while editing, whereas the clear button goes from touch
 * tracking to clear. The button and the text area take their edges from one shared calculation, so
 * they cannot disagree.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Touch.h"

namespace pf::ui {

TextField::TextField(Rect frame) : Control(frame) {
    if (appearance().tintColor) tintColor = *appearance().tintColor;
}

TextFieldAppearance& TextField::appearance() {
    static TextFieldAppearance settings;
    return settings;
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    touch();
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    touch();
}

std::string TextField::displayedText() const {
    if (!secure_) return text_;
    std::string dots;
    // Counts keystrokes, not bytes, using the same split as deleteBackward, so an allowed deletion
    // removes one bullet.
    for (std::size_t i = 0, n = keystrokes(text_).size(); i < n; ++i) dots += "\u2022";
    return dots;
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_) addSubview(rightView_);
    setNeedsLayout();
}

bool TextField::shows(TextFieldViewMode mode) const {
    switch (mode) {
        case TextFieldViewMode::Never: return false;
        case TextFieldViewMode::WhileEditing: return editing_;
        case TextFieldViewMode::UnlessEditing: return !editing_;
        case TextFieldViewMode::Always: return true;
    }
    return false;
}

bool TextField::isClearButtonShown() const { return !text_.empty() && shows(clearButtonMode); }

namespace {
constexpr double kClearButtonSide = 19;
constexpr double kClearButtonGap = 4;
constexpr double kBorderInset = 7;

// The text area's ends before the clear button takes its place.
std::pair<double, double> textAreaEnds(const TextField& field) {
    Rect b = field.bounds();
    double left = b.minX(), right = b.maxX();
    // Relies on the frames and hidden flags that layoutSubviews sets, so the ends are current only
    // once layout has run. A hidden side view gives its room back to the text.
    if (auto v = field.leftView(); v && !v->hidden()) left = v->frame().maxX();
    if (auto v = field.rightView(); v && !v->hidden()) right = v->frame().minX();
    if (field.borderStyle != TextBorderStyle::None) {
        left += kBorderInset;
        right -= kBorderInset;
    }
    return {left, right};
}

}  // namespace

Rect TextField::clearButtonRect() const {
    double right = textAreaEnds(*this).second;
    return Rect(right - kClearButtonSide, bounds().midY() - kClearButtonSide / 2, kClearButtonSide, kClearButtonSide);
}

Rect TextField::textAreaRect() const {
    auto [left, right] = textAreaEnds(*this);
    // In a field 200 points wide with a border and no side views, the ends are 7 and 193. The
    // button spans 174 to 193 and the text stops at 170, which leaves it 163 points.
    if (isClearButtonShown()) right -= kClearButtonSide + kClearButtonGap;
    return Rect(left, bounds().minY(), std::max(0.0, right - left), bounds().height());
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    if (leftView_) {
        Size s = leftView_->frame().size;
        leftView_->setFrame(Rect(0, (b.height() - s.height) / 2, s.width, s.height));
        leftView_->setHidden(!shows(leftViewMode));
    }
    if (rightView_) {
        Size s = rightView_->frame().size;
        rightView_->setFrame(Rect(b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height));
        rightView_->setHidden(!shows(rightViewMode));
    }
}

void TextField::setEnabled(bool enabled) {
    // Focus is given up before the base class sees the change, so the end-of-editing calls run
    // while the field is still enabled.
    if (!enabled && editing_) resignFirstResponder();
    Control::setEnabled(enabled);
}

// ---- focus ----

bool TextField::beginTrackingWithTouch(const Touch& touch, const Event& event) {
    // Remembers where the touch began. A finger sliding in from the text never presses the button,
    // while one that slides off it and back presses it again.
    clearTracked_ = isClearButtonShown() && clearButtonRect().contains(touch.locationInView(this));
    clearPressed_ = clearTracked_;
    if (clearTracked_) setNeedsDisplay();
    return Control::beginTrackingWithTouch(touch, event);
}

bool TextField::continueTrackingWithTouch(const Touch& touch, const Event& event) {
    if (clearTracked_) {
        bool on = clearButtonRect().contains(touch.locationInView(this));
        if (on != clearPressed_) {
            clearPressed_ = on;
            setNeedsDisplay();
        }
    }
    return Control::continueTrackingWithTouch(touch, event);
}

void TextField::endTrackingWithTouch(const Touch* touch, const Event&) {
    // Worked out before the flags are reset below. A null touch neither clears the text nor takes
    // the focus.
    bool cleared = clearTracked_ && touch && clearButtonRect().contains(touch->locationInView(this));
    clearTracked_ = clearPressed_ = false;
    if (cleared) {
        setNeedsDisplay();
        clear();
        // Returning here keeps a tap on the clear button from also starting editing.
        return;
    }
    if (touch && pointInside(touch->locationInView(this))) becomeFirstResponder();
}

void TextField::cancelTrackingWithEvent(const Event& event) {
    if (clearTracked_) setNeedsDisplay();
    clearTracked_ = clearPressed_ = false;
    Control::cancelTrackingWithEvent(event);
}

// Each editing step holds the field while it runs: its delegate or an action may let go of the
// last hold on it (a form that keeps only the field being edited).
bool TextField::becomeFirstResponder() {
    auto alive = weak_from_this().lock();
    // A field that already has the focus reports success without asking the delegate again.
    if (isFirstResponder()) return true;
    if (!enabled()) return false;
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(this)) return false;
    // Nothing in the field has changed up to here, so a refusal by the delegate or the keyboard
    // needs no undoing.
    if (!Keyboard::shared().focus(*this)) return false;
    editing_ = true;
    // Emptying the text here sends no editing-changed action or notification, unlike clear during
    // editing.
    if (clearsOnBeginEditing && !text_.empty() && (!d || d->textFieldShouldClear(this))) text_.clear();
    setNeedsLayout();
    if (d) d->textFieldDidBeginEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    NotificationCenter::defaultCenter().post(textDidBeginEditingNotification, this);
    Keyboard::shared().show();
    return true;
}

// A field without the focus counts as resigned and answers true.
bool TextField::resignFirstResponder() { return !isFirstResponder() || endEditing(true); }

// Answers false, with nothing changed, when the delegate refuses. A focus change passes false for
// hideKeyboard, so this step leaves the keyboard up.
bool TextField::endEditing(bool hideKeyboard) {
    auto alive = weak_from_this().lock();
    auto d = delegate();
    if (d && !d->textFieldShouldEndEditing(this)) return false;
    Keyboard::shared().unfocus(*this);
    if (hideKeyboard) Keyboard::shared().hide();
    editing_ = false;
    setNeedsLayout();
    if (d) d->textFieldDidEndEditing(this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    NotificationCenter::defaultCenter().post(textDidEndEditingNotification, this);
    return true;
}

// ---- typing ----

bool TextField::replace(TextRange range, const std::string& replacement) {
    auto alive = weak_from_this().lock();
    if (!editing_) return false;
    // The delegate is asked while text_ still holds the old value, which is the text that range
    // refers to.
    if (auto d = delegate(); d && !d->textField(this, range, replacement)) return false;
    text_ = utf16Replace(text_, range.location, range.length, replacement);
    touch();
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(textDidChangeNotification, this);
    return true;
}

// Typing always appends: the range is empty and sits at the end, so for a two-unit text it is {2,
// 0}.
void TextField::insertText(const std::string& text) { replace({utf16Length(text_), 0}, text); }

void TextField::deleteBackward() {
    auto keys = keystrokes(text_);
    if (keys.empty()) return;
    // A keystroke can take several UTF-16 units. If the last one is a two-unit emoji after a
    // single letter, the length is 3 and the range {1, 2}, so the emoji goes as a whole.
    std::size_t last = utf16Length(keys.back());
    replace({utf16Length(text_) - last, last}, "");
}

void TextField::pressReturn() {
    auto alive = weak_from_this().lock();
    if (!editing_ || !isReturnKeyEnabled()) return;
    auto d = delegate();
    if (d && !d->textFieldShouldReturn(this)) return;
    // This method does not give up the focus itself; that is left to the delegate or the action.
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
}

void TextField::clear() {
    auto alive = weak_from_this().lock();
    if (text_.empty()) return;
    if (auto d = delegate(); d && !d->textFieldShouldClear(this)) return;
    text_.clear();
    touch();
    // A field can be cleared without being edited. The delegate is still asked, but no change is
    // announced.
    if (!editing_) return;
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(textDidChangeNotification, this);
}

std::vector<std::string> TextField::texts() const {
    // Gives the text as displayed, so a secure field yields its bullets; the placeholder counts
    // only while the text is empty.
    if (!text_.empty()) return {displayedText()};
    if (!placeholder.empty()) return {placeholder};
    return {};
}

}  // namespace pf::ui
