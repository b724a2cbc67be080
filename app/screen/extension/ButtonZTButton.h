#pragma once
// A framed button on a stretchable background image, optionally added to a parent view.
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace ButtonZTButton {

// The named image (through the image lookup) stretches from the middle: caps of half its width
// and half its height, cut to whole points. The title uses the system font of `fontSize`.
std::shared_ptr<pf::ui::Button> getButtonWithTitle(const std::string& title, pf::ui::View* parentView,
                                                  const pf::ui::Rect& borderFrame, double fontSize,
                                                  const std::string& borderImageName, const void* target,
                                                  pf::ui::Control::Action action, unsigned controlEvents);

}  // namespace ButtonZTButton
