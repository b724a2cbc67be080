#pragma once
// One plan's title, description and period ("v1/<project>/plan/getplaninfo" with "planId"); the
// task list asks for it when a push notice gave it only the plan's id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class GetPlanInfoEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetPlanInfoEntity, PrjDataEntity)
public:
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    // Server date texts, "/Date(<milliseconds>)/".
    std::optional<std::string> BeginTime;
    std::optional<std::string> EndTime;
    PF_FIELDS(Title, Description, BeginTime, EndTime)
};
PF_REGISTER_CLASS(GetPlanInfoEntity)

class GetPlanInfoModel : public PrjDataModel {
public:
    std::optional<std::int64_t> planId;

    void load() override;
    // Sent also without a plan id, with "planId" empty.
    void getPlanInfo();
    // The plan of the last answer, if any.
    std::shared_ptr<GetPlanInfoEntity> planInfo() const;
};
