/*
 * Splits a version text at its dots into components, each a run of digits plus whatever follows
 * it, and orders two versions by the first component that differs. The digits stay text, so a
 * number of any length compares without overflow.
 */
#include "platform/foundation/Version.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace pf {

Version::Version(std::string_view text) : text_(trim(text)) {
    for (const std::string& part : split(text_, ".")) {
        std::size_t digitsEnd = part.find_first_not_of("0123456789");
        if (digitsEnd == std::string::npos) digitsEnd = part.size();
        std::size_t significant = part.find_first_not_of('0');
        // Zeros alone leave no digits, so "0" and "00" both equal the empty component that stands
        // in for a missing one. For "007b" the bounds are 2 and 3, giving "7" and "b".
        significant = significant == std::string::npos || significant > digitsEnd ? digitsEnd : significant;
        components_.push_back({part.substr(significant, digitsEnd - significant), part.substr(digitsEnd)});
    }
}

std::strong_ordering operator<=>(const Version& a, const Version& b) {
    static const Version::Component zero{};
    std::size_t n = std::max(a.components_.size(), b.components_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& x = i < a.components_.size() ? a.components_[i] : zero;
        const auto& y = i < b.components_.size() ? b.components_[i] : zero;
        // Equal-length digit runs without leading zeros order like their numbers.
        if (auto c = x.digits.size() <=> y.digits.size(); c != 0) return c;
        if (auto c = x.digits <=> y.digits; c != 0) return c;
        if (auto c = x.rest <=> y.rest; c != 0) return c;
    }
    return std::strong_ordering::equal;
}

int compareVersions(std::string_view a, std::string_view b) {
    auto c = Version(a) <=> Version(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace pf
