#pragma once
// The relative time that the question and note lists show for "yyyy-MM-dd HH:mm:ss" in the
// device's time zone: "刚刚" under a minute (a future time too), "<n>分钟前" under an hour, "HH:mm"
// earlier today, "昨天 HH:mm" for yesterday's day of the month within two days, else the date.
// A text that does not parse gives "".
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace qa {

std::string relativeTime(const std::optional<std::string>& time, pf::Date now);
// The same, against the wall clock.
std::string relativeTime(const std::optional<std::string>& time);

// Whether the text holds a character whose UTF-8 form has three bytes (U+0800 to U+FFFF, which
// holds the CJK characters).
bool holdsThreeByteCharacter(std::string_view text);

}  // namespace qa
