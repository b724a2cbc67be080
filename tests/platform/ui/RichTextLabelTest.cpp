/*
 * Checks a label that parses font, link and line-break markup into styled runs, lays the runs out
 * in lines and reports taps on links. Expected sizes are worked out from the fixed width of CJK
 * characters and from the line height the label or TextMetrics reports, so no font height is
 * written into the tests. Layout is read through lines(), what is drawn through visibleLines(),
 * and the height helpers are compared with both text size and line count. The cut to a number of
 * lines needs lineNum and isTrunct set before visibleLines() is asked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/Utf8.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/support/Repeat.h"

using namespace pf::ui;

namespace {

// An argument left out stays nullopt, so comparing runs also proves that the parser set no
// attribute the markup did not give.
RichTextRun run(std::string text, std::optional<Color> color = {}, std::optional<double> size = {},
                std::optional<std::string> link = {}) {
    return {std::move(text), color, size, std::move(link)};
}

using tc::test::repeat;

// 15 pt CJK characters are 15 pt wide: ten to a 150 pt line.
std::shared_ptr<RichTextLabel> cjkLabel(int characters, double height = 0) {
    // A height of 0 is enough for lines() and optimumSize(), which follow the width; the tests of
    // visibleLines() give a real height.
    auto label = make<RichTextLabel>(Rect(0, 0, 150, height));
    label->setFont(Font::systemFont(15));
    label->setText(repeat("学", characters));
    return label;
}

// Keeps the taps in the order they arrive. The label pointer serves only to tell which label
// reported.
struct LinkLog : RichTextLabelDelegate {
    std::vector<std::pair<RichTextLabel*, std::string>> taps;
    void richTextLabel_didSelectLinkWithURL(RichTextLabel& label, const std::string& address) override {
        taps.emplace_back(&label, address);
    }
};

}  // namespace

TEST(RichTextLabel, ParsesMarkupIntoRuns) {
    struct Case {
        const char* markup;
        std::vector<RichTextRun> runs;
    };
    const Color red = Color::hex(0xFF0000), blue = Color::hex(0x0000FF), grey = Color::hex(0x999999);
    // Nested tags add to what surrounds them and closing one restores it: x is red at size 20, y
    // is back to size 20 alone, z is plain. A five-digit colour or a size that is no number is
    // ignored while its text stays. Unknown tags vanish and neighbours of equal style join, so the
    // bold character and the rest form one run. A lone "<" remains text.
    const Case cases[] = {
        {"纯文本", {run("纯文本")}},
        {"<font size=20 color='#ff0000'>红</font>字", {run("红", red, 20), run("字")}},
        {"<font color=#0000FF>蓝</font>", {run("蓝", blue)}},
        {"<FONT COLOR=\"#999999\" size=\"12\">灰</FONT>", {run("灰", grey, 12)}},
        {"看<a href=http://x.cn/a?b=1&c=2>这里</a>", {run("看"), run("这里", {}, {}, "http://x.cn/a?b=1&c=2")}},
        {"<a href='u'>a<font color='#ff0000'>b</font></a>c",
         {run("a", {}, {}, "u"), run("b", red, {}, "u"), run("c")}},
        {"<font size=20><font color='#ff0000'>x</font>y</font>z", {run("x", red, 20), run("y", {}, 20), run("z")}},
        {"a<br>b<br/>c<br />d\ne", {run("a\nb\nc\nd\ne")}},
        {"<font color='#12345' size=abc>x</font>", {run("x")}},
        {"<b>粗</b>体 1 < 2", {run("粗体 1 < 2")}},
        {"</font></a>未配对", {run("未配对")}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RichTextLabel::parse(c.markup), c.runs) << c.markup;
}

TEST(RichTextLabel, ShowsItsPlainTextToInspection) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    auto label = make<RichTextLabel>(Rect(0, 0, 300, 100));
    root->addSubview(label);
    label->setText("<font color='#ff0000'>您好</font><br>世界");
    // text() gives back the markup as it was set, while inspection and search work on the plain
    // text, with the break tag turned into a newline.
    EXPECT_EQ(label->text(), "<font color='#ff0000'>您好</font><br>世界");
    EXPECT_EQ(label->plainText(), "您好\n世界");
    EXPECT_EQ(label->texts(), std::vector<std::string>{"您好\n世界"});
    EXPECT_EQ(label->inspect().get("text")->textOr(), "您好\n世界");
    EXPECT_EQ(findView(*root, "您好\n世界"), label.get());

    // The copy has to carry the parsed runs; the spacing was not touched here, so it is compared
    // with the default.
    auto copy = std::static_pointer_cast<RichTextLabel>(label->clone());
    EXPECT_EQ(copy->runs(), label->runs());
    EXPECT_DOUBLE_EQ(copy->lineSpacing(), RichTextLabel::kDefaultLineSpacing);
}

TEST(RichTextLabel, BreaksLinesAtItsWidthAndAtLineBreaks) {
    // 25 characters break into 10, 10 and 5, so the last line is 5 * 15 = 75 pt wide.
    auto label = cjkLabel(25);
    std::vector<TextLine> lines = label->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, repeat("学", 10));
    EXPECT_DOUBLE_EQ(lines[0].width, 150);
    EXPECT_DOUBLE_EQ(lines[2].width, 75);
    const double lineHeight = lines[0].height;
    EXPECT_DOUBLE_EQ(lines[1].y, lineHeight + 3);  // the default spacing

    // The three ways to write a break each end a line: three breaks give four lines, and the
    // second holds two characters, 30 pt.
    label->setText("一<br/>二三<br>四\n五");
    lines = label->lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "二三");
    EXPECT_DOUBLE_EQ(lines[1].width, 30);

    // A larger run widens its line; centring moves it.
    label->setText("<font size=30>大</font>小");
    label->setTextAlignment(TextAlignment::Center);
    // One 30 pt and one 15 pt character make 45 pt, so the exact left edge is 52.5; the tolerance
    // of 0.5 accepts 52 as well as 53.
    lines = label->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].width, 45);
    EXPECT_NEAR(lines[0].x, (150 - 45) / 2.0, 0.5);  // the engine centres on whole points
}

TEST(RichTextLabel, OptimumSizeFollowsLineSpacing) {
    auto label = cjkLabel(25);
    const double h = label->lines()[0].height;
    // Three lines have two gaps, hence 2 * 3. Taking 1e-6 off before rounding up keeps a
    // floating-point excess on a whole number from adding a full point.
    EXPECT_EQ(label->optimumSize(), (Size{150, std::ceil(3 * h + 2 * 3 - 1e-6)}));
    label->setLineSpacing(-2);
    // Negative spacing draws the lines together: the two gaps now take 4 pt off the sum.
    EXPECT_EQ(label->optimumSize(), (Size{150, std::ceil(3 * h - 2 * 2 - 1e-6)}));
    // At 400 pt wide the 25 characters fit in one line of 375 pt, so no gap counts, and a height
    // of 0 sets no limit.
    EXPECT_EQ(label->sizeThatFits({400, 0}), (Size{375, std::ceil(h - 1e-6)}));
    // Empty text takes no room at all, not the height of one blank line.
    label->setText("");
    EXPECT_EQ(label->optimumSize(), (Size{0, 0}));
}

TEST(RichTextLabel, LineHeightsCountTheFirstLinesOnlyWhenThereAreEnough) {
    const FontMetrics m = TextMetrics::metrics(Font::systemFont(15));
    struct Case {
        int lineNum;
        double spacing;
        double expected;
    };
    // n lines count n line heights and n - 1 gaps, rounded up: three lines at spacing 7 add 14.
    // Asking for no lines, or for four of a text that has three, gives 0.
    const Case cases[] = {
        {0, 3, 0},
        {1, 3, std::ceil(m.lineHeight - 1e-6)},
        {2, 3, std::ceil(2 * m.lineHeight + 3 - 1e-6)},
        {3, 7, std::ceil(3 * m.lineHeight + 14 - 1e-6)},
        {3, -2, std::ceil(3 * m.lineHeight - 4 - 1e-6)},
        {4, 3, 0},
    };
    auto label = cjkLabel(25);  // three lines
    for (const auto& c : cases) {
        label->lineNum = c.lineNum;
        label->setLineSpacing(c.spacing);
        EXPECT_DOUBLE_EQ(label->lineHeights(), c.expected) << c.lineNum << " lines, spacing " << c.spacing;
    }
}

TEST(RichTextLabel, DrawsOnlyTheWholeLinesThatFitItsHeight) {
    auto label = cjkLabel(25);
    const double h = label->lines()[0].height;
    // Room for two lines, the gap between them and 1 pt more: the third line is left out whole.
    // Without isTrunct the last line shown gets no mark.
    label->setFrame(Rect(0, 0, 150, 2 * h + 3 + 1));
    const std::vector<TextLine> visible = label->visibleLines();
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_FALSE(visible[1].ellipsized);
    EXPECT_EQ(visible[1].text, repeat("学", 10));
}

TEST(RichTextLabel, TapOnALinkTellsTheDelegateWhileInteractionIsOn) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    auto label = make<RichTextLabel>(Rect(10, 20, 150, 200));
    root->addSubview(label);
    // At this size one plain, two linked and seven plain characters fill the 150 pt line exactly,
    // which is what sends the second link to the next line.
    label->setFont(Font::systemFont(15));
    // The second link starts on the second line.
    label->setText("看<a href='http://a.cn'>这里</a>" + repeat("学", 7) + "<a href=http://b.cn>那里</a>");
    auto log = std::make_shared<LinkLog>();
    label->delegate = log;

    // tapLink answers whether the link was found, not whether the delegate heard of it: it is true
    // here although nothing is logged.
    EXPECT_TRUE(tapLink(*label, "http://a.cn"));
    EXPECT_TRUE(log->taps.empty());  // a label takes no touches until asked

    label->userInteractionEnabled = true;
    // The links are tapped in the reverse of their order in the text, so the log shows that each
    // tap found its own link.
    EXPECT_TRUE(tapLink(*label, "http://b.cn"));
    EXPECT_TRUE(tapLink(*label, "http://a.cn"));
    ASSERT_EQ(log->taps.size(), 2u);
    EXPECT_EQ(log->taps[0], std::make_pair(label.get(), std::string("http://b.cn")));
    EXPECT_EQ(log->taps[1].second, "http://a.cn");

    EXPECT_FALSE(tapLink(*label, "http://c.cn"));
    // The label lies at (10, 20) in the root, so its point (7, 10) is (17, 30) there.
    tapAt(*root, label->convertPointTo({7, 10}, nullptr));  // on "看"
    tapAt(*root, label->convertPointTo({140, 30}, nullptr));  // past the end of the last line
    EXPECT_EQ(log->taps.size(), 2u);
}

TEST(RichTextLabel, FindsTheLinkUnderAPoint) {
    auto label = make<RichTextLabel>(Rect(0, 0, 150, 200));
    label->setFont(Font::systemFont(15));
    label->setText("看<a href=u>这里</a>看");
    const double mid = label->lines()[0].height / 2;
    // The plain character covers 0 to 15 and the link 15 to 45; the points lie 0.1 pt to either
    // side of both edges.
    EXPECT_EQ(label->linkAt({14.9, mid}), std::nullopt);
    EXPECT_EQ(label->linkAt({15.1, mid}), "u");
    EXPECT_EQ(label->linkAt({44.9, mid}), "u");
    EXPECT_EQ(label->linkAt({45.1, mid}), std::nullopt);
    // The point is the middle of the link's first character, 15 + 7.5, not the middle of the whole
    // link, which would be 30.
    EXPECT_EQ(label->pointOfLink("u"), (Point{22.5, mid}));
}

TEST(CutToWidth, KeepsTheLongestStartThatFitsWithItsMark) {
    const Font font = Font::systemFont(15);
    // 75 pt holds five characters exactly; 50 holds three (45), as a fourth needs 60; 10 holds
    // none, which gives an empty string.
    EXPECT_EQ(cutToWidth("一二三四五", font, 75), "一二三四五");
    EXPECT_EQ(cutToWidth("一二三四五", font, 50), "一二三");
    EXPECT_EQ(cutToWidth("一二三四五", font, 10), "");

    const std::string text = "学习Swift与C++😀混排abc";
    const double mark = TextMetrics::layout("…", font, {}).lines[0].width;
    const double whole = TextMetrics::layout(text, font, {}).lines[0].width;
    EXPECT_EQ(cutToWidth(text, font, whole, "…"), text);
    // Steps of 7 pt make the limit fall at varied places among characters of different widths, the
    // emoji included.
    for (double width = 20; width < whole; width += 7) {
        const std::string cut = cutToWidth(text, font, width, "…");
        ASSERT_TRUE(pf::isValidUtf8(cut)) << width;
        // Without this the subtraction of unsigned sizes below would wrap around for a result
        // shorter than the mark.
        ASSERT_GE(cut.size(), std::string("…").size());
        const std::string kept = cut.substr(0, cut.size() - std::string("…").size());
        ASSERT_EQ(text.compare(0, kept.size(), kept), 0) << width;
        EXPECT_LE(TextMetrics::layout(cut, font, {}).lines[0].width, width + 1e-9) << width;
        // One more character would not fit.
        const std::string longer = pf::utf16Substr(text, 0, pf::utf16Length(kept) + (text[kept.size()] == '\xF0' ? 2 : 1));
        // The longer text carries no mark, so the mark's width is added. One more character means
        // two UTF-16 units at the emoji, whose UTF-8 form starts with the byte F0, and one unit
        // elsewhere.
        EXPECT_GT(TextMetrics::layout(longer, font, {}).lines[0].width + mark, width) << width;
    }
}

TEST(RichTextLabel, RejustHeightTakesTheFirstLinesOrTheWholeText) {
    // Ten characters to a line; two lines counted.
    for (int characters : {5, 15, 25}) {
        // The counts give one, two and three lines. With two lines asked for, 5 characters have
        // too few and take the height of the whole text; 15 and 25 take the height of two lines.
        auto label = cjkLabel(characters, 500);
        label->lineNum = 2;
        label->rejustHeight();
        const double expected = characters > 10 ? label->getlineHeights() : label->optimumSize().height;
        EXPECT_GT(expected, 0) << characters;
        EXPECT_DOUBLE_EQ(label->frame().height(), expected) << characters;
    }
    auto label = cjkLabel(25, 500);
    label->lineNum = 2;
    const double twoLines = label->getlineHeights();
    label->rejustHeight();
    EXPECT_DOUBLE_EQ(label->frame().height(), twoLines);
    EXPECT_LT(twoLines, label->optimumSize().height);  // the third line is left out
    // A lineNum of 0 sets no limit, so the height grows back from two lines to the whole text.
    label->lineNum = 0;
    label->rejustHeight();
    EXPECT_DOUBLE_EQ(label->frame().height(), label->optimumSize().height);
}

TEST(RichTextLabel, TwoLineCutDrawsTheFirstLineAndTheSecondEndingInAMark) {
    struct Case {
        int characters;
        int lineNum;
        std::size_t drawn;
        bool marked;
    };
    const Case cases[] = {
        {25, 2, 2, true},   // more follows the second line
        {20, 2, 2, true},   // the second line is wider than the width less the inset
        {15, 2, 2, false},  // the second line fits and ends the text
        {25, 5, 3, false},  // fewer lines than the limit: no cut, every line drawn
        {8, 1, 1, false},   // one line: nothing to cut
    };
    for (const auto& c : cases) {
        auto label = cjkLabel(c.characters, 500);
        label->lineNum = c.lineNum;
        label->isTrunct = true;
        // A limit alone cuts nothing in the earlier tests; here lineNum and isTrunct are both set
        // before the lines are asked for.
        const std::vector<TextLine> drawn = label->visibleLines();
        ASSERT_EQ(drawn.size(), c.drawn) << c.characters;
        EXPECT_EQ(drawn[0].text, label->lines()[0].text) << c.characters;
        if (c.drawn < 2) continue;
        const TextLine& second = drawn[1];
        EXPECT_EQ(second.ellipsized, c.marked) << c.characters;
        EXPECT_EQ(second.text.ends_with("…"), c.marked) << c.characters;
        // A drawn line stores a range and its mark; the string built from them must read the same
        // as the line's own text.
        EXPECT_EQ(label->attributedLine(second).text(), second.text);
        if (!c.marked) continue;
        const double limit = 150 - RichTextLabel::kTruncationInset;
        EXPECT_LE(second.width, limit + 1e-9);
        // One character more would not fit.
        TextLine longer = second;
        // The text is CJK throughout, one UTF-16 unit to a character, so this takes in exactly one
        // more; attributedLine then builds the line anew from the longer range.
        longer.utf16Length += 1;
        const TextLayout more = TextMetrics::layout(label->attributedLine(longer), {});
        EXPECT_GT(more.lines[0].width, limit) << c.characters;
        EXPECT_DOUBLE_EQ(second.y, drawn[0].height + RichTextLabel::kDefaultLineSpacing);
    }
}

TEST(RichTextLabel, TheCutMarkTakesTheLookOfTheTextBeforeIt) {
    auto label = make<RichTextLabel>(Rect(0, 0, 150, 500));
    label->setFont(Font::systemFont(15));
    label->setTextColor(Color::hex(0x333333));
    // The second line starts with five characters in the label's colour and goes on in red, so the
    // cut falls within the red run.
    label->setText(repeat("学", 15) + "<font color='#ff0000'>" + repeat("红", 15) + "</font>");
    label->lineNum = 2;
    label->isTrunct = true;
    label->setTextAlignment(TextAlignment::Center);
    const std::vector<TextLine> drawn = label->visibleLines();
    ASSERT_EQ(drawn.size(), 2u);
    const AttributedString line = label->attributedLine(drawn[1]);
    // The mark is a single UTF-16 unit, so the last position of the line is the mark itself.
    const TextAttributes mark = line.attributesAt(line.length() - 1);
    ASSERT_TRUE(mark.color.has_value());
    EXPECT_EQ(mark.color->rgbHex(), 0xFF0000u);
    // The cut line is narrower than the full one, so it is centred by its new width; the uncut
    // line of 150 pt would start at 0.
    EXPECT_NEAR(drawn[1].x, (150 - drawn[1].width) / 2, 1e-9);  // centred as cut
}
