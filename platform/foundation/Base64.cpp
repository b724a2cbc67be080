/*
 * Turns bytes into Base64 text three at a time and back again one character at a time. The other
 * forms build on these two: wrapping cuts the finished flat text into lines, and text decoding
 * adds a UTF-8 check on the decoded bytes.
 */
#include "platform/foundation/Base64.h"

#include "platform/foundation/Utf8.h"

namespace pf {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int decodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string base64Encode(std::string_view in) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise spread its
        // sign over the other bytes.
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left: "A" (0x41) gives the indices 16 and 16, then two pads, so "QQ==".
    if (std::size_t rest = in.size() - i) {
        unsigned v = (unsigned char)in[i] << 16 | (rest == 2 ? (unsigned char)in[i + 1] << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Encode(const Bytes& bytes) {
    return base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string base64EncodeWrapped(std::string_view bytes, std::size_t width) {
    std::string flat = base64Encode(bytes);
    // Whole groups of four stay on one line; a width of 10 becomes 8.
    width -= width % 4;
    if (width == 0) return flat;
    std::string out;
    for (std::size_t i = 0; i < flat.size(); i += width) {
        out += flat.substr(i, width);
        if (i + width <= flat.size()) out += "\r\n";
    }
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    Bytes out;
    unsigned acc = 0;
    int bits = 0;
    int padding = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        if (c == '=') { ++padding; continue; }
        int d = decodeChar(c);
        // Once a pad was seen, only further pads and blanks may follow.
        if (d < 0 || padding) return std::nullopt;
        // Old bits may run off the top of `acc`; fewer than 8 unread bits are pending before each
        // step, so none of them is lost.
        acc = (acc << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    if (padding > 2) return std::nullopt;
    return out;
}

std::optional<std::string> base64DecodeText(std::string_view text) {
    auto bytes = base64Decode(text);
    if (!bytes) return std::nullopt;
    std::string s(bytes->begin(), bytes->end());
    if (!isValidUtf8(s)) return std::nullopt;
    return s;
}

}  // namespace pf
