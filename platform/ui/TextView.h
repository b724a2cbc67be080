#pragma once
// A multi-line, scrolling text input. Typing follows the same rules as a text field: each
// keystroke asks should-change (UTF-16 range) and, when allowed, changes the text, tells the
// delegate did-change and posts the text-did-change notification. Return types a line break.
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

namespace pf::ui {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView*) { return true; }
    virtual void textViewDidBeginEditing(TextView*) {}
    virtual bool textViewShouldEndEditing(TextView*) { return true; }
    virtual void textViewDidEndEditing(TextView*) {}
    // textView:shouldChangeTextInRange:replacementText: (range in UTF-16 units).
    virtual bool textView(TextView*, TextRange /*range*/, const std::string& /*replacement*/) { return true; }
    virtual void textViewDidChange(TextView*) {}
};

class TextView : public ScrollView, public TextInput {
public:
    static constexpr const char* textDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
    static constexpr const char* textDidChangeNotification = "UITextViewTextDidChangeNotification";
    static constexpr const char* textDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";
    // The text sits this far inside the bounds (top and bottom; left and right are 5).
    static constexpr double textInset = 8;

    explicit TextView(Rect frame = {});
    std::string className() const override { return "TextView"; }

    // Held weakly; also the scroll view's delegate.
    void setDelegate(std::weak_ptr<TextViewDelegate> d);
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::Left;
    bool editable = true;
    bool selectable = true;

    bool isEditing() const { return editing_; }
    // Scrolls so the lines of the UTF-16 range are inside the bounds.
    void scrollRangeToVisible(TextRange range);

    View& inputView() override { return *this; }
    // A tap on an editable text view starts editing it, as a finger does on the phone.
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void pressReturn() override { insertText("\n"); }

    void layoutSubviews() override { updateContentSize(); }
    std::vector<std::string> texts() const override;

protected:
    bool resignForFocusChange() override { return endEditing(false); }

private:
    bool endEditing(bool hideKeyboard);
    void replace(TextRange range, const std::string& replacement);
    void updateContentSize();
    double textHeight(std::string_view text) const;

    std::weak_ptr<TextViewDelegate> delegate_;
    std::string text_;
    Font font_ = Font::systemFont(12);
    bool editing_ = false;
};

}  // namespace pf::ui
