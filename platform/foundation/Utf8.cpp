/*
 * Converts text between UTF-8 and UTF-16 and answers lengths, offsets and ranges counted in UTF-16
 * units for UTF-8 strings. Decoding goes through decodeOne, which the counting functions reach by
 * way of nextCodePoint. A loop that carries on past a failed decode moves one byte, so a malformed
 * byte becomes one U+FFFD in converted text and one unit in the counts, and both numberings agree.
 * The range functions work on a UTF-16 copy and convert the result back through appendUtf8.
 */
#include "platform/foundation/Utf8.h"

#include <cstdint>

namespace pf {
namespace {

// Decodes one code point at s[i]; returns its byte length, or 0 when the sequence is invalid.
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    std::size_t len;
    if (c < 0x80) { cp = c; return 1; }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so leaving them out here spares the
    // two-byte case a check after decoding.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    // Must come before the loop, which would otherwise read past the end on a truncated sequence.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Rejects overlong forms and values past the last code point: E0 81 81 decodes to 0x41, F4 90
    // 80 80 to 0x110000.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return len;
}


constexpr char32_t kReplacement = 0xFFFD;

// One step through a text: an invalid byte counts as one replacement character.
struct CodePoint {
    std::size_t bytes;
    std::size_t utf16Units;
};

CodePoint nextCodePoint(std::string_view s, std::size_t i) {
    char32_t cp;
    std::size_t len = decodeOne(s, i, cp);
    // After a failure cp may be unset or half built, so it is not read.
    if (len == 0) return {1, 1};
    return {len, cp >= 0x10000 ? 2u : 1u};
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+4E2D becomes E4 B8 AD: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t len = decodeOne(text, i, cp);
        if (len == 0) {
            appendUtf8(out, kReplacement);
            // Only one byte is skipped, so a truncated E4 B8 at the end gives two replacement
            // characters.
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t len = decodeOne(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        std::size_t len = decodeOne(utf8, i, cp);
        if (len == 0) { cp = kReplacement; len = 1; }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // a lone surrogate
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const CodePoint next = nextCodePoint(utf8, i);
        n += next.utf16Units;
        i += next.bytes;
    }
    return n;
}

std::size_t utf16ToByteOffset(std::string_view utf8, std::size_t utf16Index) {
    std::size_t units = 0, i = 0;
    // An index inside a surrogate pair lands after the character: index 1 in a lone emoji gives
    // byte 4.
    while (i < utf8.size() && units < utf16Index) {
        const CodePoint next = nextCodePoint(utf8, i);
        units += next.utf16Units;
        i += next.bytes;
    }
    return i;
}

std::vector<std::size_t> utf16Boundaries(std::string_view utf8) {
    std::vector<std::size_t> out;
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const CodePoint next = nextCodePoint(utf8, i);
        units += next.utf16Units;
        i += next.bytes;
        // There is no leading 0, so empty text gives an empty list; the last entry equals
        // utf16Length.
        out.push_back(units);
    }
    return out;
}

std::string utf16Substr(std::string_view utf8, std::size_t location, std::size_t length) {
    std::u16string u = toUtf16(utf8);
    if (location >= u.size()) return {};
    // A range that cuts a pair leaves a lone half, which comes back as U+FFFD.
    return fromUtf16(std::u16string_view(u).substr(location, length));
}

std::string utf16Replace(std::string_view utf8, std::size_t location, std::size_t length, std::string_view replacement) {
    std::u16string u = toUtf16(utf8);
    if (location > u.size()) location = u.size();
    // Compares by subtraction because location + length could wrap around for a huge length.
    if (length > u.size() - location) length = u.size() - location;
    u.replace(location, length, toUtf16(replacement));
    return fromUtf16(u);
}

std::string utf16Cut(std::string_view utf8, std::size_t n) {
    std::u16string u = toUtf16(utf8);
    // Text that fits is returned byte for byte, malformed bytes included.
    if (u.size() <= n) return std::string(utf8);
    // With "a😀" and n = 2 the last kept unit would be 0xD83D, so n drops to 1 and "a" remains.
    if (n > 0 && u[n - 1] >= 0xD800 && u[n - 1] <= 0xDBFF) --n;
    return fromUtf16(std::u16string_view(u).substr(0, n));
}

}  // namespace pf
