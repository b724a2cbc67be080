// Inserting, deleting and reloading rows and sections: the changes are recorded with their
// animation, then the table re-reads its data. Cells of rows that survive move with their rows;
// deleted and reloaded rows go back to the reuse queue.
#include <algorithm>

#include "platform/ui/TableView.h"

namespace pf::ui {

namespace {
using Kind = TableViewUpdate::Kind;

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
bool contains(const std::vector<IndexPath>& list, const IndexPath& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// An index after removing the ascending `removed` ones (none if removed) and then inserting
// `inserted` (indexes in the new order).
std::optional<int> shift(int index, std::vector<int> removed, std::vector<int> inserted) {
    if (contains(removed, index)) return std::nullopt;
    int out = index - static_cast<int>(std::count_if(removed.begin(), removed.end(), [&](int r) { return r < index; }));
    std::sort(inserted.begin(), inserted.end());
    for (int i : inserted)
        if (i <= out) ++out;
    return out;
}
}  // namespace

std::optional<IndexPath> TableView::mapThroughUpdates(const IndexPath& old) const {
    std::vector<int> removedSections, insertedSections, removedRows, insertedRows;
    for (auto& u : pending_) {
        if (u.kind == Kind::DeleteSections || u.kind == Kind::ReloadSections) {
            if (contains(u.sections, old.section)) return std::nullopt;
            if (u.kind == Kind::DeleteSections) removedSections.insert(removedSections.end(), u.sections.begin(), u.sections.end());
        }
        if (u.kind == Kind::InsertSections) insertedSections.insert(insertedSections.end(), u.sections.begin(), u.sections.end());
        if ((u.kind == Kind::DeleteRows || u.kind == Kind::ReloadRows) && contains(u.indexPaths, old)) return std::nullopt;
    }
    auto section = shift(old.section, removedSections, insertedSections);
    if (!section) return std::nullopt;
    for (auto& u : pending_)
        for (auto& p : u.indexPaths) {
            if (u.kind == Kind::DeleteRows && p.section == old.section) removedRows.push_back(p.row);
            if (u.kind == Kind::InsertRows && p.section == *section) insertedRows.push_back(p.row);
        }
    auto row = shift(old.row, removedRows, insertedRows);
    if (!row) return std::nullopt;
    return IndexPath{*section, *row};
}

void TableView::record(TableViewUpdate update) {
    updates_.push_back(update);
    pending_.push_back(std::move(update));
    if (updateDepth_ == 0) applyPendingUpdates();
}

void TableView::applyPendingUpdates() {
    if (pending_.empty() || !loaded_) {
        pending_.clear();
        return;
    }
    std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
    for (auto& [path, cell] : visible_) {
        if (auto to = mapThroughUpdates(path)) moved[*to] = cell;
        else enqueue(cell);
    }
    if (selected_) selected_ = mapThroughUpdates(*selected_);
    visible_ = std::move(moved);
    for (auto* shown : {&headers_, &footers_}) {
        for (auto& [s, v] : *shown) v->removeFromSuperview();
        shown->clear();
    }
    pending_.clear();
    measure();
    for (auto& [path, cell] : visible_) cell->setFrame(rectForRowAtIndexPath(path));
    // Deleting the last rows of a list scrolled to its end would leave blank space below it.
    pullOffsetInsideContent();
    tile();
}

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    if (updateDepth_ > 0 && --updateDepth_ == 0) {
        if (pending_.empty()) {
            // An empty update re-reads the heights, as rows that grow in place rely on.
            pending_.push_back({Kind::ReloadRows, {}, {}, TableViewRowAnimation::None});
        }
        applyPendingUpdates();
    }
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    record({Kind::InsertRows, paths, {}, animation});
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    record({Kind::DeleteRows, paths, {}, animation});
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    record({Kind::ReloadRows, paths, {}, animation});
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    record({Kind::InsertSections, {}, sections, animation});
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    record({Kind::DeleteSections, {}, sections, animation});
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    record({Kind::ReloadSections, {}, sections, animation});
}

}  // namespace pf::ui
