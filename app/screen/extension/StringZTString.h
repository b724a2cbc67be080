#pragma once
// HTML fitted to the phone's width, and one piece of a split text. An absent receiver gives nothing.
#include <optional>
#include <string>
#include <string_view>

namespace StringZTString {

// A head whose style keeps every picture within 280 CSS pixels, then the HTML unchanged.
std::optional<std::string> reSizeImageWithHTML(std::optional<std::string_view> self);
// Piece n (counted from 1) of the text split at every separator; nothing when n is 0 or less or
// there are fewer than n pieces.
std::optional<std::string> splitContent(std::optional<std::string_view> self, std::string_view separator,
                                        long indexBegin1);

}  // namespace StringZTString
