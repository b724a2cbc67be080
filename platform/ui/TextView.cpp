/*
 * Keeps an editable text, its scrollable height and its editing state in step. Focus changes and
 * keystrokes first ask the delegate, then change the state, then tell the delegate and post a
 * notification. Typing and deleting both go through replace, while setText changes the text
 * without asking or telling anyone.
 */
#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextMetrics.h"

namespace pf::ui {

// White, as the phone's text views are until a screen says otherwise.
TextView::TextView(Rect frame) : ScrollView(frame) { setBackgroundColor(Color::whiteColor()); }

// The delegate is stored twice, here with its full type and in the base class for scrolling, so
// both must be set together.
void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    delegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
}

void TextView::setText(std::string text) {
    text_ = std::move(text);
    updateContentSize();
}

void TextView::setFont(const Font& font) {
    font_ = font;
    updateContentSize();
}

// Takes 5 points off each side, so bounds 320 wide wrap at 310. At 10 points or less the width
// becomes 0, which TextMetrics reads as no limit. Empty text is measured as one letter to keep the
// height of a line.
double TextView::textHeight(std::string_view text) const {
    double width = std::max(0.0, bounds().width() - 10);
    return TextMetrics::sizeOf(text.empty() ? std::string_view("x") : text, font_, {width, 0}).height;
}

void TextView::updateContentSize() {
    setContentSize({bounds().width(), textHeight(text_) + 2 * textInset});
}

void TextView::scrollRangeToVisible(TextRange range) {
    // The text before the range ends on the line where the range starts, so taking one line height
    // off gives that line's top: with 18 point lines, a start on the third line gives 54 - 18 =
    // 36.
    double top = range.location == 0 ? 0 : textHeight(utf16Substr(text_, 0, range.location)) - font_.lineHeight();
    double bottom = textHeight(utf16Substr(text_, 0, range.location + range.length)) + 2 * textInset;
    scrollRectToVisible(Rect(0, std::max(0.0, top), 1, bottom - std::max(0.0, top)), false);
}

// ---- focus ----

// Each editing step holds the view while it runs: its delegate may let go of the last hold on it
// (a form that keeps only the view being edited).
void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
    if (editable && !editing_) becomeFirstResponder();
    ScrollView::touchesEnded(touches, event);
}

bool TextView::becomeFirstResponder() {
    auto alive = weak_from_this().lock();
    if (isFirstResponder()) return true;
    if (!editable) return false;
    auto d = delegate();
    if (d && !d->textViewShouldBeginEditing(this)) return false;
    // Focus is requested only after the delegate agrees, and editing_ is set only once it is
    // granted, so a refusal leaves this view's editing state as it was.
    if (!Keyboard::shared().focus(*this)) return false;
    editing_ = true;
    if (d) d->textViewDidBeginEditing(this);
    NotificationCenter::defaultCenter().post(textDidBeginEditingNotification, this);
    Keyboard::shared().show();
    return true;
}

bool TextView::resignFirstResponder() { return !isFirstResponder() || endEditing(true); }

// A focus change passes false, so the keyboard stays up for the next input. A delegate's refusal
// returns before anything has changed.
bool TextView::endEditing(bool hideKeyboard) {
    auto alive = weak_from_this().lock();
    auto d = delegate();
    if (d && !d->textViewShouldEndEditing(this)) return false;
    Keyboard::shared().unfocus(*this);
    if (hideKeyboard) Keyboard::shared().hide();
    editing_ = false;
    if (d) d->textViewDidEndEditing(this);
    NotificationCenter::defaultCenter().post(textDidEndEditingNotification, this);
    return true;
}

// ---- typing ----

void TextView::replace(TextRange range, const std::string& replacement) {
    auto alive = weak_from_this().lock();
    if (!editing_) return;
    auto d = delegate();
    if (d && !d->textView(this, range, replacement)) return;
    // The text and content size are updated before the delegate hears of the change, so it reads
    // the new values.
    text_ = utf16Replace(text_, range.location, range.length, replacement);
    updateContentSize();
    if (d) d->textViewDidChange(this);
    NotificationCenter::defaultCenter().post(textDidChangeNotification, this);
}

void TextView::insertText(const std::string& text) { replace({utf16Length(text_), 0}, text); }

void TextView::deleteBackward() {
    auto keys = keystrokes(text_);
    if (keys.empty()) return;
    // Removes a whole keystroke, not one unit: after "a", an emoji with a skin tone takes 4 UTF-16
    // units, so the range is {1, 4}.
    std::size_t last = utf16Length(keys.back());
    replace({utf16Length(text_) - last, last}, "");
}

std::vector<std::string> TextView::texts() const {
    if (text_.empty()) return {};
    return {text_};
}

}  // namespace pf::ui
