/*
 * Requests one hometown article and offers the decoded answer as a DetailInfo. getData names the
 * answer classes again, as load does, then fills the parameters and posts; detailInfo has
 * something to return only once an answer has filled resultArray.
 */
#include "app/article/model/GetDetailModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

void GetDetailModel::nameClasses() {
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&DetailInfo::staticClass());
}

void GetDetailModel::load() {
    PrjDataModel::load();
    nameClasses();
}

void GetDetailModel::getData() {
    nameClasses();
    if (mpApi) {
        if (Id) mpApi->addParam_key("Id", pf::Value(*Id));
        mpApi->addParam_key("accessToken", pf::Value(ZAVIRO::accessToken().value_or("")));
    }
    postWithUrl(projectPath("hometown/detail"));
}

std::string GetDetailModel::getCacheKey() const {
    // An unset Id is keyed as 0.
    return pf::md5Upper(pf::format("%@&%@&%d", modelClassName(), lastLoginAccountText(), static_cast<int>(Id.value_or(0))));
}

std::shared_ptr<DetailInfo> GetDetailModel::detailInfo() const {
    // Also null when the first entry is of another type.
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<DetailInfo>(resultArray.front());
}
