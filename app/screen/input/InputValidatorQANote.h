#pragma once
// Free text of questions, answers, notes and replies: anything passes, up to 256 characters by the
// length rule.
#include "app/screen/input/InputValidate.h"

class InputValidatorQANote : public InputValidate {
public:
    static constexpr std::size_t kMaxLength = 256;

    bool validateInput(OptionalText input) const override;
    bool validateAbleInput(OptionalText input) const override;
    std::optional<std::string> validPrompt() const override;
};
