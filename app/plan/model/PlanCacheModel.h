#pragma once
// What the task list and task detail requests share: their stored copies are kept per account
// under keys named after the request.
#include <string>

#include "app/service/model/PrjDataModel.h"

class PlanCacheModel : public PrjDataModel {
public:
    // MD5 of "<request>&<account>&<name>".
    std::string getCacheKey(const std::string& name) const;
    using PrjDataModel::getCacheKey;

protected:
    explicit PlanCacheModel(std::string requestName);

private:
    std::string requestName_;
};
