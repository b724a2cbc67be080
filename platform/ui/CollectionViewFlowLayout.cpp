/*
 * Computes the frame of each item ahead of time and answers queries from that table. prepare()
 * asks the collection view for its counts and passes one running offset through the sections, so
 * each starts where the previous one ended; the final offset becomes the content length.
 * frameForItem() and itemsInRect() read the stored frames and so reflect the last prepare().
 */
#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace pf::ui {

void CollectionViewFlowLayout::prepare(CollectionView& view) {
    int sections = view.numberOfSections();
    // Drops the old frames and makes one empty list per section; a negative count is raised to 0
    // before the cast, which would otherwise turn it into a huge size.
    frames_.assign(static_cast<std::size_t>(std::max(0, sections)), {});
    double along = 0;
    for (int s = 0; s < sections; ++s) layOutSection(view, s, along);
    Size b = view.bounds().size;
    contentSize_ = scrollDirection == CollectionViewScrollDirection::Vertical ? Size{b.width, along} : Size{along, b.height};
}

// Works in (along, across) coordinates: along the scrolling direction and across it.
void CollectionViewFlowLayout::layOutSection(CollectionView& view, int section, double& along) {
    auto d = view.delegate();
    bool vertical = scrollDirection == CollectionViewScrollDirection::Vertical;
    EdgeInsets inset = d ? d->collectionView_layout_insetForSectionAtIndex(&view, this, section).value_or(sectionInset)
                         : sectionInset;
    double lineGap = d ? d->collectionView_layout_minimumLineSpacingForSectionAtIndex(&view, this, section)
                             .value_or(minimumLineSpacing)
                       : minimumLineSpacing;
    double itemGap = d ? d->collectionView_layout_minimumInteritemSpacingForSectionAtIndex(&view, this, section)
                             .value_or(minimumInteritemSpacing)
                       : minimumInteritemSpacing;
    Size bounds = view.bounds().size;
    double acrossStart = vertical ? inset.left : inset.top;
    double acrossEnd = (vertical ? bounds.width - inset.right : bounds.height - inset.bottom);
    double lineStart = along + (vertical ? inset.top : inset.left);
    double cursor = acrossStart, lineDepth = 0;
    bool lineEmpty = true;
    auto& frames = frames_[static_cast<std::size_t>(section)];
    int count = view.numberOfItemsInSection(section);
    for (int i = 0; i < count; ++i) {
        IndexPath path{section, i};
        Size size = d ? d->collectionView_layout_sizeForItemAtIndexPath(&view, this, path).value_or(itemSize) : itemSize;
        double itemAcross = vertical ? size.width : size.height;
        double itemAlong = vertical ? size.height : size.width;
        // With bounds 320 wide, no insets, items of 100 and a gap of 10, items start at 0, 110 and
        // 220; the third ends exactly at 320 and fits, the fourth would end at 430 and wraps. The
        // small tolerance absorbs rounding in such exact fits. lineEmpty keeps an oversized first
        // item on the first line instead of leaving a gap above it.
        if (!lineEmpty && cursor + itemAcross > acrossEnd + 1e-9) {
            lineStart += lineDepth + lineGap;
            cursor = acrossStart;
            lineDepth = 0;
        }
        frames.push_back(vertical ? Rect(cursor, lineStart, size.width, size.height)
                                  : Rect(lineStart, cursor, size.width, size.height));
        cursor += itemAcross + itemGap;
        // The tallest item (widest when horizontal) sets how far the next line moves.
        lineDepth = std::max(lineDepth, itemAlong);
        lineEmpty = false;
    }
    // A section without items still takes up its leading and trailing insets.
    along = lineStart + lineDepth + (vertical ? inset.bottom : inset.right);
}

Rect CollectionViewFlowLayout::frameForItem(const IndexPath& path) const {
    // A path outside the last prepared layout gives a default Rect.
    if (path.section < 0 || static_cast<std::size_t>(path.section) >= frames_.size()) return {};
    auto& frames = frames_[static_cast<std::size_t>(path.section)];
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= frames.size()) return {};
    return frames[static_cast<std::size_t>(path.row)];
}

// Tests every stored frame, so the cost grows with the item count; the result is ordered by
// section, then item.
std::vector<IndexPath> CollectionViewFlowLayout::itemsInRect(const Rect& rect) const {
    std::vector<IndexPath> out;
    for (std::size_t s = 0; s < frames_.size(); ++s)
        for (std::size_t i = 0; i < frames_[s].size(); ++i)
            if (frames_[s][i].intersects(rect)) out.push_back({static_cast<int>(s), static_cast<int>(i)});
    return out;
}

}  // namespace pf::ui
