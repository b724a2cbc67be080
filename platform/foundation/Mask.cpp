#include "platform/foundation/Mask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

constexpr std::array<bool, 256> kWordChars = [] {
    std::array<bool, 256> word{};
    for (int c = 0; c < 256; ++c)
        word[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return word;
}();

bool isWordChar(char c) { return kWordChars[static_cast<unsigned char>(c)]; }

std::size_t wordEnd(std::string_view t, std::size_t p) {
    while (p < t.size() && isWordChar(t[p])) ++p;
    return p;
}

std::size_t wordStart(std::string_view t, std::size_t p) {
    while (p > 0 && isWordChar(t[p - 1])) --p;
    return p;
}

// Bytes seldom written that every name holds one of ("k" of the tokens, "w" of the passwords,
// "C" and "y" of the codes, "_" of the secret): a line is scanned for them alone.
constexpr std::string_view kAnchors = "kwCy_";
static_assert(std::all_of(kNames.begin(), kNames.end(),
                          [](std::string_view name) { return name.find_first_of(kAnchors) != std::string_view::npos; }),
              "every credential name holds an anchor byte");

constexpr std::array<bool, 256> kAnchorBytes = [] {
    std::array<bool, 256> anchors{};
    for (char c : kAnchors) anchors[static_cast<unsigned char>(c)] = true;
    return anchors;
}();

// Sixteen bytes at a time; on a little-endian machine the first anchor of a block is told by the
// lowest byte set in its comparison, elsewhere the block is searched byte by byte.
std::size_t nextAnchor(std::string_view t, std::size_t p) {
    using Block = unsigned char __attribute__((vector_size(16)));
    for (; p + 16 <= t.size(); p += 16) {
        Block bytes;
        std::memcpy(&bytes, t.data() + p, 16);
        auto hits = Block{};
        for (char anchor : kAnchors) hits |= bytes == static_cast<unsigned char>(anchor);
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, 16);
        if constexpr (std::endian::native == std::endian::little) {
            if (halves[0]) return p + static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
            if (halves[1]) return p + 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
        } else if (halves[0] | halves[1]) {
            break;
        }
    }
    while (p < t.size() && !kAnchorBytes[static_cast<unsigned char>(t[p])]) ++p;
    return p;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// How the value after a name is delimited, told from what surrounds the name.
enum class Form { Json, Header, Description, Field };

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::size_t skipMaskBlanks(std::string_view t, std::size_t p) {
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
        if (p == t.size()) break;  // a text cut right after the escape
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
    // A quoted name closes its quote; one that does not starts a quoted text, as a form body
    // held in a JSON text does ("accessToken=...&x=1"), and its value ends as a field's.
    if (!quote.empty() && t.compare(p, quote.size(), quote) == 0) p += quote.size();
    else quote = {};
    std::size_t sepAt = skipMaskBlanks(t, p);
    if (sepAt >= t.size() || (t[sepAt] != '=' && t[sepAt] != ':')) return std::nullopt;
    bool spaced = sepAt > p;
    std::size_t valueAt = skipMaskBlanks(t, sepAt + 1);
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

// The value is a credential name whose own value lies wholly after it.
bool nestedValueFollows(std::string_view t, Span value) {
    if (value.begin >= t.size()) return false;
    auto length = credentialNameAt(t, value.begin);
    auto nested = length ? credentialValue(t, value.begin, *length) : std::nullopt;
    return nested && nested->end > nested->begin && nested->begin >= value.end;
}

}  // namespace

std::span<const std::string_view> credentialNames() { return kNames; }

bool isCredentialName(std::string_view name) { return std::find(kNames.begin(), kNames.end(), name) != kNames.end(); }

namespace {

// The text with every credential value masked, into `out`; false, leaving `out` alone, when there
// is none. A name starts only where a word starts, and every name holds an anchor byte: only the
// words that hold one are looked at, and none inside a value already masked.
bool maskedCopy(std::string_view text, std::string& out) {
    std::size_t copied = 0;
    for (std::size_t at = nextAnchor(text, 0); at < text.size(); at = nextAnchor(text, at)) {
        const std::size_t start = wordStart(text, at);
        at = wordEnd(text, at);
        if (start < copied) continue;
        auto length = credentialNameAt(text, start);
        auto value = length ? credentialValue(text, start, *length) : std::nullopt;
        if (!value || value->end == value->begin) continue;
        // What reads as the value is only another credential name, its value after it ("pwd":
        // token: x): masking the name would show that value, so that name is masked instead.
        if (nestedValueFollows(text, *value)) continue;
        if (text.substr(value->begin, value->end - value->begin) == kCredentialMask) {
            // Masked already (a parameter line is masked by key before the log masks it again).
            at = std::max(at, value->end);
            continue;
        }
        if (!copied) out.reserve(text.size());
        out.append(text, copied, value->begin - copied);
        out += kCredentialMask;
        copied = value->end;
        at = std::max(at, copied);
    }
    if (!copied) return false;
    out.append(text, copied);
    return true;
}

}  // namespace

std::string maskCredentials(std::string_view text) {
    std::string out;
    if (!maskedCopy(text, out)) out.assign(text);
    return out;
}

void maskCredentialsInPlace(std::string& text) {
    if (std::string out; maskedCopy(text, out)) text = std::move(out);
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
