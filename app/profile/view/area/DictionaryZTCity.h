#pragma once
// The app's area list: the bytes under "city" in the user defaults, copied there once from the
// bundle's "city.json", so a later bundle's file is not seen while the copy exists. Parsed at
// every use; nothing is kept in memory.
#include <optional>

#include "platform/foundation/Value.h"

namespace DictionaryZTCity {

// The parsed top-level value, or none when the data is missing or does not parse.
std::optional<pf::Value> getCityJson();

}  // namespace DictionaryZTCity
