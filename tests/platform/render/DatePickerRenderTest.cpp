// The date picker drawn as the phone shows it: in date mode three wheels, the chosen row in the
// band across the middle and the rows around it in grey, not a lone line on a blank sheet.
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "platform/ui/DatePicker.h"
#include "tests/support/Pixels.h"

using namespace pf::ui;
using pf::render::Renderer;
using tc::test::inkBox;

namespace {

constexpr double kRow = 34;  // the wheels' row, as the band across the middle is high

bool black(Rgba p) { return p.a > 0 && p.r < 60 && p.g < 60 && p.b < 60; }
bool grey(Rgba p) { return p.a > 0 && p.r > 90 && p.r < 230 && p.r == p.g && p.g == p.b; }

std::shared_ptr<Image> drawn(DatePickerMode mode) {
    auto picker = make<DatePicker>(Rect(0, 0, 320, 216));
    picker->datePickerMode = mode;
    picker->setDate(pf::Date{1388534400});  // 2014-01-01 (UTC), mid-day anywhere near it
    return Renderer::renderView(*picker, 2);
}

}  // namespace

TEST(DatePickerRender, DateModeShowsThreeWheelsWithTheRowsAroundTheChosenOne) {
    auto image = drawn(DatePickerMode::Date);
    const Rect band(0, 108 - kRow / 2 + 2, 320, kRow - 4);
    const Rect chosen = inkBox(*image, black, band);
    ASSERT_FALSE(chosen.isEmpty());
    // The year, the month and the day stand apart across the width.
    EXPECT_LT(chosen.minX(), 110);
    EXPECT_GT(chosen.maxX(), 230);
    for (const Rect& around : {Rect(0, 0, 320, 108 - kRow / 2 - 1), Rect(0, 108 + kRow / 2 + 1, 320, 108 - kRow / 2 - 1)}) {
        EXPECT_FALSE(inkBox(*image, grey, around).isEmpty()) << "no rows in grey beside the chosen one";
        EXPECT_TRUE(inkBox(*image, black, around).isEmpty()) << "only the chosen row is black";
    }
}

TEST(DatePickerRender, TimeModeShowsItsOneLineInTheBand) {
    auto image = drawn(DatePickerMode::Time);
    EXPECT_FALSE(inkBox(*image, black, Rect(0, 108 - kRow / 2 + 2, 320, kRow - 4)).isEmpty());
    EXPECT_TRUE(inkBox(*image, black, Rect(0, 0, 320, 108 - kRow / 2 - 1)).isEmpty());
}
