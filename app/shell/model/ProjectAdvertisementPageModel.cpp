/*
 * Posts the launch picture list request for the project and names the classes its answer is
 * decoded into.
 */
#include "app/shell/model/ProjectAdvertisementPageModel.h"

#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

void ProjectAdvertisementPageModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1::staticClass());
    setResultClass2(&ProjectAdvertisementPageEntity::staticClass());
}

void ProjectAdvertisementPageModel::getDataFromURL() { postWithUrl(projectPath("projecttemplatesplash/getlist")); }

// The project is read from AppConfig at each call, so the key follows a project change; an absent
// project counts as "(null)".
std::string ProjectAdvertisementPageModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@", modelClassName(), AppConfig::shareInstance().projectId.value_or("(null)")));
}
