/*
 * Breaks a moment into calendar parts so that stamps compare by day or month, not by elapsed time:
 * 23:59 and 00:01 are two minutes apart, yet ymdEqual() says false. The weekday takes no part in
 * the comparisons.
 */
#include "app/signin/model/MyDate.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/RunLoop.h"

MyDate MyDate::initWithDate(pf::Date date) {
    MyDate record;
    record.getInfo(date);
    return record;
}

void MyDate::getInfo(pf::Date date) {
    const auto parts = pf::Calendar().components(date);
    week = parts.weekday;
    year = parts.year;
    month = parts.month;
    day = parts.day;
}

bool MyDate::ymdEqual(const MyDate& other) const { return ymEqual(other) && day == other.day; }

bool MyDate::ymEqual(const MyDate& other) const { return month == other.month && year == other.year; }

bool MyDate::isLastDayInMonth() const { return day == pf::Calendar().daysInMonth(pf::Date{pf::WallClock::now()}); }
