/*
 * Walks the text once, copying bytes and testing for a line break at each "<"; the length found
 * also says how far to skip.
 */
#include "app/discuss/view/detail/LearnerRichText.h"

#include <algorithm>
#include <cctype>

namespace discuss {

namespace {

// "<br>", "<br/>" or "<br />" at `at`, in any letter case: its length, else 0.
std::size_t lineBreakAt(std::string_view text, std::size_t at) {
    for (std::string_view form : {"<br>", "<br/>", "<br />"}) {
        // The caller keeps `at` below the size, so this subtraction cannot wrap.
        if (text.size() - at < form.size()) continue;
        const auto piece = text.substr(at, form.size());
        if (std::equal(piece.begin(), piece.end(), form.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return form.size();
    }
    return 0;
}

}  // namespace

std::string learnerRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            out += text[i];
        } else if (const std::size_t length = lineBreakAt(text, i)) {
            out += "<br>";
            // The loop's own step adds the last one: for "<br />" i moves 5 here and 1 there.
            i += length - 1;
        } else {
            out += "＜";
        }
    }
    return out;
}

}  // namespace discuss
