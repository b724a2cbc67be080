/*
 * Formats and parses dates with a pair of ICU formatters that `engine()` builds on demand and
 * keeps. The setters only store text; the next `format` or `parse` notices a change by comparing
 * keys and rebuilds the pair. Formatting uses the pattern as given, parsing a loosened form of it,
 * and the free functions wrap short-lived formatters.
 */
#include "platform/foundation/DateFormat.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/RunLoop.h"

namespace pf {

struct DateFormatter::Engine {
    std::string key;  // pattern, locale and zone the formatters were built for
    // Either pointer is null when ICU refused to build its formatter; `format` and `parse` check
    // for this.
    std::unique_ptr<icu::SimpleDateFormat> icu;
    std::unique_ptr<icu::SimpleDateFormat> parser;
};

namespace {

bool isPatternLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ICU will not read one digit for a two-letter field at the end of the text ("2014-1-1" with
// "yyyy-MM-dd"), so parsing uses one-letter forms of two-letter numeric fields that stand alone.
// Fields that abut another field ("MMdd", "HHmmss") keep their widths: ICU splits such runs of
// digits by them.
std::string parsingPattern(const std::string& pattern) {
    // The year is not listed, so "yy" and "yyyy" keep their widths.
    static const std::string_view shrinkable = "MdHhmskKD";
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Letters between quotes are literal text and must not be shortened. A doubled quote flips
        // the flag twice and so changes nothing.
        if (c == '\'') quoted = !quoted;
        bool pair =
            !quoted && i + 1 < pattern.size() && pattern[i + 1] == c && shrinkable.find(c) != std::string_view::npos;
        // "yyyy-MM-dd" becomes "yyyy-M-d". "MMM" stays whole, because each pair inside it touches
        // a third letter, and so does "HHmmss".
        bool alone = pair && (i == 0 || !isPatternLetter(pattern[i - 1])) &&
                     (i + 2 == pattern.size() || !isPatternLetter(pattern[i + 2]));
        out += c;
        // Skips the second letter of the pair, which leaves one in the output.
        if (alone) ++i;
    }
    return out;
}

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern, const std::string& locale,
                                                  const std::string& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto icu = std::make_unique<icu::SimpleDateFormat>(icuText(pattern),
                                                       icu::Locale::createFromName(locale.c_str()), status);
    if (U_FAILURE(status)) return nullptr;
    icu->adoptTimeZone(icu::TimeZone::createTimeZone(icuText(zone)));
    // Strict, so that month 13 fails to parse instead of rolling into the next year.
    icu->setLenient(false);
    return icu;
}

}  // namespace

DateFormatter::DateFormatter(std::string pattern) : pattern_(std::move(pattern)) {}
DateFormatter::~DateFormatter() = default;

// The engine is left out: it has a single owner, and the copy builds its own at first use.
DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.pattern_), locale_(other.locale_), timeZone_(other.timeZone_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    pattern_ = other.pattern_;
    locale_ = other.locale_;
    timeZone_ = other.timeZone_;
    engine_.reset();
    return *this;
}

void DateFormatter::setPattern(std::string pattern) { pattern_ = std::move(pattern); }
void DateFormatter::setLocale(std::string identifier) { locale_ = std::move(identifier); }
void DateFormatter::setTimeZone(std::string identifier) { timeZone_ = std::move(identifier); }

DateFormatter::Engine& DateFormatter::engine() const {
    // Empty settings are resolved at each call, so a change of the device's locale or zone alters
    // the key and causes a rebuild.
    std::string locale = locale_.empty() ? Locale::identifier() : locale_;
    std::string zone = timeZone_.empty() ? Locale::timeZone() : timeZone_;
    std::string key = pattern_ + '\n' + locale + '\n' + zone;
    if (engine_ && engine_->key == key) return *engine_;
    engine_ = std::make_unique<Engine>(
        Engine{std::move(key), makeFormat(pattern_, locale, zone), makeFormat(parsingPattern(pattern_), locale, zone)});
    return *engine_;
}

std::string DateFormatter::format(Date date) const {
    Engine& e = engine();
    if (!e.icu) return {};
    icu::UnicodeString text;
    e.icu->format(date.seconds * 1000.0, text);
    return fromIcu(text);
}

std::optional<Date> DateFormatter::parse(std::string_view text) const {
    Engine& e = engine();
    if (!e.parser) return std::nullopt;
    icu::UnicodeString input = icuText(text);
    icu::ParsePosition position(0);
    UDate ms = e.parser->parse(input, position);
    // ICU can stop early without an error, so the end position is checked too: "2014-01-01x" is
    // refused with "yyyy-MM-dd".
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return Date{ms / 1000.0};
}

std::string formatDate(Date date, std::string_view pattern) { return DateFormatter(std::string(pattern)).format(date); }

std::optional<Date> parseDate(std::string_view text, std::string_view pattern) {
    return DateFormatter(std::string(pattern)).parse(text);
}

std::string standardDescription(Date date) {
    DateFormatter f("yyyy-MM-dd HH:mm:ss");
    // A fixed locale and zone make the result independent of the device; the zone is also what
    // makes the literal "+0000" below true.
    f.setLocale("en_US_POSIX");
    f.setTimeZone("UTC");
    return f.format(date) + " +0000";
}

Date dateFromMilliseconds(std::int64_t millisecondsSince1970) {
    // Converted before dividing, so milliseconds survive: 1500 gives 1.5, not 1.
    return Date{static_cast<double>(millisecondsSince1970) / 1000.0};
}

Date currentDate() { return Date{WallClock::now()}; }

}  // namespace pf
