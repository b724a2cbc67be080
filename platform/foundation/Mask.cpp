#include "platform/foundation/Mask.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pf {

namespace {

constexpr std::array<std::string_view, 15> kNames = {
    "accessToken", "access_token", "AccessToken", "RefreshToken", "refresh_token", "password", "newPassword",
    "pwd",         "authCode",     "smsAuthCode", "verifyCode",   "verifycode",    "token",    "client_secret",
    "Token"};

// The names' first letters: most words of a line are passed over at one look.
constexpr std::array<bool, 256> kFirstLetters = [] {
    std::array<bool, 256> letters{};
    for (std::string_view name : kNames) letters[static_cast<unsigned char>(name.front())] = true;
    return letters;
}();

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// How the value after a name is delimited, told from what surrounds the name.
enum class Form { Json, Header, Description, Field };

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::size_t skipBlanks(std::string_view t, std::size_t p) {
    while (p < t.size() && isBlank(t[p])) ++p;
    return p;
}

// The quote sequence that opened the name ("\"", "'" or the escaped "\\\""), empty when none.
std::string_view openingQuote(std::string_view t, std::size_t nameStart) {
    if (nameStart == 0 || (t[nameStart - 1] != '"' && t[nameStart - 1] != '\'')) return {};
    if (nameStart >= 2 && t[nameStart - 2] == '\\') return t.substr(nameStart - 2, 2);
    return t.substr(nameStart - 1, 1);
}

std::size_t closingQuoteOf(std::string_view t, std::size_t from, std::string_view quote) {
    for (std::size_t p = from; p < t.size(); ++p) {
        if (t.compare(p, quote.size(), quote) == 0) return p;
        if (quote.size() == 1 && t[p] == '\\') ++p;  // an escaped quote inside a JSON text
        if (isLineEnd(t[p])) return p;
    }
    return t.size();
}

bool endsUnquoted(Form form, char c) {
    switch (form) {
        case Form::Json:
            return c == ',' || c == '}' || c == ']' || c == '\\' || isBlank(c) || isLineEnd(c);
        case Form::Header:
            return isLineEnd(c);
        case Form::Description:
            return c == ';' || c == '}' || isLineEnd(c);
        case Form::Field:
            return c == '&' || c == '#' || c == ';' || c == '"' || c == '\'' || c == '\\' || isBlank(c) || isLineEnd(c);
    }
    return true;
}

Span valueAfter(std::string_view t, std::size_t p, Form form) {
    std::string_view quote;
    if (p < t.size() && (t[p] == '"' || t[p] == '\'')) quote = t.substr(p, 1);
    if (p + 1 < t.size() && t[p] == '\\' && t[p + 1] == '"') quote = t.substr(p, 2);
    if (!quote.empty()) {
        std::size_t begin = p + quote.size();
        return {begin, closingQuoteOf(t, begin, quote)};
    }
    std::size_t end = p;
    while (end < t.size() && !endsUnquoted(form, t[end])) ++end;
    return {p, end};
}

// The value of a credential name that starts at nameStart, or nothing when the name is not
// followed by a separator in one of the forms above.
std::optional<Span> credentialValue(std::string_view t, std::size_t nameStart, std::size_t nameLength) {
    std::size_t p = nameStart + nameLength;
    std::string_view quote = openingQuote(t, nameStart);
    if (!quote.empty()) {
        if (t.compare(p, quote.size(), quote) != 0) return std::nullopt;
        p += quote.size();
    }
    std::size_t sepAt = skipBlanks(t, p);
    if (sepAt >= t.size() || (t[sepAt] != '=' && t[sepAt] != ':')) return std::nullopt;
    bool spaced = sepAt > p;
    std::size_t valueAt = skipBlanks(t, sepAt + 1);
    Form form = !quote.empty() ? Form::Json : t[sepAt] == ':' ? Form::Header : spaced ? Form::Description : Form::Field;
    return valueAfter(t, valueAt, form);
}

std::optional<std::size_t> credentialNameAt(std::string_view t, std::size_t p) {
    if (!kFirstLetters[static_cast<unsigned char>(t[p])] || (p > 0 && isWordChar(t[p - 1]))) return std::nullopt;
    for (std::string_view name : kNames) {
        if (t[p] != name.front() || t.compare(p, name.size(), name) != 0) continue;
        std::size_t after = p + name.size();
        if (after < t.size() && isWordChar(t[after])) continue;
        return name.size();
    }
    return std::nullopt;
}

}  // namespace

std::span<const std::string_view> credentialNames() { return kNames; }

bool isCredentialName(std::string_view name) { return std::find(kNames.begin(), kNames.end(), name) != kNames.end(); }

std::string maskCredentials(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        // A name starts only where a word starts: past a non-word character, and nowhere inside
        // a word that did not start with one.
        if (!isWordChar(text[p])) {
            ++p;
            continue;
        }
        if (p > 0 && isWordChar(text[p - 1])) {
            while (p < text.size() && isWordChar(text[p])) ++p;
            continue;
        }
        auto length = credentialNameAt(text, p);
        auto value = length ? credentialValue(text, p, *length) : std::nullopt;
        if (!value || value->end == value->begin) {
            p += length ? *length : 1;
            continue;
        }
        out.append(text, copied, value->begin - copied);
        out += kCredentialMask;
        copied = p = value->end;
    }
    out.append(text, copied);
    return out;
}

Value maskCredentialValues(const Value& value) {
    if (const std::string* t = value.text()) return Value(maskCredentials(*t));
    if (const ValueList* list = value.listValue()) {
        ValueList masked;
        masked.reserve(list->size());
        for (const Value& item : *list) masked.push_back(maskCredentialValues(item));
        return Value(std::move(masked));
    }
    if (const ValueObject* object = value.objectValue()) {
        ValueObject masked;
        for (const auto& [key, item] : *object) {
            bool empty = item.isNull() || (item.isText() && item.text()->empty());
            bool hide = isCredentialName(key) && !empty;
            masked.set(key, hide ? Value(kCredentialMask) : maskCredentialValues(item));
        }
        return Value(std::move(masked));
    }
    return value;
}

}  // namespace pf
