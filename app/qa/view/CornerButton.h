#pragma once
// The round 44-point button in the bottom right corner of a course's notes and questions pages
// (write a note, ask a question), drawn from a bundle image and its pressed form.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

std::shared_ptr<pf::ui::Button> makeCornerButton(const pf::ui::Rect& bounds, const std::string& image,
                                                 const std::string& pressedImage, const void* owner,
                                                 std::function<void()> action);
