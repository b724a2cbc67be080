#pragma once
// Plain buttons made in one call, and a left-aligned title. The made buttons send their action on
// touch-up-inside.
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace ButtonExtension {

// Content aligned left, inset 5 points from the left edge.
void setTitleAlignmentLeft(pf::ui::Button* button);

// A clear button sized to its title in the colour.
std::shared_ptr<pf::ui::Button> buttonForFlat(const std::string& title, const pf::ui::Color& titleColor,
                                             const void* target, pf::ui::Control::Action action);
// A "Done" button on the frame, sized to its title in the colour.
std::shared_ptr<pf::ui::Button> backBarButtonItem(const void* target, pf::ui::Control::Action action,
                                                 const pf::ui::Color& titleColor, const pf::ui::Rect& frame);
// With an image: a button on the frame showing the image (the second one while highlighted), not
// resized. Without one: the "Done" button above in black.
std::shared_ptr<pf::ui::Button> backBarButtonItem(const void* target, pf::ui::Control::Action action,
                                                 const pf::ui::Rect& frame, std::shared_ptr<pf::ui::Image> image,
                                                 std::shared_ptr<pf::ui::Image> highlightImage);

}  // namespace ButtonExtension
