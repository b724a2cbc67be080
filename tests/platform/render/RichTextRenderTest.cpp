// The rich-text label on rendered images: each run in its size and colour, the lines it reports
// as drawn at their places, nothing under its height.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/support/Pixels.h"
#include "tests/support/Repeat.h"
#include "tests/support/Shots.h"

using namespace pf::ui;
using pf::render::Renderer;
using tc::test::inkBox;

namespace {

// Each of these three tests wants its own channel above 150 and the other two below 90, so a pixel
// can pass at most one of them. Faint edge pixels are dropped by the alpha limit.
bool reddish(Rgba p) { return p.a > 128 && p.r > 150 && p.g < 90 && p.b < 90; }
bool bluish(Rgba p) { return p.a > 128 && p.b > 150 && p.r < 90 && p.g < 90; }
bool greenish(Rgba p) { return p.a > 128 && p.g > 150 && p.r < 90 && p.b < 90; }

using tc::test::repeat;

// The font is set before the markup, and a run without a size of its own takes this one. Colour,
// alignment and spacing are left for each test to set.
std::shared_ptr<RichTextLabel> label(Rect frame, double size, const std::string& markup) {
    auto l = make<RichTextLabel>(frame);
    l->setFont(Font::systemFont(size));
    l->setText(markup);
    return l;
}

}  // namespace

TEST(RichTextRender, EachRunInItsColourAndTheRestInTheLabels) {
    // 20 pt CJK characters are 20 pt wide.
    auto l = label(Rect(0, 0, 200, 40), 20,
                   "<font color='#ff0000'>红红</font>蓝蓝<a href='http://a.cn'><font color='#00ff00'>绿</font></a>"
                   "<a href='http://b.cn'>蓝</a>");
    // The colour is set after the markup has been taken in, so it has to reach runs that already
    // exist without touching those with a colour of their own.
    l->setTextColor(Color::blue());
    auto image = Renderer::renderView(*l, 2);
    // The runs follow one another at 20 points a character: red from 0 to 40, plain from 40 to 80,
    // green from 80 to 100 and the last link from 100 to 120.
    const Rect red = inkBox(*image, reddish), blue = inkBox(*image, bluish), green = inkBox(*image, greenish);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_GE(red.minX(), 0);
    EXPECT_LE(red.maxX(), 40);
    EXPECT_TRUE(inkBox(*image, reddish, Rect(40, 0, 160, 40)).isEmpty());
    // The label's colour: the plain run and the link that sets no colour.
    EXPECT_GE(blue.minX(), 40);
    EXPECT_LE(blue.maxX(), 120);
    // The blue box could be filled by the plain run alone, so the last link is looked for in its
    // own 20 points.
    EXPECT_FALSE(inkBox(*image, bluish, Rect(100, 0, 20, 40)).isEmpty());
    EXPECT_GE(green.minX(), 80);
    EXPECT_LE(green.maxX(), 100);
}

