// The theory row layout (heights by picture, summary and list, the badge prefix, the two-line
// limit) and the special topic's header (heights, the introduction's blanks behind the prefix,
// the picture address by screen width, the placeholder, a one-line title).
#include <gtest/gtest.h>

#include "app/article/view/theory/ThemeTopicHeadView.h"
#include "app/article/view/theory/TheoryTableViewCellConfig.h"
#include "platform/foundation/Device.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"
#include "tests/app/screen/ScreenFixture.h"

namespace {

using Item = GetTheoryArticlelistItem;

// Each argument maps to one field of a fresh entry. Passing nullopt leaves the field missing,
// which the cases keep apart from an empty text: both must give the same row height.
std::shared_ptr<Item> item(std::optional<std::string> title, std::optional<std::string> content,
                           std::optional<std::int64_t> special, std::optional<std::string> image) {
    auto entry = std::make_shared<Item>();
    entry->Title = std::move(title);
    entry->Content = std::move(content);
    entry->IsSpecial = special;
    entry->ImgUrl = std::move(image);
    return entry;
}

const std::string kShort = "短标题";
const std::string kSummary = "摘要文字摘要文字摘要文字摘要文字摘要文字摘要文字摘要文字摘要文字";

// The expected heights are the label heights plus a fixed part. Without a picture the fixed part
// is 22.5 on a list page, 20 more elsewhere, and 15 more with a summary: 22.5 + 20 + 15 = 57.5.
// With a picture the summary's height is left out even when there is one, so the last case expects
// the title plus 91.5 and sets withSummary to false.
struct RowCase {
    const char* what;
    std::optional<std::string> content;
    std::optional<std::string> image;
    bool main;
    double extra;       // over the title's height
    bool withSummary;   // the summary's height counts too
};

class RowHeights : public tc::test::ScreenFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowHeights, FollowThePictureTheSummaryAndTheList) {
    TheoryTableViewCellConfig config;
    config.setIsMainCell(GetParam().main);
    // The height is asked before the label frames are read, so that the frames belong to this
    // item. Read earlier, they would not yet reflect its title and summary.
    const double height = config.getCellheightWithItem(*item(kShort, GetParam().content, std::nullopt, GetParam().image));
    const double title = config.rtLabel->frame().size.height;
    const double summary = GetParam().withSummary ? config.contentLabel->frame().size.height : 0;
    EXPECT_GT(title, 0);
    // EXPECT_FLOAT_EQ compares at float precision with a small tolerance, so the double sum is
    // narrowed first. An exact comparison could fail on rounding in the text heights.
    EXPECT_FLOAT_EQ(height, static_cast<float>(title + summary + GetParam().extra));
}

