#pragma once
// Property lists (XML or binary, told apart by their first bytes) read through libplist into
// Values: dictionaries keep the file's key order, integers become Int, reals Double, dates Date
// (seconds since 1970), data Data.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

// Nothing when the bytes are not a property list.
std::optional<Value> parsePropertyList(std::string_view bytes);
std::optional<Value> readPropertyList(const std::filesystem::path& file);

}  // namespace pf
