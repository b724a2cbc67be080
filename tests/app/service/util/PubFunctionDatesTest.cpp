// Server date texts, patterns, differences and clock texts, on a fixed wall clock in UTC+8.
#include <gtest/gtest.h>

#include "app/service/util/PubFunction.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/RunLoop.h"

namespace {

// The instant is chosen so that the UTC day (13 July) and the Shanghai day (14 July) differ. A
// helper that writes the wrong one of the two therefore fails visibly, which a noon value would
// hide.
constexpr double kNow = 1499976000;  // 2017-07-13 20:00:00 UTC, 2017-07-14 04:00 in Shanghai

// The zone and the wall clock are process-wide state that the date helpers read behind the
// caller's back. The fixture pins both before each test and puts them back afterwards, so that
// "now" is an exact number in the expectations and tests elsewhere don't inherit a frozen clock.
class PubFunctionDates : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Locale::setTimeZone("Asia/Shanghai");
        pf::WallClock::set(kNow);
    }
    void TearDown() override {
        pf::WallClock::useSystem();
        pf::Locale::resetForTests();
    }
};

// Wraps a bare count in the server's form, 0 giving "/Date(0)/". The count carries no unit:
// callers pass seconds or milliseconds, and telling them apart is left to the helper under test.
std::string serverDate(long long count) { return "/Date(" + std::to_string(count) + ")/"; }

// getLongTimeStr takes the count as milliseconds, cuts it to whole seconds and raises anything
// earlier than 978307200 (2001-01-01 00:00 UTC) to that value. For example 978307199000 becomes
// 978307199, one second short, and so reads 978307200. Text with no digits between the parentheses
// ends at the same floor, so a caller can't tell it from a real early date.
TEST_F(PubFunctionDates, LongTimeReadsMillisecondsAndClampsBefore2001) {
    struct Case {
        std::string text;
        double seconds;
    } cases[] = {
        {serverDate(1420070400000), 1420070400},
        {serverDate(1420070400999), 1420070400},     // milliseconds dropped
        {"/Date(1418537600500+0800)/", 1418537600},  // a zone suffix after the digits is ignored
        {"1420070400000", 1420070400},               // no parentheses: the whole text
        {serverDate(0), 978307200},                  // 2001-01-01, not 1970
        {serverDate(999), 978307200},
        {serverDate(-5000), 978307200},
        {serverDate(978307199000), 978307200},
        {"/Date()/", 978307200},
        {"x(12000", 978307200},  // after "(" without ")": "12000" ms is still before 2001
    };
    // Exact comparison of doubles works here because the results are whole seconds, which a double
    // holds without error.
    for (const Case& c : cases) EXPECT_EQ(PubFunction::getLongTimeStr(c.text).seconds, c.seconds) << c.text;
}

// Unlike getLongTimeStr, getTimeStr accepts both units, so 1420070400 and 1420070400000 must give
// the same day. If the shorter count were taken as milliseconds it would be about 1420070 seconds,
// in January 1970, and the floor would turn it into 2001-01-01.
TEST_F(PubFunctionDates, TimeTextReadsSecondsOrMilliseconds) {
    struct Case {
        std::string text;
        // An absent pattern is a case of its own and not a default pattern: it selects the bare
        // day, which is taken in UTC while patterns write Shanghai time.
        std::optional<std::string> pattern;
        std::string written;
    } cases[] = {
        {serverDate(1420070400), "yyyy-MM-dd", "2015-01-01"},
        {serverDate(1420070400000), "yyyy-MM-dd", "2015-01-01"},
        {serverDate(1420070400), std::nullopt, "2015-01-01"},
        {serverDate(1420070400000), std::nullopt, "2015-01-01"},
        // 2014-12-31 16:00 UTC: the pattern writes local time, the bare form the UTC day.
        {serverDate(1420041600), "yyyy-MM-dd HH:mm", "2015-01-01 00:00"},
        {serverDate(1420041600), std::nullopt, "2014-12-31"},
        {"1420070400", "yyyy-MM-dd", "2015-01-01"},
        {serverDate(946684800), "yyyy-MM-dd HH:mm", "2001-01-01 08:00"},  // 2000 clamps to 2001
        {serverDate(-1), "yyyy-MM-dd", "2001-01-01"},  // negative counts read as large, i.e. ms
        {std::string(101, 'a') + serverDate(1420070400), "yyyy-MM-dd", "2001-01-01"},  // "(" too far in
    };
    for (const Case& c : cases) EXPECT_EQ(PubFunction::getTimeStr(c.text, c.pattern), c.written) << c.text;
}

