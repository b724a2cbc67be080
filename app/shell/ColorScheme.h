#pragma once
// The fifteen colours of the project's style (red, green or blue), fixed at first use.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

class ColorScheme {
public:
    // The one instance; created with the project's style (CommonData::projectStyle()).
    static ColorScheme& sharedInstance();
    // Drops the instance so that the next sharedInstance() reads the style afresh (tests only).
    static void resetForTests();

    // "R..." selects red, "G..." green, anything else (or nothing) blue.
    void setScheme(const std::optional<std::string>& style);

    pf::ui::Color TabWordColor;
    pf::ui::Color TabWordColor_webView;
    pf::ui::Color TabWordColor_Press;
    pf::ui::Color TabWordBanTouMingColor;
    pf::ui::Color TabWordBanTouMingFiveColor;
    pf::ui::Color TabWordBanTouMingNineColor;
    pf::ui::Color MainCourseUserHourColor;
    pf::ui::Color QuestionNumColor;
    std::string QuestionIndexColor;  // "#rrggbb" for rich text
    std::string QATimeColor;
    pf::ui::Color QAMyCourseColor;
    std::string QACatalogColor;
    pf::ui::Color MyQADetailColor;
    pf::ui::Color CourseSegmentBgColor;
    pf::ui::Color CourseContinueBtnBgColor;

    ColorScheme(const ColorScheme&) = delete;
    ColorScheme& operator=(const ColorScheme&) = delete;

private:
    ColorScheme() = default;
    friend struct std::default_delete<ColorScheme>;
    ~ColorScheme() = default;
};
