/*
 * Posts the completeness check and reads its first record; load must run first to set both result
 * classes.
 */
#include "app/profile/model/UserInfoCompleteModel.h"

#include "app/service/model/ModelSupport.h"

void UserInfoCompleteModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&UserInfoCompleteEntity::staticClass());
}

void UserInfoCompleteModel::checkUserInfo() {
    postWithUrl(projectPath("user/hasuserinfocomplete"));
}

std::shared_ptr<UserInfoCompleteEntity> UserInfoCompleteModel::result() const {
    // Null means no usable answer, not incomplete data: the array is empty or its first element
    // has another class.
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<UserInfoCompleteEntity>(resultArray.front());
}

PF_DEFINE_CLASS(UserInfoCompleteEntity)
