/*
 * Checks calendar arithmetic on instants: splitting one into fields, adding months, finding the
 * start and length of a month, and measuring the distance between two dates. Dates go in and come
 * out as text through at() and text(), which share one pattern, so the expected values read as
 * local time. That makes the results depend on the process-wide time zone, which is set to
 * Shanghai before each test and put back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Locale.h"

namespace {

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override { pf::Locale::setTimeZone("Asia/Shanghai"); }
    void TearDown() override { pf::Locale::resetForTests(); }

    pf::Date at(const char* text) {
        // EXPECT is used because ASSERT cannot return from a function that gives a value. A text
        // that does not parse is recorded as a failure and replaced by a default date.
        auto d = pf::parseDate(text, "yyyy-MM-dd HH:mm:ss");
        EXPECT_TRUE(d) << text;
        return d.value_or(pf::Date{});
    }
    std::string text(pf::Date d) { return pf::formatDate(d, "yyyy-MM-dd HH:mm:ss"); }

    // Built before SetUp runs, so the zone is set only after this object exists.
    pf::Calendar calendar;
};

TEST_F(CalendarTest, Components) {
    // Weekdays count from Sunday as 1, so a Wednesday is 4 and a Saturday 7. The day of the year
    // counts from 1: March 5 is 31 + 28 + 5 = 64, and a leap year ends on 366.
    struct Case {
        const char* date;
        pf::DateComponents expected;
    } cases[] = {
        {"2014-03-05 17:04:09", {2014, 3, 5, 17, 4, 9, 0, 4, 64}},
        {"2016-12-31 23:59:59", {2016, 12, 31, 23, 59, 59, 0, 7, 366}},
        {"2017-01-01 00:00:00", {2017, 1, 1, 0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        pf::DateComponents got = calendar.components(at(c.date));
        const pf::DateComponents& e = c.expected;
        EXPECT_EQ(std::tie(got.year, got.month, got.day, got.hour, got.minute, got.second, got.weekday, got.dayOfYear),
                  std::tie(e.year, e.month, e.day, e.hour, e.minute, e.second, e.weekday, e.dayOfYear))
            << c.date;
    }
    // The same instant in another zone is another calendar day.
    EXPECT_EQ(pf::Calendar("UTC").components(at("2017-01-01 07:00:00")).day, 31);
}

TEST_F(CalendarTest, AddMonthsRollsOverYearsAndClipsTheDay) {
    // The time of day is kept, and a day the target month lacks becomes its last day: 13 months
    // back from March 31, 2014 is February 2013, hence the 28th.
    struct Case {
        const char* from;
        int months;
        const char* expected;
    } cases[] = {
        {"2014-11-15 10:00:00", 3, "2015-02-15 10:00:00"},
        {"2014-01-31 10:00:00", 1, "2014-02-28 10:00:00"},
        {"2016-01-31 10:00:00", 1, "2016-02-29 10:00:00"},
        {"2014-12-01 00:00:00", 1, "2015-01-01 00:00:00"},
        {"2014-01-15 00:00:00", -1, "2013-12-15 00:00:00"},
        {"2014-03-31 08:30:00", -13, "2013-02-28 08:30:00"},
        {"2014-06-10 00:00:00", 24, "2016-06-10 00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(calendar.addingMonths(at(c.from), c.months)), c.expected) << c.from;
}

TEST_F(CalendarTest, MonthBoundaries) {
    EXPECT_EQ(text(calendar.startOfMonth(at("2014-03-05 17:04:09"))), "2014-03-01 00:00:00");
    EXPECT_EQ(text(calendar.startOfDay(at("2014-03-05 17:04:09"))), "2014-03-05 00:00:00");
    struct Case {
        const char* date;
        int days;
    } cases[] = {{"2014-02-10 00:00:00", 28}, {"2016-02-10 00:00:00", 29}, {"2014-04-30 23:00:00", 30},
                 {"2014-12-31 23:59:59", 31}};
    for (const Case& c : cases) EXPECT_EQ(calendar.daysInMonth(at(c.date)), c.days) << c.date;
    auto made = calendar.date(2014, 3, 5, 17, 4, 9);
    ASSERT_TRUE(made);
    EXPECT_EQ(text(*made), "2014-03-05 17:04:09");
    // A month of 13 is refused and not carried over into the next year.
    EXPECT_FALSE(calendar.date(2014, 13, 1));
}

// Differences count whole units and drop the rest towards zero: 86399 seconds are 1439 minutes and
// 0 days, and -61 seconds are -1 minute. A day here is a full 24 hours and not a change of date,
// so 17:00 to 16:59:59 on the next day is still 0.
TEST_F(CalendarTest, Differences) {
    pf::Date a = at("2014-03-05 17:00:00");
    struct Case {
        const char* to;
        std::int64_t days;
        std::int64_t minutes;
        std::int64_t seconds;
    } cases[] = {
        {"2014-03-06 16:59:59", 0, 1439, 86399},
        {"2014-03-06 17:00:00", 1, 1440, 86400},
        {"2014-04-05 17:00:30", 31, 44640, 2678430},
        {"2014-03-05 16:58:59", 0, -1, -61},
        {"2014-03-03 17:00:01", -1, -2879, -172799},
    };
    for (const Case& c : cases) {
        pf::Date b = at(c.to);
        EXPECT_EQ(calendar.daysBetween(a, b), c.days) << c.to;
        EXPECT_EQ(pf::Calendar::minutesBetween(a, b), c.minutes) << c.to;
        EXPECT_EQ(pf::Calendar::secondsBetween(a, b), c.seconds) << c.to;
    }
}

}  // namespace
