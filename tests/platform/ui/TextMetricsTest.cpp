#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

using namespace pf::ui;

TEST(TextMetrics, SelectsNotoSansCjk) {
    EXPECT_EQ(TextMetrics::resolvedFamily(Font::systemFont(17)), "Noto Sans CJK SC");
    EXPECT_EQ(TextMetrics::resolvedFamily(Font::named("TrebuchetMS-Bold", 14)), "Noto Sans CJK SC");
    EXPECT_TRUE(Font::named("Helvetica-Bold", 14).isBold());
    EXPECT_FALSE(Font::named("Open Sans", 14).isBold());
}

TEST(TextMetrics, CjkCharacterIsOneEm) {
    EXPECT_EQ(TextMetrics::widthOf("请输入手机号", Font::systemFont(17)), 102);
    EXPECT_EQ(TextMetrics::widthOf("请输入手机号", Font::boldSystemFont(17)), 102);
    EXPECT_EQ(TextMetrics::widthOf("一二三", Font::systemFont(12)), 36);
    EXPECT_EQ(TextMetrics::sizeOf("", Font::systemFont(17), {100, 0}), (Size{0, 0}));
}

TEST(TextMetrics, LongTextWrapsToTheHeightOfItsLines) {
    Font font = Font::systemFont(17);
    // 25 CJK characters at 17 pt in a 170 pt box: ten per line, three lines.
    std::string text;
    for (int i = 0; i < 25; ++i) text += "学";
    TextLayout layout = TextMetrics::layout(text, font, {.width = 170});
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].utf16Length, 10u);
    EXPECT_DOUBLE_EQ(layout.lines[2].width, 85);
    double lineHeight = layout.lines[0].height;
    EXPECT_EQ(layout.size, (Size{170, std::ceil(3 * lineHeight - 1e-6)}));
    EXPECT_NEAR(lineHeight, font.lineHeight(), 0.5);

    // A height limit keeps whole lines only.
    Size limited = TextMetrics::sizeOf(text, font, {170, 2.5 * lineHeight});
    EXPECT_EQ(limited.height, std::ceil(2 * lineHeight - 1e-6));
}

// A box wider than any screen (callers pass huge widths to mean "as wide as the text") does not
// wrap the text at each break: a count after blanks keeps its width on one line.
TEST(TextMetrics, AHugeBoxIsNoWidthLimit) {
    const Font font = Font::systemFont(14);
    const double oneLine = TextMetrics::widthOf("    12 34", font);
    ASSERT_GT(oneLine, 0);
    for (const double wide : {1e6, 1e7, 1e12})
        EXPECT_EQ(TextMetrics::sizeOf("    12 34", font, {wide, 31}), (Size{oneLine, std::ceil(font.lineHeight() - 1e-6)})) << wide;
}

// The empty line after a closing line break holds nothing to cut: two lines and a break in two
// lines are whole, without "…"; a third line of text is cut.
TEST(TextMetrics, AClosingLineBreakIsNotCutText) {
    const Font font = Font::systemFont(15);
    const std::string twoLines = std::string(20, 'x') + " " + std::string(20, 'y');
    const TextLayoutOptions two{.width = 200, .numberOfLines = 2, .lineBreakMode = LineBreakMode::TailTruncation};
    for (const std::string& ending : {std::string("\n"), std::string("\n\n")}) {
        const TextLayout whole = TextMetrics::layout(twoLines + ending, font, two);
        ASSERT_EQ(whole.lines.size(), 2u);
        EXPECT_FALSE(whole.truncated());
        EXPECT_FALSE(whole.lines[1].ellipsized);
    }
    const TextLayout cut = TextMetrics::layout(twoLines + "\nz", font, two);
    EXPECT_TRUE(cut.truncated());
    EXPECT_TRUE(cut.lines.back().ellipsized);
}

TEST(TextMetrics, LineBreakModes) {
    Font font = Font::systemFont(10);
    std::string text = "abc defgh ijklmnop qrstu vwxyz abc defgh";
    Size oneLine = TextMetrics::sizeOf(text, font, {0, 0});
    TextLayoutOptions tail{.width = 60, .numberOfLines = 1, .lineBreakMode = LineBreakMode::TailTruncation};
    TextLayout cut = TextMetrics::layout(text, font, tail);
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_TRUE(cut.lines[0].ellipsized);
    EXPECT_TRUE(cut.truncated());
    EXPECT_LE(cut.size.width, 60);

    TextLayoutOptions clip{.width = 60, .numberOfLines = 1, .lineBreakMode = LineBreakMode::Clip};
    EXPECT_EQ(TextMetrics::layout(text, font, clip).size, (Size{60, oneLine.height}));

    TextLayout word = TextMetrics::layout(text, font, {.width = 60});
    TextLayout chars = TextMetrics::layout(text, font, {.width = 60, .lineBreakMode = LineBreakMode::CharWrap});
    EXPECT_GT(word.lines.size(), 1u);
    EXPECT_LE(chars.lines.size(), word.lines.size());
    for (const auto& line : word.lines) EXPECT_NE(line.text.front(), ' ');  // words are not split

    TextLayoutOptions twoTail{.width = 60, .numberOfLines = 2, .lineBreakMode = LineBreakMode::TailTruncation};
    TextLayout two = TextMetrics::layout(text, font, twoTail);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_TRUE(two.lines[1].ellipsized);
}