TEST(RichTextRender, ALargerRunIsTallerThanTheTextBesideIt) {
    auto l = label(Rect(0, 0, 200, 60), 12, "<font size=24>大</font>小小");
    auto image = Renderer::renderView(*l, 2);
    // The large character takes x 0 to 24 and the two small ones 12 each after it, so the two
    // strips hold one size apiece.
    const Rect big = inkBox(*image, tc::test::hasInk, Rect(0, 0, 24, 60));
    const Rect small = inkBox(*image, tc::test::hasInk, Rect(24, 0, 24, 60));
    ASSERT_FALSE(big.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    // The sizes differ by a factor of 2; asking for 1.5 leaves room for glyphs that fill their
    // squares differently.
    EXPECT_GT(big.height(), 1.5 * small.height());
    EXPECT_LT(big.minY(), small.minY());
    EXPECT_NEAR(big.maxY(), small.maxY(), 3);  // one baseline
}

TEST(RichTextRender, LinesUnderTheHeightAreNotDrawn) {
    // Ten characters of 15 points fit in 150, so 25 of them make lines of 10, 10 and 5. The tall
    // frame lets the label lay out freely while the line height is read.
    auto l = label(Rect(0, 0, 150, 500), 15, repeat("学", 25));
    const double h = l->lines()[0].height;
    // Half of the third line would show inside the bounds if it were drawn.
    l->setFrame(Rect(0, 0, 150, 2 * h + 3 + 3 + h / 2));
    // This checks the label's own count first, so a failure further down points at the drawing and
    // not at the layout.
    ASSERT_EQ(l->visibleLines().size(), 2u);
    auto image = Renderer::renderView(*l, 2);
    EXPECT_FALSE(inkBox(*image, tc::test::hasInk, Rect(0, h + 3, 150, h)).isEmpty());
    // The third line would start at twice the line height plus two gaps of 3, and half of it would
    // fit in the bounds.
    EXPECT_TRUE(inkBox(*image, tc::test::hasInk, Rect(0, 2 * h + 6, 150, h)).isEmpty());
}

TEST(RichTextRender, LinesSitByAlignmentAndLineSpacing) {
    struct Case {
        TextAlignment alignment;
        double expectedMidX;
    };
    // Two characters are 30 wide in a label of 150, so their middle is at 75 when centred, at 30 /
    // 2 = 15 on the left and at 150 - 15 = 135 on the right.
    for (const Case& c : {Case{TextAlignment::Center, 75}, Case{TextAlignment::Left, 15}, Case{TextAlignment::Right, 135}}) {
        auto l = label(Rect(0, 0, 150, 80), 15, "学学<br>学学");
        l->setTextAlignment(c.alignment);
        auto image = Renderer::renderView(*l, 2);
        for (const TextLine& line : l->visibleLines()) {
            // Each line is searched only in the strip the label reports for it, so a line drawn at
            // another height leaves its strip without the expected ink.
            const Rect ink = inkBox(*image, tc::test::hasInk, Rect(0, line.y, 150, line.height));
            EXPECT_NEAR(ink.midX(), c.expectedMidX, 1.5) << static_cast<int>(c.alignment);
        }
    }
    auto tight = label(Rect(0, 0, 150, 80), 15, "学<br>学");
    auto loose = label(Rect(0, 0, 150, 80), 15, "学<br>学");
    loose->setLineSpacing(13);
    const double h = tight->lines()[0].height;
    // The search starts one point below the first line, so the topmost ink found belongs to the
    // second.
    const Rect second = inkBox(*Renderer::renderView(*tight, 2), tc::test::hasInk, Rect(0, h + 1, 150, 60));
    const Rect lower = inkBox(*Renderer::renderView(*loose, 2), tc::test::hasInk, Rect(0, h + 1, 150, 60));
    // The spacing goes from the label's usual 3 to 13, which moves the second line down by 10. The
    // tolerance is about one pixel at scale 2.
    EXPECT_NEAR(lower.minY() - second.minY(), 10, 0.51);
}

TEST(RichTextRender, TheTwoLineCutIsDrawnAsMeasured) {
    auto root = make<View>(Rect(0, 0, 170, 80));
    root->setBackgroundColor(Color::whiteColor());
    // At ten characters a line the second line holds the last two plain characters and then red
    // ones, so the cut falls inside the red run.
    auto l = label(Rect(10, 10, 150, 60), 15, repeat("学", 12) + "<font color='#ff0000'>" + repeat("红", 13) + "</font>");
    l->lineNum = 2;
    l->isTrunct = true;
    root->addSubview(l);
    const std::vector<TextLine> drawn = l->visibleLines();
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(drawn[1].ellipsized);

    // The label is rendered by itself and not through the root, so coordinates start at its own
    // corner and the offset of 10 does not come in.
    auto image = Renderer::renderView(*l, 2);
    const Rect second = inkBox(*image, tc::test::hasInk, Rect(0, drawn[1].y, 150, drawn[1].height));
    // A cut line has to end short of the full width by the inset. The half point is one pixel at
    // scale 2.
    EXPECT_LE(second.maxX(), 150 - RichTextLabel::kTruncationInset + 0.5);
    EXPECT_NEAR(second.maxX(), drawn[1].width, 4);  // the mark ends the line
    // The mark follows the red run in red.
    const Rect mark = inkBox(*image, reddish, Rect(drawn[1].width - 12, drawn[1].y, 14, drawn[1].height));
    EXPECT_FALSE(mark.isEmpty());
    // The frame has room below the second line, so the missing third line is due to the limit of
    // two and not to the height.
    EXPECT_TRUE(inkBox(*image, tc::test::hasInk, Rect(0, drawn[1].y + drawn[1].height + 1, 150, 60)).isEmpty());
    tc::test::shot(*root, "rich_text_two_line_cut");
}

TEST(RichTextRender, ModuleBarFooterWithMarkup) {
    auto bar = make<View>(Rect(0, 0, 320, 60));
    bar->setBackgroundColor(Color::whiteColor());
    auto footer = label(Rect(0, 5, 320, 0), 9,
                        "主办单位：<font color='#cc2e1c'>网络培训学院</font><br>"
                        "技术支持：<a href='http://www.example.cn'><font color='#3366cc'>在线学习中心</font></a>"
                        " 服务电话 <font size=11>400-000-0000</font>");
    footer->setTextColor(Color::rgb255(119, 119, 119));
    footer->setTextAlignment(TextAlignment::Center);
    footer->setLineSpacing(7);
    // The frame starts with height 0 and is fitted here, after font, markup and spacing are set,
    // since the height depends on them.
    footer->rejustHeight();
    bar->addSubview(footer);
    ASSERT_EQ(footer->visibleLines().size(), 2u);
    EXPECT_DOUBLE_EQ(footer->frame().height(), footer->optimumSize().height);

    auto image = Renderer::renderView(*bar, 2);
    // Grey means three channels close together, and the limit of 200 on red keeps the white
    // background out.
    const auto grey = [](Rgba p) { return std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r < 200; };
    const Rect text = inkBox(*image, grey);
    ASSERT_FALSE(text.isEmpty());
    // The two lines differ in length, but each is centred in 320, so the box around both has its
    // middle near 160.
    EXPECT_NEAR(text.midX(), 160, 3);
    // The label's grey has to give way to the colours in the markup: #cc2e1c is (204, 46, 28) and
    // passes this test, and #3366cc is (51, 102, 204) and passes the next.
    EXPECT_FALSE(inkBox(*image, [](Rgba p) { return p.r > 150 && p.g < 120 && p.b < 110; }).isEmpty());
    EXPECT_FALSE(inkBox(*image, [](Rgba p) { return p.b > 150 && p.r < 130; }).isEmpty());
    tc::test::shot(*bar, "rich_text_module_bar_footer");
}
