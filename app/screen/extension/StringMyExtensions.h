#pragma once
// The MD5 digest of a text.
#include <optional>
#include <string>
#include <string_view>

namespace StringMyExtensions {

// 32 lower-case hex digits of the UTF-8 bytes before the first zero byte; nothing for an absent text.
std::optional<std::string> md5(std::optional<std::string_view> self);

}  // namespace StringMyExtensions
