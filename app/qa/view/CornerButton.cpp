/*
 * Builds a button with its two state images and its tap action; adding it to a view is left to the
 * caller.
 */
#include "app/qa/view/CornerButton.h"

#include <utility>

#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"

std::shared_ptr<pf::ui::Button> makeCornerButton(const pf::ui::Rect& bounds, const std::string& image,
                                                 const std::string& pressedImage, const void* owner,
                                                 std::function<void()> action) {
    // 59 is the 44 of the button plus a margin of 15: in bounds 320 wide it runs from 261 to 305.
    auto button = pf::ui::make<pf::ui::Button>(pf::ui::Rect{bounds.size.width - 59, bounds.size.height - 59, 44, 44});
    button->setBackgroundImage(pf::ui::Image::named(CommonData::chgResourceName(image)));
    button->setBackgroundImage(pf::ui::Image::named(CommonData::chgResourceName(pressedImage)),
                               pf::ui::ControlStateHighlighted);
    button->addTarget(
        owner, [action = std::move(action)](pf::ui::Control&, pf::ui::ControlEvent) { action(); },
        pf::ui::ControlEventTouchUpInside);
    return button;
}
