/*
 * Encodes and decodes percent-escaped text and takes URLs apart with plain string searches.
 * Decoding splits first and unescapes last: a body is cut at "&" and "=" before either side
 * reaches percentDecode, so an escaped separator stays inside its value. Parsing works from the
 * end inwards, peeling off fragment and query before the authority and path are read, and a bare
 * request path goes through the same peeling. Results are copied into strings, and nothing is
 * remembered between calls.
 */
#include "platform/foundation/Url.h"

#include "platform/foundation/Text.h"

namespace pf {

namespace {

// Locale-free: a multi-byte character's bytes are never letters here.
bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// The query of a URL (after "?" up to "#"), or the whole text when it is a bare query.
std::string_view queryOf(std::string_view urlOrQuery) {
    std::size_t question = urlOrQuery.find('?');
    if (question == std::string_view::npos)
        return urlOrQuery.find("://") == std::string_view::npos ? urlOrQuery : std::string_view{};
    std::string_view query = urlOrQuery.substr(question + 1);
    return query.substr(0, query.find('#'));
}

// Takes "#fragment" and then "?query" off the end of rest into parts; returns what precedes them.
std::string_view peelQueryAndFragment(std::string_view rest, UrlParts& parts) {
    // The fragment goes first because it may itself hold a "?": "p?x#y?z" gives the fragment "y?z"
    // and the query "x", and returns "p". The returned view points into the caller's text.
    if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    return rest;
}

// The first character must be a letter; digits, "+", "-" and "." may only follow. So "/a" and an
// empty text fail, but a host name such as "h.example" passes.
bool isScheme(std::string_view scheme) {
    if (scheme.empty() || !isAsciiAlpha(scheme.front())) return false;
    for (char c : scheme)
        if (!isAsciiAlnum(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

// Host and port of an authority ("user@host:port"); the user part is dropped.
void readAuthority(std::string_view authority, UrlParts& parts) {
    // The last "@" counts, so a user part that contains one is still dropped whole: "a@b@h" leaves
    // "h".
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::size_t portColon = authority.rfind(':');
    // A "]" after the last colon means the colon belongs to a bracketed IPv6 address: "[::1]" has
    // no port, while "[::1]:8080" has 8080.
    if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
        std::string port(authority.substr(portColon + 1));
        // At most five digits reach stoi, so it cannot throw for a missing or overlong number.
        // Otherwise the port stays unset, though the host still loses everything from the colon
        // on.
        if (!port.empty() && port.find_first_not_of("0123456789") == std::string::npos && port.size() < 6)
            parts.port = std::stoi(port);
        authority = authority.substr(0, portColon);
    }
    parts.host = std::string(authority);
}

}  // namespace

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentEncode(std::string_view text, std::string_view keep) {
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would
        // index outside the digit table. Unsigned, both halves lie in 0 to 15: byte 0xC3 becomes
        // "%C3".
        auto c = static_cast<unsigned char>(ch);
        // The bound of 0x80 means that keep can spare ASCII bytes only; the bytes of a multi-byte
        // character are written as escapes even if keep lists them.
        if (isAsciiAlnum(ch) || (c < 0x80 && keep.find(ch) != std::string_view::npos)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string percentDecode(std::string_view text, PlusSign plus) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must exist and be valid before anything is consumed, so "%4" and "%zz" pass
        // through unchanged.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter "A". Skipping the two digits keeps this a
            // single pass: "%2541" becomes "%41" and is not decoded again.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += (c == '+' && plus == PlusSign::Space) ? ' ' : c;
        }
    }
    return out;
}

std::string formEncode(const QueryPairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // Even a pair of empty texts writes "=", so out is empty only before the first pair.
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

QueryPairs formDecode(std::string_view body, PlusSign plus) {
    QueryPairs out;
    for (const std::string& piece : split(body, "&")) {
        if (piece.empty()) continue;
        // Only the first "=" separates, so "a=b=c" gives the value "b=c". A piece without one is
        // all name, with an empty value.
        const std::size_t eq = piece.find('=');
        const std::string_view name = std::string_view(piece).substr(0, eq);
        const std::string_view value =
            eq == std::string::npos ? std::string_view{} : std::string_view(piece).substr(eq + 1);
        out.emplace_back(percentDecode(name, plus), percentDecode(value, plus));
    }
    return out;
}

QueryPairs queryParameters(std::string_view urlOrQuery, PlusSign plus) {
    return formDecode(queryOf(urlOrQuery), plus);
}

std::string appendQuery(std::string_view url, const QueryPairs& pairs) {
    if (pairs.empty()) return std::string(url);
    // The new pairs must go in before the "#", or they would become part of the fragment. Without
    // a "#", npos makes the next substr take the whole URL.
    const std::size_t hash = url.find('#');
    std::string out(url.substr(0, hash));
    out += out.find('?') == std::string::npos ? '?' : '&';
    out += formEncode(pairs);
    if (hash != std::string_view::npos) out.append(url.substr(hash));
    return out;
}

std::string replacingQueryParameter(std::string_view url, std::string_view name, std::string_view value) {
    std::size_t hash = url.find('#');
    std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : url.substr(hash);
    std::string_view head = url.substr(0, hash);
    std::size_t question = head.find('?');
    std::string_view base = head.substr(0, question);
    std::string_view query = question == std::string_view::npos ? std::string_view{} : head.substr(question + 1);

    // Built once by formEncode, so the name is escaped in the same way as in queries written by
    // the other functions.
    std::string entry = formEncode({{std::string(name), std::string(value)}});
    std::vector<std::string> kept;
    bool placed = false;
    for (std::string& piece : split(query, "&")) {
        if (piece.empty()) continue;
        // Names are compared decoded, so "%61=1" matches "a", and a "+" matches only a literal
        // plus. Other pieces are kept in their original spelling: setting "a" to "9" in
        // "p?a=1&b=2&a=3" gives "p?a=9&b=2".
        if (percentDecode(std::string_view(piece).substr(0, piece.find('=')), PlusSign::Literal) != name) {
            kept.push_back(std::move(piece));
        } else if (!placed) {
            kept.push_back(entry);
            placed = true;
        }
    }
    if (!placed) kept.push_back(entry);
    return std::string(base) + '?' + join(kept, "&") + std::string(fragment);
}

std::string UrlParts::authority() const { return port ? host + ':' + std::to_string(*port) : host; }

std::optional<UrlParts> parseUrl(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || !isScheme(url.substr(0, colon))) return std::nullopt;
    UrlParts parts;
    parts.scheme = std::string(url.substr(0, colon));
    std::string_view rest = peelQueryAndFragment(url.substr(colon + 1), parts);
    if (rest.starts_with("//")) {
        // The search starts after the two slashes. For "//h:81/a" it finds index 6, so the
        // authority is the 4 characters "h:81" and the path "/a".
        const std::size_t slash = rest.find('/', 2);
        readAuthority(rest.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2), parts);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    parts.path = std::string(rest);
    return parts;
}

std::string normalisePath(std::string_view path) {
    if (path.empty() || path.front() != '/') return "/" + std::string(path);
    return std::string(path);
}

RequestTarget requestTarget(std::string_view url) {
    std::optional<UrlParts> parts = url.find("://") == std::string_view::npos ? std::nullopt : parseUrl(url);
    if (!parts) {
        parts = UrlParts{};
        parts->path = std::string(peelQueryAndFragment(url, *parts));
    }
    return {normalisePath(parts->path), formDecode(parts->query, PlusSign::Space)};
}

}  // namespace pf
