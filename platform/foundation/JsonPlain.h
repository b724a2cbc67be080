#pragma once
// The fast JSON reading on its own, for a caller with a repair of its own to try after it.
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

// No value when the text is not plain JSON as the fast parser takes it (integers past 64 bits
// included); parseJson reads such texts, strictly or leniently.
std::optional<Value> parsePlainJson(std::string_view text);

}  // namespace pf
