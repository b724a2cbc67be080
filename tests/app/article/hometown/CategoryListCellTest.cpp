// The hometown article row: its texts and badge after reuse, the statistics laid out from the right
// edge for short and long counts, the cover's size suffix on 2x and 3x screens, empty and missing
// cover addresses, the grey that shows only while a finger rests on the row, and rows in a list.
#include <gtest/gtest.h>

#include "app/article/view/hometown/CategoryListCell.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TableView.h"
#include "tests/app/article/hometown/HometownTestSupport.h"
#include "tests/support/Shots.h"

using namespace hometown_test;

namespace {

// Builds article 1 with the two counts, the season flag and one of three covers: an address, an
// empty string, or nothing, for which the key is written with an empty value.
std::shared_ptr<ArticleItem> article(std::int64_t read, std::int64_t praise, bool inSeason,
                                     std::optional<std::string> cover = std::string("http://img/c.jpg")) {
    Value json = articleJson(1, "青山古镇的春天", inSeason, praise);
    // articleJson takes the praise count but no read count, so the read count is set on the
    // finished object before it is decoded.
    json.set("ReadCount", Value(read));
    if (cover) json.set("ContentCoverImg", Value(*cover));
    else json.set("ContentCoverImg", Value());
    return pf::fw::fromJson<ArticleItem>(json);
}

using CategoryListCellTest = HometownFixture;

// A list of hometown rows as the type and search lists show them, reusing its rows.
class RowList : public pf::ui::TableViewDataSource, public pf::ui::TableViewDelegate {
public:
    // Set before the table reloads: the row count and the index in the cell method both come from
    // this vector.
    std::vector<std::shared_ptr<ArticleItem>> articles;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(articles.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override {
        // The identifier asked for here must equal the one given to initWithStyle below, or no
        // finished row would be found again.
        auto cell = std::dynamic_pointer_cast<CategoryListCell>(table->dequeueReusableCellWithIdentifier("CategoryListCellName"));
        if (!cell) cell = CategoryListCell::initWithStyle("CategoryListCellName");
        // Runs for new and dequeued cells alike, since a dequeued one still carries the texts and
        // badge of the article it showed before.
        cell->fillCellData(articles[static_cast<std::size_t>(path.row)]);
        return cell;
    }
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return CategoryListCell::kHeight;
    }
};

TEST_F(CategoryListCellTest, ShowsTheArticleAndTheBadgeOnlyWhenInSeasonAfterReuse) {
    auto cell = CategoryListCell::initWithStyle("CategoryListCellName");
    cell->fillCellData(article(12, 3, true));
    EXPECT_EQ(cell->title->text(), "青山古镇的春天");
    EXPECT_EQ(cell->summary->text(), "简介青山古镇的春天");
    EXPECT_EQ(cell->areaTitle->text(), "青山村");
    EXPECT_EQ(cell->readCountLab->text(), "12");
    EXPECT_EQ(cell->praiseCount->text(), "3");
    EXPECT_FALSE(cell->currentSeasonImg->hidden());
    // The same cell is filled a second time, so the badge left visible by the first fill has to be
    // hidden again.
    cell->fillCellData(article(12, 3, false));
    EXPECT_TRUE(cell->currentSeasonImg->hidden());
    // A null article leaves the cell as it was: the title of the fill before is still there.
    cell->fillCellData(nullptr);
    EXPECT_EQ(cell->title->text(), "青山古镇的春天");
}

TEST_F(CategoryListCellTest, StatisticsRunFromTheRightEdgeAndLongCountsPushTheirIconsLeft) {
    const double width = pf::ui::mainScreenBounds().size.width;
    auto cell = CategoryListCell::initWithStyle("CategoryListCellName");
    cell->fillCellData(article(5, 1, false));
    // Read before the second fill, which moves the separator of this same cell.
    const double shortSeparator = cell->verticalSepaImg->frame().origin.x;
    cell->fillCellData(article(1234567, 7654321, false));
    // The chain starts at the right edge and each part hangs on the one to its right. On a screen
    // 375 wide the praise count ends at 360; were it 50 wide, its icon would end at 306.
    EXPECT_DOUBLE_EQ(cell->praiseCount->frame().maxX(), width - 15);
    EXPECT_DOUBLE_EQ(cell->praiseImg->frame().maxX(), cell->praiseCount->frame().origin.x - 4);
    EXPECT_DOUBLE_EQ(cell->verticalSepaImg->frame().origin.x, cell->praiseImg->frame().origin.x - 10);
    EXPECT_DOUBLE_EQ(cell->readCountLab->frame().maxX(), cell->verticalSepaImg->frame().origin.x - 10);
    EXPECT_DOUBLE_EQ(cell->readCountImg->frame().maxX(), cell->readCountLab->frame().origin.x - 4);
    // Seven digits instead of one widen the praise count, so the separator must stand further left
    // than in the first fill.
    EXPECT_LT(cell->verticalSepaImg->frame().origin.x, shortSeparator);
    // Both counts have seven digits, so their widths should match; one point is allowed for the
    // difference between the digits.
    EXPECT_GE(cell->praiseCount->frame().size.width, cell->readCountLab->frame().size.width - 1);
    // The parts are of different classes, so they are gathered as plain View pointers to compare
    // their vertical centres with that of the area title.
    for (auto* part : std::vector<pf::ui::View*>{cell->readCountImg.get(), cell->readCountLab.get(), cell->verticalSepaImg.get(),
                                                 cell->praiseImg.get(), cell->praiseCount.get()})
        EXPECT_DOUBLE_EQ(part->frame().midY(), cell->areaTitle->frame().midY());
}

TEST_F(CategoryListCellTest, TheCoverAsksForTheRowsHeightInPixelsOfTheScreen) {
    struct Case {
        double scale;
        const char* suffix;
    };
    // The number after the x is the height in pixels: 73 points give 73 * 2 = 146 and 73 * 3 =
    // 219.
    for (const auto& c : {Case{2, "!f0x146.jpg"}, Case{3, "!f0x219.jpg"}}) {
        // The scale is set before the cell is made and filled, so the suffix follows it whichever
        // of the two steps reads the scale.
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
        // Checked first, because the comparison below would also hold if both the image and the
        // placeholder were null.
        ASSERT_TRUE(cell->contentCoverImg->image());
        EXPECT_EQ(cell->contentCoverImg->image(), cell->contentCoverImg->placeHolder());
    }
}

TEST_F(CategoryListCellTest, GreyOnlyWhileAFingerRests) {
    auto cell = CategoryListCell::initWithStyle("CategoryListCellName");
    cell->fillCellData(article(1, 1, true));
    // Before a touch the selected background is the grey one; the touch methods then move the grey
    // between it and the row itself.
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::hex(0xE4E4E4));
    const pf::ui::TouchSet none;
    const pf::ui::Event event{};
    cell->touchesBegan(none, event);
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::hex(0xE4E4E4));
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::clear());
    // A move already ends the grey. The selected background becomes white here, not the grey it
    // had after the fill.
    cell->touchesMoved(none, event);
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::clear());
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::whiteColor());
    // Pressed again before each way of ending, so that the end is tested from the grey state and
    // not from the one just cleared.
    cell->touchesBegan(none, event);
    cell->touchesEnded(none, event);
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::clear());
    cell->touchesBegan(none, event);
    cell->touchesCancelled(none, event);
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), pf::ui::Color::whiteColor());
}

