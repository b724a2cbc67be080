/*
 * Asks for one plan and hands out the first object of the answer.
 */
#include "app/plan/model/GetPlanInfoModel.h"

#include "app/service/model/ModelSupport.h"

void GetPlanInfoModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&GetPlanInfoEntity::staticClass());
}

void GetPlanInfoModel::getPlanInfo() {
    if (mpApi) mpApi->addParam_key("planId", numberValue(planId).value_or(pf::Value("")));
    postWithUrl(projectPath("plan/getplaninfo"));
}

// Null when there is no result object or the first is of another class.
std::shared_ptr<GetPlanInfoEntity> GetPlanInfoModel::planInfo() const {
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<GetPlanInfoEntity>(resultArray.front());
}

PF_DEFINE_CLASS(GetPlanInfoEntity)
