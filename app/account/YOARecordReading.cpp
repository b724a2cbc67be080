/*
 * Turns loosely typed JSON values into the plain fields of the account records. The readers take a
 * pointer that may be null for a missing key and answer with a default or an empty optional, so a
 * record can be filled without checking each key first.
 */
#include "app/account/YOARecordReading.h"

#include <charconv>

#include "app/account/StringValidate.h"

namespace yoa_reading {

std::int64_t integerValue(const pf::Value* value) {
    if (!value) return 0;
    if (value->isNumber()) return value->toInt();
    const std::string* text = value->text();
    if (!text) return 0;
    std::string_view digits = *text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    // from_chars accepts a minus sign but no plus, so the plus is dropped by hand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t result = 0;
    // Stops at the first non-digit, so " +42 days" gives 42. Without digits, or beyond 64 bits,
    // result keeps its 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return result;
}

bool truthValue(const pf::Value* value) { return value && value->isNumber() && value->toBool(); }

std::string plainText(const pf::Value* value) {
    if (!value || value->isNull()) return "";
    // Numbers become text too, unlike in textValue; a text that is not blank keeps its outer
    // spaces.
    std::string text = value->toText();
    return isNotBlank(std::string_view(text)) ? text : "";
}

std::optional<pf::Value> unchanged(const pf::Value* value) {
    if (!value) return std::nullopt;
    return *value;
}

std::optional<std::string> textValue(const pf::Value* value) {
    if (!value || !value->text()) return std::nullopt;
    return *value->text();
}

}  // namespace yoa_reading
