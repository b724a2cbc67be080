#pragma once
// Account names: present, not all spaces, and matching the pattern of the account kind (ICU,
// case-sensitive); at most 20 characters by the length rule.
#include "app/screen/input/InputValidate.h"

class InputValidatorAccount : public InputValidate {
public:
    // Account kinds.
    enum RegisterType : int { Mobile = 0, Email = 1, UserName = 2, IdCard = 3 };
    static constexpr std::size_t kMaxLength = 20;

    int registerType() const { return registerType_; }
    void setRegisterType(int type) { registerType_ = type; }

    // A kind without a pattern (outside 0 to 3) accepts nothing.
    bool validateInput(OptionalText input) const override;
    bool validateAbleInput(OptionalText input) const override;
    // The prompt of the kind; nothing for a kind outside 0 to 3.
    std::optional<std::string> validPrompt() const override;

private:
    int registerType_ = Mobile;
};
