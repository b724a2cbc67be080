#include "platform/foundation/Text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cctype>
#include <cstdlib>

#include "platform/foundation/Utf8.h"

namespace pf {

namespace {

icu::UnicodeString icuText(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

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
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, 0, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string toLower(std::string_view text) { return utf8(icuText(text).toLower(icu::Locale::getRoot())); }

std::string toUpper(std::string_view text) { return utf8(icuText(text).toUpper(icu::Locale::getRoot())); }

int compareCaseInsensitive(std::string_view a, std::string_view b) {
    return sign(icuText(a).caseCompare(icuText(b), U_FOLD_CASE_DEFAULT));
}

bool equalsCaseInsensitive(std::string_view a, std::string_view b) { return compareCaseInsensitive(a, b) == 0; }

int compareCodeUnits(std::string_view a, std::string_view b) { return sign(toUtf16(a).compare(toUtf16(b))); }

bool hasPrefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool hasSuffix(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement) {
    if (target.empty()) return std::string(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(target); at != std::string_view::npos; at = text.find(target, from)) {
        out.append(text.substr(from, at - from)).append(replacement);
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
    if (path.size() > 1 && path.ends_with('/')) out.emplace_back("/");
    return out;
}

std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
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

PathSpan pathSpan(std::string_view text) {
    std::size_t authority = text.find("://");
    if (authority == std::string_view::npos) return {0, text.size()};
    std::size_t begin = text.find_first_of("/?#", authority + 3);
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
    if (dot == std::string_view::npos || dot <= componentStart || dot + 1 == path.size()) return std::string_view::npos;
    return dot;
}

}  // namespace

std::string pathExtension(std::string_view pathOrUrl) {
    PathSpan span = pathSpan(pathOrUrl);
    std::string_view path = pathOrUrl.substr(span.begin, span.end - span.begin);
    std::size_t dot = extensionDot(path);
    if (dot == std::string_view::npos) return {};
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
    if (!out.ends_with('/')) out += '/';
    return out.append(component);
}

std::string expandTilde(std::string_view path, std::optional<std::string> home) {
    if (path != "~" && !path.starts_with("~/")) return std::string(path);
    if (!home) {
        const char* env = std::getenv("HOME");
        home = env ? env : "";
    }
    return *home + std::string(path.substr(1));
}

std::optional<UrlParts> parseUrl(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    for (char c : url.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    UrlParts parts;
    parts.scheme = std::string(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        std::size_t slash = rest.find('/', 2);
        std::string_view authority =
            rest.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
        std::size_t portColon = authority.rfind(':');
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            std::string port(authority.substr(portColon + 1));
            if (!port.empty() && port.find_first_not_of("0123456789") == std::string::npos && port.size() < 6)
                parts.port = std::stoi(port);
            authority = authority.substr(0, portColon);
        }
        parts.host = std::string(authority);
    }
    parts.path = std::string(rest);
    return parts;
}

std::string percentEncodeQueryComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The query of a URL (after "?" up to "#"), or the whole text when it is a bare query.
std::string_view queryOf(std::string_view urlOrQuery) {
    std::size_t question = urlOrQuery.find('?');
    if (question == std::string_view::npos)
        return urlOrQuery.find("://") == std::string_view::npos ? urlOrQuery : std::string_view{};
    std::string_view query = urlOrQuery.substr(question + 1);
    return query.substr(0, query.find('#'));
}

}  // namespace

std::string percentDecode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+' && plusAsSpace) {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string buildQuery(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty()) out += '&';
        out += percentEncodeQueryComponent(name) + '=' + percentEncodeQueryComponent(value);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> queryParameters(std::string_view urlOrQuery) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string_view query = queryOf(urlOrQuery);
    if (query.empty()) return out;
    for (const std::string& piece : split(query, "&")) {
        if (piece.empty()) continue;
        std::size_t eq = piece.find('=');
        std::string_view name = std::string_view(piece).substr(0, eq);
        std::string_view value = eq == std::string::npos ? std::string_view{} : std::string_view(piece).substr(eq + 1);
        out.emplace_back(percentDecode(name), percentDecode(value));
    }
    return out;
}

std::string replacingQueryParameter(std::string_view url, std::string_view name, std::string_view value) {
    std::size_t hash = url.find('#');
    std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : url.substr(hash);
    std::string_view head = url.substr(0, hash);
    std::size_t question = head.find('?');
    std::string_view base = head.substr(0, question);
    std::string_view query = question == std::string_view::npos ? std::string_view{} : head.substr(question + 1);

    std::string entry = percentEncodeQueryComponent(name) + '=' + percentEncodeQueryComponent(value);
    std::vector<std::string> kept;
    bool placed = false;
    for (std::string& piece : split(query, "&")) {
        if (piece.empty()) continue;
        if (percentDecode(std::string_view(piece).substr(0, piece.find('='))) != name) {
            kept.push_back(std::move(piece));
        } else if (!placed) {
            kept.push_back(entry);
            placed = true;
        }
    }
    if (!placed) kept.push_back(entry);
    return std::string(base) + '?' + join(kept, "&") + std::string(fragment);
}

RandomSource& RandomSource::shared() {
    static RandomSource source{std::random_device{}()};
    return source;
}

std::uint32_t RandomSource::next() { return static_cast<std::uint32_t>(engine_() >> 32); }

std::uint32_t RandomSource::uniform(std::uint32_t bound) { return bound ? next() % bound : 0; }

}  // namespace pf
