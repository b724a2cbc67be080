#pragma once
// Today's daily sign-in status and its envelope.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class IsSignInInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(IsSignInInfo, pf::fw::ActiveObject)
public:
    // Truth value; missing reads as not signed in.
    std::optional<std::int64_t> HasChecked;
    // Not from the server: when the answer arrived, seconds since 1970, kept with the stored copy.
    std::optional<double> date;
    PF_FIELDS(HasChecked, date)

    bool hasChecked() const { return HasChecked.value_or(0) != 0; }
};
PF_REGISTER_CLASS(IsSignInInfo)

class EntityIsSignInInfoData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityIsSignInInfoData, ResponeActiveObject)
public:
    std::shared_ptr<IsSignInInfo> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityIsSignInInfoData)
