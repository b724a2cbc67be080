#pragma once
// A ready text field in one call: placeholder, the system font of a size, the controller as its
// delegate and its action run at every change of the text.
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"

namespace pf::ui {
class TextField;
class TextFieldDelegate;
class View;
}  // namespace pf::ui

namespace TextFieldZTTextField {

// The delegate is held weakly; `target` identifies the action for removal.
std::shared_ptr<pf::ui::TextField> newWithPlaceHolder(const std::string& placeholder, pf::ui::View* parentView,
                                                      const pf::ui::Rect& borderFrame, double fontSize,
                                                      const std::shared_ptr<pf::ui::TextFieldDelegate>& delegateVC,
                                                      const void* target, pf::ui::Control::Action action);

}  // namespace TextFieldZTTextField
