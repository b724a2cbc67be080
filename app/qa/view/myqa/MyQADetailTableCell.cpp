/*
 * Builds and drives one answer row. `create` adds the arrow and the sliding menu to the shared row
 * and subscribes to the hide notification. `layoutOwnParts` then turns tint, arrow and menu on or
 * off by `own`, and the menu's callbacks lead back to `deleteReply` and `editReply`. Arrow and
 * menu are null until `create` has run, and the other methods use them unchecked.
 */
#include "app/qa/view/myqa/MyQADetailTableCell.h"

#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"

using pf::ui::Color;
using pf::ui::Rect;

MyQADetailTableCell::~MyQADetailTableCell() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<MyQADetailTableCell> MyQADetailTableCell::create(double width) {
    auto row = pf::ui::make<MyQADetailTableCell>();
    row->setFrame({0, 0, width, 90});
    row->buildCommon(Color::hex(0x333333));
    auto arrow = pf::ui::Image::named(CommonData::chgResourceName("QA-detail-leftDirect"));
    const pf::ui::Size size = arrow ? arrow->size() : pf::ui::Size{8, 12};
    row->imageDirect = pf::ui::make<pf::ui::ImageView>(Rect{width - 15 - size.width, 0, size.width, size.height});
    row->imageDirect->setImage(arrow);
    row->imageDirect->setCenter({row->imageDirect->center().x, row->timeLable->center().y});
    row->contentView()->addSubview(row->imageDirect);
    // The row owns the menu that holds these callbacks, so a strong capture would keep the row
    // alive through itself; the raw pointer is used only after the weak one locks.
    std::weak_ptr<pf::ui::View> weak = row->shared();
    auto* raw = row.get();
    row->shadeLayer = QASlideMenu::create(
        {0, 0, width, 90},
        [raw, weak] {
            if (weak.lock()) raw->deleteReply();
        },
        [raw, weak] {
            if (weak.lock()) raw->editReply();
        });
    row->contentView()->addSubview(row->shadeLayer);
    pf::NotificationCenter::defaultCenter().addObserver(
        raw, kHideMenus, nullptr,
        [raw, weak](const pf::Notification&) {
            if (weak.lock()) raw->cellShadeLayerHide();
        },
        weak);
    return row;
}

void MyQADetailTableCell::layoutOwnParts(double height) {
    // Both cases are set outright, so a row that stops being `own` loses tint, arrow and menu.
    setBackgroundColor(own ? Color::hex(0xE3F4FF) : Color::whiteColor());
    contentView()->setBackgroundColor(own ? Color::hex(0xE3F4FF) : Color::whiteColor());
    imageDirect->setHidden(!own);
    shadeLayer->setHidden(!own);
    shadeLayer->setAreaHeight(height);
}

void MyQADetailTableCell::editReply() {
    if (auto screen = delegate.lock()) screen->editReply(replyId, QAContent->text());
}

void MyQADetailTableCell::moveOutFromRight() { shadeLayer->moveOutFromRight(); }

void MyQADetailTableCell::hideToLeft() { shadeLayer->hideToLeft(); }

void MyQADetailTableCell::cellShadeLayerHide() {
    if (shadeLayer->isShowing()) hideToLeft();
}
