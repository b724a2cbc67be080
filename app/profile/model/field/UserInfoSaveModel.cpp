/*
 * Posts a trainee record as a JSON body and keeps the server's verdict in result. load() has to
 * run first, because send() passes entityClassLevel1 as the answer class. Both subclasses read the
 * same envelope and differ in the record type and in whether a failed report is read as well.
 */
#include "app/profile/model/field/UserInfoSaveModel.h"

#include "app/account/ZAVIRO.h"
#include "app/profile/model/UserRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/Url.h"

using State = pf::fw::MessageState;

const pf::fw::TextRef& PersonalDataSaveModel::kResponseClass() {
    static const pf::fw::TextRef name("SaveUserInfoRespone");
    return name;
}

void PersonalDataSaveModel::load() {
    entityClassLevel1 = kResponseClass();
    SinglePageModel::load();
}

std::string PersonalDataSaveModel::savePath(const std::string& action) {
    // Encoding keeps characters such as "+" or "&" in the token from changing the query; a missing
    // token goes out as an empty value.
    return projectPath("user/" + action) + "?accessToken=" + pf::percentEncode(ZAVIRO::accessToken().value_or(""));
}

void PersonalDataSaveModel::send(const std::string& action, const TraineeModelEntity& entity) {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addHeader(std::string("application/json;encoding=utf-8"), std::string("Content-Type"));
    routine->request->addHeader(std::string("application/json"), std::string("Accept"));
    routine->setPostBodyString(pf::writeJson(entity.saveBody()));
    routine->send_url(savePath(action), entityClassLevel1);
}

void UserInfoSaveModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine);
    auto envelope = std::dynamic_pointer_cast<SaveUserInfoRespone>(routine.respone);
    // Other states leave the earlier result in place, while a success without a data object sets
    // it to null.
    if (routine.state() == State::Succeeded) result = envelope ? envelope->dataAs<UserInfoSaveEntity>() : nullptr;
}

void UserInfoSaveEditModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    profile::logState(*this, routine);
    auto envelope = std::dynamic_pointer_cast<SaveUserInfoRespone>(routine.respone);
    // A failure without a data object also sets result to null, so a reader must check it before
    // looking for Message.
    if (routine.state() == State::Succeeded || routine.state() == State::Failed)
        result = envelope ? envelope->dataAs<UserEditResult>() : nullptr;
}
