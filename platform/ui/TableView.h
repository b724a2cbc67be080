#pragma once
// A scroll view of sections and rows. Heights are asked for every row when the data loads; cells
// are built only for the rows inside the bounds, and a cell that leaves them goes back to the
// reuse queue of its identifier.
//
// Data source and delegate operations are all optional. Where the table must know whether one is
// implemented, its answer says so: an empty optional (or no view) means "not implemented", and the
// table then uses its own property (rowHeight, sectionHeaderHeight, ...).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CellReusePool.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace pf::ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView*) { return 1; }
    virtual int tableView_numberOfRowsInSection(TableView*, int /*section*/) { return 0; }
    // No cell: the table shows an empty default cell.
    virtual std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView*, const IndexPath&) {
        return nullptr;
    }
    virtual std::optional<std::string> tableView_titleForHeaderInSection(TableView*, int) { return std::nullopt; }
    virtual std::optional<std::string> tableView_titleForFooterInSection(TableView*, int) { return std::nullopt; }
    virtual bool tableView_canEditRowAtIndexPath(TableView*, const IndexPath&) { return true; }
    virtual void tableView_commitEditingStyle_forRowAtIndexPath(TableView*, TableViewCellEditingStyle,
                                                                const IndexPath&) {}
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> tableView_heightForRowAtIndexPath(TableView*, const IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<double> tableView_heightForHeaderInSection(TableView*, int) { return std::nullopt; }
    virtual std::optional<double> tableView_heightForFooterInSection(TableView*, int) { return std::nullopt; }
    virtual std::shared_ptr<View> tableView_viewForHeaderInSection(TableView*, int) { return nullptr; }
    virtual std::shared_ptr<View> tableView_viewForFooterInSection(TableView*, int) { return nullptr; }
    // Answering none refuses the selection.
    virtual std::optional<IndexPath> tableView_willSelectRowAtIndexPath(TableView*, const IndexPath& p) { return p; }
    virtual void tableView_didSelectRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual std::optional<IndexPath> tableView_willDeselectRowAtIndexPath(TableView*, const IndexPath& p) { return p; }
    virtual void tableView_didDeselectRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void tableView_willDisplayCell_forRowAtIndexPath(TableView*, TableViewCell*, const IndexPath&) {}
    virtual TableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(TableView*, const IndexPath&) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
        TableView*, const IndexPath&) {
        return std::nullopt;
    }
    virtual void tableView_accessoryButtonTappedForRowWithIndexPath(TableView*, const IndexPath&) {}
};

// One recorded insert, delete or reload, with the animation it asked for.
struct TableViewUpdate {
    enum class Kind { InsertRows, DeleteRows, ReloadRows, InsertSections, DeleteSections, ReloadSections };
    Kind kind;
    std::vector<IndexPath> indexPaths;
    std::vector<int> sections;
    TableViewRowAnimation animation;
};

class TableView : public ScrollView {
public:
    static constexpr double defaultRowHeight = 44;
    // Plain tables give a titled (or viewed) header or footer this height and an untitled one 0;
    // grouped tables give every header and footer their section height.
    static constexpr double plainSectionHeight = 22;
    static constexpr double groupedSectionHeight = 18;
    static constexpr const char* defaultDeleteTitle = "Delete";

    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    std::string className() const override { return "TableView"; }

    TableViewStyle style() const { return style_; }
    // Both held weakly; the delegate is also the scroll view's delegate.
    void setDataSource(std::weak_ptr<TableViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> d);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

    double rowHeight = defaultRowHeight;
    double sectionHeaderHeight;
    double sectionFooterHeight;
    TableViewCellSeparatorStyle separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor = Color::rgb255(200, 199, 204);
    EdgeInsets separatorInset{0, 15, 0, 0};
    bool allowsSelection = true;
    bool allowsSelectionDuringEditing = false;

    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    // Setting a header or footer view (again) re-reads its height from its frame.
    std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Reuse.
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& identifier)>;
    void registerClass(const std::string& identifier, CellFactory factory);
    // A queued cell (prepared for reuse), a new one of a registered class, or none.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier_forIndexPath(const std::string& identifier,
                                                                                const IndexPath&);

    // Data. Reloading keeps the offset (pulled back inside the content when it shrank) and
    // clears the selection.
    void reloadData();
    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;

    // Changes to the data, each recorded with its animation. Between beginUpdates and endUpdates
    // they apply together at the end.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    const std::vector<TableViewUpdate>& updates() const { return updates_; }
    void clearUpdates() { updates_.clear(); }

    // Cells and geometry (content coordinates).
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& path) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::shared_ptr<View> headerViewForSection(int section) const;
    std::shared_ptr<View> footerViewForSection(int section) const;
    Rect rectForRowAtIndexPath(const IndexPath& path) const;
    Rect rectForSection(int section) const;
    Rect rectForHeaderInSection(int section) const;
    Rect rectForFooterInSection(int section) const;
    void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated);

    // Selection by code: the delegate is not told.
    void selectRowAtIndexPath(const std::optional<IndexPath>& path, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& path, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    // The title of the delete button a swipe on the row shows.
    std::string deleteConfirmationTitle(const IndexPath& path);

    // As a finger gives them: will-select, then did-select (after deselecting the previous row).
    // Answers whether the row was selected; a row that is not visible cannot be tapped.
    bool tapRow(const IndexPath& path);

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    void contentOffsetChanged() override { tile(); }

private:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops;  // content y of each row
        std::vector<double> rowHeights;
        double rowsBottom() const;
        double bottom() const { return rowsBottom() + footerHeight; }
    };

    void measure();
    // An offset past the end of content that shrank comes back to the end.
    void pullOffsetInsideContent();
    void layOutSection(int index, double top);
    void placeTableViews();
    void tile();
    void tileHeaders(const Rect& visible);
    std::shared_ptr<TableViewCell> makeCell(const IndexPath& path);
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void enqueueAllCells();
    std::shared_ptr<View> makeSectionView(int section, bool header);
    std::shared_ptr<View> makeSectionTitleView(const std::string& title) const;
    void record(TableViewUpdate update);
    void applyPendingUpdates();
    // Where a row before the pending changes sits after them; none when deleted or reloaded.
    std::optional<IndexPath> mapThroughUpdates(const IndexPath& old) const;
    void select(const IndexPath& path);
    std::optional<IndexPath> rowAtTouch(const TouchSet& touches) const;

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::shared_ptr<View> backgroundView_, tableHeaderView_, tableFooterView_;
    std::vector<Section> sections_;
    bool loaded_ = false;
    bool tiling_ = false;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int, std::shared_ptr<View>> headers_, footers_;
    CellReusePool<TableViewCell> reuse_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> pressed_;
    bool editing_ = false;
    int updateDepth_ = 0;
    std::vector<TableViewUpdate> pending_;
    std::vector<TableViewUpdate> updates_;
};

}  // namespace pf::ui