INSTANTIATE_TEST_SUITE_P(, RowHeights,
                         ::testing::Values(RowCase{"bare on a list page", std::nullopt, std::nullopt, true, 22.5, false},
                                           RowCase{"bare elsewhere", std::nullopt, std::nullopt, false, 42.5, false},
                                           RowCase{"empty summary and picture", "", "", true, 22.5, false},
                                           RowCase{"summary on a list page", kSummary, std::nullopt, true, 37.5, true},
                                           RowCase{"summary elsewhere", kSummary, std::nullopt, false, 57.5, true},
                                           RowCase{"picture on a list page", std::nullopt, "http://x/a.png", true, 81.5, false},
                                           RowCase{"picture and summary elsewhere", kSummary, "http://x/a.png", false, 91.5, false}),
                         [](const auto& info) {
                             // A gtest parameter name may hold only letters, digits and
                             // underscores, so "bare on a list page" becomes
                             // "bare_on_a_list_page". The texts must stay distinct after this
                             // replacement. The cast to unsigned char matters because isalnum is
                             // undefined for negative values.
                             std::string name;
                             for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

using RowTitles = tc::test::ScreenFixture;

TEST_F(RowTitles, TheBadgePrefixCanWrapATitleAndThreeLinesCountAsTwo) {
    TheoryTableViewCellConfig config;
    // The prefix is plain text in front of the title, so its width depends on the font. It is
    // measured in the title label's own font and must leave at least 40 points for the badge.
    EXPECT_GE(pf::ui::TextMetrics::widthOf(config.str, config.rtLabel->font()), 40);
    // 19 characters fill the 290-point title line of a 320-point screen.
    const std::string fits(std::string("理论学习文章标题理论学习文章标题理论学"));
    // The one-line height is the base for the checks below. They compare differences, so they hold
    // whatever the exact line height of the font is.
    const double plain = config.getCellheightWithItem(*item(fits, std::nullopt, std::nullopt, std::nullopt));
    // Twice the text, 38 characters, needs two lines, so the difference from the one-line row is
    // one more line with its spacing.
    const double lineAndSpacing = config.getCellheightWithItem(*item(fits + fits, std::nullopt, std::nullopt, std::nullopt)) - plain;
    EXPECT_GT(lineAndSpacing, 10);
    // The 19 characters already fill the line, so a prefix of any width forces a wrap. The row
    // must then be as tall as the one with the 38-character title.
    EXPECT_DOUBLE_EQ(config.getCellheightWithItem(*item(fits, std::nullopt, 1, std::nullopt)), plain + lineAndSpacing)
        << "the prefix pushes the title onto a second line";
    // 57 characters would need three lines, yet the row is no taller than with two.
    EXPECT_DOUBLE_EQ(config.getCellheightWithItem(*item(fits + fits + fits, std::nullopt, std::nullopt, std::nullopt)),
                     plain + lineAndSpacing);
    // A mark of 0 counts as no mark: the prefix is not added and the title stays on one line.
    EXPECT_DOUBLE_EQ(config.getCellheightWithItem(*item(fits, std::nullopt, 0, std::nullopt)), plain);
}

TEST_F(RowTitles, AMissingMarkAndEmptyTextsMeanNone) {
    TheoryTableViewCellConfig config;
    // The label's text is set as part of measuring, so getRTLabelHeight has to run before the text
    // is read. The same config then measures a second item, which shows that the text is replaced
    // and not added to.
    config.getRTLabelHeight(*item(kShort, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(config.rtLabel->text(), kShort);
    config.getRTLabelHeight(*item(kShort, std::nullopt, 1, std::nullopt));
    EXPECT_EQ(config.rtLabel->text(), config.str + kShort);
    EXPECT_TRUE(TheoryTableViewCellConfig::logoImgisNull(std::string()));
    EXPECT_TRUE(TheoryTableViewCellConfig::logoImgisNull(std::nullopt));
    // The check looks at whether there is text, not at whether it is a usable address: "1" counts
    // as a picture.
    EXPECT_FALSE(TheoryTableViewCellConfig::logoImgisNull(std::string("1")));
}

class TopicHeader : public tc::test::ScreenFixture {
protected:
    // The view starts with the screen's width and no height, and takes its height from reset,
    // which therefore comes after the setters. The screen width is read on each call, so a test
    // that changes the screen must do it before calling this.
    std::shared_ptr<SpecialTopicHeadView> header(std::optional<std::string> brief, std::optional<std::string> picture = std::nullopt) {
        auto view = pf::ui::make<SpecialTopicHeadView>(pf::ui::Rect(0, 0, pf::ui::mainScreenBounds().size.width, 0));
        view->setTitle(std::string("学习贯彻专题"));
        view->setBrief(std::move(brief));
        view->setHeadImage(std::move(picture));
        view->reset();
        return view;
    }
};

TEST_F(TopicHeader, WithoutAnIntroductionIs130High) {
    // A missing and an empty introduction must lay out alike: the same height, the closing line at
    // the bottom edge and the introduction's view hidden.
    for (const auto& brief : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto view = header(brief);
        EXPECT_EQ(view->frame().size.height, 130);
        EXPECT_EQ(view->line->frame().origin.y, 130);
        EXPECT_TRUE(view->briefView->hidden());
    }
}

TEST_F(TopicHeader, GrowsWithItsIntroduction) {
    auto shortOne = header(std::string("一行简介"));
    // The height of a one-line introduction is taken from the label itself and serves as the unit
    // for the long text below.
    const double line = shortOne->briefLabel->frame().size.height;
    EXPECT_GT(line, 0);
    // The fixed part is 115 + 50 = 165 points, so a 20-point line would give a header of 185. The
    // 130 of a header without an introduction is a case of its own, not this sum with a zero line.
    EXPECT_DOUBLE_EQ(shortOne->frame().size.height, 115 + line + 50);
    EXPECT_DOUBLE_EQ(shortOne->line->frame().origin.y, shortOne->frame().size.height);
    EXPECT_FALSE(shortOne->briefView->hidden());

    std::string longText;
    // Twelve repeats of 11 characters make 132, enough to pass three lines at the screen's width.
    for (int i = 0; i < 12; ++i) longText += "专题简介的内容比较长，";
    auto longOne = header(longText);
    EXPECT_GT(longOne->briefLabel->frame().size.height, 3 * line) << "shown whole";
    EXPECT_DOUBLE_EQ(longOne->frame().size.height, 115 + longOne->briefLabel->frame().size.height + 50);
}

TEST_F(TopicHeader, BlanksInTheIntroductionFollowThePrefix) {
    auto view = header(std::string("学习&nbsp;心得"));
    // The entity in the source text is turned into a blank, and the prefix stands before the whole
    // introduction.
    EXPECT_EQ(view->briefLabel->text(), view->emptyStr + "学习 心得");
    EXPECT_GE(pf::ui::TextMetrics::widthOf(view->emptyStr, pf::ui::Font::systemFont(15)), 40);
}

TEST_F(TopicHeader, AsksThePictureAtItsOwnWidthAndKeepsThePlaceholderWithoutOne) {
    for (double width : {320.0, 375.0, 414.0}) {
        // The screen is set before the header is built, because the width goes into both the
        // view's frame and the picture's address.
        pf::Device::current().setScreen(width, 736, 2);
        auto view = header(std::nullopt, std::string("http://host/static/topic.png"));
        // The size suffix is appended to the full address, extension included: at width 375 it
        // ends in "topic.png!w375x115.jpg". The cast to int is needed because to_string of a
        // double would write "375.000000".
        EXPECT_EQ(view->imageView->address(),
                  "http://host/static/topic.png!w" + std::to_string(static_cast<int>(width)) + "x115.jpg");
    }
    auto none = header(std::nullopt);
    EXPECT_FALSE(none->imageView->address());
    EXPECT_TRUE(none->imageView->placeHolder());
    // With no address to load, the image on display is the placeholder itself, not merely an equal
    // setting.
    EXPECT_EQ(none->imageView->image(), none->imageView->placeHolder());
}

TEST_F(TopicHeader, ALongTitleStaysOnOneLine) {
    auto view = header(std::nullopt);
    // The helper has already laid the header out with its short title, so reset runs again to lay
    // out the long one before the label is checked.
    view->setTitle(std::string("一个非常非常长的专题标题，一行放不下，会在末尾截断显示"));
    view->reset();
    EXPECT_EQ(view->titleLabel->numberOfLines, 1);
    EXPECT_EQ(view->titleLabel->frame().size.height, 30);
    EXPECT_EQ(view->titleLabel->lineBreakMode, pf::ui::LineBreakMode::TailTruncation);
}

}  // namespace
