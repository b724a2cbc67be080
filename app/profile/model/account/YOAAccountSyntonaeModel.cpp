/*
 * Fetches the trainee record for the access token and project, keeps it in accountData and mirrors
 * it to the object store. load() names the answer class, firstPage() sends under that name, and
 * onApiRoutine() unwraps the envelope and saves. Saving and loading both go through getCacheKey(),
 * so they meet at the same entry while the account stays the same.
 */
#include "app/profile/model/account/YOAAccountSyntonaeModel.h"

#include "app/profile/model/UserRequest.h"
#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& YOAAccountSyntonaeModel::kResponseClass() {
    static const pf::fw::TextRef name("EntityYOAAccountSyntonaeData");
    return name;
}

void YOAAccountSyntonaeModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void YOAAccountSyntonaeModel::firstPage() {
    // Cancelled before the new routine exists, so an older answer cannot land after it and the new
    // request is not cancelled with the rest.
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(profile::tokenParam(), "accessToken");
    routine->request->addParam(textValue(AppConfig::shareInstance().projectId), "projectId");
    routine->send_url("v2/user/yoaaccountsyntonae", entityClassLevel1);
}

void YOAAccountSyntonaeModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine) || routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<EntityYOAAccountSyntonaeData>(routine.respone);
    // A success without envelope, Data or TraineeBase clears accountData; saveCache() then leaves
    // the stored copy alone.
    accountData = envelope && envelope->Data ? envelope->Data->TraineeBase : nullptr;
    saveCache();
}

std::string YOAAccountSyntonaeModel::getCacheKey() const {
    return profile::accountCacheKey(modelClassName(typeid(*this)));
}

void YOAAccountSyntonaeModel::saveCache() {
    if (accountData) pf::fw::ObjectStore::shared().save(*accountData, getCacheKey());
}

void YOAAccountSyntonaeModel::loadCache() {
    accountData = pf::fw::ObjectStore::shared().load<CTraineeBase>(getCacheKey());
}

PF_DEFINE_CLASS(CTraineeBase)
PF_DEFINE_CLASS(EntityTraineeBase)
PF_DEFINE_CLASS(EntityYOAAccountSyntonaeData)
