/*
 * Sends each request to one of two month models chosen by preNum, so both keep their own state.
 */
#include "app/signin/view/calendar/SICalenday.h"

SICalenday::SICalenday() : curMonth(std::make_shared<SICurMonth>()), preMonth(std::make_shared<SIPreMonth>()) {}

// The model not chosen keeps its last month.
void SICalenday::setPreNum(int value) {
    preNum = value;
    if (value != 0) preMonth->setPreNum(value);
    else curMonth->setPreNum(0);
}

std::string SICalenday::getYearAndMonth() const {
    return preNum != 0 ? preMonth->getYearAndMonth() : curMonth->getYearAndMonth();
}

SIMonth& SICalenday::shown() const {
    if (preNum != 0) return *preMonth;
    return *curMonth;
}
