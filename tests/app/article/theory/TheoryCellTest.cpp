// The theory row: the badge and its blanks only for a special topic (gone on reuse), the summary
// cut at its limit and never inside a pair, both variants (the count hidden, "0" shown), no time
// without a date, the time beside the comment count and never under it, the line under a bare
// title, and the grey title once the entry was opened.
#include <gtest/gtest.h>

#include "app/article/model/theory/GetTheoryArticlelistModel.h"
#include "app/article/view/theory/TheoryTableViewCell.h"
#include "platform/foundation/Utf8.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Repeat.h"

namespace {

std::shared_ptr<GetTheoryArticlelistItem> entry(std::int64_t id, std::optional<std::int64_t> special, std::string content,
                                                std::optional<std::string> date = "2026-12-17 08:00:00") {
    auto item = std::make_shared<GetTheoryArticlelistItem>();
    item->Id = id;
    item->Title = "理论文章";
    item->Content = std::move(content);
    item->IsSpecial = special;
    item->ImgUrl = std::string();
    item->CommentCount = 0;
    item->PubDate = std::move(date);
    return item;
}

using tc::test::repeat;

class TheoryCell : public tc::test::ScreenFixture {
protected:
    std::shared_ptr<TheoryTableViewCell> show(const std::shared_ptr<GetTheoryArticlelistItem>& item, bool main = false) {
        if (!cell) cell = pf::ui::make<TheoryTableViewCell>();
        cell->setIsMainTheoryCell(main);
        cell->setItem(item);
        cell->reset();
        return cell;
    }
    std::shared_ptr<TheoryTableViewCell> cell;
};

TEST_F(TheoryCell, TheBadgeAndItsBlanksOnlyForASpecialTopic) {
    show(entry(1, 1, ""));
    EXPECT_FALSE(cell->stickImgView->hidden());
    EXPECT_EQ(cell->stickImgView->frame().origin, (pf::ui::Point{15, 15}));
    EXPECT_EQ(cell->titleLabel->text(), cell->str + "理论文章");
    show(entry(2, std::nullopt, ""));
    EXPECT_TRUE(cell->stickImgView->hidden()) << "gone on reuse";
    EXPECT_EQ(cell->titleLabel->text(), "理论文章");
}

TEST_F(TheoryCell, TheSummaryIsCutPastFortyUnitsAtACharacterBoundary) {
    EXPECT_EQ(TheoryTableViewCell::shownSummary(repeat("字", 40)), repeat("字", 40));
    EXPECT_EQ(TheoryTableViewCell::shownSummary(repeat("字", 41)), repeat("字", 39));
    const std::string pairs = repeat("字", 38) + "😀" + "字";  // the 39th and 40th units are one emoji
    EXPECT_EQ(TheoryTableViewCell::shownSummary(pairs + "字"), repeat("字", 38));
    EXPECT_TRUE(pf::isValidUtf8(TheoryTableViewCell::shownSummary(pairs + "字")));
}

TEST_F(TheoryCell, TheMainVariantHidesTheCountAndTheOtherShowsZero) {
    show(entry(1, std::nullopt, ""), true);
    EXPECT_TRUE(cell->replyLabel->hidden());
    EXPECT_TRUE(cell->replyImgView->hidden());
    EXPECT_DOUBLE_EQ(cell->line->frame().origin.y, cell->titleLabel->frame().maxY() + 10) << "a bare title on a list page";
    show(entry(1, std::nullopt, ""), false);
    EXPECT_FALSE(cell->replyLabel->hidden());
    EXPECT_EQ(cell->replyLabel->text(), "0");
    EXPECT_DOUBLE_EQ(cell->replyLabel->frame().maxX(), 320 - 15);
}

TEST_F(TheoryCell, NoTimeWithoutADate) {
    show(entry(1, std::nullopt, "", std::nullopt));
    EXPECT_TRUE(cell->pubTimeLabel->hidden());
    show(entry(1, std::nullopt, "", "2026-12-17 08:00:00"));
    EXPECT_FALSE(cell->pubTimeLabel->hidden());
}

// The time stands at the right edge of a list page's row, and left of the comment icon where the
// count shows, on the count's line, whatever the count's width and the row's form.
TEST_F(TheoryCell, TheTimeNeverLiesUnderTheCommentCount) {
    struct Case {
        const char* picture;
        const char* summary;
        std::int64_t comments;
    };
    for (const Case& c : {Case{"", "", 0}, Case{"", "摘要", 12}, Case{"http://host/p.png", "摘要", 12345}}) {
        auto item = entry(1, std::nullopt, c.summary);
        item->ImgUrl = std::string(c.picture);
        item->CommentCount = c.comments;
        show(item, true);
        EXPECT_DOUBLE_EQ(cell->pubTimeLabel->frame().maxX(), 320 - 5) << c.comments;
        show(item, false);
        const auto time = cell->pubTimeLabel->frame();
        EXPECT_FALSE(time.intersects(cell->replyImgView->frame())) << c.comments;
        EXPECT_FALSE(time.intersects(cell->replyLabel->frame())) << c.comments;
        EXPECT_DOUBLE_EQ(time.maxX(), cell->replyImgView->frame().origin.x - 10) << c.comments;
        EXPECT_DOUBLE_EQ(time.midY(), cell->replyLabel->frame().midY()) << c.comments;
    }
}

TEST_F(TheoryCell, APictureSitsBesideTheSummary) {
    auto item = entry(1, std::nullopt, "摘要");
    item->ImgUrl = std::string("http://host/p.png");
    show(item);
    EXPECT_FALSE(cell->logoImage->hidden());
    EXPECT_DOUBLE_EQ(cell->logoImage->frame().origin.y, cell->titleLabel->frame().maxY() + 9);
    EXPECT_DOUBLE_EQ(cell->contentLabel->frame().origin.x, 100);
    item->ImgUrl = std::string();
    show(item);
    EXPECT_TRUE(cell->logoImage->hidden());
    EXPECT_DOUBLE_EQ(cell->contentLabel->frame().origin.x, 15);
}

TEST_F(TheoryCell, AnOpenedEntryTurnsGrey) {
    auto item = entry(7, std::nullopt, "");
    show(item);
    EXPECT_EQ(cell->titleLabel->textColor(), pf::ui::Color::black());
    GetTheoryArticlelistModel::saveClickItem(*item);
    show(item);
    EXPECT_EQ(cell->titleLabel->textColor(), pf::ui::Color::hex(0xA6A6A6));
}

}  // namespace
