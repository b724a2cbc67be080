/*
 * Sends the two flower requests and keeps their answers. In both models load() sets the response
 * class name, and the request method uses it twice: to cancel the request still under way and to
 * name the class of the new answer, so load() has to come first. Answers return through
 * onApiRoutine, which drops routines that are not the model's own and changes the stored data only
 * on success.
 */
#include "app/settings/model/SendflowerModel.h"

#include "app/profile/model/UserRequest.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Mask.h"

namespace {

// Credential values are masked before the answer reaches the log; a routine without an answer logs
// an empty value.
void logEnvelope(const ApiRoutine& routine) {
    ZTLOG("--------------api:%@", pf::maskCredentialValues(routine.respone ? routine.respone->toJson() : pf::Value()));
}

}  // namespace

const pf::fw::TextRef& SendflowerModel::kResponseClass() {
    static const pf::fw::TextRef name("EntitySendInfoData");
    return name;
}

void SendflowerModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void SendflowerModel::firstPage() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(profile::tokenParam(), "accessToken");
    routine->request->addParam(numberValue(userID), "toUserId");
    routine->request->addParam(numberValue(count), "flowerCount");
    routine->send_url(projectPath("flower/sendflower"), entityClassLevel1);
}

void SendflowerModel::onApiRoutine(ApiRoutine& routine) {
    // Logged before the ownership test, so a routine of another model that arrives here is logged
    // too.
    logEnvelope(routine);
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine, false);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // An answer of another class leaves the earlier sendInfo in place.
    if (auto envelope = std::dynamic_pointer_cast<EntitySendInfoData>(routine.respone)) sendInfo = envelope->Data;
}

const pf::fw::TextRef& ChangeFlowerModel::kResponseClass() {
    static const pf::fw::TextRef name("ChangeFlower");
    return name;
}

void ChangeFlowerModel::load() {
    BaseModel::load();
    entityClassLevel1 = kResponseClass();
}

void ChangeFlowerModel::changeFlower(std::int64_t flowerCount) {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(profile::tokenParam(), "accessToken");
    routine->request->addParam(pf::Value(flowerCount), "flowerCount");
    routine->send_url(projectPath("flower/changeflower"), entityClassLevel1);
}

void ChangeFlowerModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    const std::string name = modelClassName(typeid(*this));
    if (routine.state() == pf::fw::MessageState::Failed) ZTLOG("%@.ApiRoutine.failed >  %@", name, routine.resClassName.str());
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    ZTLOG("%@.ApiRoutine.succeed  >  %@", name, routine.resClassName.str());
    // Unlike sendInfo above, dataLevel is replaced by null when the answer is of another class.
    dataLevel = std::dynamic_pointer_cast<ChangeFlower>(routine.respone);
    const pf::Value* data = dataLevel && dataLevel->Data ? dataLevel->Data->value() : nullptr;
    // Without Data the entity is an empty record and not null, so after a success a reader can use
    // it without a null test and finds its counts unset.
    entity = data ? pf::fw::fromJson<ChangeFlowerEntity>(*data) : std::make_shared<ChangeFlowerEntity>();
}
