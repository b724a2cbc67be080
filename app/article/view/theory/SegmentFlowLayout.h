#pragma once
// The flow layouts of the theory home's tab bar: four titles or more in one sideways line, 15
// points at both ends and 17 between titles, laid out again on every bounds change. The plain
// theory layout (no insets, no spacing) is kept for bars that page title by title.
#include "platform/ui/CollectionView.h"

class SegmentFlowLayout : public pf::ui::CollectionViewFlowLayout {
public:
    SegmentFlowLayout();
    bool shouldInvalidateLayoutForBoundsChange(const pf::ui::Rect&, const pf::ui::Rect&) const override { return true; }
};

class TheoryFlowLayout : public pf::ui::CollectionViewFlowLayout {
public:
    TheoryFlowLayout();
    bool shouldInvalidateLayoutForBoundsChange(const pf::ui::Rect&, const pf::ui::Rect&) const override { return true; }
};
