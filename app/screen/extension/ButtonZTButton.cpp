/*
 * Makes a button on a given frame with a stretchable border image, wires its action to the events
 * the caller chooses and can place it in a parent view.
 */
#include "app/screen/extension/ButtonZTButton.h"

namespace ButtonZTButton {

std::shared_ptr<pf::ui::Button> getButtonWithTitle(const std::string& title, pf::ui::View* parentView,
                                                  const pf::ui::Rect& borderFrame, double fontSize,
                                                  const std::string& borderImageName, const void* target,
                                                  pf::ui::Control::Action action, unsigned controlEvents) {
    auto button = std::make_shared<pf::ui::Button>(borderFrame, pf::ui::ButtonType::Custom);
    // When the name finds no image the button is still made, just without a background.
    if (std::shared_ptr<pf::ui::Image> border = pf::ui::Image::named(borderImageName)) {
        pf::ui::Size size = border->size();
        // The casts cut fractions: an image of 25 x 40 points gets caps of 12 and 20.
        button->setBackgroundImage(
            border->stretchable(static_cast<int>(size.width / 2), static_cast<int>(size.height / 2)),
            pf::ui::ControlStateNormal);
    }
    button->setTitle(title, pf::ui::ControlStateNormal);
    button->titleLabel().setFont(pf::ui::Font::systemFont(fontSize));
    button->addTarget(target, std::move(action), controlEvents);
    if (parentView) parentView->addSubview(button);
    return button;
}

}  // namespace ButtonZTButton
