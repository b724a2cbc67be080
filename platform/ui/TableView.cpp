/*
 * Lays sections and rows out on a vertical content axis and keeps views only for what lies inside
 * the bounds. reloadData asks the data source and delegate for every count and height and stores
 * the results in sections_, which the geometry queries, hit testing and tiling then read without
 * asking again. tile compares that table with the current bounds, recycles cells that left, builds
 * cells that entered and then places section headers and footers. It runs after a load, on layout
 * and whenever the scroll offset changes. Touches are resolved to a row through the same geometry
 * and end in tapRow, which consults the delegate before moving the single selection.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/Label.h"

namespace pf::ui {

namespace {
bool isGrouped(TableViewStyle s) { return s == TableViewStyle::Grouped; }
}  // namespace

// With no rows the section's content ends right below its header, so the footer and the next
// section still get a valid position.
double TableView::Section::rowsBottom() const {
    return rowTops.empty() ? top + headerHeight : rowTops.back() + rowHeights.back();
}

// The heights test the style parameter rather than style_: they are declared before style_ in the
// class, so they are initialised first and style_ has no value yet.
TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      sectionHeaderHeight(isGrouped(style) ? groupedSectionHeight : plainSectionHeight),
      sectionFooterHeight(isGrouped(style) ? groupedSectionHeight : plainSectionHeight),
      style_(style) {
    alwaysBounceVertical = true;
}

// The scroll view keeps its own weak reference, typed as the base class. If d has already expired,
// lock gives null and the scroll view receives an empty reference too.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    delegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
}

// ---- table header, footer, background ----

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    // The old view leaves first, then the new one goes in at index 0, behind all other subviews.
    // makeCell counts on that position when it picks an index for cells. Passing null just removes
    // the background.
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    // The header's height is the starting y of section 0, so every stored row position shifts with
    // it and a full reload is needed. Before the first load there is nothing to shift; the first
    // layout will measure it.
    if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    if (loaded_) reloadData();
}

// Stretches the header and footer views to the table's width but keeps their own heights. It reads
// sections_, so measure calls it only after the sections are laid out.
void TableView::placeTableViews() {
    double width = bounds().size.width;
    if (tableHeaderView_) tableHeaderView_->setFrame(Rect(0, 0, width, tableHeaderView_->frame().height()));
    if (tableFooterView_) {
        // The footer follows the last section. Without sections it follows the header view, or
        // starts at 0 when there is none.
        double top = sections_.empty() ? (tableHeaderView_ ? tableHeaderView_->frame().height() : 0)
                                       : sections_.back().bottom();
        tableFooterView_->setFrame(Rect(0, top, width, tableFooterView_->frame().height()));
    }
    // The bounds' origin is the scroll offset, so this frame covers the visible area rather than
    // the top of the content.
    if (backgroundView_) backgroundView_->setFrame(bounds());
}

// ---- reuse ----

void TableView::registerClass(const std::string& identifier, CellFactory factory) {
    reuse_.registerFactory(identifier, std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    return reuse_.dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier_forIndexPath(
    const std::string& identifier, const IndexPath&) {
    return dequeueReusableCellWithIdentifier(identifier);
}

// Clears selection and highlight so that the next row to use this cell does not inherit them. It
// leaves visible_ alone: callers must drop the entry themselves, since they are usually iterating
// over that map.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    cell->removeFromSuperview();
    cell->setSelected(false);
    cell->setHighlighted(false);
    reuse_.enqueue(cell);
}

// Cells go to the reuse pool, but section views are simply released and made again by tileHeaders
// when next needed.
void TableView::enqueueAllCells() {
    for (auto& [path, cell] : visible_) enqueue(cell);
    visible_.clear();
    for (auto& [s, v] : headers_) v->removeFromSuperview();
    for (auto& [s, v] : footers_) v->removeFromSuperview();
    headers_.clear();
    footers_.clear();
}

// ---- measuring ----

void TableView::layOutSection(int index, double top) {
    auto source = dataSource();
    auto d = delegate();
    Section& s = sections_[static_cast<std::size_t>(index)];
    s.top = top;
    // An answer from the delegate wins, even 0. Otherwise a grouped table uses its property, and a
    // plain one uses it only if the section has a title or a view. That test calls the delegate's
    // view method just to see whether it answers; the view is not kept, so the method runs again
    // when the header is shown.
    auto sectionHeight = [&](bool header) {
        std::optional<double> asked = d ? (header ? d->tableView_heightForHeaderInSection(this, index)
                                                  : d->tableView_heightForFooterInSection(this, index))
                                        : std::nullopt;
        if (asked) return *asked;
        double fallback = header ? sectionHeaderHeight : sectionFooterHeight;
        if (isGrouped(style_)) return fallback;
        bool titled = source && (header ? source->tableView_titleForHeaderInSection(this, index)
                                        : source->tableView_titleForFooterInSection(this, index));
        bool viewed = d && (header ? d->tableView_viewForHeaderInSection(this, index)
                                   : d->tableView_viewForFooterInSection(this, index));
        return titled || viewed ? fallback : 0.0;
    };
    s.headerHeight = sectionHeight(true);
    // A negative row count is treated as 0, as the cast to size_t below would otherwise turn it
    // into a huge size.
    int rows = source ? std::max(0, source->tableView_numberOfRowsInSection(this, index)) : 0;
    s.rowTops.assign(static_cast<std::size_t>(rows), 0);
    s.rowHeights.assign(static_cast<std::size_t>(rows), rowHeight);
    double y = top + s.headerHeight;
    for (int r = 0; r < rows; ++r) {
        std::optional<double> asked = d ? d->tableView_heightForRowAtIndexPath(this, {index, r}) : std::nullopt;
        s.rowTops[static_cast<std::size_t>(r)] = y;
        s.rowHeights[static_cast<std::size_t>(r)] = asked ? *asked : rowHeight;
        y += s.rowHeights[static_cast<std::size_t>(r)];
    }
    s.footerHeight = sectionHeight(false);
}

// Rebuilds sections_ from scratch, stacking table header, sections and table footer from y = 0.
// Each section starts at the bottom of the one before, so they must be laid out in order.
void TableView::measure() {
    auto source = dataSource();
    int count = source ? std::max(0, source->numberOfSectionsInTableView(this)) : 0;
    sections_.assign(static_cast<std::size_t>(count), Section{});
    double y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    for (int i = 0; i < count; ++i) {
        layOutSection(i, y);
        y = sections_[static_cast<std::size_t>(i)].bottom();
    }
    if (tableFooterView_) y += tableFooterView_->frame().height();
    setContentSize({bounds().size.width, y});
    placeTableViews();
}

// Answers from the last measurement, not from the data source, so it stays consistent with the
// stored row positions until the next reload. A section out of range has 0 rows.
int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

// The order matters. Old cells are released while their paths still match, the selection is
// cleared before makeCell can apply it to new cells, and the offset is corrected against the new
// content size before tile decides which rows are visible.
void TableView::reloadData() {
    loaded_ = true;
    enqueueAllCells();
    selected_.reset();
    measure();
    pullOffsetInsideContent();
    tile();
}

void TableView::pullOffsetInsideContent() {
    Point offset = contentOffset();
    Point max = maximumContentOffset();
    if (offset.y > max.y) ScrollView::setContentOffset({offset.x, max.y});
}

void TableView::layoutSubviews() {
    // The first layout performs the initial load. Later layouts reuse the measured heights and
    // only place and tile again.
    if (!loaded_) return reloadData();
    placeTableViews();
    tile();
}

// ---- tiling ----

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& path) {
    auto source = dataSource();
    auto cell = source ? source->tableView_cellForRowAtIndexPath(this, path) : nullptr;
    // A row always gets some cell, so visible_ never holds null and its users need not check for
    // it.
    if (!cell) cell = make<TableViewCell>();
    reuse_.withdraw(cell);
    // Frame and selection are set before the delegate's will-display call, so the delegate sees
    // them and can still change the cell's look afterwards.
    cell->setFrame(rectForRowAtIndexPath(path));
    if (selected_ == path) cell->setSelected(true);
    if (auto d = delegate()) d->tableView_willDisplayCell_forRowAtIndexPath(this, cell.get(), path);
    // Cells go in at the bottom, just above the background view if there is one. This keeps them
    // beneath section headers, which are added on top and may float over rows.
    insertSubview(cell, backgroundView_ ? 1 : 0);
    cell->layoutIfNeeded();
    return cell;
}

void TableView::tile() {
    // Delegate and data source calls made below may change the offset, which calls tile again. The
    // flag stops that inner call from altering visible_ during the loops.
    if (tiling_ || !loaded_) return;
    tiling_ = true;
    Rect visible = bounds();
    // Rows that left are recycled before new ones are built, so their cells are already in the
    // pool when the data source dequeues.
    for (auto it = visible_.begin(); it != visible_.end();) {
        bool stays = it->first.section < numberOfSections() && it->first.row < numberOfRowsInSection(it->first.section) &&
                     rectForRowAtIndexPath(it->first).intersects(visible);
        if (stays) {
            ++it;
        } else {
            enqueue(it->second);
            it = visible_.erase(it);
        }
    }
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& sec = sections_[static_cast<std::size_t>(s)];
        if (sec.bottom() <= visible.minY() || sec.top >= visible.maxY()) continue;
        // The first row whose bottom is below the top of the visible area.
        auto first = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), visible.minY());
        // Row tops are ascending, so the row before the first top beyond the edge is the one that
        // spans it. With tops 0, 44 and 88 and a visible top of 50, upper_bound gives index 2 and
        // the loop starts at row 1.
        std::size_t r = first == sec.rowTops.begin() ? 0 : static_cast<std::size_t>(first - sec.rowTops.begin()) - 1;
        for (; r < sec.rowTops.size() && sec.rowTops[r] < visible.maxY(); ++r) {
            IndexPath path{s, static_cast<int>(r)};
            if (sec.rowTops[r] + sec.rowHeights[r] <= visible.minY() || visible_.count(path)) continue;
            // The right side is evaluated first, so while the cell is being built
            // cellForRowAtIndexPath still returns null for this path.
            visible_[path] = makeCell(path);
        }
    }
    // Runs while tiling_ is still set, because making section views also calls the delegate and
    // data source.
    tileHeaders(visible);
    tiling_ = false;
}

// A view from the delegate takes precedence over a title from the data source. Null means the
// section has neither, which happens in grouped tables, where the space is reserved anyway.
std::shared_ptr<View> TableView::makeSectionView(int section, bool header) {
    auto d = delegate();
    auto view = d ? (header ? d->tableView_viewForHeaderInSection(this, section)
                            : d->tableView_viewForFooterInSection(this, section))
                  : nullptr;
    if (view) return view;
    auto source = dataSource();
    auto title = source ? (header ? source->tableView_titleForHeaderInSection(this, section)
                                  : source->tableView_titleForFooterInSection(this, section))
                        : std::nullopt;
    if (!title) return nullptr;
    return makeSectionTitleView(*title);
}

std::shared_ptr<View> TableView::makeSectionTitleView(const std::string& title) const {
    auto view = make<View>();
    view->setBackgroundColor(isGrouped(style_) ? Color::clear() : Color::rgb255(247, 247, 247));
    auto label = make<Label>();
    label->setText(title);
    label->setFont(Font::boldSystemFont(isGrouped(style_) ? 14 : 17));
    label->textColor = isGrouped(style_) ? Color::rgb255(109, 109, 114) : Color::black();
    label->autoresizingMask = FlexibleWidth | FlexibleHeight;
    view->addSubview(label);
    // The view is sized before the label gets its frame, so this resize cannot distort the label.
    // Later, when tileHeaders gives the view its real height, the flexible mask makes the label
    // follow.
    view->setFrame(Rect(0, 0, bounds().width(), sectionHeaderHeight));
    label->setFrame(Rect(TableViewCell::margin, 0, bounds().width() - 2 * TableViewCell::margin, sectionHeaderHeight));
    return view;
}

// Pass 0 handles headers and pass 1 footers, with the same steps for both maps.
void TableView::tileHeaders(const Rect& visible) {
    for (int pass = 0; pass < 2; ++pass) {
        bool header = pass == 0;
        auto& shown = header ? headers_ : footers_;
        for (int s = 0; s < numberOfSections(); ++s) {
            Rect r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
            bool wanted = r.height() > 0 && r.intersects(visible);
            auto found = shown.find(s);
            if (!wanted) {
                if (found != shown.end()) {
                    found->second->removeFromSuperview();
                    shown.erase(found);
                }
                continue;
            }
            if (found == shown.end()) {
                auto view = makeSectionView(s, header);
                // Nothing is stored for a section without a view, so it is asked about again on
                // each tiling while its area is visible.
                if (!view) continue;
                addSubview(view);
                found = shown.emplace(s, view).first;
            }
            // Set on every pass, not only on creation, because a floating header's rectangle
            // changes with the offset.
            found->second->setFrame(r);
        }
    }
}

// ---- geometry ----

Rect TableView::rectForRowAtIndexPath(const IndexPath& path) const {
    if (path.row < 0 || path.row >= numberOfRowsInSection(path.section)) return {};
    const Section& s = sections_[static_cast<std::size_t>(path.section)];
    auto r = static_cast<std::size_t>(path.row);
    return Rect(0, s.rowTops[r], bounds().size.width, s.rowHeights[r]);
}

Rect TableView::rectForSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.top, bounds().size.width, s.bottom() - s.top);
}

Rect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<std::size_t>(section)];
    double y = s.top;
    // Plain headers float: they stay at the top of the visible area while their section is in view.
    if (!isGrouped(style_)) {
        double pinned = contentOffset().y + contentInset().top;
        // For a section from 100 to 500 with a 22-point header and no inset, offset 50 leaves the
        // header at 100, offset 300 floats it at 300, and offset 490 holds it at 478 so that it
        // slides out with its section.
        y = std::max(y, std::min(pinned, s.bottom() - s.headerHeight));
    }
    return Rect(0, y, bounds().size.width, s.headerHeight);
}

Rect TableView::rectForFooterInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.rowsBottom(), bounds().size.width, s.footerHeight);
}

// Only rows that are currently tiled have a cell; any other path gives null, even if the row
// exists.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& path) const {
    auto found = visible_.find(path);
    return found == visible_.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (auto& [path, c] : visible_)
        if (c.get() == cell) return path;
    return std::nullopt;
}

// Only y is considered. Ranges include their top and exclude their bottom, so with tops 122 and
// 166 a point at y 166 belongs to the second row. Points on a header's or footer's own strip give
// none.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& sec = sections_[static_cast<std::size_t>(s)];
        if (p.y < sec.top || p.y >= sec.bottom()) continue;
        auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), p.y);
        if (it == sec.rowTops.begin()) return std::nullopt;
        auto r = static_cast<std::size_t>(it - sec.rowTops.begin()) - 1;
        if (p.y < sec.rowTops[r] + sec.rowHeights[r]) return IndexPath{s, static_cast<int>(r)};
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const { return cellsOf(visible_); }

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const { return keysOf(visible_); }

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    auto found = headers_.find(section);
    return found == headers_.end() ? nullptr : found->second;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
    auto found = footers_.find(section);
    return found == footers_.end() ? nullptr : found->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated) {
    Rect row = rectForRowAtIndexPath(path);
    if (row.isEmpty()) return;
    double visibleHeight = bounds().height() - contentInset().top - contentInset().bottom;
    double y = contentOffset().y;
    // The offset that puts the row just below the top inset; the other positions are worked out
    // from it. For a 44-point row at 1000 in a 480-point view without insets, Top is 1000, Middle
    // 782 and Bottom 564.
    double top = row.y() - contentInset().top;
    switch (position) {
        case TableViewScrollPosition::Top: y = top; break;
        case TableViewScrollPosition::Middle: y = top - (visibleHeight - row.height()) / 2; break;
        case TableViewScrollPosition::Bottom: y = top - (visibleHeight - row.height()); break;
        // Moves only as far as needed: a row above the visible area is aligned to its top, one
        // below to its bottom, and a fully visible row leaves the offset as it is.
        case TableViewScrollPosition::None:
            if (row.y() < y + contentInset().top) y = top;
            else if (row.maxY() > y + contentInset().top + visibleHeight) y = top - (visibleHeight - row.height());
            break;
    }
    setContentOffset(clampedOffset({contentOffset().x, y}), animated);
}

// ---- selection ----

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& path, bool animated,
                                     TableViewScrollPosition position) {
    if (selected_) deselectRowAtIndexPath(*selected_, animated);
    // The previous selection has been given up by now, so passing none, or a path that does not
    // exist, leaves the table with no selection.
    if (!path || rectForRowAtIndexPath(*path).isEmpty()) return;
    select(*path);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*path, position, animated);
}

// The path is recorded even when the row has no cell on screen; makeCell marks the cell as
// selected once the row scrolls into view.
void TableView::select(const IndexPath& path) {
    selected_ = path;
    if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(true);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
    // A path other than the selected one is ignored, so callers need not check first.
    if (selected_ != path) return;
    selected_.reset();
    if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(false, animated);
}

bool TableView::tapRow(const IndexPath& path) {
    auto cell = cellForRowAtIndexPath(path);
    if (!cell || !allowsSelection || (editing_ && !allowsSelectionDuringEditing)) return false;
    cell->setHighlighted(true);
    auto d = delegate();
    // The delegate may answer with a different row, which is then selected in place of the tapped
    // one. It must exist but need not be visible. Without a delegate the tapped row is used.
    std::optional<IndexPath> chosen = d ? d->tableView_willSelectRowAtIndexPath(this, path) : path;
    cell->setHighlighted(false);
    if (!chosen || rectForRowAtIndexPath(*chosen).isEmpty()) return false;
    // Tapping the row that is already selected skips the deselect calls but still reports
    // did-select below.
    if (selected_ && *selected_ != *chosen) {
        IndexPath previous = *selected_;
        std::optional<IndexPath> leaving = d ? d->tableView_willDeselectRowAtIndexPath(this, previous) : previous;
        if (leaving) {
            deselectRowAtIndexPath(*leaving, false);
            if (d) d->tableView_didDeselectRowAtIndexPath(this, *leaving);
        }
    }
    select(*chosen);
    if (d) d->tableView_didSelectRowAtIndexPath(this, *chosen);
    return true;
}

std::optional<IndexPath> TableView::rowAtTouch(const TouchSet& touches) const {
    if (touches.empty()) return std::nullopt;
    // A header or footer can cover a row (plain headers pin over the rows they scroll past): a
    // touch on it passed up to the table is not meant for the row beneath.
    for (const View* v = touches.front()->view(); v && v != this; v = v->superview())
        for (auto* shown : {&headers_, &footers_})
            for (auto& [s, sectionView] : *shown)
                if (sectionView.get() == v) return std::nullopt;
    return indexPathForRowAtPoint(touches.front()->locationInView(this));
}

void TableView::touchesBegan(const TouchSet& touches, const Event&) {
    pressed_ = rowAtTouch(touches);
    if (!pressed_) return;
    if (auto cell = cellForRowAtIndexPath(*pressed_); cell && cell->selectionStyle != TableViewCellSelectionStyle::None)
        cell->setHighlighted(true);
}

void TableView::touchesMoved(const TouchSet& touches, const Event& event) {
    // Leaving the pressed row ends the press for good: touchesCancelled clears pressed_, so
    // sliding back does not revive it.
    if (pressed_ && rowAtTouch(touches) != pressed_) touchesCancelled(touches, event);
}

void TableView::touchesEnded(const TouchSet& touches, const Event&) {
    auto path = pressed_;
    // Cleared before tapRow, whose delegate calls may run arbitrary code, so no press is still
    // pending while they do. The tap counts only if the finger lifts on the row where it began.
    pressed_.reset();
    if (path && rowAtTouch(touches) == path) tapRow(*path);
}

void TableView::touchesCancelled(const TouchSet&, const Event&) {
    if (pressed_)
        if (auto cell = cellForRowAtIndexPath(*pressed_)) cell->setHighlighted(false);
    pressed_.reset();
}

// ---- editing ----

void TableView::setEditing(bool editing, bool) {
    editing_ = editing;
    setNeedsLayout();
}

std::string TableView::deleteConfirmationTitle(const IndexPath& path) {
    auto d = delegate();
    auto title = d ? d->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(this, path) : std::nullopt;
    // Only a missing title falls back to the default; an empty string from the delegate is used as
    // given.
    return title ? *title : defaultDeleteTitle;
}

}  // namespace pf::ui
