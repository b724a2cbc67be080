/*
 * Computes the texts and cell counts for one month of the calendar grid. The shared getDays asks
 * the virtual methods for the first weekday and the two month lengths, so a subclass decides which
 * month is laid out. The leading and trailing counts are valid only after getDays has run, and
 * today's grid position depends on the leading one.
 */
#include "app/signin/view/calendar/SIMonth.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"

SIMonth::SIMonth() : date{pf::WallClock::now()} {
    const auto parts = calendar.components(date);
    year_ = parts.year;
    month_ = parts.month;
    day_ = parts.day;
    week_ = parts.weekday;
}

// May 2026 starts on a Friday, so 5 cells show 26 to 30 April, 31 show May, and 42 - 5 - 31 = 6
// are left over.
std::vector<std::string> SIMonth::getDays() {
    std::vector<std::string> texts;
    const int leading = getFirstWeekInMonth();
    preMonthShowCount = leading;
    const int previous = numberOfDaysInPreMonth();
    // With no leading cells the start is previous + 1 and the loop adds nothing.
    for (int day = previous - leading + 1; day <= previous; ++day) texts.push_back(std::to_string(day));
    const int days = numberOfDaysInMonth();
    for (int day = 1; day <= days; ++day) texts.push_back(std::to_string(day));
    const int trailing = kCells - leading - days;
    nextMonthShowCount = trailing;
    for (int i = 1; i <= trailing; ++i) texts.push_back(showNextMonth ? std::to_string(i) : std::string());
    return texts;
}

std::string SIMonth::getYearStr() const { return pf::format("%d", year_); }
std::string SIMonth::getMonthStr() const { return pf::format("%d", month_); }
std::string SIMonth::getDayStr() const { return pf::format("%d", day_); }
std::string SIMonth::getCurString() const { return pf::format("%d-%d-%d", year_, month_, day_); }

SICurMonth::SICurMonth() { computeFirstDayInPreDate(); }

void SICurMonth::computeFirstDayInPreDate() {
    firstDayInPreDate = calendar.addingMonths(firstDayOfMonth(date), -1);
}

int SICurMonth::getFirstWeekInMonth() { return leadingCellsOf(firstDayOfMonth(date)); }
int SICurMonth::numberOfDaysInMonth() { return calendar.daysInMonth(date); }
int SICurMonth::numberOfDaysInPreMonth() { return calendar.daysInMonth(firstDayInPreDate); }

std::string SICurMonth::getYearAndMonth() const { return pf::format("%d年%d月", getYear(), getMonth()); }

void SICurMonth::setPreNum(int value) {
    if (value != 0) return;
    preNum = 0;
    computeFirstDayInPreDate();
}

// year_ and month_ here are this class's own and hold the shown month; getYear and getMonth still
// return today's from the base.
SIPreMonth::SIPreMonth() : curDate(firstDayOfMonth(date)), firstDayInPreDate(calendar.addingMonths(curDate, -1)) {
    year_ = getYear();
    month_ = getMonth();
}

void SIPreMonth::setPreNum(int value) {
    if (value == 0) return;
    preNum = value;
    // Months outside 1-12 roll into the neighbouring years.
    const int counted = getYear() * 12 + (getMonth() - 1) - value;
    // Division truncates towards zero, so negative counts are shifted by 11 to round down. Five
    // months back from May 2026 gives 24311, hence year 2025 and month 12.
    const int year = counted >= 0 ? counted / 12 : (counted - 11) / 12;
    const int month = counted - year * 12 + 1;
    // If no date can be made the earlier month stays, and the fields below are read back from
    // curDate so title and grid agree.
    curDate = calendar.date(year, month, 1).value_or(curDate);
    const auto parts = calendar.components(curDate);
    year_ = parts.year;
    month_ = parts.month;
}

int SIPreMonth::getFirstWeekInMonth() { return leadingCellsOf(firstDayOfMonth(curDate)); }
int SIPreMonth::numberOfDaysInMonth() { return calendar.daysInMonth(curDate); }

int SIPreMonth::numberOfDaysInPreMonth() {
    // Recomputed here because setPreNum moves curDate without updating it.
    firstDayInPreDate = calendar.addingMonths(firstDayOfMonth(curDate), -1);
    return calendar.daysInMonth(firstDayInPreDate);
}

std::string SIPreMonth::getYearAndMonth() const { return pf::format("%d年%d月", year_, month_); }
std::string SIPreMonth::getYearAndMonthForInter() const { return pf::format("%d-%d", year_, month_); }
