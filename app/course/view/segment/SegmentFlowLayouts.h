#pragma once
// The flow layouts of the segment bars: tabs in one horizontal line. The three-tab layout keeps
// 15 points at both ends and 17 between tabs; the two-tab layout is laid out again on every
// bounds change.
#include "platform/ui/CollectionView.h"

class SegmentFlowLayoutThree : public pf::ui::CollectionViewFlowLayout {
public:
    SegmentFlowLayoutThree();
};

class SegmentFlowLayoutTwo : public pf::ui::CollectionViewFlowLayout {
public:
    SegmentFlowLayoutTwo();
    bool shouldInvalidateLayoutForBoundsChange(const pf::ui::Rect&, const pf::ui::Rect&) const override { return true; }
};
