/*
 * Adds a centred highlight image to the platform button and ties its visibility to the highlighted
 * state.
 */
#include "app/player/view/VMButton.h"

VMButton::VMButton(pf::ui::Rect frame) : Button(frame, pf::ui::ButtonType::Custom) {}

std::shared_ptr<VMButton> VMButton::initWithFrame(pf::ui::Rect frame) { return std::make_shared<VMButton>(frame); }

std::shared_ptr<VMButton> VMButton::initWithFrame_hightlightImage(pf::ui::Rect frame, std::shared_ptr<pf::ui::Image> image) {
    auto button = initWithFrame(frame);
    button->hightlightImageView = pf::ui::make<pf::ui::ImageView>(std::move(image));
    button->hightlightImageView->setCenter({frame.size.width / 2, frame.size.height / 2});
    button->hightlightImageView->setHidden(true);
    button->addSubview(button->hightlightImageView);
    return button;
}

void VMButton::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    // Null for a button made by plain initWithFrame, which then highlights as the base class does.
    if (hightlightImageView) hightlightImageView->setHidden(!highlighted);
}
