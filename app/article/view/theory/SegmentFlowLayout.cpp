/*
 * Both layouts get their scroll direction, insets and spacing once, at construction; with
 * horizontal scrolling, line spacing separates neighbouring columns.
 */
#include "app/article/view/theory/SegmentFlowLayout.h"

SegmentFlowLayout::SegmentFlowLayout() {
    scrollDirection = pf::ui::CollectionViewScrollDirection::Horizontal;
    sectionInset = {0, 15, 0, 15};
    minimumLineSpacing = 17;
}

TheoryFlowLayout::TheoryFlowLayout() {
    scrollDirection = pf::ui::CollectionViewScrollDirection::Horizontal;
    sectionInset = {0, 0, 0, 0};
    minimumLineSpacing = 0;
}
