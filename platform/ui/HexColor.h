#pragma once
// Colours written as text the way HTML and rich-text markup write them.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace pf::ui {

// "#rrggbb" or "rrggbb"; anything else gives nothing.
inline std::optional<Color> colorFromHexText(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), isHex)) return std::nullopt;
    return Color::hex(static_cast<std::uint32_t>(std::stoul(std::string(text), nullptr, 16)));
}

}  // namespace pf::ui
