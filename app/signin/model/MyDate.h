#pragma once
// The year-month-day record of the daily sign-in, read on the Gregorian calendar of the device's
// time zone. The stored sign-in answers compare their stamp with today through it (the status
// counts on its own day, the check dates in their own month), and the reward animation keeps the
// year and month of its last save in one.
#include "platform/foundation/Value.h"

class MyDate {
public:
    // All four 0: equals no real date.
    MyDate() = default;
    static MyDate initWithDate(pf::Date date);
    // Fills the record from the date again.
    void getInfo(pf::Date date);

    int week = 0;  // 1 = Sunday ... 7 = Saturday
    int year = 0;
    int month = 0;
    int day = 0;

    bool ymdEqual(const MyDate& other) const;
    bool ymEqual(const MyDate& other) const;
    // Whether `day` is the last day of the month that holds the moment of the call (not of the
    // record's own month).
    bool isLastDayInMonth() const;

    int getWeek() const { return week; }
    void setWeek(int value) { week = value; }
    int getYear() const { return year; }
    void setYear(int value) { year = value; }
    int getMonth() const { return month; }
    void setMonth(int value) { month = value; }
    int getDay() const { return day; }
    void setDay(int value) { day = value; }
};
