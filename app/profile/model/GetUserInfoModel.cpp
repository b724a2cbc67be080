/*
 * Fetches the learner's richer record, keeps it in userInfoEntity, caches it and derives push tags
 * from it. The model must be loaded first, since load sets the response class that getUserInfo
 * uses for cancelling and sending. The answer comes back through onApiRoutine.
 */
#include "app/profile/model/GetUserInfoModel.h"

#include "app/profile/model/UserRequest.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"
#include "platform/outside/PushClient.h"
#include "platform/foundation/Mask.h"

const pf::fw::TextRef& GetUserInfoModel::kResponseClass() {
    static const pf::fw::TextRef name("GetUserInfoData");
    return name;
}

void GetUserInfoModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void GetUserInfoModel::getUserInfo() {
    // Drops an earlier request of this response class. UserInfoModel uses the same path but
    // another class name, so the two do not share a name here.
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(profile::tokenParam(), "accessToken");
    routine->send_url(projectPath("user/getuserinfo"), entityClassLevel1);
}

void GetUserInfoModel::onApiRoutine(ApiRoutine& routine) {
    // Logged before the ownership check, so answers meant for others show up too; credential
    // values are masked first.
    ZTLOG("--------------api:%@", pf::maskCredentialValues(routine.respone ? routine.respone->toJson() : pf::Value()));
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine, false);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<GetUserInfoData>(routine.respone);
    // Must precede the two calls below, which read it. A success without a record sets null: the
    // older cache entry then stays and no tag is added.
    userInfoEntity = envelope ? envelope->Data : nullptr;
    saveCache();
    tagPushClient();
}

void GetUserInfoModel::tagPushClient() const {
    if (!userInfoEntity) return;
    auto& push = pf::outside::PushClient::shared();
    if (userInfoEntity->MaritalStatus) push.addTag(*userInfoEntity->MaritalStatus);
    if (userInfoEntity->PersonIdentity) push.addTag(*userInfoEntity->PersonIdentity);
}

// typeid(*this) yields the dynamic class, so a subclass would cache under its own key.
std::string GetUserInfoModel::getCacheKey() const { return profile::accountCacheKey(modelClassName(typeid(*this))); }

void GetUserInfoModel::saveCache() {
    if (userInfoEntity) pf::fw::ObjectStore::shared().save(*userInfoEntity, getCacheKey());
}

void GetUserInfoModel::loadCache() {
    userInfoEntity = pf::fw::ObjectStore::shared().load<GetUserInfoEntity>(getCacheKey());
}

PF_DEFINE_CLASS(GetUserInfoEntity)
PF_DEFINE_CLASS(GetUserInfoData)
