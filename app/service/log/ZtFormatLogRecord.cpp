/*
 * Builds a trace record from padded columns joined by tabs, which the layouts later split again;
 * name and status must therefore hold no tab of their own, or the later parts would shift.
 */
#include "app/service/log/ZtFormatLogRecord.h"

#include <cstdint>
#include <cstdio>

#include "platform/foundation/Utf8.h"

namespace {

// Characters are counted in UTF-16 units, as the phone counts them.
std::string fitToWidth(const std::string& text, std::size_t width) {
    std::size_t length = pf::utf16Length(text);
    // Returning here also keeps the unsigned subtraction below from wrapping. "Load" at width 10
    // gets 6 spaces.
    if (length >= width) return pf::utf16Cut(text, width);
    return text + std::string(width - length, ' ');
}

std::string addressText(const void* object) {
    // Eight hex digits after "0x" make at most 10 characters, so the address column never cuts the
    // key.
    auto low = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", low);
    return buffer;
}

}  // namespace

std::string ZtFormatLogRecord(const std::string& name, const void* object, const std::string& status, int number,
                              const std::optional<std::string>& message) {
    const std::string separator = " \t ";
    return fitToWidth(name, 20) + separator + fitToWidth(addressText(object), 10) + separator +
           fitToWidth(status, 10) + separator + std::to_string(number) + separator + message.value_or("(null)");
}