TEST_F(PubFunctionDates, HowLongAgoAtEachThreshold) {
    // Builds a count in seconds. The cast keeps the subtraction in integers, since kNow is a
    // double.
    auto ago = [](long long seconds) { return serverDate(static_cast<long long>(kNow) - seconds); };
    struct Case {
        std::string text;
        std::optional<std::string> pattern;
        std::string written;
    } cases[] = {
        {ago(0), std::nullopt, "0秒前"},
        {ago(59), std::nullopt, "59秒前"},
        {ago(60), std::nullopt, "1分钟前"},
        {ago(3599), std::nullopt, "59分钟前"},
        {ago(3600), std::nullopt, "1小时前"},
        {ago(86399), std::nullopt, "23小时前"},
        {ago(86400), std::nullopt, "1天前"},
        {ago(863999), std::nullopt, "9天前"},
        {ago(864000), "yyyy-MM-dd HH:mm", "2017-07-04 04:00"},
        {ago(864000), std::nullopt, "2017-07-03"},
        {ago(-30), std::nullopt, "-30秒前"},
        {serverDate((static_cast<long long>(kNow) - 120) * 1000), std::nullopt, "2分钟前"},
    };
    for (const Case& c : cases) EXPECT_EQ(PubFunction::getQATimeStr(c.text, c.pattern), c.written) << c.text;
}

// The sign conventions differ between these helpers, and callers depend on them. With one time 60
// seconds before now and another 3600 after, the distance is 3660, positive or negative according
// to which argument is subtracted.
TEST_F(PubFunctionDates, DifferencesInWholeSeconds) {
    // The extra 500 milliseconds must vanish: the expected difference is 3600 exactly, not 3600.5
    // or 3601.
    std::string inAnHour = serverDate((static_cast<long long>(kNow) + 3600) * 1000 + 500);
    std::string aMinuteAgo = serverDate((static_cast<long long>(kNow) - 60) * 1000);
    EXPECT_EQ(PubFunction::getSecondFromCurDate(inAnHour), 3600);
    EXPECT_EQ(PubFunction::getSecondFromCurDate(aMinuteAgo), -60);
    // Second argument minus first: 3600 - (-60) = 3660.
    EXPECT_EQ(PubFunction::getSecondFromDate(aMinuteAgo, inAnHour), 3660);
    // First argument minus second, the reverse of getSecondFromDate, so the same pair gives -3660.
    EXPECT_EQ(PubFunction::getSecondFromCurDate_curDate(aMinuteAgo, inAnHour), -3660);
    EXPECT_FALSE(PubFunction::isOverdue(inAnHour));
    EXPECT_TRUE(PubFunction::isOverdue(aMinuteAgo));
    // A deadline equal to the current second already counts as overdue, so the limit belongs to
    // the overdue side.
    EXPECT_TRUE(PubFunction::isOverdue(serverDate(static_cast<long long>(kNow) * 1000)));
}

