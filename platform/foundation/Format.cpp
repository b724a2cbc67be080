/*
 * Expands a format by walking it from left to right: the text between conversions is copied, each
 * "%" is parsed into a Directive, and its argument goes in either as text or through snprintf.
 * Arguments are used strictly in order, and only a conversion that is carried out uses one up. The
 * argument readers come first, then the parsing and conversion helpers, and formatArgs ties them
 * together.
 */
#include "platform/foundation/Format.h"

#include <cstdio>

#include "platform/foundation/Utf8.h"

namespace pf {

// Null for a borrowed text as well as for an absent argument, so the readers below look for the
// text first.
const Value* FormatArg::value() const {
    if (const auto* borrowed = std::get_if<const Value*>(&arg_)) return *borrowed;
    return std::get_if<Value>(&arg_);
}

void FormatArg::appendText(std::string& out) const {
    if (const auto* view = std::get_if<std::string_view>(&arg_)) {
        out.append(*view);
    } else if (const Value* v = value()) {
        // A value that holds text is appended from its own storage; other kinds build their
        // display text first.
        if (const std::string* t = v->text()) out.append(*t);
        else out.append(v->toText());
    } else {
        out.append("(null)");
    }
}

std::string FormatArg::text() const {
    std::string out;
    appendText(out);
    return out;
}

// A text reads as its number the way a text value does.
std::int64_t FormatArg::integer() const {
    if (const auto* view = std::get_if<std::string_view>(&arg_)) return Value(*view).toInt();
    const Value* v = value();
    return v ? v->toInt() : 0;
}

double FormatArg::number() const {
    if (const auto* view = std::get_if<std::string_view>(&arg_)) return Value(*view).toDouble();
    const Value* v = value();
    return v ? v->toDouble() : 0.0;
}

namespace {

// One conversion as written: "%", flags, width, precision, length modifier, conversion letter.
struct Directive {
    std::string flags;
    std::string width;
    std::string precision;  // with its leading '.' when given
    char conversion = 0;
    std::size_t length = 0;  // characters the whole conversion takes in the format
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isConversion(char c) {
    return c != 0 && std::string_view("@sScCdiuxXofFeEgGaAp").find(c) != std::string_view::npos;
}

// A width or precision past four digits is taken as text, not as a request for megabytes of fill.
bool isWritable(const Directive& s) { return isConversion(s.conversion) && s.width.size() <= 4 && s.precision.size() <= 5; }

// Gives the position of the first character not accepted, where the next part of the conversion is
// read.
std::size_t take(std::string_view f, std::size_t p, std::string_view accepted, std::string& into) {
    while (p < f.size() && accepted.find(f[p]) != std::string_view::npos) into += f[p++];
    return p;
}

std::size_t takeDigits(std::string_view f, std::size_t p, std::string& into) {
    while (p < f.size() && isDigit(f[p])) into += f[p++];
    return p;
}

// Parses the conversion that starts at f[start] == '%'; length modifiers are read and dropped.
Directive parseDirective(std::string_view f, std::size_t start) {
    Directive s;
    // Flags go before the width, so the 0 of "%05d" is a flag and the width is "5".
    std::size_t p = take(f, start + 1, "-+ 0#'", s.flags);
    p = takeDigits(f, p, s.width);
    if (p < f.size() && f[p] == '.') {
        s.precision = ".";
        p = takeDigits(f, p + 1, s.precision);
    }
    std::string modifiers;
    p = take(f, p, "hlqLzjt", modifiers);
    // At the end of the format the letter stays 0 and is not counted, so `length` never reaches
    // past the text.
    s.conversion = p < f.size() ? f[p++] : 0;
    s.length = p - start;
    return s;
}

// `T` must be the type the directive names, as snprintf reads the value by the directive alone.
template <typename T>
std::string printfOne(const std::string& directive, T value) {
    char small[64];
    int n = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (n < 0) return {};
    // `n` leaves out the closing zero: 63 characters fit in `small`, 64 need the second pass.
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

std::string appendCodePoint(std::uint32_t cp) {
    std::u16string unit;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        // A surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
        cp -= 0x10000;
        unit = {static_cast<char16_t>(0xD800 + (cp >> 10)), static_cast<char16_t>(0xDC00 + (cp & 0x3FF))};
    } else {
        unit = {static_cast<char16_t>(cp)};
    }
    return fromUtf16(unit);
}

// Width and precision of a text conversion count UTF-16 units, as the platform counts characters.
std::string padText(const Directive& s, std::string text) {
    // A lone "." cuts nothing. isWritable has limited the digits to four, so stoul cannot overflow
    // here or for the width.
    if (s.precision.size() > 1) text = utf16Cut(text, std::stoul(s.precision.substr(1)));
    if (s.width.empty()) return text;
    std::size_t width = std::stoul(s.width);
    std::size_t have = utf16Length(text);
    if (have >= width) return text;
    std::string fill(width - have, ' ');
    // "%-6.3@" with "abcd" gives "abc" and three blanks. The fill is blanks even with the 0 flag.
    return s.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

// A text conversion without width or precision: the argument's text goes in as it is.
bool isPlainText(const Directive& s) {
    return (s.conversion == '@' || s.conversion == 's' || s.conversion == 'S') && s.width.empty() && s.precision.empty();
}

std::string convert(const Directive& s, const FormatArg& arg) {
    // The length modifier is left out: each integer case adds "ll" to match the 64-bit value it
    // passes, so "%5d" and "%5ld" both become "%5lld".
    std::string head = "%" + s.flags + s.width + s.precision;
    switch (s.conversion) {
        case '@':
        case 's':
        case 'S':
            return padText(s, arg.text());
        case 'c':
        case 'C':
            return padText(s, appendCodePoint(static_cast<std::uint32_t>(arg.integer())));
        case 'd':
        case 'i':
            return printfOne(head + "lld", static_cast<long long>(arg.integer()));
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            return printfOne(head + "ll" + s.conversion, static_cast<unsigned long long>(arg.integer()));
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return printfOne(head + s.conversion, arg.number());
        case 'p':
            return "0x" + printfOne(head + "llx", static_cast<unsigned long long>(arg.integer()));
        default:
            return {};
    }
}

}  // namespace

std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    // Stands in for each argument past the end of `args`.
    static const FormatArg missing{std::optional<Value>()};
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    std::size_t next = 0;
    std::size_t p = 0;
    while (p < fmt.size()) {
        std::size_t percent = fmt.find('%', p);
        out.append(fmt.substr(p, percent == std::string_view::npos ? std::string_view::npos : percent - p));
        if (percent == std::string_view::npos) break;
        Directive directive = parseDirective(fmt, percent);
        // `length` counts at least the "%", so every round moves forward.
        p = percent + directive.length;
        // Tested before isWritable, which does not know "%" as a conversion letter.
        if (directive.conversion == '%') {
            out += '%';
            continue;
        }
        // It uses up no argument: "%y %d" with 7 gives "%y 7".
        if (!isWritable(directive)) {  // an unknown or unfinished conversion stays as written
            out.append(fmt.substr(percent, directive.length));
            continue;
        }
        const FormatArg& arg = next < args.size() ? args[next] : missing;
        ++next;
        if (isPlainText(directive)) arg.appendText(out);
        else out += convert(directive, arg);
    }
    return out;
}

}  // namespace pf
