#pragma once
// The base validator of typed text: a present text that is not all spaces passes. Screens take a
// validator from InputValidatorFactory and show `validPrompt` when a check fails.
//
// Lengths are counted in UTF-16 units, as the phone counts characters. "All spaces" is
// StringExtension::isAllSpace: empty, or nothing but U+0020.
#include <functional>
#include <optional>
#include <string>

#include "app/service/util/StringExtension.h"

class InputValidate {
public:
    using OptionalText = StringExtension::OptionalText;
    using Block = std::function<void()>;

    virtual ~InputValidate() = default;

    virtual bool validateInput(OptionalText input) const;
    // Runs this validator's rule, then the success or the failure block (a block not given is
    // not called), before returning.
    virtual void validateInput_WithSuccessBlock_andFailBlock(OptionalText input, const Block& success,
                                                             const Block& fail) const;
    // The length rule; the base has none beyond its validateInput.
    virtual bool validateAbleInput(OptionalText input) const;
    virtual std::optional<std::string> validPrompt() const;
    // Whether the field hides what is typed.
    virtual bool secure() const;
    // Whether the field is meant for ASCII only; a hint for the screen, not checked.
    virtual bool isOnlyAscii() const;

protected:
    // Present and not all spaces.
    static bool hasContent(OptionalText input);
    // UTF-16 units; 0 for an absent text.
    static std::size_t lengthOf(OptionalText input);
};
