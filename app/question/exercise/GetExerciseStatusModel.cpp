/*
 * Asks for the learner's status on an exercise and keeps it beside a first-study flag. An answer
 * runs from onApiRoutine into saveCache, and loadCache reads the same object store entry back. The
 * flag lives apart in the user defaults under a key of its own, so either can be written or
 * removed without touching the other.
 */
#include "app/question/exercise/GetExerciseStatusModel.h"

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& GetExerciseStatusModel::kResponseClass() {
    static const pf::fw::TextRef name("ExerciseStatusRespone");
    return name;
}

GetExerciseStatusModel::GetExerciseStatusModel() : ExerciseUnitModel("GetExerciseStatusModel", kResponseClass()) {}

void GetExerciseStatusModel::firstPage() {
    exercise::sendForm(*this, courseId, "exercise/status",
                       {{"exerciseType", numberValue(exerciseType)}, {"unitResourceId", numberValue(unitResourceId)}});
}

void GetExerciseStatusModel::onApiRoutine(ApiRoutine& routine) {
    if (!takeSucceeded(routine)) return;
    auto envelope = std::dynamic_pointer_cast<ExerciseStatusRespone>(routine.respone);
    // Without a usable record the former status is dropped, and saveCache then has nothing to
    // write.
    exerciseStatusData = envelope ? envelope->Data : nullptr;
    if (exerciseStatusData) {
        // These fields are copied before saveCache so that a status loaded later still tells which
        // exercise it belongs to.
        exerciseStatusData->courseId = courseId;
        exerciseStatusData->catalogId = catalogId;
        exerciseStatusData->unitResourceId = unitResourceId;
        exerciseStatusData->exerciseType = exerciseType;
        exerciseStatusData->catalogTitle = catalogTitle;
    }
    saveCache();
}

void GetExerciseStatusModel::saveCache() {
    if (exerciseStatusData) pf::fw::ObjectStore::shared().save(*exerciseStatusData, getCacheKey());
}

void GetExerciseStatusModel::loadCache() {
    exerciseStatusData = pf::fw::ObjectStore::shared().load<ExerciseStatusData>(getCacheKey());
}

std::string GetExerciseStatusModel::getFirstStudyStatusKey() const {
    return exercise::accountUnitKey("ExerciseFirstStudyStatus", unitResourceId);
}

bool GetExerciseStatusModel::getFirstStudyStatus() const {
    // The flag is written as a boolean and read as an integer, so every value but 0 counts as set.
    return pf::UserDefaults::standard().integer(getFirstStudyStatusKey()) != 0;
}

void GetExerciseStatusModel::saveFirstStudyStatus() const {
    pf::UserDefaults::standard().set(getFirstStudyStatusKey(), pf::Value(true));
}

// Deletes the entry instead of storing false, so no key stays behind for the exercise.
void GetExerciseStatusModel::removeFirstStudyStatus() const {
    pf::UserDefaults::standard().remove(getFirstStudyStatusKey());
}
