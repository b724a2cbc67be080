/*
 * Puts a size-limiting style in front of HTML and picks single pieces out of split text, returning
 * new strings.
 */
#include "app/screen/extension/StringZTString.h"

#include "platform/foundation/Text.h"

namespace StringZTString {

std::optional<std::string> reSizeImageWithHTML(std::optional<std::string_view> self) {
    if (!self) return std::nullopt;
    return "<head><style>img{max-width:280px !important;}</style></head>" + std::string(*self);
}

std::optional<std::string> splitContent(std::optional<std::string_view> self, std::string_view separator,
                                        long indexBegin1) {
    if (!self || indexBegin1 <= 0) return std::nullopt;
    std::vector<std::string> pieces = pf::split(*self, separator);
    // The index is at least 1 here, so the cast keeps its value; with "a,b,c" split at ",", 2
    // gives "b" and 4 gives nothing.
    if (static_cast<std::size_t>(indexBegin1) > pieces.size()) return std::nullopt;
    return pieces[static_cast<std::size_t>(indexBegin1 - 1)];
}

}  // namespace StringZTString
