#pragma once
// The device facts the controllers read from the device profile, in one place: the main screen's
// portrait bounds, the idiom and the system version.
#include <string>

#include "platform/ui/Geometry.h"

namespace pf::ui {

Rect mainScreenBounds();  // in portrait
bool deviceIsTablet();
// Numeric per-component comparison of the system version with `version` ("10.0" >= "7.0").
bool systemVersionAtLeast(const std::string& version);

}  // namespace pf::ui