TEST(TextMetrics, AttributedTextMeasuresItsRunsAndSpacing) {
    AttributedString text("一二三四");
    text.setFont(Font::systemFont(20), 0, 2);
    text.setFont(Font::systemFont(10), 2, 2);
    EXPECT_EQ(TextMetrics::sizeOf(text, {0, 0}).width, 60);

    AttributedString paragraphs("一\n二\n三");
    paragraphs.setFont(Font::systemFont(10), 0, paragraphs.length());
    Size plain = TextMetrics::sizeOf(paragraphs, {0, 0});
    ParagraphStyle style;
    style.lineSpacing = 4;
    style.paragraphSpacing = 6;
    paragraphs.setParagraphStyle(style);
    EXPECT_EQ(TextMetrics::sizeOf(paragraphs, {0, 0}).height, plain.height + 2 * (4 + 6));
    style.paragraphSpacing = 0;
    style.lineSpacing = -2;  // accepted: lines pull together
    paragraphs.setParagraphStyle(style);
    EXPECT_EQ(TextMetrics::sizeOf(paragraphs, {0, 0}).height, plain.height - 4);
}

TEST(Label, SizeToFitFollowsNumberOfLines) {
    auto label = pf::ui::make<Label>(Rect(10, 10, 0, 0));
    label->setText("请输入手机号请输入手机号");
    label->sizeToFit();
    EXPECT_EQ(label->frame().width(), 204);
    EXPECT_EQ(label->frame().origin, (Point{10, 10}));
    double oneLine = label->frame().height();

    label->numberOfLines = 0;
    Size fit = label->sizeThatFits({102, 0});
    EXPECT_EQ(fit.width, 102);
    EXPECT_EQ(fit.height, TextMetrics::sizeOf("请输入手机号请输入手机号", label->font(), {102, 0}).height);
    EXPECT_GT(fit.height, oneLine);

    label->numberOfLines = 1;
    EXPECT_EQ(label->sizeThatFits({102, 0}).height, oneLine);
}

// A megabyte from a server is laid out only as far as a bounded part (whole characters, its
// attributes kept), marked as cut; a text within the bound lays out exactly as it always did.
TEST(TextMetrics, OnlyABoundedPartOfAHugeTextIsLaidOut) {
    const Font font = Font::systemFont(15);
    constexpr std::size_t kBound = 16 * 1024;
    std::string words;
    while (words.size() < (1u << 20)) words += "安全 word ";
    const std::string within = words.substr(0, kBound - kBound % 12);  // whole repeats of 12 bytes
    const TextLayoutOptions wrapped{.width = 300};
    const TextLayout whole = TextMetrics::layout(within, font, wrapped);
    EXPECT_FALSE(whole.truncated());
    const TextLayout huge = TextMetrics::layout(words, font, wrapped);
    EXPECT_TRUE(huge.truncated());
    std::size_t shown = 0;
    for (const TextLine& line : huge.lines) shown += line.text.size();
    EXPECT_LE(shown, kBound);
    ASSERT_GE(huge.lines.size(), whole.lines.size());
    for (std::size_t i = 0; i + 1 < whole.lines.size(); ++i) EXPECT_EQ(huge.lines[i].text, whole.lines[i].text) << i;
    // A character that the bound would split is left out whole.
    const std::string straddling = std::string(kBound - 1, 'a') + "é and more";
    std::size_t bytes = 0;
    for (const TextLine& line : TextMetrics::layout(straddling, font, {}).lines) bytes += line.text.size();
    EXPECT_EQ(bytes, kBound - 1);

    AttributedString styled(words);
    styled.setColor(Color::red(), 0, 2);
    const TextLayout styledHuge = TextMetrics::layout(styled, wrapped);
    EXPECT_TRUE(styledHuge.truncated());
    AttributedString styledWithin(within);
    styledWithin.setColor(Color::red(), 0, 2);
    EXPECT_EQ(styledHuge.lines.front().text, TextMetrics::layout(styledWithin, wrapped).lines.front().text);
}

TEST(Label, AMegabyteOfTextSizesFromItsBoundedPart) {
    std::string notice;
    while (notice.size() < (1u << 20)) notice += "通知内容";
    auto label = make<Label>(Rect(0, 0, 300, 0));
    label->numberOfLines = 0;
    label->setText(notice);
    const Size fitted = label->sizeThatFits({300, 0});
    EXPECT_GT(fitted.height, 1000);
    EXPECT_LT(fitted.height, 1e5);
}
