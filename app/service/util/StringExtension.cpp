/*
 * Tests, converts and rewrites texts: number reading and rounding, Base64 and digests, version
 * comparison, update messages, image addresses with a size suffix, and wording for elapsed time.
 * Most operations take an optional text and check it before use, so an absent one gives false, 0
 * or nothing according to the result type. Cutting decimals runs in three steps, from a float's
 * exact digits through rounding on those digits to the shortest text, while rounding by pattern
 * goes to the platform's number formatter. The image-address variants all end in convertUrl. The
 * code keeps no state of its own between calls.
 */
#include "app/service/util/StringExtension.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberFormat.h"
#include "platform/foundation/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

namespace StringExtension {

namespace {

bool isScannerBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view skipLeadingBlanks(std::string_view text) {
    while (!text.empty() && isScannerBlank(text.front())) text.remove_prefix(1);
    return text;
}

// The leading number of a text as the platform's intValue and floatValue read it: blanks, an
// optional sign, then as many digits as form a number; 0 without one.
template <typename Number>
Number leadingNumber(std::string_view text) {
    text = skipLeadingBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars does not write the value when there is no number or it does not fit the type, so
    // the 0 set here is the result in both cases.
    Number value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

// The part after the first separator, and the part before it.
std::optional<std::pair<std::string, std::string>> splitOnce(std::string_view text, std::string_view separator) {
    std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    // The first member is the part before the separator, the second everything after it, later
    // separators included: "2@@a@@b" split at "@@" gives "2" and "a@@b".
    return std::make_pair(std::string(text.substr(0, at)), std::string(text.substr(at + separator.size())));
}

// A decimal number as its digits, where the point falls after `integerDigits` of them.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    // 12.5 is the digits "125" with 2 integer digits. The digits must never be fewer than this
    // count, since the text is built by cutting at it.
    std::size_t integerDigits = 0;
};

// The exact decimal value of a double: every binary fraction ends within 1074 decimal places;
// a float's within 149, so 150 places lose nothing.
DecimalDigits exactDecimal(double value) {
    // The largest double has 309 integer digits; with the point, 150 decimals and the terminator
    // that is 461 characters, so nothing is cut off.
    std::vector<char> buffer(512);
    int written = std::snprintf(buffer.data(), buffer.size(), "%.150f", std::fabs(value));
    std::string text(buffer.data(), static_cast<std::size_t>(std::max(written, 0)));
    DecimalDigits out;
    // The digits come from the absolute value, so the sign is kept apart. Negative zero is marked
    // negative here and loses its sign in shortestText.
    out.negative = std::signbit(value);
    std::size_t point = text.find('.');
    out.integerDigits = point == std::string::npos ? text.size() : point;
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    out.digits = text;
    return out;
}

// Adds one unit at the last digit, carrying leftwards (a new leading digit grows the integer part).
void incrementLast(DecimalDigits& d) {
    for (std::size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    // Reached only when every digit was 9: 9.99 held as "999" with 1 integer digit becomes "1000"
    // with 2, which is 10.00.
    d.digits.insert(d.digits.begin(), '1');
    ++d.integerDigits;
}

// Rounds toward the lower value at `scale` decimals (a negative scale rounds to tens, hundreds...).
DecimalDigits roundDown(DecimalDigits d, int scale) {
    // The number of digits kept, counted from the left: 12.345 at scale 2 keeps 4 digits, "1234";
    // 1234 at scale -2 keeps "12", filled up to "1200" below.
    long long keep = static_cast<long long>(d.integerDigits) + scale;
    if (keep < 1) {  // pad so at least one digit is kept
        // The padding gives a carry somewhere to land: -12 at scale -3 becomes "0012", keeps "0",
        // is raised to "1" and ends as -1000.
        d.digits.insert(0, static_cast<std::size_t>(1 - keep), '0');
        d.integerDigits += static_cast<std::size_t>(1 - keep);
        keep = 1;
    }
    auto kept = static_cast<std::size_t>(keep);
    if (kept >= d.digits.size()) return d;
    // This must look at the dropped digits before the resize removes them. Dropped zeros do not
    // count, so -1.50 at one decimal stays -1.5.
    bool droppedSomething = d.digits.find_first_not_of('0', kept) != std::string::npos;
    d.digits.resize(kept);
    // The lower value of a negative number is further from zero, so its digits grow: -1.25 at one
    // decimal gives -1.3, while 1.25 gives 1.2.
    if (d.negative && droppedSomething) incrementLast(d);
    // Integer places below the scale become zeros.
    if (d.digits.size() < d.integerDigits) d.digits.append(d.integerDigits - d.digits.size(), '0');
    return d;
}

// Shortest form: no leading zeros in the integer part, no trailing zeros, no point for a whole.
std::string shortestText(const DecimalDigits& d) {
    std::string integer = d.digits.substr(0, d.integerDigits);
    std::string fraction = d.digits.size() > d.integerDigits ? d.digits.substr(d.integerDigits) : std::string();
    // An integer part of zeros only finds no other digit, so the limit of size - 1 leaves one "0"
    // standing.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.empty() ? 0 : integer.size() - 1));
    if (integer.empty()) integer = "0";
    // A fraction of zeros only gives npos, and npos + 1 wraps to 0, so the whole fraction goes.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    bool zero = integer == "0" && fraction.empty();
    std::string out = (d.negative && !zero) ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::string typeLetter(int type) {
    switch (type) {
        case 0: return "c";
        case 1: return "m";
        case 3: return "t";
        case 4: return "w";
        case 5: return "f";
        // Type 2 and unknown types get no letter, so convertUrl then writes the size straight
        // after the "!".
        default: return "";
    }
}

int dayOfMonth(pf::Date date) { return leadingNumber<int>(pf::formatDate(date, "dd")); }

}  // namespace

// An absent text is not an empty one: it gives false.
bool isEmpty(OptionalText self) { return self && self->empty(); }

bool isAllSpace(OptionalText self) {
    // Only the space character counts, not tabs or line breaks. An empty text gives true because
    // no character fails the test.
    return self && std::all_of(self->begin(), self->end(), [](char c) { return c == ' '; });
}

bool isHttpUrl(OptionalText self) { return self && pf::hasPrefix(*self, "http://"); }

bool isPDF(OptionalText self) { return self && pf::toLower(pf::pathExtension(*self)) == "pdf"; }

bool isPureInt(OptionalText self) { return self && pf::isPureInteger(*self); }

bool isPureFloat(OptionalText self) { return self && pf::isPureFloat(*self); }

std::optional<std::string> offBlankSpace(OptionalText self) {
    if (!self) return std::nullopt;
    return pf::trim(*self);
}

std::optional<std::string> clearBlank(OptionalText self) {
    if (!self) return std::nullopt;
    // Spaces inside the text go too, while tabs and line breaks stay.
    return pf::replaceAll(*self, " ", "");
}

// Only an absent value is replaced by the empty text; a present one is returned as it is, whatever
// it holds.
pf::Value convertNull(const std::optional<pf::Value>& value) { return value ? *value : pf::Value(""); }

std::optional<std::string> urlToCacheName(OptionalText self) {
    if (!self) return std::nullopt;
    // "img/a b:1.png" becomes "img0ab1.png", a single name without folder separators.
    std::string name = pf::replaceAll(*self, "/", "0");
    name = pf::replaceAll(name, " ", "");
    return pf::replaceAll(name, ":", "");
}

std::optional<std::string> getNullStr(OptionalText self, int width, const pf::ui::Font& font) {
    if (!self) return std::nullopt;
    if (width <= 0) return std::string();
    // The measuring box is 1000 points wide, so a wider request stops at the box.
    constexpr double kBoxWidth = 1000;
    std::string spaces;
    double measured = 0;
    // Spaces are added until the measured run reaches the width, so the result may be up to one
    // space too wide: with spaces of 4 points, a width of 10 takes three.
    while (measured < width && measured < kBoxWidth) {
        spaces += ' ';
        double next = pf::ui::TextMetrics::sizeOf(spaces, font, {kBoxWidth, 40}, pf::ui::LineBreakMode::WordWrap).width;
        if (next <= measured) break;  // spaces stopped adding width: more would never reach it
        measured = next;
    }
    return spaces;
}

std::int64_t getFileSizeFromPath(OptionalText self) {
    return self ? pf::FileManager::sizeBySeeking(std::string(*self)) : 0;
}

std::optional<std::string> sha1(OptionalText self) {
    if (!self) return std::nullopt;
    return pf::sha1Lower(*self);
}

std::optional<std::string> base64EncodedString(OptionalText self) {
    if (!self) return std::nullopt;
    return pf::base64Encode(*self);
}

std::optional<std::string> base64EncodedStringWithWrapWidth(OptionalText self, int width) {
    if (!self) return std::nullopt;
    // A negative width becomes 0 first, as the cast to an unsigned size would otherwise turn it
    // into a huge one.
    return pf::base64EncodeWrapped(*self, static_cast<std::size_t>(std::max(width, 0)));
}

std::optional<std::string> stringWithBase64EncodedString(OptionalText text) {
    if (!text) return std::nullopt;
    return pf::base64DecodeText(*text);
}

std::optional<std::string> base64DecodedString(OptionalText self) { return stringWithBase64EncodedString(self); }

std::optional<pf::Bytes> base64DecodedData(OptionalText self) {
    if (!self) return std::nullopt;
    return pf::base64Decode(*self);
}

std::optional<std::string> isRemainInt(OptionalText self, bool keepWhole, bool rounding, int afterPoint) {
    // This also turns away an absent text, which makes the dereference on the next line valid.
    if (!isPureFloat(self)) return std::nullopt;
    float value = leadingNumber<float>(*self);
    std::string result;
    if (rounding) {
        // Two decimals give the pattern "0.00", which keeps trailing zeros; notRounding below
        // drops them.
        std::string pattern = afterPoint < 1 ? "0" : "0." + std::string(static_cast<std::size_t>(afterPoint), '0');
        result = decimalwithFormat(pattern, value);
    } else {
        result = notRounding(value, afterPoint);
    }
    if (keepWhole) {
        // The finished text is read back, not the original value, so 2.999 rounded to "3.00"
        // becomes "3", while "3.50" stays as it is.
        float shown = leadingNumber<float>(result);
        float whole = std::trunc(shown);
        if (std::fabs(shown - whole) <= 0.000001f) result = pf::format("%d", static_cast<int>(whole));
    }
    return result;
}

std::string notRounding(float number, int afterPoint) {
    // Infinity and NaN have no decimal digits to cut, so they skip the digit steps.
    if (!std::isfinite(number)) return pf::format("%@", static_cast<double>(number));
    return shortestText(roundDown(exactDecimal(number), afterPoint));
}

std::string decimalwithFormat(std::string_view pattern, float number) {
    return pf::NumberFormatter(std::string(pattern)).format(static_cast<double>(number));
}

int compareWithVersions(OptionalText self, std::string_view other) {
    if (!self) return 0;
    std::vector<std::string> mine = pf::split(*self, ".");
    std::vector<std::string> theirs = pf::split(other, ".");
    while (mine.size() < theirs.size()) mine.push_back("0");
    while (theirs.size() < mine.size()) theirs.push_back("0");
    for (std::size_t i = 0; i < mine.size(); ++i) {
        // Parts compare as numbers, so "1.10" is above "1.9"; a part without leading digits counts
        // as 0.
        int a = leadingNumber<int>(mine[i]);
        int b = leadingNumber<int>(theirs[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    // When all parts are equal as numbers, the original texts decide, so "1.2" and "1.2.0" are
    // still told apart. The result is then reduced to -1, 0 or 1.
    int plain = pf::compareCodeUnits(*self, other);
    return (plain > 0) - (plain < 0);
}

std::optional<std::string> getUpdateConfigType(OptionalText self) {
    if (!self) return std::nullopt;
    auto parts = splitOnce(*self, "@@");
    if (!parts) return std::nullopt;
    return parts->first;
}

std::optional<std::string> getUpdateConfigMessage(OptionalText self) {
    if (!self) return std::nullopt;
    auto parts = splitOnce(*self, "@@");
    if (!parts) return std::nullopt;
    return parts->second;
}

std::optional<std::string> forceUpdateMessage(OptionalText self) {
    if (!self) return std::nullopt;
    auto parts = splitOnce(*self, "----");
    // Without the separator the whole text is the message, and forceUpdateNextInfo gives nothing;
    // the "@@" pair gives nothing for either part in that case.
    return parts ? parts->first : std::string(*self);
}

std::optional<std::string> forceUpdateNextInfo(OptionalText self) {
    if (!self) return std::nullopt;
    auto parts = splitOnce(*self, "----");
    if (!parts) return std::nullopt;
    return parts->second;
}

std::optional<std::string> convertUrl(OptionalText self, int type, int width, int height) {
    if (!self) return std::nullopt;
    // "a.png" with type 3, width 200 and height 100 gives "a.png!t200x100.jpg".
    return pf::format("%@!%@%dx%d.jpg", std::string(*self), typeLetter(type), width, height);
}

std::optional<std::string> convertUrlwithWidth(OptionalText self, int width, int height) {
    return convertUrl(self, 3, width, height);
}

std::optional<std::string> convertUrlWithImageView(OptionalText self, const pf::ui::View* view) {
    return convertUrlWithImageView_withState(self, view, 3);
}

std::optional<std::string> convertUrlWithImageView_withState(OptionalText self, const pf::ui::View* view, int type) {
    pf::ui::Size size = view ? view->frame().size : pf::ui::Size{};
    // The frame size is doubled before the fraction is dropped, so a width of 50.5 gives 101.
    // Without a view the size is 0x0.
    return convertUrl(self, type, static_cast<int>(size.width * 2), static_cast<int>(size.height * 2));
}

std::optional<std::string> intervalSinceNow(OptionalText time) {
    if (!time) return std::nullopt;
    std::optional<pf::Date> then = pf::parseDate(*time, "yyyy-MM-dd HH:mm:ss");
    if (!then) return std::nullopt;
    pf::Date now = pf::currentDate();
    int thenYear = leadingNumber<int>(pf::formatDate(*then, "yyyy-MM-dd").substr(0, 4));
    const char* dayPattern = thenYear == pf::Calendar().components(now).year ? "MM-dd" : "yyyy-MM-dd";
    std::string thenDay = pf::formatDate(*then, dayPattern);
    // The current time is written with the same pattern as the earlier one, otherwise the same-day
    // comparison below could not match.
    std::string nowDay = pf::formatDate(now, dayPattern);
    double elapsed = now.seconds - then->seconds;

    // A time ahead of the clock has a negative difference and also lands here.
    if (elapsed / 60 < 1) return "刚刚";
    if (elapsed / 3600 < 1) {
        // Six decimals with the point and decimals dropped: whole minutes, never rounded up.
        std::string minutes = pf::format("%f", elapsed / 60);
        minutes.resize(minutes.size() - 7);
        return pf::format("%@分钟前", minutes);
    }
    if (thenDay == nowDay) return pf::formatDate(*then, "HH:mm");
    // The limit of 48 hours is needed because days of the month alone would also match the 4th of
    // an earlier month when today is the 5th.
    if (elapsed / 3600 > 1 && elapsed / 172800 <= 1 && dayOfMonth(now) - dayOfMonth(*then) == 1)
        return pf::format("昨天 %@", pf::formatDate(*then, "HH:mm"));
    return thenDay;
}

std::string stringBytransferStudyTimeHour(unsigned hours, unsigned minutes, unsigned seconds) {
    // Only leading zero units are left out: one hour and five seconds still shows 0 minutes
    // between them.
    if (hours != 0) return pf::format("要求学满%u小时%u分钟%u秒才可以获得学时", hours, minutes, seconds);
    if (minutes != 0) return pf::format("要求学满%u分钟%u秒才可以获得学时", minutes, seconds);
    return pf::format("要求学满%u秒才可以获得学时", seconds);
}

}  // namespace StringExtension
