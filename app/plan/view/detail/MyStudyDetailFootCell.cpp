/*
 * Adds the band where the base row ends: 103 plus 10 makes the 113 of `getMyheight`, so these
 * three figures have to change together.
 */
#include "app/plan/view/detail/MyStudyDetailFootCell.h"

#include "platform/ui/MainScreen.h"

MyStudyDetailFootCell::MyStudyDetailFootCell()
    : MyStudyDetailCell(pf::ui::TableViewCellStyle::Default, kReuseIdentifier) {
    footView = pf::ui::make<pf::ui::View>(
        pf::ui::Rect(0, MyStudyDetailCell::getMyheight(), pf::ui::mainScreenBounds().size.width, getMyFootheight()));
    footView->setBackgroundColor(pf::ui::Color::hex(0xEDEDED));
    contentView()->addSubview(footView);
}
