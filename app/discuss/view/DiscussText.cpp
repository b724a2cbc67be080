/*
 * Turns learners' text into markup in one pass from left to right. At each "<" learnerMarkup asks
 * lineBreakAt for the length of a break tag there: a match is written as "<br>" and skipped whole,
 * while any other "<" is replaced.
 */
#include "app/discuss/view/DiscussText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace discuss {
namespace {

// The length of the line-break tag at the start of `rest`, or 0.
std::size_t lineBreakAt(std::string_view rest) {
    static constexpr std::array<std::string_view, 3> kBreaks = {"<br>", "<br/>", "<br />"};
    for (std::string_view tag : kBreaks) {
        if (rest.size() < tag.size()) continue;
        const bool same = std::equal(tag.begin(), tag.end(), rest.begin(), [](char a, char b) {
            // The casts to unsigned char are required: std::tolower is undefined for negative
            // values, which the bytes of UTF-8 text can be as plain char.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (same) return tag.size();
    }
    return 0;
}

}  // namespace

std::string learnerMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '<') {
            out += text[at++];
            continue;
        }
        if (const std::size_t tag = lineBreakAt(text.substr(at))) {
            out += "<br>";
            at += tag;
            continue;
        }
        out += "＜";
        ++at;
    }
    return out;
}

}  // namespace discuss