TEST_F(CategoryListCellTest, RowsOfAListStackAtTheirHeightAndAReusedRowShowsOnlyItsOwnArticle) {
    auto rows = std::make_shared<RowList>();
    for (int i = 0; i < 12; ++i) {
        Value json = articleJson(100 + i, "家乡文章" + std::to_string(i), i % 3 == 0, i * 7);
        // The counts differ from row to row, so a text left over from another row is noticed: row
        // 3 has 3005 reads, 21 praises and the badge, row 4 has 4005, 28 and none.
        json.set("ReadCount", Value(static_cast<std::int64_t>(i) * 1000 + 5));
        rows->articles.push_back(pf::fw::fromJson<ArticleItem>(json));
    }
    const auto bounds = host->view()->bounds();
    auto table = pf::ui::make<pf::ui::TableView>(bounds);
    table->setDataSource(rows);
    table->setDelegate(rows);
    host->view()->addSubview(table);
    table->reloadData();
    table->layoutIfNeeded();
    settle();
    tc::test::shot(*window, "hometown_rows");
    // The lambda returns nothing, as ASSERT_TRUE needs; a missing cell ends the check of that row
    // alone, and the trace names the row.
    const auto check = [&](int row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<CategoryListCell>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_DOUBLE_EQ(cell->frame().origin.y, row * CategoryListCell::kHeight);
        EXPECT_EQ(cell->title->text(), "家乡文章" + std::to_string(row));
        EXPECT_EQ(cell->readCountLab->text(), std::to_string(row * 1000 + 5));
        EXPECT_EQ(cell->praiseCount->text(), std::to_string(row * 7));
        EXPECT_EQ(cell->currentSeasonImg->hidden(), row % 3 != 0);
    };
    for (int row = 0; row < 3; ++row) check(row);
    // The largest offset that still fills the view: the height of all rows less that of the
    // visible part.
    table->setContentOffset({0, table->contentSize().height - bounds.size.height});
    table->layoutIfNeeded();
    settle();
    EXPECT_DOUBLE_EQ(table->contentSize().height, 12 * CategoryListCell::kHeight);
    // Looked at after the scroll, when rows that left at the top may have been taken again for
    // these.
    for (int row = 8; row < 12; ++row) check(row);
}

}  // namespace
