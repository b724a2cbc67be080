#pragma once
// Base64 of RFC 4648 with padding.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

std::string base64Encode(const Bytes& bytes);
std::string base64Encode(std::string_view bytes);
// Wrapped: the width is rounded down to a multiple of 4 and CR LF follows each full line;
// a width under 4 gives one line.
std::string base64EncodeWrapped(std::string_view bytes, std::size_t width);
// Line breaks and blanks are skipped; anything else outside the alphabet gives nothing.
std::optional<Bytes> base64Decode(std::string_view text);
std::optional<std::string> base64DecodeText(std::string_view text);  // nothing unless valid UTF-8

}  // namespace pf
