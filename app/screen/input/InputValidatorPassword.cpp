/*
 * Splits the password check in two: validateInput judges the content and validateAbleInput the
 * length alone, so a password is acceptable only when both agree. Input without content fails the
 * first before it is dereferenced.
 */
#include "app/screen/input/InputValidatorPassword.h"

#include <algorithm>

#include "platform/foundation/Utf8.h"

bool InputValidatorPassword::validateInput(OptionalText input) const {
    if (!hasContent(input)) return false;
    // Every forbidden character lies in the Basic Multilingual Plane, so UTF-16 units compare whole.
    const std::u16string forbidden = pf::toUtf16(kForbiddenCharacters);
    // Searching the UTF-8 bytes would not do: a full-width mark takes several bytes, and one of
    // them can also occur inside an allowed letter.
    const std::u16string text = pf::toUtf16(*input);
    return std::none_of(text.begin(), text.end(),
                        [&](char16_t unit) { return forbidden.find(unit) != std::u16string::npos; });
}

bool InputValidatorPassword::validateAbleInput(OptionalText input) const {
    std::size_t length = lengthOf(input);
    return length >= kMinLength && length <= kMaxLength;
}

std::optional<std::string> InputValidatorPassword::validPrompt() const { return "密码输入不能有空格等非法字符"; }

bool InputValidatorPassword::secure() const { return true; }

bool InputValidatorPassword::isOnlyAscii() const { return true; }
