/*
 * Makes custom-type buttons already wired to a target and action, and shifts a button's content to
 * the left. The two back-button makers are overloads told apart by their third argument, a colour
 * or a frame, and the image one falls back on the "Done" one.
 */
#include "app/screen/extension/ButtonExtension.h"

namespace ButtonExtension {

using pf::ui::Button;
using pf::ui::ControlEventTouchUpInside;
using pf::ui::ControlStateHighlighted;
using pf::ui::ControlStateNormal;

void setTitleAlignmentLeft(Button* button) {
    if (!button) return;
    button->contentHorizontalAlignment = pf::ui::ContentHorizontalAlignment::Left;
    button->setContentEdgeInsets(pf::ui::EdgeInsets{0, 5, 0, 0});
}

std::shared_ptr<Button> buttonForFlat(const std::string& title, const pf::ui::Color& titleColor, const void* target,
                                      pf::ui::Control::Action action) {
    auto button = Button::withType(pf::ui::ButtonType::Custom);
    button->setTitleColor(titleColor, ControlStateNormal);
    button->setBackgroundColor(pf::ui::Color::clear());
    button->setTitle(title, ControlStateNormal);
    button->addTarget(target, std::move(action), ControlEventTouchUpInside);
    // Sizing comes after the title is set, because the title decides the size.
    button->sizeToFit();
    return button;
}

std::shared_ptr<Button> backBarButtonItem(const void* target, pf::ui::Control::Action action,
                                          const pf::ui::Color& titleColor, const pf::ui::Rect& frame) {
    auto button = std::make_shared<Button>(frame, pf::ui::ButtonType::Custom);
    button->setTitle(std::string("Done"), ControlStateNormal);
    button->setTitleColor(titleColor, ControlStateNormal);
    // The size of the frame passed in gives way here to the size of the title.
    button->sizeToFit();
    button->addTarget(target, std::move(action), ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<Button> backBarButtonItem(const void* target, pf::ui::Control::Action action, const pf::ui::Rect& frame,
                                          std::shared_ptr<pf::ui::Image> image,
                                          std::shared_ptr<pf::ui::Image> highlightImage) {
    // The action is moved only on this returning path, so it is still whole for the image button
    // below. The Color argument selects the "Done" overload.
    if (!image) return backBarButtonItem(target, std::move(action), pf::ui::Color::black(), frame);
    auto button = std::make_shared<Button>(frame, pf::ui::ButtonType::Custom);
    // No sizing follows, so the button keeps the caller's frame whatever the size of the image.
    button->setBackgroundImage(std::move(image), ControlStateNormal);
    button->setBackgroundImage(std::move(highlightImage), ControlStateHighlighted);
    button->addTarget(target, std::move(action), ControlEventTouchUpInside);
    return button;
}

}  // namespace ButtonExtension
