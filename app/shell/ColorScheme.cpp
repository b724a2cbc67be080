/*
 * Turns the project's style text into a full set of colours. The first letter picks one constant
 * column, and setScheme derives every public field from it. The shared instance runs setScheme
 * once when it is created, so a style changed later shows only after another setScheme call.
 */
#include "app/shell/ColorScheme.h"

#include <cstdint>
#include <memory>

#include "app/shell/CommonData.h"
#include "platform/foundation/Singleton.h"

namespace {

using pf::ui::Color;

// One column of the scheme table; the shared main-colour fields derive from `main`.
struct SchemeColumn {
    std::uint32_t main;
    std::uint32_t hourAndNumber;
    // Text rather than a number, because these colours are used inside rich text.
    const char* questionIndex;
    const char* qaTime;
    std::uint32_t myCourse;
    const char* catalog;
    std::uint32_t myQADetail;
};

// Values follow the order of SchemeColumn. Two pairs repeat a colour as number and text and must
// change together: hourAndNumber with questionIndex (0xFF9B29, "#ff9b29"), and myCourse with
// catalog.
constexpr SchemeColumn kRed{0xE23E2B, 0xFF9B29, "#ff9b29", "#ff9b29", 0xE23E2B, "#e23e2b", 0xFFF2E3};
constexpr SchemeColumn kGreen{0x42B255, 0x42B255, "#42b255", "#eeb725", 0x42B255, "#42b255", 0xE3FFE8};
constexpr SchemeColumn kBlue{0x39A5EC, 0x39A5EC, "#39a5ec", "#59ab3c", 0x2892D7, "#2892d7", 0xE3F4FF};

// Only the first character counts, and in upper case: "R-RED" gives red, while "r-red" falls
// through to blue.
const SchemeColumn& columnFor(const std::optional<std::string>& style) {
    if (style && !style->empty()) {
        if ((*style)[0] == 'R') return kRed;
        if ((*style)[0] == 'G') return kGreen;
    }
    return kBlue;
}

}  // namespace

ColorScheme& ColorScheme::sharedInstance() {
    return *pf::sharedSingleton<ColorScheme>([] { return new ColorScheme(); },
                                             [](ColorScheme& scheme) { scheme.setScheme(CommonData::projectStyle()); });
}

void ColorScheme::resetForTests() { pf::resetSingleton<ColorScheme>(); }

// Assigns all the fields, so a second call leaves nothing of the earlier scheme behind.
void ColorScheme::setScheme(const std::optional<std::string>& style) {
    const SchemeColumn& c = columnFor(style);
    const Color main = Color::hex(c.main);
    TabWordColor = main;
    TabWordColor_webView = main;
    TabWordColor_Press = main.withAlpha(0.3);
    TabWordBanTouMingColor = Color::hex(c.main, 0.3);
    TabWordBanTouMingFiveColor = Color::hex(c.main, 0.5);
    TabWordBanTouMingNineColor = Color::hex(c.main, 0.9);
    MainCourseUserHourColor = Color::hex(c.hourAndNumber);
    QuestionNumColor = Color::hex(c.hourAndNumber);
    QuestionIndexColor = c.questionIndex;
    QATimeColor = c.qaTime;
    QAMyCourseColor = Color::hex(c.myCourse);
    QACatalogColor = c.catalog;
    MyQADetailColor = Color::hex(c.myQADetail);
    CourseSegmentBgColor = main;
    CourseContinueBtnBgColor = main;
}
