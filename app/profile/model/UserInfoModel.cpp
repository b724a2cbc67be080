/*
 * Fetches the signed-in learner's record, then caches it and copies three of its values into the
 * user defaults. load must run before firstPage, because it sets the response class. The defaults
 * change only on a successful answer; loadCache fills userInfo without touching them.
 */
#include "app/profile/model/UserInfoModel.h"

#include "app/profile/model/UserRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

namespace {

// An absent value removes the key instead of leaving it, so a value from an earlier record cannot
// linger. With UserId absent and DepartmentId 7, "userId" is removed and "departmentId" becomes 7.
template <class T>
void setOrRemove(pf::UserDefaults& defaults, const char* key, const std::optional<T>& value) {
    if (value) defaults.set(key, pf::Value(*value));
    else defaults.remove(key);
}

}  // namespace

const pf::fw::TextRef& UserInfoModel::kResponseClass() {
    static const pf::fw::TextRef name("EntityUserInfoData");
    return name;
}

void UserInfoModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void UserInfoModel::firstPage() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(profile::tokenParam(), "accessToken");
    routine->send_url(projectPath("user/getuserinfo"), entityClassLevel1);
}

void UserInfoModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<EntityUserInfoData>(routine.respone);
    // A success without a record makes this null, and the two steps below then differ: saveCache
    // keeps the old cache entry, while mirrorIntoDefaults removes all three keys.
    userInfo = envelope ? envelope->Data : nullptr;
    saveCache();
    mirrorIntoDefaults();
}

void UserInfoModel::mirrorIntoDefaults() const {
    auto& defaults = pf::UserDefaults::standard();
    setOrRemove(defaults, "userId", userInfo ? userInfo->UserId : std::nullopt);
    setOrRemove(defaults, "departmentId", userInfo ? userInfo->DepartmentId : std::nullopt);
    setOrRemove(defaults, "userLogo", userInfo ? userInfo->UserLogo : std::nullopt);
    defaults.synchronize();
}

// Built from the dynamic class and the last login account, so the key changes when another account
// signs in.
std::string UserInfoModel::getCacheKey() const { return profile::accountCacheKey(modelClassName(typeid(*this))); }

void UserInfoModel::saveCache() {
    if (userInfo) pf::fw::ObjectStore::shared().save(*userInfo, getCacheKey());
}

void UserInfoModel::loadCache() { userInfo = pf::fw::ObjectStore::shared().load<CUser>(getCacheKey()); }
