/*
 * Runs a TableView against a data source that counts its requests, and checks which cells exist,
 * where rows and headers lie and what selection tells the delegate. Rows acts as data source and
 * delegate in one: a test changes its public fields, then calls reloadData or an edit method so
 * that the table reads them again. Changing the offset makes the table queue cells that leave and
 * ask for those that enter, which the counters and the "section.row" texts make visible. Unless a
 * test says otherwise, rows are 44 points high in a 480-point view, and the numbers below follow
 * from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

namespace {

// Tells a cell that came back through the reuse queue from a fresh one: a fresh cell has a count
// of 0.
class CountingCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    int reuses = 0;
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        ++reuses;
    }
};

// Rows titled "s.r"; counts what the table asks for.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Braces make this one section with 10000 rows, not 10000 sections: each element is the row
    // count of the section at its index.
    std::vector<int> rows{10000};
    // Titles by section index. A section past the end of this list has no title.
    std::vector<std::string> headerTitles;
    // cellsAsked grows with each request for a cell, cellsMade only when the queue had none to
    // give, so the difference between them is the number of reuses.
    int cellsMade = 0, cellsAsked = 0, heightsAsked = 0;
    // Left empty, the table falls back to its default row height.
    std::optional<double> height;
    // The one row whose selection willSelect turns down. While it is empty it equals no path, so
    // no row is refused.
    std::optional<IndexPath> refuse;
    std::vector<std::string> log;

    int numberOfSectionsInTableView(TableView*) override { return static_cast<int>(rows.size()); }
    int tableView_numberOfRowsInSection(TableView*, int s) override { return rows[static_cast<std::size_t>(s)]; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        ++cellsAsked;
        // The identifier must match the one given to the new cell below, or the queue would never
        // find a cell to hand back and cellsMade would grow with each scroll.
        auto cell = t->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = make<CountingCell>(TableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        // Set on reused cells as well, so the text names the row a cell was last filled for. The
        // tests use it to catch a cell left with another row's content.
        cell->textLabel()->setText(std::to_string(p.section) + "." + std::to_string(p.row));
        return cell;
    }
    std::optional<std::string> tableView_titleForHeaderInSection(TableView*, int s) override {
        if (static_cast<std::size_t>(s) < headerTitles.size()) return headerTitles[static_cast<std::size_t>(s)];
        return std::nullopt;
    }
    std::optional<double> tableView_heightForRowAtIndexPath(TableView*, const IndexPath&) override {
        ++heightsAsked;
        return height;
    }
    std::optional<IndexPath> tableView_willSelectRowAtIndexPath(TableView*, const IndexPath& p) override {
        log.push_back("willSelect " + std::to_string(p.row));
        // Returning no path refuses the selection: willSelect is then in the log with no didSelect
        // after it.
        if (refuse == p) return std::nullopt;
        return p;
    }
    void tableView_didSelectRowAtIndexPath(TableView*, const IndexPath& p) override {
        log.push_back("didSelect " + std::to_string(p.row));
    }
    void tableView_didDeselectRowAtIndexPath(TableView*, const IndexPath& p) override {
        log.push_back("didDeselect " + std::to_string(p.row));
    }
};

// Accepts a null cell, so a missing row shows up as a readable mismatch instead of a crash.
std::string textOf(const std::shared_ptr<TableViewCell>& cell) { return cell ? cell->textLabel()->text() : "(none)"; }

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        // No reload here: each test first sets up its rows and then calls reloadData itself.
        table->setDataSource(rows);
        table->setDelegate(rows);
    }

    // Every visible row's cell lies inside the bounds, and every row inside has a cell.
    void expectExactlyTheVisibleRows() {
        // The bounds of a scrolling view start at its content offset, so this rectangle can be
        // compared directly with cell frames and row positions.
        Rect visible = table->bounds();
        for (auto& cell : table->visibleCells()) EXPECT_TRUE(cell->frame().intersects(visible));
        auto first = table->indexPathForRowAtPoint({1, visible.minY()});
        // Half a point is taken off because the lower edge itself already belongs to the next row,
        // or to none at the end of the content. The minimum handles lists shorter than the view.
        // At offset 22 the probe is at 501.5, inside row 11, which spans 484 to 528.
        auto last = table->indexPathForRowAtPoint({1, std::min(visible.maxY(), table->contentSize().height) - 0.5});
        ASSERT_TRUE(first && last);
        // The difference of row numbers is a count only within a single section, so this helper is
        // for tables whose visible rows are in section 0. At offset 22 it is 11 - 0 + 1 = 12.
        EXPECT_EQ(table->visibleCells().size(), static_cast<std::size_t>(last->row - first->row + 1));
        EXPECT_EQ(textOf(table->cellForRowAtIndexPath(*first)), "0." + std::to_string(first->row));
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableView> table = make<TableView>(Rect(0, 0, 320, 480));
};

TEST_F(TableViewTest, TenThousandRowsBuildOnlyTheVisibleCells) {
    table->reloadData();
    // The content height needs the height of each row, so the delegate is asked once for all
    // 10000, while cells are made for the visible ones alone.
    EXPECT_EQ(rows->heightsAsked, 10000);
    EXPECT_DOUBLE_EQ(table->contentSize().height, 10000 * 44.0);
    EXPECT_EQ(rows->cellsMade, 11);  // rows 0-10: the eleventh shows its top 36 points
    EXPECT_EQ(table->visibleCells().size(), 11u);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 11}), nullptr);
    expectExactlyTheVisibleRows();
}

TEST_F(TableViewTest, ScrollingReusesTheCellsThatLeave) {
    table->reloadData();
    // The view now spans 22 to 502 and cuts both row 0 and row 11, so a twelfth cell is needed.
    table->setContentOffset({0, 22});
    EXPECT_EQ(rows->cellsMade, 12) << "rows 0 and 11 both show a part";
    // From 44 to 524 rows 1 to 11 are enough. The cell of row 0 goes to the queue and no new one
    // is made.
    table->setContentOffset({0, 44});
    EXPECT_EQ(rows->cellsMade, 12);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({0, 11})), "0.11");
    int before = rows->cellsAsked;
    // A jump to rows 5000 to 5010 leaves no old row in view. With one cell queued and 11 on
    // screen, those 11 must be queued before the new rows are asked for, or cellsMade would rise
    // above 12.
    table->setContentOffset({0, 44 * 5000});
    EXPECT_EQ(rows->cellsMade, 12);
    EXPECT_EQ(rows->cellsAsked - before, 11);
    expectExactlyTheVisibleRows();
    int reuses = 0;
    // The cast holds because Rows makes no other kind of cell.
    for (auto& c : table->visibleCells()) reuses += static_cast<CountingCell&>(*c).reuses;
    EXPECT_EQ(reuses, 11) << "each cell on screen came back from the queue";
}

TEST_F(TableViewTest, DraggingThroughTheTableKeepsTheCellCountFixed) {
    table->reloadData();
    // The drag ends at offset 3000, where the view cuts rows 68 and 79 and so shows 12 rows.
    drag(table, 0, -3000);
    EXPECT_EQ(rows->cellsMade, 12) << "mid-drag, a row can straddle each edge";
    expectExactlyTheVisibleRows();
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetAndPullsItBackWhenTheContentShrank) {
    table->reloadData();
    table->setContentOffset({0, 1000});
    // 5000 rows are still far longer than the offset of 1000 needs, so it stays.
    rows->rows = {5000};
    table->reloadData();
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 1000);
    expectExactlyTheVisibleRows();
    // Twelve rows are 528 points high, which allows an offset of at most 48.
    rows->rows = {12};
    table->reloadData();
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 12 * 44.0 - 480);
}

TEST_F(TableViewTest, HeightsAndHeadersComeFromTheDelegateOrTheDefaults) {
    rows->rows = {3, 2};
    // One title for two sections: the second one is the untitled case.
    rows->headerTitles = {"一"};
    rows->height = 60;
    table->reloadData();
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 0, 320, TableView::plainSectionHeight));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), Rect(0, 22 + 60, 320, 60));
    EXPECT_EQ(table->rectForHeaderInSection(1).height(), 0) << "an untitled plain section has no header";
    // The 22 points of the first header and three rows of 60 put this row at 202; the untitled
    // section adds nothing before it.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).y(), 22 + 3 * 60);
    auto header = table->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    // Relies on the title label being the first subview of the header.
    auto title = std::dynamic_pointer_cast<Label>(header->subviews().at(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "一");

    auto grouped = make<TableView>(Rect(0, 0, 320, 480), TableViewStyle::Grouped);
    rows->height.reset();
    grouped->setDataSource(rows);
    grouped->setDelegate(rows);
    grouped->reloadData();
    // Three strips of the grouped section height come before this row. Here the section without a
    // title takes up space too, unlike in the plain style.
    EXPECT_EQ(grouped->rectForRowAtIndexPath({1, 0}).y(),
              TableView::groupedSectionHeight * 3 + 3 * TableView::defaultRowHeight);
}

TEST_F(TableViewTest, PlainHeadersFloatAtTheTopOfTheirSection) {
    rows->rows = {20, 20};
    rows->headerTitles = {"A", "B"};
    table->reloadData();
    // Section 0 has a 22-point header and 20 rows, so it ends at 902. Offset 300 lies well inside
    // it, and the header is moved down to the top edge of the view.
    table->setContentOffset({0, 300});
    EXPECT_DOUBLE_EQ(table->headerViewForSection(0)->frame().y(), 300);
    double sectionEnd = table->rectForSection(0).maxY();
    // At offset 892 a header placed at the top edge would reach 914, past the section's end at
    // 902. It is held at 880 to 902 instead, partly above the view.
    table->setContentOffset({0, sectionEnd - 10});
    EXPECT_DOUBLE_EQ(table->headerViewForSection(0)->frame().maxY(), sectionEnd) << "pushed up by the next section";
}

TEST_F(TableViewTest, TappingSelectsThroughTheDelegateAndCodeSelectionDoesNot) {
    rows->rows = {10};
    table->reloadData();
    // Selects from code: the cell is marked, but the delegate hears nothing. It also gives the tap
    // below a row to deselect.
    table->selectRowAtIndexPath(IndexPath{0, 1}, false, TableViewScrollPosition::None);
    EXPECT_TRUE(rows->log.empty());
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());

    EXPECT_TRUE(table->tapRow({0, 3}));
    rows->refuse = IndexPath{0, 4};
    EXPECT_FALSE(table->tapRow({0, 4}));
    // The old row is deselected between the two calls for the new one. The refused row 4 stops
    // after willSelect, so row 3 is not deselected and remains the selection.
    std::vector<std::string> expected{"willSelect 3", "didDeselect 1", "didSelect 3", "willSelect 4"};
    EXPECT_EQ(rows->log, expected);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    EXPECT_FALSE(make<TableView>(Rect(0, 0, 10, 10))->tapRow({0, 0})) << "no row, no tap";
}

TEST_F(TableViewTest, ScrollToRowPlacesItAtThePosition) {
    table->reloadData();
    // Row 100 starts at 100 * 44 = 4400. To sit at the bottom its lower edge, 4444, must meet the
    // view's, which gives 3964.
    table->scrollToRowAtIndexPath({0, 100}, TableViewScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 4400);
    table->scrollToRowAtIndexPath({0, 100}, TableViewScrollPosition::Bottom, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 4400 + 44 - 480);
    // Centring the last row would need an offset past the end, so the result is held at the
    // maximum, 440000 - 480 = 439520.
    table->scrollToRowAtIndexPath({0, 9999}, TableViewScrollPosition::Middle, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, table->maximumContentOffset().y);
    EXPECT_NE(table->cellForRowAtIndexPath({0, 9999}), nullptr);
}

TEST_F(TableViewTest, InsertsAndDeletesAreRecordedAndCellsMoveWithTheirRows) {
    rows->rows = {10};
    table->reloadData();
    // Kept to compare identity: the same cell object must follow its row through the edits.
    auto third = table->cellForRowAtIndexPath({0, 2});
    // The data source must already give the new row count when the table is told of the edit; the
    // same order holds for the insert below.
    rows->rows = {9};
    table->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), third);
    EXPECT_EQ(third->frame().y(), 44);
    table->beginUpdates();
    rows->rows = {11};
    // Both paths are positions after the insert. Two new rows at the front move the kept cell from
    // row 1 to row 3 once the update ends.
    table->insertRowsAtIndexPaths({{0, 0}, {0, 1}}, TableViewRowAnimation::Top);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), third) << "nothing moves before endUpdates";
    table->endUpdates();
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), third);
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({0, 0})), "0.0");
    // One record for each edit call, not for each row: the insert of two rows counts once, and
    // begin and end add none.
    ASSERT_EQ(table->updates().size(), 2u);
    EXPECT_EQ(table->updates()[0].kind, TableViewUpdate::Kind::DeleteRows);
    EXPECT_EQ(table->updates()[0].animation, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->updates()[1].animation, TableViewRowAnimation::Top);
    table->reloadRowsAtIndexPaths({{0, 3}}, TableViewRowAnimation::None);
    // The cell was filled as row 2, so this text shows that the data source has been asked again
    // since.
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({0, 3})), "0.3");
}

TEST_F(TableViewTest, DeletingTheLastRowsOfAListScrolledToItsEndPullsTheOffsetBack) {
    // `before` and `after` are row counts by section, and `remove` tells the table about the
    // change between them.
    struct Case {
        const char* name;
        std::vector<int> before, after;
        std::function<void(TableView&)> remove;
    };
    // The last three of 20 rows, as numbered before the delete.
    auto lastThreeRows = [](TableView& t) {
        t.deleteRowsAtIndexPaths({{0, 17}, {0, 18}, {0, 19}}, TableViewRowAnimation::Fade);
    };
    const double visibleHeight = table->bounds().height();
    const Case cases[] = {
        {"rows", {20}, {17}, lastThreeRows},
        {"rows in an update",
         {20},
         {17},
         [&](TableView& t) {
             t.beginUpdates();
             lastThreeRows(t);
             t.endUpdates();
         }},
        {"section", {10, 10}, {10}, [](TableView& t) { t.deleteSections({1}, TableViewRowAnimation::Fade); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows->rows = c.before;
        table->reloadData();
        // The steps depend on this order: load the long list, scroll to its end, shrink the data,
        // then tell the table. Deleting from 20 rows to 17 moves the offset from 400 to 748 - 480
        // = 268. Ten remaining rows are 440 points high, less than the view, so the offset becomes
        // 0.
        table->setContentOffset(table->maximumContentOffset());
        rows->rows = c.after;
        c.remove(*table);
        // Rows alone make up the height here, as no titles are set and the plain sections have no
        // headers.
        double rowsLeft = 0;
        for (int n : c.after) rowsLeft += n;
        EXPECT_DOUBLE_EQ(table->contentOffset().y, std::max(0.0, rowsLeft * 44 - visibleHeight));
        expectExactlyTheVisibleRows();
    }
}

TEST_F(TableViewTest, ATapOnAPinnedHeaderSelectsNoRowBeneathIt) {
    // The tap has to go through the window to reach whichever view lies on top, so the table needs
    // one.
    auto window = make<Window>(Rect(0, 0, 320, 480));
    window->addSubview(table);
    rows->rows = {20, 20};
    rows->headerTitles = {"A", "B"};
    table->reloadData();
    Rect second = table->rectForSection(1);
    // The second section starts at 902 and its rows at 924, so at offset 1034 the top edge is
    // inside the section and its header is pinned there.
    table->setContentOffset({0, second.y() + 3 * 44});
    // Read after scrolling, because this rectangle follows the pinned header. The row lookup
    // ignores headers: at 1045 it finds row 2 of the section, the row that a tap falling through
    // would select.
    Rect header = table->rectForHeaderInSection(1);
    ASSERT_DOUBLE_EQ(header.y(), table->contentOffset().y) << "pinned at the top";
    ASSERT_TRUE(table->indexPathForRowAtPoint({header.midX(), header.midY()})) << "over a row";
    ASSERT_NE(table->headerViewForSection(1), nullptr);

    // The tap is in window coordinates, so the content offset is left out: the middle of the
    // header is at y = 11.
    tapAt(*window, {header.midX(), header.height() / 2});
    EXPECT_TRUE(rows->log.empty());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

    // Shows that rows still take taps while a header is pinned. The point is 132 points below the
    // top edge, 1166 in the content, which is the middle of row 5.
    Point below{160, header.height() + 2.5 * 44};
    auto row = table->indexPathForRowAtPoint({below.x, table->contentOffset().y + below.y});
    ASSERT_TRUE(row);
    tapAt(*window, below);
    EXPECT_EQ(rows->log, (std::vector<std::string>{"willSelect " + std::to_string(row->row),
                                                   "didSelect " + std::to_string(row->row)}));
    EXPECT_EQ(table->indexPathForSelectedRow(), row);
}

TEST_F(TableViewTest, DeleteConfirmationTitleDefaultsUnlessTheDelegateNamesIt) {
    // Differs from Rows in this one answer, so the changed title can come from nothing else.
    struct Named : Rows {
        std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
            TableView*, const IndexPath&) override {
            return "删除";
        }
    };
    rows->rows = {1};
    table->reloadData();
    EXPECT_EQ(table->deleteConfirmationTitle({0, 0}), "Delete");
    auto named = std::make_shared<Named>();
    table->setDelegate(named);
    EXPECT_EQ(table->deleteConfirmationTitle({0, 0}), "删除");
}

// A data source that keeps the cell it made for each row and hands it back while the row is
// known, dequeuing only for a row it has none for, as list screens with a row-height cache do.
class KeptRows : public Rows {
public:
    // Shares ownership of the cells, so they stay alive and known by row even after the table has
    // queued them.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        // May return a cell that lies in the table's reuse queue. The table must take it out of
        // the queue then, or it could give the same cell to another row.
        if (auto found = kept.find(p); found != kept.end()) return found->second;
        auto cell = Rows::tableView_cellForRowAtIndexPath(t, p);
        kept[p] = cell;
        return cell;
    }
    std::optional<double> tableView_heightForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        // Asking for a height already makes or finds the row's cell, so a reload fills `kept` for
        // the whole list and not just for the visible rows.
        tableView_cellForRowAtIndexPath(t, p);
        return 44.0;
    }
};

TEST_F(TableViewTest, ACellHandedBackByItsDataSourceIsNotHandedOutForAnotherRow) {
    auto keeping = std::make_shared<KeptRows>();
    keeping->rows = {30};
    table->setDataSource(keeping);
    table->setDelegate(keeping);
    table->reloadData();
    // Each pass scrolls from rows 0 to 10 down to the end at offset 840 and back. The cells that
    // leave are queued, and the data source then hands the same ones back when their rows return.
    for (int pass = 0; pass < 2; ++pass) {
        table->setContentOffset({0, 30 * 44 - 480});
        table->setContentOffset({0, 0});
    }
    // With nothing kept, the next reload asks the queue for a cell for each of the 30 rows. A cell
    // that was still queued while in use, or queued twice, would now be given to two rows.
    keeping->kept.clear();
    table->reloadData();
    std::set<TableViewCell*> distinct;
    for (int r = 0; r < 30; ++r) {
        // at() throws for a row without a cell; the height requests of the reload have filled in
        // all 30.
        auto cell = keeping->kept.at({0, r});
        // The insert fails when the pointer is already in the set, which names the row that shares
        // a cell. Plain pointers are enough, as `kept` owns the cells during the loop.
        EXPECT_TRUE(distinct.insert(cell.get()).second) << "row " << r << " shares its cell";
        // A shared cell would show the text of the row that filled it last, so this catches the
        // mix-up from the content side as well.
        EXPECT_EQ(textOf(cell), "0." + std::to_string(r));
    }
}

}  // namespace
