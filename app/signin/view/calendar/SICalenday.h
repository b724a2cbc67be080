#pragma once
// The calendar's month switcher: the current month while `preNum` is 0, else the month that
// many months back (negative: forward). Today's position always comes from the current month.
#include <memory>
#include <string>
#include <vector>

#include "app/signin/view/calendar/SIMonth.h"

class SICalenday {
public:
    SICalenday();

    int preNum = 0;
    std::shared_ptr<SICurMonth> curMonth;
    std::shared_ptr<SIPreMonth> preMonth;

    void setPreNum(int value);
    int getPreNum() const { return preNum; }

    std::vector<std::string> getDays() { return shown().getDays(); }
    std::string getYearAndMonth() const;
    int preMonthShowCount() const { return preNum != 0 ? preMonth->preMonthShowCount : curMonth->preMonthShowCount; }
    int nextMonthShowCount() const { return preNum != 0 ? preMonth->nextMonthShowCount : curMonth->nextMonthShowCount; }
    int curDayPos() const { return curMonth->curDayPos(); }
    int getCurrentWeek() const { return curMonth->getWeek(); }
    int getFirstWeekInCurrentMonth() const { return curMonth->getFirstWeekInMonth(); }
    std::string getYearAndMonthForInter() const { return preMonth->getYearAndMonthForInter(); }

private:
    SIMonth& shown() const;
};
