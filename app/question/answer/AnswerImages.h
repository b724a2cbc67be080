#pragma once
// Bundle pictures of the exercise screens, always through the project style's name mapping.
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace answer_ui {

std::shared_ptr<pf::ui::Image> image(const std::string& name);
// Stretched from its centre.
std::shared_ptr<pf::ui::Image> stretched(const std::string& name);

}  // namespace answer_ui
