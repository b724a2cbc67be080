/*
 * Binds the sheet's closing to a broadcast: initWithFrame subscribes, the posted notification runs
 * releaseSelf, and both that and the destructor unsubscribe.
 */
#include "app/screen/widget/ZTActionSheet.h"

#include "platform/foundation/NotificationCenter.h"

ZTActionSheet::ZTActionSheet() : pf::ui::ActionSheet(std::nullopt) {}

ZTActionSheet::~ZTActionSheet() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<ZTActionSheet> ZTActionSheet::initWithFrame(const pf::ui::Rect& frame) {
    auto sheet = std::make_shared<ZTActionSheet>();
    sheet->setFrame(frame);
    // The handler holds only a weak reference, since a strong one would let the registration
    // itself keep the sheet alive.
    std::weak_ptr<ZTActionSheet> weak = sheet;
    pf::NotificationCenter::defaultCenter().addObserver(
        sheet.get(), kReleaseNotification, nullptr,
        [weak](const pf::Notification&) {
            if (auto self = weak.lock()) self->releaseSelf();
        },
        std::weak_ptr<const void>(sheet));
    return sheet;
}

void ZTActionSheet::releaseSelf() {
    // Dismissing or leaving the parent view may drop the last outside owner, so this reference
    // keeps the object alive until the function ends.
    auto keep = shared();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    dismissWithClickedButtonIndex(1, false);
    removeFromSuperview();
}
