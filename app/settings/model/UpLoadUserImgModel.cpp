/*
 * Uploads the head image and turns the answer's Data into an entity, which is cached at once.
 * load() must run before upLoadUserImg(), because the class name it sets both cancels the earlier
 * upload and names the answer's class. Failed or foreign routines leave the entity and the cache
 * as they were.
 */
#include "app/settings/model/UpLoadUserImgModel.h"

#include "app/profile/model/UserRequest.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& UpLoadUserImgModel::kResponseClass() {
    static const pf::fw::TextRef name("UpLoadUserImg");
    return name;
}

void UpLoadUserImgModel::load() {
    BaseModel::load();
    entityClassLevel1 = kResponseClass();
}

void UpLoadUserImgModel::upLoadUserImg() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(profile::tokenParam(), "accessToken");
    routine->setIsUpdataFile(true);
    routine->send_url("v1/user/uploaduserimg", entityClassLevel1);
}

void UpLoadUserImgModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    dataLevel = std::dynamic_pointer_cast<UpLoadUserImg>(routine.respone);
    const pf::Value* data = dataLevel && dataLevel->Data ? dataLevel->Data->value() : nullptr;
    // An answer without Data yields an empty record, never null, and saveCache stores that one as
    // well.
    entity = data ? pf::fw::fromJson<UpLoadUserImgEntity>(*data) : std::make_shared<UpLoadUserImgEntity>();
    saveCache();
}

std::string UpLoadUserImgModel::getCacheKey() const { return profile::accountCacheKey("UpLoadUserImgModel"); }

void UpLoadUserImgModel::saveCache() {
    // Before the first answer or cache load there is no entity, and nothing is written.
    if (entity) pf::fw::ObjectStore::shared().save(*entity, getCacheKey());
}

void UpLoadUserImgModel::loadCache() {
    // With nothing stored, the current entity stays.
    if (auto stored = pf::fw::ObjectStore::shared().load<UpLoadUserImgEntity>(getCacheKey())) entity = stored;
}
