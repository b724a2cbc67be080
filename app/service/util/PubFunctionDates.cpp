// The date and time operations of PubFunction: server date texts, patterns, differences and
// clock texts. They share one formatter, made on first use and re-pointed before each use.
#include <charconv>
#include <cmath>

#include "app/service/util/PubFunction.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"

namespace {

// 2001-01-01 00:00:00 UTC: server dates before it are read as it.
constexpr std::int64_t kReferenceDate = 978307200;
// Server counts below this are seconds, the rest milliseconds.
constexpr std::int64_t kSecondsLimit = 9876543211;

pf::DateFormatter& sharedFormatter() {
    static pf::DateFormatter formatter;  // main thread only, as every caller is
    return formatter;
}

std::string formatShared(pf::Date date, std::string_view pattern) {
    pf::DateFormatter& formatter = sharedFormatter();
    // The formatter still holds whatever pattern the last caller set, so it is set again on each
    // call; without this the date would come out in another operation's shape.
    formatter.setPattern(std::string(pattern));
    return formatter.format(date);
}

std::optional<pf::Date> parseShared(std::string_view text, std::string_view pattern) {
    pf::DateFormatter& formatter = sharedFormatter();
    formatter.setPattern(std::string(pattern));
    return formatter.parse(text);
}

// Blanks, an optional sign, then digits up to the first other character; 0 without digits.
std::int64_t leadingInteger(std::u16string_view text) {
    std::string ascii;
    // One byte is written per UTF-16 unit. Anything outside ASCII becomes 0x7F, which is neither
    // blank, sign nor digit, so the number ends there just as it would at a letter.
    for (char16_t unit : text) ascii += unit < 0x80 ? static_cast<char>(unit) : '\x7f';
    std::string_view rest = ascii;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n')) rest.remove_prefix(1);
    bool negative = !rest.empty() && rest.front() == '-';
    // from_chars accepts no "+", so the sign is taken off here and applied at the end.
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
    std::int64_t value = 0;
    // from_chars leaves the value untouched when it finds no digits or a number beyond 64 bits, so
    // both cases give 0.
    std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return negative ? -value : value;
}

// The count of "/Date(<count>)/". Bounded readers look for "(" only in the first 101 characters
// and take ")" only at positions 1 to 99 after it; the others take both wherever they stand.
std::int64_t serverCount(std::string_view text, bool bounded) {
    std::u16string units = pf::toUtf16(text);
    std::u16string_view rest = units;
    std::size_t open = rest.find(u'(');
    // In "/Date(1700000000000+0800)/" the "(" is at 5 and, counted from the character after it,
    // the ")" is at 18. That leaves "1700000000000+0800", whose reading stops at the "+", so the
    // zone part has no effect. A text without brackets is read from its start, so a bare number
    // works too.
    if (open != std::u16string_view::npos && (!bounded || open <= 100)) rest.remove_prefix(open + 1);
    std::size_t close = rest.find(u')');
    if (close != std::u16string_view::npos && (!bounded || (close >= 1 && close <= 99))) rest = rest.substr(0, close);
    return leadingInteger(rest);
}

pf::Date fromReference(std::int64_t secondsSince1970) {
    // Expects seconds, so callers divide milliseconds first. A count that read as 0 ends up at the
    // reference date as well.
    return pf::Date{static_cast<double>(std::max(secondsSince1970, kReferenceDate))};
}

std::string dayOrPattern(pf::Date date, PubFunction::OptionalText pattern, bool shared) {
    // Only an absent pattern selects the plain day; an empty one still goes to a formatter.
    if (!pattern) return pf::standardDescription(date).substr(0, 10);
    return shared ? formatShared(date, *pattern) : pf::formatDate(date, *pattern);
}

// The fraction is dropped toward zero: 0.9 and -0.9 both give 0.
std::int64_t wholeSeconds(double seconds) { return static_cast<std::int64_t>(seconds); }

std::string clockText(double seconds, bool withHours, const char* hoursPattern, const char* minutesPattern) {
    // Negative values and NaN fail the comparison and show as zero. 3725 seconds give 1, 2 and 5
    // with hours, but 62 and 5 without.
    std::int64_t s = seconds > 0 ? wholeSeconds(seconds) : 0;
    if (withHours) return pf::format(hoursPattern, s / 3600, (s / 60) % 60, s % 60);
    return pf::format(minutesPattern, s / 60, s % 60);
}

}  // namespace

// Unlike getTimeStr, this divides by 1000 whatever the size of the count: 1700000000 becomes
// 1700000 and is raised to the reference date.
pf::Date PubFunction::getLongTimeStr(std::string_view text) { return fromReference(serverCount(text, false) / 1000); }

std::string PubFunction::getTimeStr(std::string_view text, OptionalText pattern) {
    std::int64_t count = serverCount(text, true);
    // Compared unsigned, so a negative count is taken as milliseconds.
    bool seconds = static_cast<std::uint64_t>(count) < static_cast<std::uint64_t>(kSecondsLimit);
    // 9876543210 still counts as seconds, while 9876543211 is divided to 9876543 and then raised
    // to the reference date.
    return dayOrPattern(fromReference(seconds ? count : count / 1000), pattern, true);
}

