/*
 * Matches the machine identifier of the current device, or one passed in, against a small table of
 * prefixes and answers 3 when none fits.
 */
#include "app/screen/util/DeviceSpeedCategory.h"

#include <array>
#include <initializer_list>

#include "platform/foundation/Device.h"

namespace {

struct SpeedClass {
    int category;
    std::initializer_list<std::string_view> prefixes;
};

// The iPad3 entries carry their minor number, so "iPad3,4" fits neither row and gets 3.
const std::array<SpeedClass, 2> kClasses{{
    {1, {"iPhone2", "iPhone3", "iPad1", "iPod3", "iPod4"}},
    {2, {"iPhone4", "iPad3,1", "iPad3,2", "iPad3,3", "iPad2", "iPod5"}},
}};

}  // namespace

namespace DeviceSpeedCategory {

int speedCategoryForMachine(std::string_view machine) {
    for (const SpeedClass& speed : kClasses)
        for (std::string_view prefix : speed.prefixes)
            if (machine.starts_with(prefix)) return speed.category;
    return 3;
}

int speedCategory() { return speedCategoryForMachine(pf::Device::current().machine()); }

}  // namespace DeviceSpeedCategory
