/*
 * Both constructors fix a horizontal flow, where minimumLineSpacing is the gap between
 * neighbouring columns and minimumInteritemSpacing the gap within a column.
 */
#include "app/course/view/segment/SegmentFlowLayouts.h"

SegmentFlowLayoutThree::SegmentFlowLayoutThree() {
    scrollDirection = pf::ui::CollectionViewScrollDirection::Horizontal;
    sectionInset = {0, 15, 0, 15};
    minimumLineSpacing = 17;
}

SegmentFlowLayoutTwo::SegmentFlowLayoutTwo() {
    scrollDirection = pf::ui::CollectionViewScrollDirection::Horizontal;
    sectionInset = {15, 0, 0, 15};
    minimumInteritemSpacing = 17;
}
