#pragma once
// The Gregorian calendar in a time zone (the device's unless one is given), through ICU.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace pf {

struct DateComponents {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 0;    // 1 = Sunday ... 7 = Saturday
    int dayOfYear = 0;  // 1-366
};

class Calendar {
public:
    // An empty zone follows the device's time zone at each call.
    explicit Calendar(std::string timeZone = {}) : timeZone_(std::move(timeZone)) {}

    DateComponents components(Date date) const;
    // The instant of a local date and time; nothing when a field is out of range (month 13).
    std::optional<Date> date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const;

    // Moves by calendar months across years; a day past the new month's end becomes its last day
    // (31 January + 1 month = 28 or 29 February).
    Date addingMonths(Date date, int months) const;
    Date addingDays(Date date, int days) const;
    // Midnight of the first day of the date's month.
    Date startOfMonth(Date date) const;
    Date startOfDay(Date date) const;
    int daysInMonth(Date date) const;

    // Whole calendar days from `from` to `to` (negative when `to` is earlier), cut toward zero.
    std::int64_t daysBetween(Date from, Date to) const;
    // Whole minutes and seconds from `from` to `to`, cut toward zero.
    static std::int64_t minutesBetween(Date from, Date to);
    static std::int64_t secondsBetween(Date from, Date to);

private:
    std::string timeZone_;
};

}  // namespace pf
