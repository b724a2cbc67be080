/*
 * Answers calendar questions by building a fresh ICU calendar for each call, set to the given
 * instant and zone. `Date` counts seconds and ICU milliseconds, so values are multiplied by 1000
 * on the way in and divided on the way out. The differences in minutes and seconds are plain
 * arithmetic and need no calendar or zone.
 */
#include "platform/foundation/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

#include "platform/foundation/Locale.h"

namespace pf {

namespace {

std::unique_ptr<icu::GregorianCalendar> makeCalendar(const std::string& zone, Date date) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string& id = zone.empty() ? Locale::timeZone() : zone;
    // The calendar takes ownership of the new time zone object.
    auto cal = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)),
                                                        icu::Locale::getRoot(), status);
    cal->setTime(date.seconds * 1000.0, status);
    return cal;
}

Date dateOf(const icu::Calendar& cal) {
    UErrorCode status = U_ZERO_ERROR;
    return Date{cal.getTime(status) / 1000.0};
}

int field(const icu::Calendar& cal, UCalendarDateFields f) {
    UErrorCode status = U_ZERO_ERROR;
    return cal.get(f, status);
}

}  // namespace

DateComponents Calendar::components(Date date) const {
    auto cal = makeCalendar(timeZone_, date);
    DateComponents c;
    // The extended year runs on through zero and below, whereas ICU's plain year field needs an
    // era beside it.
    c.year = field(*cal, UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, so January is 0 there and 1 here.
    c.month = field(*cal, UCAL_MONTH) + 1;
    c.day = field(*cal, UCAL_DATE);
    c.hour = field(*cal, UCAL_HOUR_OF_DAY);
    c.minute = field(*cal, UCAL_MINUTE);
    c.second = field(*cal, UCAL_SECOND);
    c.millisecond = field(*cal, UCAL_MILLISECOND);
    c.weekday = field(*cal, UCAL_DAY_OF_WEEK);
    c.dayOfYear = field(*cal, UCAL_DAY_OF_YEAR);
    return c;
}

std::optional<Date> Calendar::date(int year, int month, int day, int hour, int minute, int second) const {
    auto cal = makeCalendar(timeZone_, Date{});
    // A lenient calendar would roll month 13 over into January of the next year instead of
    // failing.
    cal->setLenient(false);
    // Drops the fields of the starting instant; `set` below gives no milliseconds, which therefore
    // count as 0.
    cal->clear();
    cal->set(year, month - 1, day, hour, minute, second);
    UErrorCode status = U_ZERO_ERROR;
    // `set` only stores the fields; they are checked when the time is computed here.
    UDate ms = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date{ms / 1000.0};
}

Date Calendar::addingMonths(Date date, int months) const {
    auto cal = makeCalendar(timeZone_, date);
    UErrorCode status = U_ZERO_ERROR;
    cal->add(UCAL_MONTH, months, status);
    return dateOf(*cal);
}

Date Calendar::addingDays(Date date, int days) const {
    auto cal = makeCalendar(timeZone_, date);
    UErrorCode status = U_ZERO_ERROR;
    cal->add(UCAL_DATE, days, status);
    return dateOf(*cal);
}

Date Calendar::startOfMonth(Date date) const {
    // 17 March 14:30 first becomes 17 March 00:00, then 1 March 00:00.
    auto cal = makeCalendar(timeZone_, startOfDay(date));
    cal->set(UCAL_DATE, 1);
    return dateOf(*cal);
}

Date Calendar::startOfDay(Date date) const {
    auto cal = makeCalendar(timeZone_, date);
    cal->set(UCAL_HOUR_OF_DAY, 0);
    cal->set(UCAL_MINUTE, 0);
    cal->set(UCAL_SECOND, 0);
    cal->set(UCAL_MILLISECOND, 0);
    return dateOf(*cal);
}

int Calendar::daysInMonth(Date date) const {
    auto cal = makeCalendar(timeZone_, date);
    UErrorCode status = U_ZERO_ERROR;
    return cal->getActualMaximum(UCAL_DATE, status);
}

std::int64_t Calendar::daysBetween(Date from, Date to) const {
    auto cal = makeCalendar(timeZone_, from);
    UErrorCode status = U_ZERO_ERROR;
    // Counts full steps of one day: 1 March 18:00 to 3 March 09:00 is 1, as the second step would
    // end at 18:00.
    return cal->fieldDifference(to.seconds * 1000.0, UCAL_DATE, status);
}

std::int64_t Calendar::minutesBetween(Date from, Date to) {
    // Truncation makes -90 seconds -1 minute; rounding down would give -2.
    return static_cast<std::int64_t>(std::trunc((to.seconds - from.seconds) / 60.0));
}

std::int64_t Calendar::secondsBetween(Date from, Date to) {
    return static_cast<std::int64_t>(std::trunc(to.seconds - from.seconds));
}

}  // namespace pf
