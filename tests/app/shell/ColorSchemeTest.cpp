// The fifteen colours of each style, chosen by the style's first letter.
#include <gtest/gtest.h>

#include "app/service/config/UrlConfig.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace {

using pf::ui::Color;
using shell_test::ShellFixture;

// Checks that the colour scheme fills all its fields from the right style. Each Column holds the
// seven values in which the styles can differ, and expectColumn spreads them over the fifteen
// fields of ColorScheme. One test sets styles directly on the shared scheme, the other loads them
// through UrlConfig and checks when the scheme reads them.
struct Column {
    const char* style;
    std::uint32_t main;
    std::uint32_t hour;
    const char* questionIndex;
    const char* qaTime;
    std::uint32_t myCourse;
    const char* catalog;
    std::uint32_t detail;
};

// Red is the style whose hour colour differs from its main one; blue is the one with its own
// course and catalogue colour, 2892d7 beside the main 39a5ec.
const Column kRed{"R-RED", 0xE23E2B, 0xFF9B29, "#ff9b29", "#ff9b29", 0xE23E2B, "#e23e2b", 0xFFF2E3};
const Column kGreen{"G-GREEN", 0x42B255, 0x42B255, "#42b255", "#eeb725", 0x42B255, "#42b255", 0xE3FFE8};
const Column kBlue{"B-Blue", 0x39A5EC, 0x39A5EC, "#39a5ec", "#59ab3c", 0x2892D7, "#2892d7", 0xE3F4FF};

// The hex value leaves out the alpha, so alpha is compared on its own; the field name tells which
// colour failed.
void expectColour(const Color& colour, std::uint32_t rgb, double alpha, const char* field) {
    EXPECT_EQ(colour.rgbHex(), rgb) << field;
    EXPECT_DOUBLE_EQ(colour.a, alpha) << field;
}

// The main colour serves eight fields, three of them solid tints at 0.5, 0.9 and full strength
// among others, and the hour colour two; the remaining five values serve one field each.
void expectColumn(const ColorScheme& s, const Column& c) {
    SCOPED_TRACE(c.style);
    expectColour(s.TabWordColor, c.main, 1, "TabWordColor");
    expectColour(s.TabWordColor_webView, c.main, 1, "TabWordColor_webView");
    expectColour(s.TabWordColor_Press, c.main, 0.3, "TabWordColor_Press");
    expectColour(s.TabWordBanTouMingColor, c.main, 0.3, "TabWordBanTouMingColor");
    expectColour(s.TabWordBanTouMingFiveColor, c.main, 0.5, "TabWordBanTouMingFiveColor");
    expectColour(s.TabWordBanTouMingNineColor, c.main, 0.9, "TabWordBanTouMingNineColor");
    expectColour(s.MainCourseUserHourColor, c.hour, 1, "MainCourseUserHourColor");
    expectColour(s.QuestionNumColor, c.hour, 1, "QuestionNumColor");
    EXPECT_EQ(s.QuestionIndexColor, c.questionIndex);
    EXPECT_EQ(s.QATimeColor, c.qaTime);
    expectColour(s.QAMyCourseColor, c.myCourse, 1, "QAMyCourseColor");
    EXPECT_EQ(s.QACatalogColor, c.catalog);
    expectColour(s.MyQADetailColor, c.detail, 1, "MyQADetailColor");
    expectColour(s.CourseSegmentBgColor, c.main, 1, "CourseSegmentBgColor");
    expectColour(s.CourseContinueBtnBgColor, c.main, 1, "CourseContinueBtnBgColor");
}

TEST_F(ShellFixture, EachStyleLetterSelectsItsColumn) {
    struct Case {
        std::optional<std::string> style;
        const Column* column;
    };
    // The letter's case counts: R selects red but r-red falls to blue, as do Yellow and a missing
    // style.
    const Case cases[] = {
        {"R-RED", &kRed}, {"R", &kRed},         {"G-GREEN", &kGreen}, {"B-Blue", &kBlue},
        {"r-red", &kBlue}, {"Yellow", &kBlue}, {"", &kBlue},         {std::nullopt, &kBlue},
    };
    ColorScheme& scheme = ColorScheme::sharedInstance();
    for (const Case& c : cases) {
        // Every row sets the same shared scheme, so each call must replace all fields left by the
        // row before.
        scheme.setScheme(c.style);
        expectColumn(scheme, *c.column);
    }
}

TEST_F(ShellFixture, SchemeReadsTheStyleOnceAtFirstUse) {
    pf::UserDefaults::standard().set("URLConfigDiction", pf::Value::object({{"ProjectStyle", "green"}}));
    // Must run before the first sharedInstance() call below, which is where the scheme takes its
    // style.
    UrlConfig::loadUrlConfig();
    expectColumn(ColorScheme::sharedInstance(), kGreen);
    pf::UserDefaults::standard().set("URLConfigDiction", pf::Value::object({{"ProjectStyle", "red"}}));
    UrlConfig::loadUrlConfig();
    // Loading red afterwards does not reach the existing scheme, which stays green; setScheme, as
    // in the test above, is what changes it.
    expectColumn(ColorScheme::sharedInstance(), kGreen);
}

}  // namespace
