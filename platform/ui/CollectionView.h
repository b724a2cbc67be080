#pragma once
// A scroll view of items placed by a flow layout. As in tables, cells are built only for the
// items inside the bounds and go back to their reuse queue when they leave.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CellReusePool.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace pf::ui {

class CollectionView;
class CollectionViewFlowLayout;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView*) { return 1; }
    virtual int collectionView_numberOfItemsInSection(CollectionView*, int) { return 0; }
    virtual std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(CollectionView*,
                                                                                      const IndexPath&) {
        return nullptr;
    }
};

// The delegate and the flow layout's delegate in one; an empty answer means "use the layout's".
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool collectionView_shouldSelectItemAtIndexPath(CollectionView*, const IndexPath&) { return true; }
    virtual void collectionView_didSelectItemAtIndexPath(CollectionView*, const IndexPath&) {}
    virtual void collectionView_didDeselectItemAtIndexPath(CollectionView*, const IndexPath&) {}
    virtual std::optional<Size> collectionView_layout_sizeForItemAtIndexPath(CollectionView*, CollectionViewFlowLayout*,
                                                                             const IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> collectionView_layout_insetForSectionAtIndex(CollectionView*,
                                                                                   CollectionViewFlowLayout*, int) {
        return std::nullopt;
    }
    virtual std::optional<double> collectionView_layout_minimumLineSpacingForSectionAtIndex(
        CollectionView*, CollectionViewFlowLayout*, int) {
        return std::nullopt;
    }
    virtual std::optional<double> collectionView_layout_minimumInteritemSpacingForSectionAtIndex(
        CollectionView*, CollectionViewFlowLayout*, int) {
        return std::nullopt;
    }
};

enum class CollectionViewScrollDirection { Vertical, Horizontal };
enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

// Items flow along lines across the scrolling direction, left (or top) aligned with the minimum
// inter-item spacing, a line wrapping when the next item would not fit inside the section insets.
class CollectionViewFlowLayout {
public:
    virtual ~CollectionViewFlowLayout() = default;
    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;

    // Whether a change of the collection view's bounds lays the items out again (a new size does).
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& oldBounds, const Rect& newBounds) const {
        return !(oldBounds.size == newBounds.size);
    }
    void prepare(CollectionView& view);
    Size contentSize() const { return contentSize_; }
    Rect frameForItem(const IndexPath& path) const;
    std::vector<IndexPath> itemsInRect(const Rect& rect) const;

private:
    void layOutSection(CollectionView& view, int section, double& along);

    std::vector<std::vector<Rect>> frames_;
    Size contentSize_;
};

class CollectionView : public ScrollView {
public:
    CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
    std::string className() const override { return "CollectionView"; }

    void setDataSource(std::weak_ptr<CollectionViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> d);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }

    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    void registerClass(CellFactory factory, const std::string& identifier);
    // A queued cell (prepared for reuse) or a new one of the registered class; none when the
    // identifier was never registered.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier_forIndexPath(
        const std::string& identifier, const IndexPath&);

    void reloadData();
    int numberOfSections() const;
    int numberOfItemsInSection(int section) const;
    // The cell now at that index path, when it is visible.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& path) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;

    // Selection by code: the delegate is not told.
    void selectItemAtIndexPath(const std::optional<IndexPath>& path, bool animated, CollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const IndexPath& path, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void scrollToItemAtIndexPath(const IndexPath& path, CollectionViewScrollPosition position, bool animated);
    // As a finger gives it: should-select, then did-select; false when not visible or refused.
    bool tapItem(const IndexPath& path);

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    void contentOffsetChanged() override { tile(); }

private:
    void tile();
    void enqueue(const std::shared_ptr<CollectionViewCell>& cell);
    std::optional<IndexPath> itemAtTouch(const TouchSet& touches) const;

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    CellReusePool<CollectionViewCell> reuse_;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visible_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> pressed_;
    Rect laidOutBounds_;
    bool loaded_ = false, tiling_ = false;
};

}  // namespace pf::ui
