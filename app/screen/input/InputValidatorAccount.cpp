/*
 * Checks an account name against the pattern of the current kind, so the kind has to be set before
 * validating anything but mobile numbers.
 */
#include "app/screen/input/InputValidatorAccount.h"

#include "app/screen/input/RegexString.h"
#include "platform/foundation/Regex.h"

bool InputValidatorAccount::validateInput(OptionalText input) const {
    // Also guards the dereference of `input` below.
    if (!hasContent(input)) return false;
    std::string pattern = RegexString::getRegexStringByType(registerType_);
    return !pattern.empty() && pf::Regex(pattern).search(*input);
}

// Independent of the pattern: 20 units pass, 21 fail, and an absent text counts as 0 and passes.
bool InputValidatorAccount::validateAbleInput(OptionalText input) const { return lengthOf(input) <= kMaxLength; }

std::optional<std::string> InputValidatorAccount::validPrompt() const {
    switch (registerType_) {
        case Mobile: return "手机号码格式不对";
        case Email: return "邮箱格式不对";
        case UserName:
            return "用户名格式不对，请输入以字母开头的6~20个字符作为用户名，可使用小写字母、数字、下划线和小数点";
        case IdCard: return "身份证输入格式不对";
        default: return std::nullopt;
    }
}
