/*
 * Checks how numbers become text and which texts count as numbers. Pattern formatting rounds
 * halves to the even digit, scanning accepts a text only as a whole, and the fixed-decimals writer
 * is compared with printf.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "platform/foundation/Locale.h"
#include "platform/foundation/NumberFormat.h"

namespace {

TEST(NumberFormatter, RoundsHalfEven) {
    struct Case {
        const char* pattern;
        double number;
        const char* expected;
    } cases[] = {
        {"0", 2.5, "2"},       {"0", 3.5, "4"},        {"0", -2.5, "-2"},      {"0", 2.51, "3"},
        {"0.0", 0.25, "0.2"},  {"0.0", 0.35, "0.4"},   {"0.0", 7, "7.0"},      {"0.00", 0.125, "0.12"},
        {"0.00", 0.375, "0.38"}, {"0.00", 1.005, "1.00"}, {"0.00", 12.3456, "12.35"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf::NumberFormatter(c.pattern).format(c.number), c.expected) << c.pattern << " " << c.number;
}

TEST(NumberFormatter, DefaultWritesPlainDigitsAndFloatsKeepTheirValue) {
    pf::NumberFormatter plain;
    EXPECT_EQ(plain.format(1234567), "1234567");
    EXPECT_EQ(plain.format(3.7), "4");
    pf::NumberFormatter one("0.0");
    EXPECT_EQ(one.format(2.25f), "2.2");  // exact in single precision, so half-even applies
    EXPECT_EQ(one.format(1.15f), "1.1");  // 1.14999997... in single precision
    one.setPositivePattern("0.00");
    EXPECT_EQ(one.format(1.5f), "1.50");
}

// Spaces and line ends around the number are accepted, but not inside it. Full-width digits and
// hexadecimal are refused, and so is "1e", where a prefix parser would settle for the 1.
TEST(NumberScanning, WholeTextIsOneNumber) {
    struct Case {
        const char* text;
        bool integer;
        bool floating;
    } cases[] = {
        {"123", true, true},   {"-42", true, true},   {"+7", true, true},     {" 12\n", true, true},
        {"1.5", false, true},  {".5", false, true},   {"2.", false, true},    {"-1.5e3", false, true},
        {"1e", false, false},  {"12a", false, false}, {"", false, false},     {"-", false, false},
        {".", false, false},   {"1 2", false, false}, {"１２", false, false}, {"0x10", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::isPureInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(pf::isPureFloat(c.text), c.floating) << '"' << c.text << '"';
    }
}

}  // namespace

TEST(FixedDigits, ReadAsPrintfWritesThem) {
    const double values[] = {0.0, -0.0, 0.0005, 0.0015, 2.0005, -1.23456, 123.4565, 280.0, 1e300,
                             -1e300, 3.4028234663852886e38, 1e-300, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (int decimals : {0, 3, 4}) {
        for (double value : values) {
            // The largest double has 309 digits before the point; with the point, 4 decimals and
            // the final zero that is 315 bytes.
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            // Text already in the string must survive: the function appends and does not
            // overwrite.
            std::string written = "#";
            pf::appendFixed(written, value, decimals);
            EXPECT_EQ(written, std::string("#") + expected) << decimals << " " << expected;
        }
    }
}
