/*
 * Builds a text field and connects it to its screen through a delegate and a text-change action.
 * The field joins the parent last, once it is set up, and is returned whether or not there is a
 * parent.
 */
#include "app/screen/extension/TextFieldZTTextField.h"

#include "platform/ui/TextField.h"

namespace TextFieldZTTextField {

std::shared_ptr<pf::ui::TextField> newWithPlaceHolder(const std::string& placeholder, pf::ui::View* parentView,
                                                      const pf::ui::Rect& borderFrame, double fontSize,
                                                      const std::shared_ptr<pf::ui::TextFieldDelegate>& delegateVC,
                                                      const void* target, pf::ui::Control::Action action) {
    auto field = std::make_shared<pf::ui::TextField>(borderFrame);
    field->placeholder = placeholder;
    field->setDelegate(delegateVC);
    // An empty action registers nothing, and `target` then goes unused. The test has to come
    // before the move, which gives the action away.
    if (action) field->addTarget(target, std::move(action), pf::ui::ControlEventEditingChanged);
    field->font = pf::ui::Font::systemFont(fontSize);
    if (parentView) parentView->addSubview(field);
    return field;
}

}  // namespace TextFieldZTTextField
