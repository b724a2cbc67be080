#pragma once
// The head of a value's description, for a line that only ever shows its head.
#include <cstddef>
#include <string>

#include "platform/foundation/Value.h"

namespace pf {

// description() (toText() of a scalar) up to about `limit` bytes, at least `limit` when the whole
// is that long (whole tokens, so it may run a little past), and in `length` the byte length of
// the whole, without writing what lies past the limit.
std::string describedPrefix(const Value& value, std::size_t limit, std::size_t& length);

}  // namespace pf
