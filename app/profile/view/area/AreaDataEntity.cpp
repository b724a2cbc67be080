/*
 * Reads area codes as numbers and selects one level of the area hierarchy from DictionaryZTCity's
 * JSON. Each entry is turned into a record of the class asked for, then kept or dropped by
 * comparing its code with the parent's.
 */
#include "app/profile/view/area/AreaDataEntity.h"

#include <cctype>
#include <charconv>

#include "app/profile/view/area/DictionaryZTCity.h"

std::int64_t AreaDataEntity::codeValue(const std::optional<std::string>& code) {
    if (!code) return 0;
    std::size_t at = 0;
    while (at < code->size() && std::isspace(static_cast<unsigned char>((*code)[at]))) ++at;
    bool negative = false;
    if (at < code->size() && ((*code)[at] == '+' || (*code)[at] == '-')) negative = (*code)[at++] == '-';
    std::int64_t value = 0;
    // Stops at the first non-digit, so " 1200x" gives 1200. Digits beyond the 64-bit range leave
    // value at 0.
    std::from_chars(code->data() + at, code->data() + code->size(), value);
    return negative ? -value : value;
}

AreaList areaLevelOf(const pf::fw::ClassInfo& cls, const char* array, std::int64_t divisor, std::int64_t parentCode) {
    AreaList level;
    auto data = DictionaryZTCity::getCityJson();
    const pf::Value* entries = data ? data->get(array) : nullptr;
    if (!entries || !entries->listValue()) return level;
    for (const auto& entry : *entries->listValue()) {
        auto area = std::dynamic_pointer_cast<AreaDataEntity>(cls.fromJson(entry));
        if (!area) continue;
        // Testing for 0 first avoids dividing by it. With divisor 10000 and parent 440000, code
        // 440100 is kept (44 on both sides) and 450100 is not.
        if (divisor == 0 || area->code() / divisor == parentCode / divisor) level.push_back(area);
    }
    return level;
}

PF_DEFINE_CLASS(AreaDataEntity)
PF_DEFINE_CLASS(ProvDataEntity)
PF_DEFINE_CLASS(CityDataEntity)
PF_DEFINE_CLASS(DistDataEntity)
