/*
 * Checks that dates are written and read with the same patterns, in the zone and language of the
 * device unless a formatter sets its own. The zone and the locale identifier are process-wide, so
 * they are set before each test and reset after it. Most expectations come from one instant,
 * kInstant, whose fields differ enough to show when two are mixed up.
 */
#include <gtest/gtest.h>

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Locale.h"

namespace {

// 2014-03-05 17:04:09.087 in Shanghai (UTC+8, no daylight saving): a Wednesday, day 64.
constexpr double kInstant = 1394010249.087;

class DateFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The zone decides the hours and the identifier the language of the day-half marker, so
        // both must be fixed for the expected texts to hold.
        pf::Locale::setTimeZone("Asia/Shanghai");
        pf::Locale::setIdentifier("zh_CN");
    }
    void TearDown() override { pf::Locale::resetForTests(); }
};

TEST_F(DateFormatTest, FormatsEachPatternInTheDeviceZone) {
    // Letter case matters: dd is the day of the month, 05, while DD is the day of the year, 64. HH
    // gives 17 where hh gives 05 and needs the marker from a.
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2014-03-05 17:04:09"},
        {"yyyy-MM-dd HH:mm", "2014-03-05 17:04"},
        {"yyyy-MM-dd", "2014-03-05"},
        {"yyyy/MM/dd", "2014/03/05"},
        {"yyyy-MM", "2014-03"},
        {"MM-dd", "03-05"},
        {"MM.dd HH:mm", "03.05 17:04"},
        {"dd", "05"},
        {"HH:mm", "17:04"},
        {"HH:mm:ss.SSS", "17:04:09.087"},
        {"hh:mm:a", "05:04:下午"},
        {"MMdd_HHmmss", "0305_170409"},
        {"DDHHmmss", "64170409"},
    };
    for (const Case& c : cases) EXPECT_EQ(pf::formatDate(pf::Date{kInstant}, c.pattern), c.expected) << c.pattern;
}

TEST_F(DateFormatTest, LocaleAndZoneOfTheFormatter) {
    pf::DateFormatter f("hh:mm:a");
    // Settings on a formatter apply to that formatter alone. 17:04 in Shanghai is 09:04 in UTC, so
    // changing the zone also turns PM into AM.
    f.setLocale("en_US");
    EXPECT_EQ(f.format(pf::Date{kInstant}), "05:04:PM");
    f.setTimeZone("UTC");
    EXPECT_EQ(f.format(pf::Date{kInstant}), "09:04:AM");
    pf::Locale::setTimeZone("UTC");
    EXPECT_EQ(pf::formatDate(pf::Date{kInstant}, "HH:mm"), "09:04");
}

TEST_F(DateFormatTest, ParsesWithTheSamePatterns) {
    struct Case {
        const char* text;
        const char* pattern;
        // Empty where the text must be refused.
        std::optional<double> seconds;
    } cases[] = {
        {"2014-03-05 17:04:09", "yyyy-MM-dd HH:mm:ss", 1394010249},
        {"2014-1-1", "yyyy-MM-dd", 1388505600},  // midnight in Shanghai
        {"2014-01-01", "yyyy-MM-dd", 1388505600},
        {"2014/3/5", "yyyy/MM/dd", 1393948800},
        {"2014-3-5 7:4", "yyyy-MM-dd HH:mm", 1393974240},
        {"2014-01-1", "yyyy-MM-dd", 1388505600},
        {"2014-03-05 5:04:下午", "yyyy-MM-dd hh:mm:a", 1394010240},
        {"2014 0305_170409", "yyyy MMdd_HHmmss", 1394010249},
        {"2014-13-01", "yyyy-MM-dd", std::nullopt},
        {"2014-02-30", "yyyy-MM-dd", std::nullopt},
        {"2014-01-01 junk", "yyyy-MM-dd", std::nullopt},
        {"", "yyyy-MM-dd", std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = pf::parseDate(c.text, c.pattern);
        // Ends the test on a mismatch, so that below both values are known to be present.
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(parsed->seconds, *c.seconds) << c.text;
        }
    }
}

TEST_F(DateFormatTest, StandardDescriptionIsUtc) {
    // The zone is still Shanghai here, yet the text is in UTC, eight hours earlier, and the
    // fraction .087 is dropped.
    EXPECT_EQ(pf::standardDescription(pf::Date{kInstant}), "2014-03-05 09:04:09 +0000");
    EXPECT_EQ(pf::standardDescription(pf::Date{1388505600}), "2013-12-31 16:00:00 +0000");
}

TEST_F(DateFormatTest, DatesFromMilliseconds) {
    EXPECT_DOUBLE_EQ(pf::dateFromMilliseconds(1394010249087).seconds, kInstant);
    EXPECT_EQ(pf::formatDate(pf::dateFromMilliseconds(0), "yyyy-MM-dd HH:mm:ss.SSS"), "1970-01-01 08:00:00.000");
    // One millisecond before 1970 must borrow from the second before it, giving .999 and not a
    // negative fraction.
    EXPECT_EQ(pf::formatDate(pf::dateFromMilliseconds(-1), "yyyy-MM-dd HH:mm:ss.SSS"), "1970-01-01 07:59:59.999");
}

}  // namespace
