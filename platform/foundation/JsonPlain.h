#pragma once
// The fast JSON reading on its own, for a caller with a repair of its own to try after it.
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

// No value when the text is not plain JSON as the fast parser takes it (integers past 64 bits
// included); parseJson reads such texts, strictly or leniently. With `describedLength`, a value
// read comes with describedLength(value), counted while reading: a long answer's log line counts
// its description without a second pass over the tree.
std::optional<Value> parsePlainJson(std::string_view text, std::size_t* describedLength = nullptr);

}  // namespace pf
