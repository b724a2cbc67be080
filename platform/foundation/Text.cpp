/*
 * Works on UTF-8 text held in plain strings: trimming, case, comparison, searching, splitting,
 * paths, random numbers and HTML escaping. Whatever depends on Unicode goes through ICU, while
 * searching, splitting and path handling compare bytes directly. The path functions accept URLs as
 * well where they deal with extensions: pathSpan first cuts out the path, so dots in a host or
 * query are not taken for an extension. Results are new strings, and the input is left unchanged.
 */
#include "platform/foundation/Text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Utf8.h"

namespace pf {

namespace {

// Reduces a comparison result of any size to -1, 0 or 1.
int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

std::string trim(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    int32_t end = length;
    while (begin < end) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // A malformed sequence gives a negative c. It counts as text, so trimming stops there and
        // the bytes are kept.
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        // Steps back over one whole character, not one byte. If the first loop stopped at a
        // character that is not white space, this one stops there at the latest.
        U8_PREV(bytes, 0, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

// The root locale keeps the result independent of the device's language; under Turkish rules "I"
// would become a dotless i.
std::string toLower(std::string_view text) { return fromIcu(icuText(text).toLower(icu::Locale::getRoot())); }

std::string toUpper(std::string_view text) { return fromIcu(icuText(text).toUpper(icu::Locale::getRoot())); }

int compareCaseInsensitive(std::string_view a, std::string_view b) {
    // Case folding can change lengths, so "Straße" equals "STRASSE".
    return sign(icuText(a).caseCompare(icuText(b), U_FOLD_CASE_DEFAULT));
}

bool equalsCaseInsensitive(std::string_view a, std::string_view b) { return compareCaseInsensitive(a, b) == 0; }

// UTF-16 order differs from byte order above U+FFFF: U+1F600 begins with the unit D83D and sorts
// before U+FF5E, though its UTF-8 bytes sort after.
int compareCodeUnits(std::string_view a, std::string_view b) { return sign(toUtf16(a).compare(toUtf16(b))); }

bool hasPrefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool hasSuffix(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

// Sixteen places at a time are kept as candidates only where both the part's first and its last
// byte stand, and only those are compared in full: over a megabyte answer this takes a third of
// the time of glibc's memmem, and a search that stops at every first letter of a word of common
// letters takes longer still.
bool contains(std::string_view text, std::string_view part) {
    // The block search needs separate first and last bytes. An empty or one-byte part would make
    // last - 1 wrap around, and a part longer than the text would do the same to starts.
    if (part.size() < 2 || part.size() > text.size()) return text.find(part) != std::string_view::npos;
    using Block = unsigned char __attribute__((vector_size(16)));
    const std::size_t last = part.size() - 1;
    const std::size_t starts = text.size() - last;  // places where the part can begin
    const Block first = Block{} + static_cast<unsigned char>(part.front());
    const Block final = Block{} + static_cast<unsigned char>(part.back());
    std::size_t at = 0;
    // For 100 bytes of text and a part of 5, last is 4 and starts is 96. The final block begins at
    // 80 and its tail load covers bytes 84 to 99, so neither load passes the end of the text.
    for (; at + 16 <= starts; at += 16) {
        Block heads, tails;
        std::memcpy(&heads, text.data() + at, 16);
        std::memcpy(&tails, text.data() + at + last, 16);
        auto candidates = (heads == first) & (tails == final);
        // Matching lanes have all bits set, so two 64-bit words show at once whether the block has
        // any candidate.
        std::uint64_t halves[2];
        std::memcpy(halves, &candidates, 16);
        if ((halves[0] | halves[1]) == 0) continue;
        // The two end bytes are known to match, so only the last - 1 bytes between them are
        // compared; for a two-byte part that is none.
        for (std::size_t lane = 0; lane < 16; ++lane)
            if (candidates[lane] && std::memcmp(text.data() + at + lane + 1, part.data() + 1, last - 1) == 0) return true;
    }
    // Covers the starting places that did not fill a block, or the whole text when it is short.
    return text.substr(at).find(part) != std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement) {
    // An empty target would be found again at the same offset, and the loop would never move on.
    if (target.empty()) return std::string(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(target); at != std::string_view::npos; at = text.find(target, from)) {
        out.append(text.substr(from, at - from)).append(replacement);
        // Continues after the hit, so hits do not overlap and the replacement is not searched:
        // "aa" to "b" turns "aaa" into "ba".
        from = at + target.size();
    }
    out.append(text.substr(from));
    return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The remainder is added even when empty, so "a,,b," gives "a", "", "b" and "", and an empty
    // text gives one empty part.
    parts.emplace_back(text.substr(from));
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out += parts[i];
    }
    return out;
}

std::vector<std::string> pathComponents(std::string_view path) {
    std::vector<std::string> out;
    if (path.starts_with('/')) out.emplace_back("/");
    for (std::string& part : split(path, "/"))
        if (!part.empty()) out.push_back(std::move(part));
    // A trailing slash counts as a component of its own: "/a//b/" gives "/", "a", "b" and "/". The
    // size check keeps a lone "/" from being listed twice.
    if (path.size() > 1 && path.ends_with('/')) out.emplace_back("/");
    return out;
}

std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    // Only a path made of nothing but slashes gets here as "/". Otherwise "/a/b/" has become
    // "/a/b" and gives "b".
    if (path == "/") return "/";
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// Where the path part of a URL ("scheme://host/path?query#fragment") or of a plain path lies.
struct PathSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Text without "://" is taken as a plain path in full, including any "?" or "#".
PathSpan pathSpan(std::string_view text) {
    std::size_t authority = text.find("://");
    if (authority == std::string_view::npos) return {0, text.size()};
    std::size_t begin = text.find_first_of("/?#", authority + 3);
    // A URL with no path gets an empty span at its end, so the ".org" of a bare host is not read
    // as an extension.
    if (begin == std::string_view::npos || text[begin] != '/') return {text.size(), text.size()};
    std::size_t end = text.find_first_of("?#", begin);
    return {begin, end == std::string_view::npos ? text.size() : end};
}

// Offset of the extension's dot inside the last component of path, or npos.
std::size_t extensionDot(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    std::size_t componentStart = path.rfind('/');
    componentStart = componentStart == std::string_view::npos ? 0 : componentStart + 1;
    std::size_t dot = path.rfind('.');
    // There is no extension when the last dot lies in an earlier component ("a.d/file"), begins
    // the component (".profile") or ends the path ("file.").
    if (dot == std::string_view::npos || dot <= componentStart || dot + 1 == path.size()) return std::string_view::npos;
    return dot;
}

}  // namespace

std::string pathExtension(std::string_view pathOrUrl) {
    PathSpan span = pathSpan(pathOrUrl);
    std::string_view path = pathOrUrl.substr(span.begin, span.end - span.begin);
    std::size_t dot = extensionDot(path);
    if (dot == std::string_view::npos) return {};
    // The dot was found with trailing slashes ignored, but they are still in path here: "b.png/"
    // leaves "png/", which is then cut to "png".
    std::string_view rest = path.substr(dot + 1);
    while (rest.ends_with('/')) rest.remove_suffix(1);
    return std::string(rest);
}

std::string deletingPathExtension(std::string_view pathOrUrl) {
    PathSpan span = pathSpan(pathOrUrl);
    std::string_view path = pathOrUrl.substr(span.begin, span.end - span.begin);
    std::size_t dot = extensionDot(path);
    if (dot == std::string_view::npos) return std::string(pathOrUrl);
    std::string out(pathOrUrl.substr(0, span.begin + dot));
    out.append(pathOrUrl.substr(span.end));
    return out;
}

std::string appendingPathComponent(std::string_view path, std::string_view component) {
    while (component.starts_with('/')) component.remove_prefix(1);
    if (path.empty()) return std::string(component);
    if (component.empty()) return std::string(path);
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    std::string out(path);
    // Exactly one slash joins the two: "a//" and "/b" give "a/b". A root path is still "/" here
    // and gets no second slash.
    if (!out.ends_with('/')) out += '/';
    return out.append(component);
}

std::string expandTilde(std::string_view path, std::optional<std::string> home) {
    // Only the caller's own home is expanded; "~name/x" comes back as it is.
    if (path != "~" && !path.starts_with("~/")) return std::string(path);
    if (!home) {
        const char* env = std::getenv("HOME");
        // With no HOME set the tilde is simply dropped, so "~/x" becomes "/x".
        home = env ? env : "";
    }
    return *home + std::string(path.substr(1));
}

RandomSource& RandomSource::shared() {
    static RandomSource source{std::random_device{}()};
    return source;
}

std::uint32_t RandomSource::next() { return static_cast<std::uint32_t>(engine_() >> 32); }

// The result is below bound; a bound of 0 gives 0 instead of dividing by zero.
std::uint32_t RandomSource::uniform(std::uint32_t bound) { return bound ? next() % bound : 0; }

std::string escapeHtml(std::string_view text) {
    std::string out;
    // One pass over the input, so the "&" of an entity just written is not escaped again. Bytes of
    // multi-byte characters match none of the cases and pass through.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace pf
