/*
 * Requests the study summary of the user in userID and keeps the latest one in homeInfo and in the
 * object store. Call load first, for the response class, and setUserID before firstPage, which
 * reads the id when it builds the request.
 */
#include "app/profile/model/HomePageModel.h"

#include "app/profile/model/UserRequest.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"
#include "platform/foundation/Mask.h"

const pf::fw::TextRef& HomePageModel::kResponseClass() {
    static const pf::fw::TextRef name("EntityPageInfoData");
    return name;
}

void HomePageModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void HomePageModel::firstPage() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(profile::tokenParam(), "accessToken");
    routine->request->addParam(numberValue(userID), "queryUserID");
    routine->send_url(projectPath("user/homepage"), entityClassLevel1);
}

void HomePageModel::onApiRoutine(ApiRoutine& routine) {
    // Already prints the answer, which is why logState below is told to leave out its success
    // line.
    ZTLOG("--------------api:%@", pf::maskCredentialValues(routine.respone ? routine.respone->toJson() : pf::Value()));
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine, false);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<EntityPageInfoData>(routine.respone);
    // Null when the answer has another class or no Data; saveCache then writes nothing and the
    // previous cache entry remains.
    homeInfo = envelope ? envelope->Data : nullptr;
    saveCache();
}

// The class name is fixed text here, so a subclass would share this entry.
std::string HomePageModel::getCacheKey() const { return profile::accountCacheKey("HomePageModel"); }

void HomePageModel::saveCache() {
    if (homeInfo) pf::fw::ObjectStore::shared().save(*homeInfo, getCacheKey());
}

void HomePageModel::loadCache() { homeInfo = pf::fw::ObjectStore::shared().load<CPage>(getCacheKey()); }

PF_DEFINE_CLASS(CPage)
PF_DEFINE_CLASS(EntityPageInfoData)
