/*
 * With the insets and spacings all zero, page n starts exactly n screen widths from the left.
 */
#include "app/shell/view/wheel/WheelFlowLayout.h"

#include "platform/ui/MainScreen.h"

WheelFlowLayout::WheelFlowLayout(double pageHeight) {
    scrollDirection = pf::ui::CollectionViewScrollDirection::Horizontal;
    itemSize = {pf::ui::mainScreenBounds().size.width, pageHeight};
    sectionInset = {};
    minimumLineSpacing = 0;
    minimumInteritemSpacing = 0;
}
