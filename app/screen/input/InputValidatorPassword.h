#pragma once
// Passwords: present, not all spaces and free of the forbidden characters (spaces and a set of
// ASCII and full-width punctuation); 6 to 12 characters by the length rule. Letters of any script
// pass, although the field is marked ASCII-only.
#include <string_view>

#include "app/screen/input/InputValidate.h"

class InputValidatorPassword : public InputValidate {
public:
    static constexpr std::size_t kMinLength = 6;
    static constexpr std::size_t kMaxLength = 12;
    // 25 characters; the first is a space.
    static constexpr std::string_view kForbiddenCharacters = " ！@#￥%……&*（）[]{};:<>,。?~`";

    bool validateInput(OptionalText input) const override;
    bool validateAbleInput(OptionalText input) const override;
    std::optional<std::string> validPrompt() const override;
    bool secure() const override;
    bool isOnlyAscii() const override;
};
