#pragma once
// How the rank lists and headers write their figures. Rates: one decimal, whole values without
// decimals. Hours: two decimals, whole values without decimals, then one trailing zero dropped
// (12.50 reads 12.5). Both round through the shared number text (half to even on the value as a
// single-precision number); a text that is not one plain number gives nothing.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace rank_figures {

std::optional<std::string> rateText(const std::optional<std::string>& text);
std::optional<std::string> hoursText(const std::optional<std::string>& text);

// A JSON value as the platform's "%@" prints it; nothing for an absent or null value.
std::optional<std::string> textOf(const pf::Value* value);

// The row's field rewritten in place: as text, or as a number when `asNumber`; removed when
// the rule gives nothing.
void rewriteRate(pf::Value& row, const char* field);
void rewriteHours(pf::Value& row, const char* field, bool asNumber);

}  // namespace rank_figures
