#pragma once
// The readings by which account records take values from the service's JSON "Data" objects.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace yoa_reading {

// A JSON number, or a text with leading digits (an optional sign first); anything else 0.
std::int64_t integerValue(const pf::Value* value);
// A JSON boolean or number; anything else false.
bool truthValue(const pf::Value* value);
// "" when absent, null or blank, else the value as text.
std::string plainText(const pf::Value* value);
// The value as it came, null included; nothing when absent.
std::optional<pf::Value> unchanged(const pf::Value* value);
// A text value; nothing when absent, null or not text.
std::optional<std::string> textValue(const pf::Value* value);

}  // namespace yoa_reading
