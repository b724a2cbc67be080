// The party-affairs row: the frames of a bare article, tags wrapping within the screen, three of
// five pictures, a refill leaving nothing of the earlier article, and the class-level height
// against the laid-out rows; rows in a host table as a list shows them.
#include <gtest/gtest.h>

#include "app/article/view/party/RurIviduArticleListCell.h"
#include "platform/framework/ActiveObject.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"
#include "tests/app/article/party/PartyTestSupport.h"

using namespace party_test;
using pf::ui::Rect;

namespace {

// Takes the article through the JSON parser, so the row is filled from the same kind of object a
// server answer yields.
std::shared_ptr<RurIviduArticleUnit> article(const Value& json) { return pf::fw::fromJson<RurIviduArticleUnit>(json); }

// Measures the title independently of the cell, so the expected frames follow the font's metrics
// instead of fixed numbers.
double titleHeight(const std::string& title, double width) {
    return pf::ui::TextMetrics::sizeOf(title, pf::ui::Font::systemFont(16), {width, 0}).height;
}

// The cell is laid out directly, without a table, and its views are then found by type in the
// content view. A fixture is built anew for each test, so each starts with an unused cell.
class PartyRowTest : public PartyFixture {
protected:
    std::shared_ptr<RurIviduArticleListCell> cell = pf::ui::make<RurIviduArticleListCell>();

