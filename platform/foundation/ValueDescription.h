#pragma once
// The head of a value's description and the length of the whole, for a line that only ever shows
// its head.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

// description() (toText() of a scalar) up to about `limit` bytes, at least `limit` when the whole
// is that long (whole tokens, so it may run a little past), without writing what lies past the
// limit.
std::string describedHead(const Value& value, std::size_t limit);
// The byte length of description() (toText() of a scalar), without writing it.
std::size_t describedLength(const Value& value);
// The same for an object's members, as the object holding them is described.
std::size_t describedLength(const ValueObject& members);
// The "%@" text of a double, written into `buf` (or a constant): whole numbers below 1e15 in full,
// as "%.0f" writes them, others in the fewest digits that read back.
std::string_view shortestDoubleText(double d, char (&buf)[32]);

}  // namespace pf
