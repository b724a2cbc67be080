/*
 * Hashes request name, account and entry name into one key; changing one of them makes the copies
 * stored before unreachable under the new key.
 */
#include "app/plan/model/PlanCacheModel.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

PlanCacheModel::PlanCacheModel(std::string requestName) : requestName_(std::move(requestName)) {}

std::string PlanCacheModel::getCacheKey(const std::string& name) const {
    return pf::md5Upper(pf::format("%@&%@&%@", requestName_, lastLoginAccountText(), name));
}
