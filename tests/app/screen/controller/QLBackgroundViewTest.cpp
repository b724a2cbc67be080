// The screen-drawn navigation bar: its row by system version, button and title frames with and
// without titles and images, the dividers, styles and the press report.
#include <gtest/gtest.h>

#include <vector>

#include "app/screen/controller/QLBackgroundView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"

using namespace pf::ui;

namespace {

// Keeps the tags in press order, so one comparison with a vector checks how many presses arrived,
// in which order and with which tags.
class Recorder : public QLBackgroundViewDelegate {
public:
    void QLBackgroundViewBtnSelect(int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

class QLBackgroundViewTest : public tc::test::ScreenFixture {
protected:
    // The height is read when the bar is made and follows the system version, so a test that needs
    // another version must call setSystemVersion before this.
    std::shared_ptr<QLBackgroundView> makeBar(double width = 320) {
        auto bar = make<QLBackgroundView>(Rect(0, 0, width, navigationBarHeight()));
        window->addSubview(bar);
        return bar;
    }
};

struct RowCase {
    const char* version;
    double height;
    // Top of the 44-point content row, which sits at the bottom of the bar: 64 - 44 = 20 below a
    // status bar, 44 - 44 = 0 without one.
    double rowTop;
};

class BarRowTest : public QLBackgroundViewTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(BarRowTest, ButtonsAndTitleSitInTheContentRow) {
    const auto c = GetParam();
    setSystemVersion(c.version);
    // Checks the height first, because makeBar sizes the bar with the same function.
    EXPECT_EQ(navigationBarHeight(), c.height);
    auto bar = makeBar();
    EXPECT_EQ(bar->m_navView()->frame(), Rect(0, 0, 320, c.height));
    EXPECT_EQ(bar->m_leftBtn()->frame(), Rect(0, c.rowTop, 45, 44));
    // The right button ends at the bar's edge: 320 - 45 = 275. The title gets what lies between
    // the buttons, 320 - 2 * 45 = 230 points starting at 45.
    EXPECT_EQ(bar->m_rightBtn()->frame(), Rect(275, c.rowTop, 45, 44));
    EXPECT_EQ(bar->m_titleLabel()->frame(), Rect(45, c.rowTop, 230, 44));
    // A new bar hides both buttons; the left one shows once setLeftBtnTitle has been called, as
    // BarButtonTest checks.
    EXPECT_TRUE(bar->m_leftBtn()->hidden());
    EXPECT_TRUE(bar->m_rightBtn()->hidden());
}

INSTANTIATE_TEST_SUITE_P(Versions, BarRowTest,
                         ::testing::Values(RowCase{"6.1", 44, 0}, RowCase{"7.0", 64, 20}, RowCase{"10.0", 64, 20}));

// An absent title or image and an empty string are separate inputs here. The x values are the
// expected button origins on a 320-point bar.
struct ButtonCase {
    std::optional<std::string> title;
    std::optional<std::string> image;
    double leftX;
    double rightX;
};

class BarButtonTest : public QLBackgroundViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BarButtonTest, ATitleWithoutAnImageMovesTheButtonInward) {
    const auto c = GetParam();
    auto bar = makeBar();
    // The left setter takes a pressed image besides the normal one, the right setter does not.
    // That is why the two highlighted checks further down differ.
    bar->setLeftBtnTitle(c.title, c.image, std::string("nav_back_hover"), 1);
    bar->setRightBtnTitle(c.title, c.image, 2);
    EXPECT_FALSE(bar->m_leftBtn()->hidden());
    // No version is set in this test, so the row top of 20 relies on the fixture's default version
    // having the 64-point bar.
    EXPECT_EQ(bar->m_leftBtn()->frame(), Rect(c.leftX, 20, 45, 44));
    EXPECT_EQ(bar->m_rightBtn()->frame(), Rect(c.rightX, 20, 45, 44));
    EXPECT_EQ(bar->m_leftBtn()->tag, 1);
    EXPECT_EQ(bar->m_rightBtn()->tag, 2);
    EXPECT_EQ(bar->m_leftBtn()->titleForState(ControlStateNormal), c.title);
    // Compares presence on both sides: a normal image is expected exactly when the case names one.
    EXPECT_EQ(bar->m_leftBtn()->imageForState(ControlStateNormal) != nullptr, c.image.has_value());
    // The pressed image is passed in each case, so it must be there even when the normal image is
    // absent.
    EXPECT_TRUE(bar->m_leftBtn()->imageForState(ControlStateHighlighted) != nullptr);
    // No pressed image of its own: the pressed right button shows its normal image.
    EXPECT_EQ(bar->m_rightBtn()->imageForState(ControlStateHighlighted),
              bar->m_rightBtn()->imageForState(ControlStateNormal));
}

// Only a non-empty title without an image shifts the buttons, by 8 points: left 0 + 8 = 8, right
// 275 - 8 = 267. The last case has no image either, but its title is empty, so both stay at the
// edges.
INSTANTIATE_TEST_SUITE_P(
    TitlesAndImages, BarButtonTest,
    ::testing::Values(ButtonCase{std::string("编辑"), std::nullopt, 8, 267},
                      ButtonCase{std::string("编辑"), std::string("nav_back"), 0, 275},
                      ButtonCase{std::string(), std::string("nav_back"), 0, 275},
                      ButtonCase{std::string(), std::nullopt, 0, 275}));

TEST_F(QLBackgroundViewTest, DividersSitOnTheButtonsInnerEdges) {
    // The bundle has no "title_left1" file and no "title_right.png": both buttons get a divider,
    // "title_div_right.png" being 2 points wide.
    auto bar = makeBar();
    // Stops the test here if there is no divider, since back() on an empty list is undefined.
    ASSERT_FALSE(bar->m_leftBtn()->subviews().empty());
    // Frames are in the button's own coordinates. The left divider ends at the button's right
    // edge, 45 - 2 = 43; the right one starts at -2, just outside its button, and ends at the left
    // edge.
    EXPECT_EQ(bar->m_leftBtn()->subviews().back()->frame(), Rect(43, 0, 2, 44));
    EXPECT_EQ(bar->m_rightBtn()->subviews().back()->frame(), Rect(-2, 0, 2, 44));
    // The normal state has no background image while the pressed state does, so the two states
    // must be looked up separately.
    EXPECT_EQ(bar->m_leftBtn()->backgroundImageForState(ControlStateNormal), nullptr);
    EXPECT_TRUE(bar->m_leftBtn()->backgroundImageForState(ControlStateHighlighted) != nullptr);
}

TEST_F(QLBackgroundViewTest, AnAbsentTitleKeepsTheTitleAndAnEmptyOneClearsIt) {
    auto bar = makeBar();
    bar->setTitle(std::string("我的课程"), std::nullopt);
    // An absent title means no change, so the text set one line above has to survive this call.
    bar->setTitle(std::nullopt, std::nullopt);
    EXPECT_EQ(bar->m_titleLabel()->text(), "我的课程");
    bar->setTitle(std::string(), std::nullopt);
    EXPECT_EQ(bar->m_titleLabel()->text(), "");
}

// The styles are applied to one bar in turn, so each step also shows what the step before it left
// behind.
TEST_F(QLBackgroundViewTest, StylesRecolourTheBarAndUnknownStylesChangeNothing) {
    auto bar = makeBar();
    bar->setBackgroundViewStyle(0);
    EXPECT_TRUE(bar->m_navView()->backgroundColor().isClear());
    EXPECT_TRUE(bar->m_navView()->image() != nullptr);
    EXPECT_EQ(bar->m_titleLabel()->textColor, Color::black());
    EXPECT_EQ(bar->m_rightBtn()->titleColorForState(ControlStateNormal), Color::hex(0x007AFF));
    // The disabled colour is the normal one at 0.3 opacity; the same factor returns for the
    // highlighted state in style 1.
    EXPECT_EQ(bar->m_rightBtn()->titleColorForState(ControlStateDisabled), Color::hex(0x007AFF, 0.3));

    // Style 2 is not known to the bar, so the black title from style 0 stays.
    bar->setBackgroundViewStyle(2);
    EXPECT_EQ(bar->m_titleLabel()->textColor, Color::black());

    bar->setBackgroundViewStyle(1);
    EXPECT_TRUE(bar->m_navView()->backgroundColor().pattern != nullptr);
    // Style 1 paints with a pattern colour, so the image that style 0 put on the view has to be
    // gone as well.
    EXPECT_EQ(bar->m_navView()->image(), nullptr);
    EXPECT_EQ(bar->m_titleLabel()->textColor, Color::hex(0xFFFFFF));
    EXPECT_EQ(bar->m_leftBtn()->titleColorForState(ControlStateHighlighted), Color::hex(0xFFFFFF, 0.3));
}

TEST_F(QLBackgroundViewTest, TheRedStyleLoadsItsOwnBackground) {
    // The project style must be set before the bar is made: no style is applied to the bar
    // afterwards, so the pattern checked below comes from its construction.
    CommonData::setProjectStyle(std::string("R-RED"));
    auto bar = makeBar();
    auto pattern = bar->m_navView()->backgroundColor().pattern;
    ASSERT_TRUE(pattern != nullptr);
    EXPECT_EQ(pattern->name(), "Rnav_bg_blue.png");
}

TEST_F(QLBackgroundViewTest, PressesReportTheTagOnlyWithADelegate) {
    auto bar = makeBar();
    bar->setLeftBtnTitle(std::string(), std::string("nav_back"), 1);
    bar->setRightBtnTitle(std::string("保存"), std::nullopt, 2);
    // Settles the layout first, because the taps are aimed at the buttons' places in the window.
    window->layoutIfNeeded();
    tap(*bar->m_rightBtn());  // no delegate yet: nothing happens

    Recorder recorder;
    bar->setM_delegate(&recorder);
    tap(*bar->m_leftBtn());
    tap(*bar->m_rightBtn());
    // The early tap must not be kept for later: a stored press would give 2, 1, 2 here.
    EXPECT_EQ(recorder.tags, (std::vector<int>{1, 2}));
}

}  // namespace
