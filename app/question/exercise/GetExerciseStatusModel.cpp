#include "app/question/exercise/GetExerciseStatusModel.h"

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& GetExerciseStatusModel::kResponseClass() {
    static const pf::fw::TextRef name("ExerciseStatusRespone");
    return name;
}

void GetExerciseStatusModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void GetExerciseStatusModel::firstPage() {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(pf::Value(exercise::accessToken()), "accessToken");
    routine->request->addParam(numberValue(exerciseType), "exerciseType");
    routine->request->addParam(numberValue(unitResourceId), "unitResourceId");
    const std::string path = exercise::coursePath(courseId, "exercise/status");
    exercise::logSending(*this, path);
    routine->send_url(path, entityClassLevel1);
}

void GetExerciseStatusModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    routine.request->addParam(pf::Value(isDownloadTaskRequest), "isDownloadTaskRequest");
    auto envelope = std::dynamic_pointer_cast<ExerciseStatusRespone>(routine.respone);
    exerciseStatusData = envelope ? envelope->Data : nullptr;
    if (exerciseStatusData) {
        exerciseStatusData->courseId = courseId;
        exerciseStatusData->catalogId = catalogId;
        exerciseStatusData->unitResourceId = unitResourceId;
        exerciseStatusData->exerciseType = exerciseType;
        exerciseStatusData->catalogTitle = catalogTitle;
    }
    saveCache();
}

std::string GetExerciseStatusModel::getCacheKey() const {
    return pf::md5Upper("GetExerciseStatusModel&" + lastLoginAccountText() + "&" + exercise::numberText(unitResourceId));
}

void GetExerciseStatusModel::saveCache() {
    if (exerciseStatusData) pf::fw::ObjectStore::shared().save(*exerciseStatusData, getCacheKey());
}

void GetExerciseStatusModel::loadCache() {
    exerciseStatusData = pf::fw::ObjectStore::shared().load<ExerciseStatusData>(getCacheKey());
}

std::string GetExerciseStatusModel::getFirstStudyStatusKey() const {
    return pf::md5Upper("ExerciseFirstStudyStatus&" + lastLoginAccountText() + "&" +
                        exercise::numberText(unitResourceId));
}

bool GetExerciseStatusModel::getFirstStudyStatus() const {
    return pf::UserDefaults::standard().integer(getFirstStudyStatusKey()) != 0;
}

void GetExerciseStatusModel::saveFirstStudyStatus() const {
    pf::UserDefaults::standard().set(getFirstStudyStatusKey(), pf::Value(true));
}

void GetExerciseStatusModel::removeFirstStudyStatus() const {
    pf::UserDefaults::standard().remove(getFirstStudyStatusKey());
}
