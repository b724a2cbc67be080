#pragma once
// The head of a value's description and the length of the whole, for a line that only ever shows
// its head.
#include <cstddef>
#include <string>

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

}  // namespace pf
