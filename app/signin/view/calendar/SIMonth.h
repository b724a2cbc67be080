#pragma once
// The month models of the sign-in calendar. Each reads today once, when it is made, on the
// Gregorian calendar of the device's zone, and lays its month out as the calendar's 42 cells:
// the last days of the previous month, the days of the month, then blank cells.
#include <string>
#include <vector>

#include "platform/foundation/Calendar.h"

class SIMonth {
public:
    static constexpr int kCells = 42;

    SIMonth();
    virtual ~SIMonth() = default;

    pf::Calendar calendar;
    pf::Date date;
    // Whether the cells after the month are numbered; never in this system.
    bool showNextMonth = false;
    int preMonthShowCount = 0;
    int nextMonthShowCount = 0;

    // 42 texts in grid order; records the leading and trailing counts.
    std::vector<std::string> getDays();
    // The month shown: leading cells (0-6), its days and the previous month's; 0 here.
    virtual int getFirstWeekInMonth() { return 0; }
    virtual int numberOfDaysInMonth() { return 0; }
    virtual int numberOfDaysInPreMonth() { return 0; }
    pf::Date firstDayOfMonth(pf::Date day) const { return calendar.startOfMonth(day); }

    int getYear() const { return year_; }
    int getMonth() const { return month_; }
    int getDay() const { return day_; }
    int getWeek() const { return week_; }
    std::string getYearStr() const;
    std::string getMonthStr() const;
    std::string getDayStr() const;
    // "%d-%d-%d" of today.
    std::string getCurString() const;

protected:
    // The weekday of the month's first day less one: Sunday 0 ... Saturday 6.
    int leadingCellsOf(pf::Date firstDay) const { return calendar.components(firstDay).weekday - 1; }

private:
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    int week_ = 0;
};

// Today's month.
class SICurMonth : public SIMonth {
public:
    SICurMonth();

    pf::Date firstDayInPreDate;
    int preNum = 0;

    int getFirstWeekInMonth() override;
    int numberOfDaysInMonth() override;
    int numberOfDaysInPreMonth() override;
    // The 1-based grid position of today.
    int curDayPos() { return preMonthShowCount + getDay(); }
    std::string getYearAndMonth() const;
    // Only 0 has an effect: back to today's month.
    void setPreNum(int value);

private:
    void computeFirstDayInPreDate();
};

// A month counted from today's: `preNum` months back (a negative number counts forward).
class SIPreMonth : public SIMonth {
public:
    SIPreMonth();

    int preNum = 0;
    pf::Date curDate;
    pf::Date firstDayInPreDate;

    int getFirstWeekInMonth() override;
    int numberOfDaysInMonth() override;
    int numberOfDaysInPreMonth() override;
    std::string getYearAndMonth() const;
    // "2026-4" for April 2026.
    std::string getYearAndMonthForInter() const;
    // Only non-zero values have an effect.
    void setPreNum(int value);
    int shownYear() const { return year_; }
    int shownMonth() const { return month_; }

private:
    int year_ = 0;
    int month_ = 0;
};
