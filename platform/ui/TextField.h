#pragma once
// A one-line text input. Typing goes through the delegate's rules: each keystroke asks
// should-change (UTF-16 range, replacement) and, when allowed, changes the text, fires the
// editing-changed action and posts the text-did-change notification. Setting the text by code
// does none of that.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextInput.h"

namespace pf::ui {

class Image;
class TextField;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
                          EmailAddress, DecimalPad };
enum class KeyboardAppearance { Default, Dark, Light };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class TextAutocorrectionType { Default, No, Yes };

// Every operation is optional; the defaults allow everything.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual bool textFieldShouldEndEditing(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
    // textField:shouldChangeCharactersInRange:replacementString: (range in UTF-16 units).
    virtual bool textField(TextField*, TextRange /*range*/, const std::string& /*replacement*/) { return true; }
    virtual bool textFieldShouldClear(TextField*) { return true; }
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

// The appearance setting of text fields: what it holds when a field is made becomes that field's
// own value, so fields made earlier keep theirs and a field's own setting still wins.
struct TextFieldAppearance {
    std::optional<Color> tintColor;
};

class TextField : public Control, public TextInput {
public:
    static constexpr const char* textDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
    static constexpr const char* textDidChangeNotification = "UITextFieldTextDidChangeNotification";
    static constexpr const char* textDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

    explicit TextField(Rect frame = {});
    std::string className() const override { return "TextField"; }

    static TextFieldAppearance& appearance();
    static void resetAppearanceForTests() { appearance() = {}; }

    // Held weakly.
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::string placeholder;
    std::optional<AttributedString> attributedPlaceholder;
    Font font = Font::systemFont(17);
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::Left;
    TextBorderStyle borderStyle = TextBorderStyle::None;
    bool clearsOnBeginEditing = false;
    TextFieldViewMode clearButtonMode = TextFieldViewMode::Never;
    std::shared_ptr<Image> clearButtonImage;  // a custom clear button image, if any
    std::shared_ptr<Image> clearButtonPressedImage;  // shown while a finger holds the clear button
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    bool enablesReturnKeyAutomatically = false;
    KeyboardType keyboardType = KeyboardType::Default;
    KeyboardAppearance keyboardAppearance = KeyboardAppearance::Default;
    TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;
    TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;

    // Toggling keeps the text.
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    // What the field shows: the text, or one bullet per character when secure.
    std::string displayedText() const;

    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode = TextFieldViewMode::Never;
    bool isClearButtonShown() const;
    // Where the clear button sits when shown: 19 points square at the right of the text area.
    Rect clearButtonRect() const;
    // The part of the bounds the text takes, less the side views, the border inset and the clear button.
    Rect textAreaRect() const;
    // A finger that went down on the shown clear button and is still on it.
    bool isClearButtonPressed() const { return clearPressed_; }
    // The return key works only with text when enablesReturnKeyAutomatically is on.
    bool isReturnKeyEnabled() const { return !enablesReturnKeyAutomatically || !text_.empty(); }

    bool isEditing() const { return editing_; }
    void setEnabled(bool enabled) override;

    // TextInput. Becoming asks should-begin; resigning asks should-end.
    View& inputView() override { return *this; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    // Asks should-return; when it agrees, fires editing-did-end-on-exit.
    void pressReturn() override;
    // A tap on the clear button: asks should-clear (not should-change), then empties the text.
    void clear();

    void layoutSubviews() override;
    std::vector<std::string> texts() const override;
    // A touch that goes down on the shown clear button presses it and a release on it clears the
    // text; any other tap that ends on the field gives it the focus, as fields do.
    bool beginTrackingWithTouch(const Touch& touch, const Event& event) override;
    bool continueTrackingWithTouch(const Touch& touch, const Event& event) override;
    void endTrackingWithTouch(const Touch* touch, const Event& event) override;
    void cancelTrackingWithEvent(const Event& event) override;

protected:
    bool resignForFocusChange() override { return endEditing(false); }

private:
    bool endEditing(bool hideKeyboard);
    // Replaces a UTF-16 range through the delegate; answers whether it changed the text.
    bool replace(TextRange range, const std::string& replacement);
    bool shows(TextFieldViewMode mode) const;

    std::weak_ptr<TextFieldDelegate> delegate_;
    std::string text_;
    bool secure_ = false;
    bool editing_ = false;
    bool clearPressed_ = false;
    bool clearTracked_ = false;
    std::shared_ptr<View> leftView_, rightView_;
};

}  // namespace pf::ui
