#pragma once
// The learner's plan summary: total hours and points, and the plans with the hours each requires
// and the learner has earned.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class MyPlanListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MyPlanListEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> PlanId;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<std::string> BeginTime;
    std::optional<std::string> EndTime;
    // Hours may be fractional.
    std::optional<double> RequireHour;
    std::optional<double> OptionalHour;
    std::optional<double> UserRequireHour;
    std::optional<double> UserOptionalHour;
    PF_FIELDS(PlanId, Title, Description, BeginTime, EndTime, RequireHour, OptionalHour, UserRequireHour,
              UserOptionalHour)
};
PF_REGISTER_CLASS(MyPlanListEntity)

class MyPlanInfoEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MyPlanInfoEntity, PrjDataEntity)
public:
    std::optional<double> TotalHours;
    std::optional<double> TotalPoint;
    // Raw JSON objects; the model turns each into a MyPlanListEntity.
    std::optional<pf::fw::ObjectList> Plans;
    PF_FIELDS(TotalHours, TotalPoint, Plans)
};
PF_REGISTER_CLASS(MyPlanInfoEntity)
