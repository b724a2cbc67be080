#include "app/profile/model/UserInfoCompleteModel.h"

#include "app/service/config/AppConfig.h"
#include "platform/foundation/Format.h"

void UserInfoCompleteModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&UserInfoCompleteEntity::staticClass());
}

void UserInfoCompleteModel::checkUserInfo() {
    postWithUrl(pf::format("v1/%@/user/hasuserinfocomplete", AppConfig::shareInstance().projectId.value_or("")));
}

std::shared_ptr<UserInfoCompleteEntity> UserInfoCompleteModel::result() const {
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<UserInfoCompleteEntity>(resultArray.front());
}
