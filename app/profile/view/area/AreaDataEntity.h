#pragma once
// One entry of the area list: its name and its code as text (a numeric code becomes its decimal
// text). The hierarchy is in the codes alone: a city lies in the province whose code agrees with
// it on code / 10000, a district in the city that agrees on code / 100.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ZTDataEntity.h"

class AreaDataEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(AreaDataEntity, PrjDataEntity)
public:
    std::optional<std::string> text;
    std::optional<std::string> Id;
    PF_FIELDS(text, Id)

    // The leading decimal number of the code (after blanks and a sign), 0 without one.
    std::int64_t code() const { return codeValue(Id); }
    static std::int64_t codeValue(const std::optional<std::string>& code);
};
PF_REGISTER_CLASS(AreaDataEntity)

class ProvDataEntity : public AreaDataEntity {
    PF_ACTIVE_OBJECT(ProvDataEntity, AreaDataEntity)
};
PF_REGISTER_CLASS(ProvDataEntity)

class CityDataEntity : public AreaDataEntity {
    PF_ACTIVE_OBJECT(CityDataEntity, AreaDataEntity)
};
PF_REGISTER_CLASS(CityDataEntity)

class DistDataEntity : public AreaDataEntity {
    PF_ACTIVE_OBJECT(DistDataEntity, AreaDataEntity)
};
PF_REGISTER_CLASS(DistDataEntity)

using AreaList = std::vector<std::shared_ptr<AreaDataEntity>>;

// The entries of the list's "prov", "city" or "dist" array as records of `T`, in file order, kept
// when `divisor` is 0 or their code / divisor equals `parentCode` / divisor.
template <class T>
AreaList areaLevel(const char* array, std::int64_t divisor, std::int64_t parentCode);
AreaList areaLevelOf(const pf::fw::ClassInfo& cls, const char* array, std::int64_t divisor, std::int64_t parentCode);
template <class T>
AreaList areaLevel(const char* array, std::int64_t divisor, std::int64_t parentCode) {
    return areaLevelOf(T::staticClass(), array, divisor, parentCode);
}