std::string PubFunction::getQATimeStr(std::string_view text, OptionalText pattern) {
    std::int64_t count = serverCount(text, true);
    // The comparison is signed and no reference date applies, unlike in getTimeStr: a negative
    // count stays in seconds and an early date is not moved to 2001.
    std::int64_t then = count < kSecondsLimit ? count : count / 1000;
    std::int64_t ago = wholeSeconds(pf::currentDate().seconds) - then;
    if (ago <= 59) return pf::format("%lld秒前", ago);
    if (ago <= 3599) return pf::format("%lld分钟前", ago / 60);
    if (ago <= 86399) return pf::format("%lld小时前", ago / 3600);
    // Each limit is the last second before the next unit, and the division drops the remainder:
    // 7199 seconds are 1 hour, 863999 are 9 days. From ten days on the date itself is shown.
    if (ago <= 863999) return pf::format("%lld天前", ago / 86400);
    return dayOrPattern(pf::Date{static_cast<double>(then)}, pattern, false);
}

// Since fractions are dropped, a time less than one second ahead already counts as overdue. An
// unreadable text reads as 2001 and is overdue too.
bool PubFunction::isOverdue(std::string_view text) { return getSecondFromCurDate(text) <= 0; }

std::int64_t PubFunction::getSecondFromDate(std::string_view start, std::string_view end) {
    // Positive when the end is later. Both texts pass through the reference date, so two
    // unreadable ones differ by 0.
    return wholeSeconds(getLongTimeStr(end).seconds - getLongTimeStr(start).seconds);
}

std::int64_t PubFunction::getSecondFromCurDate(std::string_view text) {
    return wholeSeconds(getLongTimeStr(text).seconds - pf::currentDate().seconds);
}

std::int64_t PubFunction::getSecondFromCurDate_curDate(std::string_view text, std::string_view current) {
    return wholeSeconds(getLongTimeStr(text).seconds - getLongTimeStr(current).seconds);
}

int PubFunction::getDayFromDate(pf::Date start, pf::Date end) {
    if (start.seconds > end.seconds) return -1;
    return static_cast<int>(pf::Calendar().daysBetween(start, end));
}

int PubFunction::getTimedisFromDate(std::string_view from, std::string_view to) {
    std::optional<pf::Date> a = parseShared(from, "yyyy-MM-dd HH:mm:ss");
    std::optional<pf::Date> b = parseShared(to, "yyyy-MM-dd HH:mm:ss");
    if (!a || !b) return 0;
    return static_cast<int>(pf::Calendar::minutesBetween(*a, *b));
}

std::string PubFunction::DateGetstrFromNSDate(std::optional<pf::Date> date, std::string_view pattern) {
    return formatShared(date.value_or(pf::currentDate()), pattern);
}

std::optional<pf::Date> PubFunction::DateChangeFromString(std::string_view text, std::string_view pattern) {
    return parseShared(text, pattern);
}

std::optional<pf::Date> PubFunction::getDateFromString(std::string_view text, std::string_view pattern) {
    return parseShared(text, pattern);
}

pf::Date PubFunction::DateAddMonth(std::optional<pf::Date> date, int months) {
    return pf::Calendar().addingMonths(date.value_or(pf::currentDate()), months);
}

pf::Date PubFunction::convertDateToLocalTime(pf::Date date) {
    // The offset is where the local wall-clock reading of the date would sit if it were UTC.
    pf::Date whole{std::floor(date.seconds)};
    // Components carry whole seconds, so the fraction is floored off first and survives in the
    // returned sum. In a zone eight hours ahead, 0 reads as 1970-01-01 08:00:00, which taken as
    // UTC is 28800, the offset.
    pf::DateComponents local = pf::Calendar().components(whole);
    std::optional<pf::Date> asUtc =
        pf::Calendar("UTC").date(local.year, local.month, local.day, local.hour, local.minute, local.second);
    double offset = asUtc ? asUtc->seconds - whole.seconds : 0;
    // The result is a shifted number and no longer the same instant; writing it in the local zone
    // would apply the offset a second time.
    return pf::Date{date.seconds + offset};
}

std::string PubFunction::formatDateTime2NSString() { return formatShared(pf::currentDate(), "yyyy-MM-dd HH:mm:ss"); }

std::string PubFunction::formatDate2NSString() { return formatShared(pf::currentDate(), "yyyy-MM-dd"); }

std::string PubFunction::unixTimeToString(std::int64_t secondsSince1970) {
    return formatShared(pf::Date{static_cast<double>(secondsSince1970)}, "yyyy-MM-dd HH:mm");
}

std::string PubFunction::formatTimeInterval(double seconds, bool isShowHour) {
    return clockText(seconds, isShowHour, "%0.2d:%0.2d:%0.2d", "%0.2d:%0.2d");
}

std::string PubFunction::formatChinaTextTimeInterval(double seconds, bool isShowHour) {
    return clockText(seconds, isShowHour, "%0.2d时%0.2d分%0.2d秒", "%0.2d分%0.2d秒");
}
