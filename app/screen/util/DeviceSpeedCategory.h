#pragma once
// The device's speed class by its hardware model identifier ("hw.machine"): 1 for the oldest
// models, 2 for the next generation, 3 for everything else, simulators included.
#include <string_view>

namespace DeviceSpeedCategory {

int speedCategory();
// The class of a given identifier: the first class with a prefix of it decides.
int speedCategoryForMachine(std::string_view machine);

}  // namespace DeviceSpeedCategory
