#pragma once
// The carousel's pages: one screen-wide page after another, edge to edge, laid out again on every
// change of the collection view's bounds.
#include "platform/ui/CollectionView.h"

class WheelFlowLayout : public pf::ui::CollectionViewFlowLayout {
public:
    explicit WheelFlowLayout(double pageHeight);
    bool shouldInvalidateLayoutForBoundsChange(const pf::ui::Rect&, const pf::ui::Rect&) const override { return true; }
};
