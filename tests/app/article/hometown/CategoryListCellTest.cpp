// The hometown article row: its texts and badge after reuse, the statistics laid out from the right
// edge for short and long counts, the cover's size suffix on 2x and 3x screens, empty and missing
// cover addresses, and the grey that shows only while a finger rests on the row.
#include <gtest/gtest.h>

#include "app/article/view/hometown/CategoryListCell.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "tests/app/article/hometown/HometownTestSupport.h"
#include "tests/support/Shots.h"

using namespace hometown_test;

namespace {

std::shared_ptr<ArticleItem> article(std::int64_t read, std::int64_t praise, bool inSeason,
                                     std::optional<std::string> cover = std::string("http://img/c.jpg")) {
    Value json = articleJson(1, "青山古镇的春天", inSeason, praise);
    json.set("ReadCount", Value(read));
    if (cover) json.set("ContentCoverImg", Value(*cover));
    else json.set("ContentCoverImg", Value());
    return pf::fw::fromJson<ArticleItem>(json);
}

using CategoryListCellTest = HometownFixture;

TEST_F(CategoryListCellTest, ShowsTheArticleAndTheBadgeOnlyWhenInSeasonAfterReuse) {
    auto cell = CategoryListCell::initWithStyle("CategoryListCellName");
    cell->fillCellData(article(12, 3, true));
    EXPECT_EQ(cell->title->text(), "青山古镇的春天");
    EXPECT_EQ(cell->summary->text(), "简介青山古镇的春天");
    EXPECT_EQ(cell->areaTitle->text(), "青山村");
    EXPECT_EQ(cell->readCountLab->text(), "12");
    EXPECT_EQ(cell->praiseCount->text(), "3");
    EXPECT_FALSE(cell->currentSeasonImg->hidden());
    cell->fillCellData(article(12, 3, false));
    EXPECT_TRUE(cell->currentSeasonImg->hidden());
    cell->fillCellData(nullptr);
    EXPECT_EQ(cell->title->text(), "青山古镇的春天");
}

TEST_F(CategoryListCellTest, StatisticsRunFromTheRightEdgeAndLongCountsPushTheirIconsLeft) {
    const double width = pf::ui::mainScreenBounds().size.width;
    auto cell = CategoryListCell::initWithStyle("CategoryListCellName");
    cell->fillCellData(article(5, 1, false));
    const double shortSeparator = cell->verticalSepaImg->frame().origin.x;
    cell->fillCellData(article(1234567, 7654321, false));
    EXPECT_DOUBLE_EQ(cell->praiseCount->frame().maxX(), width - 15);
    EXPECT_DOUBLE_EQ(cell->praiseImg->frame().maxX(), cell->praiseCount->frame().origin.x - 4);
    EXPECT_DOUBLE_EQ(cell->verticalSepaImg->frame().origin.x, cell->praiseImg->frame().origin.x - 10);
    EXPECT_DOUBLE_EQ(cell->readCountLab->frame().maxX(), cell->verticalSepaImg->frame().origin.x - 10);
    EXPECT_DOUBLE_EQ(cell->readCountImg->frame().maxX(), cell->readCountLab->frame().origin.x - 4);
    EXPECT_LT(cell->verticalSepaImg->frame().origin.x, shortSeparator);
    EXPECT_GE(cell->praiseCount->frame().size.width, cell->readCountLab->frame().size.width - 1);
    for (auto* part : std::vector<pf::ui::View*>{cell->readCountImg.get(), cell->readCountLab.get(), cell->verticalSepaImg.get(),
                                                 cell->praiseImg.get(), cell->praiseCount.get()})
        EXPECT_DOUBLE_EQ(part->frame().midY(), cell->areaTitle->frame().midY());
}

TEST_F(CategoryListCellTest, TheCoverAsksForTheRowsHeightInPixelsOfTheScreen) {
    struct Case {
        double scale;
        const char* suffix;
    };
    for (const auto& c : {Case{2, "!f0x146.jpg"}, Case{3, "!f0x219.jpg"}}) {
        pf::Device::current().setScreen(375, 667, c.scale);
        auto cell = CategoryListCell::initWithStyle("SearchCategoryListCellName");
        cell->fillCellData(article(1, 1, false));
        EXPECT_EQ(cell->contentCoverImg->address(), std::string("http://img/c.jpg") + c.suffix);
    }
}

TEST_F(CategoryListCellTest, AnEmptyOrMissingCoverShowsThePlaceholder) {
    for (const auto& cover : {std::optional<std::string>(""), std::optional<std::string>()}) {
        auto cell = CategoryListCell::initWithStyle("CategoryListCellName");
        cell->fillCellData(article(1, 1, false, cover));
        ASSERT_TRUE(cell->contentCoverImg->image());
        EXPECT_EQ(cell->contentCoverImg->image(), cell->contentCoverImg->placeHolder());
    }
}

TEST_F(CategoryListCellTest, GreyOnlyWhileAFingerRests) {
    auto cell = CategoryListCell::initWithStyle("CategoryListCellName");
    cell->fillCellData(article(1, 1, true));
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::hex(0xE4E4E4));
    const pf::ui::TouchSet none;
    const pf::ui::Event event{};
    cell->touchesBegan(none, event);
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::hex(0xE4E4E4));
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::clear());
    cell->touchesMoved(none, event);
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::clear());
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::whiteColor());
    cell->touchesBegan(none, event);
    cell->touchesEnded(none, event);
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::clear());
    cell->touchesBegan(none, event);
    cell->touchesCancelled(none, event);
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::whiteColor());
}

}  // namespace
