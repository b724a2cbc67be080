#pragma once
// UTF-8 storage with UTF-16 counting: the phone counts characters in UTF-16 code units.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// Appends one code point; surrogates and values past U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);
// Replaces every invalid UTF-8 sequence by U+FFFD.
std::string sanitizeUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);

std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

// Length in UTF-16 code units ("请输入" is 3, an emoji outside the BMP is 2).
std::size_t utf16Length(std::string_view utf8);
// Substring by a UTF-16 range; a range past the end is clipped.
std::string utf16Substr(std::string_view utf8, std::size_t location, std::size_t length = std::u16string::npos);
// Replaces a UTF-16 range (the text-field delegate rule).
std::string utf16Replace(std::string_view utf8, std::size_t location, std::size_t length, std::string_view replacement);
// Keeps at most n UTF-16 units, never splitting a surrogate pair.
std::string utf16Cut(std::string_view utf8, std::size_t n);
// The byte offset at which a UTF-16 index falls (clipped to the end): how a position counted the
// platform's way is handed to a byte-indexed library such as Pango.
std::size_t utf16ToByteOffset(std::string_view utf8, std::size_t utf16Index);
// The UTF-16 offset after each code point, in order ("a中😀" gives {1, 2, 4}).
std::vector<std::size_t> utf16Boundaries(std::string_view utf8);

}  // namespace pf
