#pragma once
// One level of the organisation tree ("user/getdepartments").
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"

class UserDeparmentEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserDeparmentEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Name;
    // How many departments lie below: 0 for a leaf, which alone can be chosen.
    std::optional<std::int64_t> ChildCount;
    PF_FIELDS(Id, Name, ChildCount)

    bool hasChildren() const { return ChildCount.value_or(0) != 0; }
};
PF_REGISTER_CLASS(UserDeparmentEntity)

class UserDeparments : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserDeparments, PrjDataEntity)
public:
    // Plain JSON objects as they arrive.
    std::optional<pf::fw::ObjectList> Departments;
    PF_FIELDS(Departments)
};
PF_REGISTER_CLASS(UserDeparments)
