/*
 * Writes doubles as text and tells whether a text is one number. NumberFormatter holds just a
 * pattern until format() asks engine() for the ICU formatter, which is kept and rebuilt once the
 * pattern or the device's locale differs from its key. appendFixed needs no formatter and ignores
 * the locale. The two checks move an index over the trimmed text and accept it if the index
 * reaches the end.
 */
#include "platform/foundation/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>

#include "platform/foundation/Locale.h"
#include "platform/foundation/Text.h"

namespace pf {

struct NumberFormatter::Engine {
    // The two are joined by a line break; icu below is null when the build failed.
    std::string key;  // pattern and locale the formatter was built for
    std::unique_ptr<icu::DecimalFormat> icu;
};

void appendFixed(std::string& out, double value, int decimals) {
    // Wide enough for the largest double with any decimals a key asks for.
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error == std::errc()) {
        out.append(buffer, end);
        return;
    }
    // Reached when the text outgrows the buffer: a sign, 309 digits and the point leave room for
    // 89 decimals. snprintf returns the full length, so the clamp keeps the 399 characters
    // written, or none on an error.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    out.append(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

NumberFormatter::NumberFormatter(std::string positivePattern) : pattern_(std::move(positivePattern)) {}
NumberFormatter::~NumberFormatter() = default;
// The copy builds its own engine on first use.
NumberFormatter::NumberFormatter(const NumberFormatter& other) : pattern_(other.pattern_) {}

NumberFormatter& NumberFormatter::operator=(const NumberFormatter& other) {
    pattern_ = other.pattern_;
    engine_.reset();
    return *this;
}

void NumberFormatter::setPositivePattern(std::string pattern) { pattern_ = std::move(pattern); }

NumberFormatter::Engine& NumberFormatter::engine() const {
    std::string locale = Locale::identifier();
    std::string key = pattern_ + '\n' + locale;
    if (engine_ && engine_->key == key) return *engine_;
    UErrorCode status = U_ZERO_ERROR;
    // A bare pointer because DecimalFormat takes ownership of the symbols.
    auto* symbols = new icu::DecimalFormatSymbols(icu::Locale::createFromName(locale.c_str()), status);
    auto icu = std::make_unique<icu::DecimalFormat>(icu::UnicodeString::fromUTF8(pattern_), symbols, status);
    if (U_FAILURE(status)) {
        icu.reset();
    } else {
        icu->setRoundingMode(icu::DecimalFormat::kRoundHalfEven);
    }
    // A failed build is kept too, so a bad pattern isn't compiled again at each call.
    engine_ = std::make_unique<Engine>(Engine{std::move(key), std::move(icu)});
    return *engine_;
}

std::string NumberFormatter::format(double number) const {
    Engine& e = engine();
    if (!e.icu) return {};
    icu::UnicodeString text;
    e.icu->format(number, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

namespace {

std::size_t skipSign(std::string_view t, std::size_t p) {
    return p < t.size() && (t[p] == '+' || t[p] == '-') ? p + 1 : p;
}

std::size_t skipDigits(std::string_view t, std::size_t p) {
    while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
    return p;
}

}  // namespace

// Judges the form alone, not the range: a number too large for an integer type passes.
bool isPureInteger(std::string_view text) {
    std::string t = trim(text);
    std::size_t digits = skipSign(t, 0);
    std::size_t end = skipDigits(t, digits);
    return end > digits && end == t.size();
}

// "-1.5e3": start 1, whole digits to 2, fraction from 3 to 4, exponent from 5 to 6, the text's
// size.
bool isPureFloat(std::string_view text) {
    std::string t = trim(text);
    std::size_t start = skipSign(t, 0);
    std::size_t p = skipDigits(t, start);
    std::size_t wholeDigits = p - start;
    std::size_t fractionDigits = 0;
    if (p < t.size() && t[p] == '.') {
        std::size_t fraction = p + 1;
        p = skipDigits(t, fraction);
        fractionDigits = p - fraction;
    }
    if (wholeDigits + fractionDigits == 0) return false;
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
        std::size_t exponent = skipSign(t, p + 1);
        p = skipDigits(t, exponent);
        // Rejects "1e" and "1e+".
        if (p == exponent) return false;
    }
    return p == t.size();
}

}  // namespace pf
