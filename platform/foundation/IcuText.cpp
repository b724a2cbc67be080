/*
 * Converts through ICU's own UTF-8 functions; malformed bytes become U+FFFD, so such text comes
 * back changed.
 */
#include "platform/foundation/IcuText.h"

namespace pf {

icu::UnicodeString icuText(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string fromIcu(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace pf
