/*
 * Hashes a present text, even an empty one, and passes an absent one through as absent.
 */
#include "app/screen/extension/StringMyExtensions.h"

#include "platform/foundation/Digest.h"

namespace StringMyExtensions {

std::optional<std::string> md5(std::optional<std::string_view> self) {
    if (!self) return std::nullopt;
    return pf::md5LowerToZero(*self);
}

}  // namespace StringMyExtensions