TEST_F(PubFunctionDates, CalendarDaysAndMinutes) {
    // parseDate returns an optional and is dereferenced unchecked, so these literals must match
    // their pattern exactly. They are read in the fixture's zone.
    pf::Date march1 = *pf::parseDate("2024-03-01 12:00:00", "yyyy-MM-dd HH:mm:ss");
    pf::Date march4 = *pf::parseDate("2024-03-04 12:00:00", "yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(PubFunction::getDayFromDate(march1, march4), 3);
    EXPECT_EQ(PubFunction::getDayFromDate(march1, march1), 0);
    // With the later date first the answer is -1 and not the -3 that a plain subtraction of days
    // would give. It marks the order and is no measure of distance.
    EXPECT_EQ(PubFunction::getDayFromDate(march4, march1), -1);

    // The span is 90 minutes and 59 seconds, and the odd seconds are dropped. The reversed pair
    // gives -90, so cutting goes toward zero; rounding down would give -91.
    EXPECT_EQ(PubFunction::getTimedisFromDate("2024-01-01 10:00:00", "2024-01-01 11:30:59"), 90);
    EXPECT_EQ(PubFunction::getTimedisFromDate("2024-01-01 11:30:59", "2024-01-01 10:00:00"), -90);
    // Unreadable text yields 0, the same answer as two equal times.
    EXPECT_EQ(PubFunction::getTimedisFromDate("yesterday", "2024-01-01 10:00:00"), 0);

    pf::Date jan31 = *pf::parseDate("2024-01-31 09:00:00", "yyyy-MM-dd HH:mm:ss");
    // February 2024 has no 31st, so the day falls back to the month's last, the 29th in a leap
    // year, while the time of day stays 09:00. Going back two months lands on 30 November by the
    // same rule.
    EXPECT_EQ(PubFunction::DateGetstrFromNSDate(PubFunction::DateAddMonth(jan31, 1), "yyyy-MM-dd HH:mm"),
              "2024-02-29 09:00");
    EXPECT_EQ(PubFunction::DateGetstrFromNSDate(PubFunction::DateAddMonth(jan31, -2), "yyyy-MM-dd"), "2023-11-30");
    // An absent date stands for the current one, which is exact here because the clock is frozen.
    EXPECT_EQ(PubFunction::DateAddMonth(std::nullopt, 0).seconds, kNow);
}

TEST_F(PubFunctionDates, PatternsThroughTheSharedFormatter) {
    // The first date call of the program may be this one: the formatter is made on first use.
    EXPECT_EQ(PubFunction::formatDateTime2NSString(), "2017-07-14 04:00:00");
    // The UTC day would be 2017-07-13, so this also proves that the formatter uses the local zone.
    EXPECT_EQ(PubFunction::formatDate2NSString(), "2017-07-14");
    EXPECT_EQ(PubFunction::DateGetstrFromNSDate(std::nullopt, "HH:mm:ss"), "04:00:00");
    // No floor at 2001 applies here, unlike the server date readers: zero stays in 1970, and 08:00
    // is just the zone's offset.
    EXPECT_EQ(PubFunction::unixTimeToString(0), "1970-01-01 08:00");

    std::optional<pf::Date> read = PubFunction::DateChangeFromString("2017-07-14 04:00", "yyyy-MM-dd HH:mm");
    // ASSERT stops the test before the next line dereferences an empty optional.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->seconds, kNow);
    // A one-digit month is accepted for "MM". With no time in the pattern the result is local
    // midnight, four hours before kNow.
    EXPECT_EQ(PubFunction::getDateFromString("2017-7-14", "yyyy-MM-dd")->seconds, kNow - 4 * 3600);
    EXPECT_FALSE(PubFunction::DateChangeFromString("14/07/2017", "yyyy-MM-dd"));
    EXPECT_FALSE(PubFunction::getDateFromString("", "yyyy-MM-dd"));
}

// The result is a shifted instant, the zone's offset added to the seconds, and not the same
// instant in another notation. The offset must be looked up for the date converted: New York is 4
// hours behind UTC in July and 5 in January.
TEST_F(PubFunctionDates, LocalTimeShiftFollowsTheZoneAtThatDate) {
    // The quarter second must survive the shift. 0.25 is exact in binary, so plain equality holds.
    EXPECT_EQ(PubFunction::convertDateToLocalTime(pf::Date{kNow + 0.25}).seconds, kNow + 0.25 + 8 * 3600);
    pf::Locale::setTimeZone("America/New_York");
    pf::Date summer = *pf::parseDate("2024-07-01 12:00:00", "yyyy-MM-dd HH:mm:ss");
    pf::Date winter = *pf::parseDate("2024-01-01 12:00:00", "yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(PubFunction::convertDateToLocalTime(summer).seconds, summer.seconds - 4 * 3600);
    EXPECT_EQ(PubFunction::convertDateToLocalTime(winter).seconds, winter.seconds - 5 * 3600);
}

TEST_F(PubFunctionDates, ClockTexts) {
    struct Case {
        double seconds;
        bool hours;
        const char* clock;
        const char* chinese;
    } cases[] = {
        {3725, true, "01:02:05", "01时02分05秒"},
        {3725, false, "62:05", "62分05秒"},
        {-3, true, "00:00:00", "00时00分00秒"},
        {-3, false, "00:00", "00分00秒"},
        {59.99, false, "00:59", "00分59秒"},
        {90000, true, "25:00:00", "25时00分00秒"},
        {6000, false, "100:00", "100分00秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PubFunction::formatTimeInterval(c.seconds, c.hours), c.clock) << c.seconds;
        EXPECT_EQ(PubFunction::formatChinaTextTimeInterval(c.seconds, c.hours), c.chinese) << c.seconds;
    }
}

}  // namespace
