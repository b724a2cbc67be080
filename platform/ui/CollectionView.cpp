/*
 * Shows the items of a data source as cells, keeping cells just for those that meet the visible
 * bounds. reloadData asks the layout for fresh frames and then tiles; later layout passes tile
 * again, or reload if the layout wants that for the new bounds. Tiling moves cells between
 * visible_ and the reuse pool. Touches become a tap when they begin and end on one item, and
 * tapItem then changes the single selection and tells the delegate.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

namespace pf::ui {

// A null layout is replaced by a default one, so the other methods use layout_ without a check.
CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
    delegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
}

void CollectionView::registerClass(CellFactory factory, const std::string& identifier) {
    // Stamps the identifier on new cells, since the pool does not keep a cell that lacks one. A
    // factory may return null, which is passed on.
    reuse_.registerFactory(identifier, [factory = std::move(factory)](const std::string& id) {
        auto cell = factory();
        if (cell) cell->setReuseIdentifier(id);
        return cell;
    });
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier_forIndexPath(
    const std::string& identifier, const IndexPath&) {
    return reuse_.dequeue(identifier);
}

void CollectionView::enqueue(const std::shared_ptr<CollectionViewCell>& cell) {
    cell->removeFromSuperview();
    reuse_.enqueue(cell);
}

int CollectionView::numberOfSections() const {
    auto source = dataSource();
    // A missing data source or a negative answer counts as 0.
    return source ? std::max(0, source->numberOfSectionsInCollectionView(const_cast<CollectionView*>(this))) : 0;
}

int CollectionView::numberOfItemsInSection(int section) const {
    auto source = dataSource();
    return source ? std::max(0, source->collectionView_numberOfItemsInSection(const_cast<CollectionView*>(this), section))
                  : 0;
}

// loaded_ is set first because tile does nothing without it. Old cells go to the pool before
// tiling so that they can be used again at once. The selection is dropped without telling the
// delegate.
void CollectionView::reloadData() {
    loaded_ = true;
    for (auto& [path, cell] : visible_) enqueue(cell);
    visible_.clear();
    selected_.reset();
    layout_->prepare(*this);
    laidOutBounds_ = bounds();
    setContentSize(layout_->contentSize());
    tile();
}

void CollectionView::layoutSubviews() {
    // The first layout pass loads the data, so an explicit reload is not needed to begin. A reload
    // caused by changed bounds also clears the selection.
    if (!loaded_ || layout_->shouldInvalidateLayoutForBoundsChange(laidOutBounds_, bounds())) return reloadData();
    tile();
}

void CollectionView::tile() {
    // Data source and cell layout code run inside the loops below; the flag stops a nested call
    // from changing visible_ under them.
    if (!loaded_ || tiling_) return;
    tiling_ = true;
    Rect visible = bounds();
    // Leaving cells are collected before entering items are filled, so one pass can hand the same
    // cell from one to the other.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (layout_->frameForItem(it->first).intersects(visible)) {
            ++it;
        } else {
            enqueue(it->second);
            it = visible_.erase(it);
        }
    }
    auto source = dataSource();
    for (const IndexPath& path : layout_->itemsInRect(visible)) {
        if (visible_.count(path)) continue;
        auto cell = source ? source->collectionView_cellForItemAtIndexPath(this, path) : nullptr;
        // A blank cell takes the place of a missing one, so the item counts as filled and is not
        // asked for again on the next pass.
        if (!cell) cell = make<CollectionViewCell>();
        reuse_.withdraw(cell);
        cell->setFrame(layout_->frameForItem(path));
        // Set both ways, because a reused cell may still carry the selection of its former item.
        cell->setSelected(selected_ == path);
        addSubview(cell);
        cell->layoutIfNeeded();
        visible_[path] = cell;
    }
    tiling_ = false;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& path) const {
    auto found = visible_.find(path);
    return found == visible_.end() ? nullptr : found->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    for (auto& [path, c] : visible_)
        if (c.get() == cell) return path;
    return std::nullopt;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const { return cellsOf(visible_); }

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const { return keysOf(visible_); }

void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& path, bool animated,
                                           CollectionViewScrollPosition position) {
    if (selected_) deselectItemAtIndexPath(*selected_, animated);
    // Without a path the call just clears the selection. A path with an empty frame is not
    // selected either, though the earlier selection has already gone.
    if (!path || layout_->frameForItem(*path).isEmpty()) return;
    selected_ = path;
    if (auto cell = cellForItemAtIndexPath(*path)) cell->setSelected(true);
    if (position != CollectionViewScrollPosition::None) scrollToItemAtIndexPath(*path, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& path, bool) {
    if (selected_ != path) return;
    selected_.reset();
    if (auto cell = cellForItemAtIndexPath(path)) cell->setSelected(false);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    if (!selected_) return {};
    return {*selected_};
}

// For an item at y 500, 100 high, in a view 300 high, Top gives 500, CenteredVertically 550 - 150
// = 400 and Bottom 600 - 300 = 300. The offset is clamped afterwards, so items near the ends may
// not reach the position asked for.
void CollectionView::scrollToItemAtIndexPath(const IndexPath& path, CollectionViewScrollPosition position, bool animated) {
    Rect item = layout_->frameForItem(path);
    if (item.isEmpty()) return;
    Size b = bounds().size;
    Point p = contentOffset();
    switch (position) {
        case CollectionViewScrollPosition::Top: p.y = item.y(); break;
        case CollectionViewScrollPosition::CenteredVertically: p.y = item.midY() - b.height / 2; break;
        case CollectionViewScrollPosition::Bottom: p.y = item.maxY() - b.height; break;
        case CollectionViewScrollPosition::Left: p.x = item.x(); break;
        case CollectionViewScrollPosition::CenteredHorizontally: p.x = item.midX() - b.width / 2; break;
        case CollectionViewScrollPosition::Right: p.x = item.maxX() - b.width; break;
        case CollectionViewScrollPosition::None: return scrollRectToVisible(item, animated);
    }
    setContentOffset(clampedOffset(p), animated);
}

// Unlike selectItemAtIndexPath and deselectItemAtIndexPath, this reports to the delegate. An item
// without a cell on screen cannot be tapped, and the delegate can refuse before anything changes.
// Tapping the selected item again sends did-select but no did-deselect.
bool CollectionView::tapItem(const IndexPath& path) {
    if (!cellForItemAtIndexPath(path)) return false;
    auto d = delegate();
    if (d && !d->collectionView_shouldSelectItemAtIndexPath(this, path)) return false;
    if (selected_ && *selected_ != path) {
        // A copy, because deselecting empties selected_ and the delegate still needs the path.
        IndexPath previous = *selected_;
        deselectItemAtIndexPath(previous, false);
        if (d) d->collectionView_didDeselectItemAtIndexPath(this, previous);
    }
    selectItemAtIndexPath(path, false, CollectionViewScrollPosition::None);
    if (d) d->collectionView_didSelectItemAtIndexPath(this, path);
    return true;
}

// The index path comes back as a copy: a did-select that reloads replaces the visible map.
std::optional<IndexPath> CollectionView::itemAtTouch(const TouchSet& touches) const {
    if (touches.empty()) return std::nullopt;
    // The first touch alone decides the item.
    Point p = touches.front()->locationInView(this);
    for (auto& [path, cell] : visible_)
        if (layout_->frameForItem(path).contains(p)) return path;
    return std::nullopt;
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event&) { pressed_ = itemAtTouch(touches); }

// A finger that leaves its item (a drag of the content does) gives up the tap, even if it comes back.
void CollectionView::touchesMoved(const TouchSet& touches, const Event& event) {
    if (pressed_ && itemAtTouch(touches) != pressed_) touchesCancelled(touches, event);
}

void CollectionView::touchesEnded(const TouchSet& touches, const Event&) {
    // The press is cleared before tapItem runs delegate code, so nothing called from there finds
    // it still pending.
    auto path = pressed_;
    pressed_.reset();
    if (path && itemAtTouch(touches) == path) tapItem(*path);
}

void CollectionView::touchesCancelled(const TouchSet&, const Event&) { pressed_.reset(); }

}  // namespace pf::ui
