/*
 * Requests the project description for the configured or the visitor project and derives the
 * header mode from the first result. proId ties the steps together: getData and getVisitData set
 * it before posting, and getCacheKey builds the key from it, so each project has its own cache
 * entry.
 */
#include "app/shell/model/GetProjectInfoModel.h"

#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"

void GetProjectInfoModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&GetProjectInfoEntity::staticClass());
}

void GetProjectInfoModel::getData() {
    proId = AppConfig::shareInstance().projectId.value_or("");
    postMyUrl(*proId);
}

void GetProjectInfoModel::getVisitData() {
    proId = AppConfig::shareInstance().vistProjectId.value_or("");
    postMyUrl(*proId);
}

// Does not store projectId; a direct caller sets proId as well, since the cache key is made from
// that.
void GetProjectInfoModel::postMyUrl(const std::string& projectId) {
    postWithUrl(pf::format("v1/%@/app/getnewprojectinfo", projectId));
}

std::string GetProjectInfoModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@", modelClassName(), proId ? pf::FormatArg(*proId) : pf::FormatArg(std::optional<pf::Value>())));
}

// Words 1 with weather 0 gives 1, words 0 with weather 1 gives 2; both on, both off or no entity
// gives 0.
int GetProjectInfoModel::headerMode(const GetProjectInfoEntity* entity) {
    const auto words = entity ? entity->ShowFourWords.value_or(0) : 0;
    const auto weather = entity ? entity->ShowWeather.value_or(0) : 0;
    if (words == 1 && weather == 0) return 1;
    if (words == 0 && weather == 1) return 2;
    return 0;
}

// Without a first result headerMode gets null, so 0 replaces the mode stored before.
void GetProjectInfoModel::judgeCenterPartShow() const {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kHeaderModeKey, pf::Value(headerMode(firstResult().get())));
    defaults.synchronize();
}

std::shared_ptr<GetProjectInfoEntity> GetProjectInfoModel::firstResult() const {
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<GetProjectInfoEntity>(resultArray.front());
}
