/*
 * Breaks text into single keystrokes and feeds them to an input. Code points are read in order,
 * and each one either opens a new piece or is glued to the last; typeText then sends the finished
 * pieces one by one.
 */
#include "platform/ui/TextInput.h"

namespace pf::ui {

namespace {
// Decodes the code point at `i` and moves `i` past it; invalid bytes count as one code point.
char32_t next(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    // The shifted mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Code points that belong to the character before them.
bool extends(char32_t cp) {
    return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) || cp == 0x20E3 ||
           (cp >= 0xE0020 && cp <= 0xE007F) || (cp >= 0x0300 && cp <= 0x036F);
}

bool regionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
}  // namespace

std::vector<std::string> keystrokes(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    bool joinNext = false;
    char32_t previous = 0;
    bool pairedFlag = false;
    while (i < text.size()) {
        std::size_t start = i;
        char32_t cp = next(text, i);
        // Regional indicators join in twos: of four in a row the second joins the first,
        // pairedFlag keeps the third apart and the fourth joins it, giving two pieces.
        bool flagPair = regionalIndicator(cp) && regionalIndicator(previous) && !pairedFlag;
        bool attach = !out.empty() && (joinNext || extends(cp) || cp == 0x200D || flagPair);
        if (attach) out.back().append(text.substr(start, i - start));
        else out.emplace_back(text.substr(start, i - start));
        pairedFlag = flagPair;
        // Whatever follows a joiner stays in the same piece.
        joinNext = cp == 0x200D;
        previous = cp;
    }
    return out;
}

void typeText(TextInput& input, std::string_view text) {
    for (const auto& key : keystrokes(text)) {
        if (key == "\n") input.pressReturn();
        else input.insertText(key);
    }
}

}  // namespace pf::ui
