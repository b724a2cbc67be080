/*
 * Sends a key with a mapping name and keeps the whole answer envelope in mappingData, without
 * caching it.
 */
#include "app/profile/model/account/AccountMappingModel.h"

#include "app/profile/model/UserRequest.h"

const pf::fw::TextRef& AccountMappingModel::kResponseClass() {
    static const pf::fw::TextRef name("EntityMappingData");
    return name;
}

void AccountMappingModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
    // Resets the mapping, so a different one must be set after load and before firstPage.
    mapping = kDefaultMapping;
}

void AccountMappingModel::firstPage() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    // Left out when unset; mapping is sent regardless.
    if (key) routine->request->addParam(pf::Value(*key), "key");
    routine->request->addParam(pf::Value(mapping), "mapping");
    routine->send_url("v2/user/mapping", entityClassLevel1);
}

void AccountMappingModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine);
    // A failure keeps the previous mappingData, while a success of another class sets it to null.
    if (routine.state() == pf::fw::MessageState::Succeeded)
        mappingData = std::dynamic_pointer_cast<EntityMappingData>(routine.respone);
}

PF_DEFINE_CLASS(MappingDataInfo)
PF_DEFINE_CLASS(EntityMappingData)
