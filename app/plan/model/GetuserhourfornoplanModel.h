#pragma once
// The study hours the learner earned outside any plan ("v1/<project>/plan/getuserhourfornoplan"),
// kept per account. A new request cancels the one still running. Its debug lines go through the
// masking log routine, so the access token never reaches standard error.
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class GetUserhourEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(GetUserhourEntity, pf::fw::ActiveObject)
public:
    std::optional<double> TotalHours;
    PF_FIELDS(TotalHours)
};
PF_REGISTER_CLASS(GetUserhourEntity)

class GetUserhourData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetUserhourData, ResponeActiveObject)
public:
    std::shared_ptr<GetUserhourEntity> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetUserhourData)

class GetuserhourfornoplanModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::shared_ptr<GetUserhourEntity> userhourEntity;

    void load() override;
    void getUserhour();
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "GetuserhourfornoplanModel&<account>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;
};
