#pragma once
// What text fields and text views share: they take the keyboard focus and receive typing. The
// cursor sits at the end of the text: typing appends, delete-backward removes the last character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pf::ui {

class View;

// A UTF-16 range, as delegates receive it.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

class TextInput {
public:
    virtual ~TextInput() = default;
    virtual View& inputView() = 0;  // the view itself
    virtual bool becomeFirstResponder() = 0;
    virtual bool resignFirstResponder() = 0;
    bool isFirstResponder() const;
    // One keystroke: the text a key (or a candidate of the input method) inserts.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void pressReturn() = 0;

protected:
    // Ends editing on a focus change without taking the keyboard down.
    virtual bool resignForFocusChange() = 0;
    friend class Keyboard;
};

// Types `text` as a person would: one keystroke per character (a character being a code point with
// its variation selectors, skin-tone modifiers and joined parts), each through the input's rules.
void typeText(TextInput& input, std::string_view text);
// Splits a text into what typeText sends as single keystrokes.
std::vector<std::string> keystrokes(std::string_view text);

}  // namespace pf::ui
