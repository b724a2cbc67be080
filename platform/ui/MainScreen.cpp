/*
 * Passes each question on to the current device profile and keeps no copy; a system version equal
 * to the one asked about counts as reached.
 */
#include "platform/ui/MainScreen.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Version.h"

namespace pf::ui {

Rect mainScreenBounds() {
    auto b = Device::current().screenBounds();
    return Rect(b.x, b.y, b.width, b.height);
}

bool deviceIsTablet() { return Device::current().isTablet(); }

bool systemVersionAtLeast(const std::string& version) {
    return compareVersions(Device::current().systemVersion(), version) >= 0;
}

}  // namespace pf::ui