    // Collects the direct subviews of one type in the order they were added, which is why
    // labels[0] is the title. Derived types match too: asking for ImageView also returns the
    // CachingImageView pictures, and icon() has to sort those out. Views nested deeper, such as a
    // label inside a button, are not visited.
    template <class View>
    std::vector<View*> views() const {
        std::vector<View*> out;
        for (const auto& view : cell->contentView()->subviews())
            if (auto* typed = dynamic_cast<View*>(view.get())) out.push_back(typed);
        return out;
    }
    std::vector<pf::ui::Button*> tags() const { return views<pf::ui::Button>(); }
    std::vector<pf::fw::CachingImageView*> pictures() const { return views<pf::fw::CachingImageView>(); }
    // The read-count icon: the one plain image view.
    pf::ui::ImageView* icon() const {
        for (auto* view : views<pf::ui::ImageView>())
            if (!dynamic_cast<pf::fw::CachingImageView*>(view)) return view;
        return nullptr;
    }
};

TEST_F(PartyRowTest, ABareArticleHasTitleOneTagRowAndTheFooter) {
    auto bare = article(articleJson(1, "支部会议", "2026-12-01 09:30", 0, 0, ""));
    cell->initUIWithInfo(*bare);
    const double width = pf::ui::mainScreenBounds().size.width;
    const double t = titleHeight("支部会议", width - 30);
    auto labels = views<pf::ui::Label>();
    // Title, read count and time. The summary is empty and gets no label; with one there would be
    // four, and the indices used below would shift.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->frame(), Rect(15, 15, width - 30, t));
    EXPECT_TRUE(tags().empty());
    EXPECT_TRUE(pictures().empty());
    ASSERT_TRUE(icon());
    // From the top: margin 15, the title, a gap of 10, one tag row of 14 and a gap of 15. The tag
    // row keeps its place although the article has no tags.
    EXPECT_EQ(icon()->frame(), Rect(15, 15 + t + 10 + 14 + 15, 12, 12));
    EXPECT_EQ(labels[1]->text(), "42");
    EXPECT_EQ(labels[2]->text(), "2026-12-01 09:30");
    EXPECT_EQ(labels[2]->frame().origin.x, width - 215);
    EXPECT_DOUBLE_EQ(labels[1]->center().y, icon()->center().y);
    // The class works out the height without a cell, measuring the title at 290, which is 320 less
    // the two margins of 15. After the icon's offset come its own 12 and a lower margin of 15.
    EXPECT_DOUBLE_EQ(RurIviduArticleListCell::getHeightOfCellWithInfo(*bare),
                     15 + titleHeight("支部会议", 290) + 10 + 14 + 15 + 12 + 15);
}

TEST_F(PartyRowTest, TagsWrapBeforeTheyPassTheScreenEdge) {
    auto tagged = article(articleJson(2, "主题党日", "2026-12-01", 7, 0, ""));
    cell->initUIWithInfo(*tagged);
    const auto buttons = tags();
    ASSERT_EQ(buttons.size(), 7u);
    const double width = pf::ui::mainScreenBounds().size.width;
    const double top = buttons[0]->frame().origin.y;
    for (auto* tag : buttons) {
        EXPECT_LE(tag->frame().maxX(), width);
        EXPECT_EQ(tag->frame().size, (pf::ui::Size{56, 14}));
        EXPECT_FALSE(tag->userInteractionEnabled);
        EXPECT_EQ(tag->layer().cornerRadius, 7);
    }
    EXPECT_EQ(buttons[0]->titleForState(pf::ui::ControlStateNormal), "类型1");
    // Five tags fit a 320-point line; the sixth starts the second row, 19 points lower.
    const int perRow = static_cast<int>((width - 15 - 56) / 61) + 1;
    // A tag takes 61 points, 56 and a gap of 5. At 320 the formula gives (320 - 15 - 56) / 61 = 4
    // whole steps, plus the first tag, so 5 in a row, and index 5 is the first tag of the next
    // row.
    EXPECT_EQ(buttons[static_cast<std::size_t>(perRow)]->frame().origin, (pf::ui::Point{15, top + 19}));
    // The fifth tag ends at 15 + 4 * 61 + 56 = 315 and still fits; a sixth would end at 376.
    // Eleven tags fill two rows and begin a third.
    EXPECT_EQ(RurIviduArticleListCell::tagRows(5, 320), 1);
    EXPECT_EQ(RurIviduArticleListCell::tagRows(6, 320), 2);
    EXPECT_EQ(RurIviduArticleListCell::tagRows(11, 320), 3);
    // No tags still count as one row, in step with the space the bare article keeps.
    EXPECT_EQ(RurIviduArticleListCell::tagRows(0, 320), 1);
}

TEST_F(PartyRowTest, OnlyThreeOfFivePicturesShowUnderTheSummary) {
    auto full = article(articleJson(3, "党课", "2026-12-01", 1, 5));
    cell->initUIWithInfo(*full);
    const auto shown = pictures();
    ASSERT_EQ(shown.size(), 3u);
    // The pictures are 75 wide with 5 between them, so each starts 80 after the last.
    EXPECT_EQ(shown[0]->frame().origin.x, 15);
    EXPECT_EQ(shown[1]->frame().origin.x, 95);
    EXPECT_EQ(shown[2]->frame().origin.x, 175);
    EXPECT_EQ(shown[2]->frame().size, (pf::ui::Size{75, 75}));
    auto labels = views<pf::ui::Label>();
    // The default article has a summary, which slips in behind the title; read count and time move
    // on to indices 2 and 3.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1]->text(), "会议纪要");
    EXPECT_FALSE(labels[1]->userInteractionEnabled);
    EXPECT_LT(labels[1]->frame().origin.y, shown[0]->frame().origin.y);
    EXPECT_EQ(icon()->frame().origin.y, shown[0]->frame().maxY() + 15);
}

TEST_F(PartyRowTest, ARefillLeavesNothingOfTheEarlierArticle) {
    // The first article fills all the optional parts, tags, summary and pictures, and the second
    // has none of them, so a view that is not removed shows up in the counts below.
    cell->initUIWithInfo(*article(articleJson(4, "旧的标题", "2026-11-01", 6, 4)));
    cell->initUIWithInfo(*article(articleJson(5, "新的标题", "2026-12-01", 0, 0, "")));
    EXPECT_TRUE(tags().empty());
    EXPECT_TRUE(pictures().empty());
    EXPECT_EQ(views<pf::ui::Label>().size(), 3u);
    // Hidden views are searched as well: the old title has to be gone, not merely out of sight.
    EXPECT_TRUE(pf::ui::findViewsByText(*cell, "旧的标题", pf::ui::Visibility::Any).empty());
    EXPECT_FALSE(pf::ui::findViewsByText(*cell, "新的标题").empty());
}

TEST_F(PartyRowTest, TheHeightFollowsTheLaidOutRowsOnTheNarrowScreen) {
    // On a 320-point screen the layout and the height measure the same widths.
    ASSERT_EQ(pf::ui::mainScreenBounds().size.width, 320);
    // One article with a wrapped title, two tag rows and pictures, one with a single tag row and
    // no pictures, and one with no optional part at all, so each term of the height is tried both
    // present and absent.
    for (const auto& json : {articleJson(6, "一个很长很长的标题，要折成两行才能放下全部的文字内容", "2026-12-01", 6, 2),
                             articleJson(7, "短", "2026-12-01", 3, 0), articleJson(8, "无图", "2026-12-01", 0, 0, "")}) {
        auto unit = article(json);
        cell->initUIWithInfo(*unit);
        // The footer icon is the lowest fixed point of the layout; 15 below it the row ends.
        const double bottom = icon()->frame().maxY() + 15;
        // The pictures' rows are counted 70 high, 5 less than the pictures themselves.
        const double pictureSlack = unit->imageUrls().empty() ? 0 : 5;
        EXPECT_DOUBLE_EQ(RurIviduArticleListCell::getHeightOfCellWithInfo(*unit), bottom - pictureSlack) << unit->Title.value_or("");
    }
}

}  // namespace
