#pragma once
// The bundle image of a name as the screens load it: the platform's named image of the name that
// the project's colour style gives it (CommonData::chgResourceName). An absent name, or one the
// bundle does not hold, gives no image.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"

std::shared_ptr<pf::ui::Image> styledBundleImage(const std::optional<std::string>& name);
