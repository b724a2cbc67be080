/*
 * Requests the start data of an exercise and keeps the answer in the object store. load sets the
 * answer class that firstPage sends, so it has to run before the request. onApiRoutine takes the
 * answer, puts the request's own values on the record and saves it. loadCache brings the record
 * back, which lets a caller go on when a request fails.
 */
#include "app/question/ExerciseStartModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

namespace {

// A missing number goes in as an empty value, which the path format prints as "(null)".
pf::FormatArg numberArg(const std::optional<std::int64_t>& number) {
    return number ? pf::FormatArg(pf::Value(*number)) : pf::FormatArg(std::optional<pf::Value>());
}

pf::FormatArg textArg(const std::optional<std::string>& text) {
    return text ? pf::FormatArg(*text) : pf::FormatArg(std::optional<pf::Value>());
}

}  // namespace

const pf::fw::TextRef& ExerciseStartModel::kResponseClass() {
    static const pf::fw::TextRef name("ExerciseStartRespone");
    return name;
}

void ExerciseStartModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void ExerciseStartModel::firstPage() {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(pf::Value(ZAVIRO::accessToken().value_or("")), "accessToken");
    routine->request->addParam(numberValue(exerciseType), "exerciseType");
    routine->request->addParam(numberValue(unitResourceId), "unitResourceId");
    // Sent as the text "true" or "false"; a missing isStart counts as false.
    routine->request->addParam(pf::Value(isStart.value_or(0) != 0 ? "true" : "false"), "isStart");
    std::string path =
        pf::format("%@/%@/%@/exercise/start", "v1", textArg(AppConfig::shareInstance().projectId), numberArg(courseId));
    ZTLOG("%@.firstPage  >  %@", modelClassName(typeid(*this)), path);
    routine->send_url(path, entityClassLevel1);
}

void ExerciseStartModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    const std::string name = modelClassName(typeid(*this));
    if (routine.state() == pf::fw::MessageState::Failed) {
        ZTLOG("%@.ApiRoutine.failed  >  %@", name, routine.resClassName.str());
        return;
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    ZTLOG("%@.ApiRoutine.succeed  >  %@", name, routine.resClassName.str());
    // downloadFlag in the data centre reads this parameter back from the answered request.
    routine.request->addParam(pf::Value(isDownloadTaskRequest), "isDownloadTaskRequest");
    auto envelope = std::dynamic_pointer_cast<ExerciseStartRespone>(routine.respone);
    // An envelope of another class or without Data clears the record; saveCache then writes
    // nothing, so a copy stored earlier stays.
    exerciseStartData = envelope ? envelope->Data : nullptr;
    if (exerciseStartData) {
        // The record is later read from the cache without its request, so it has to carry the
        // request's values; they replace whatever the answer held in these fields.
        exerciseStartData->isStart = isStart;
        exerciseStartData->courseId = courseId;
        exerciseStartData->catalogId = catalogId;
        exerciseStartData->exerciseTitle = exerciseTitle;
        exerciseStartData->unitResourceId = unitResourceId;
        exerciseStartData->exerciseType = exerciseType;
    }
    saveCache();
}

std::string ExerciseStartModel::getCacheKey() const {
    // The course is not in the key: unitResourceId alone tells one account's records apart and
    // must be set before a load or save.
    return pf::md5Upper(pf::format("%@&%@&%@", modelClassName(typeid(*this)), lastLoginAccountText(),
                                   numberArg(unitResourceId)));
}

void ExerciseStartModel::saveCache() {
    if (exerciseStartData) pf::fw::ObjectStore::shared().save(*exerciseStartData, getCacheKey());
}

void ExerciseStartModel::loadCache() {
    exerciseStartData = pf::fw::ObjectStore::shared().load<ExerciseStartData>(getCacheKey());
}
