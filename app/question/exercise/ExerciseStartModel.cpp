/*
 * Sends the exercise start request and keeps its answer. firstPage posts the form, onApiRoutine
 * takes the start data from a succeeded answer and completes it with the request fields, and
 * saveCache stores it under the key that loadCache reads. That key depends on unitResourceId, so
 * the id must be set before either cache call.
 */
#include "app/question/exercise/ExerciseStartModel.h"

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& ExerciseStartModel::kResponseClass() {
    static const pf::fw::TextRef name("ExerciseStartRespone");
    return name;
}

ExerciseStartModel::ExerciseStartModel() : ExerciseUnitModel("ExerciseStartModel", kResponseClass()) {}

void ExerciseStartModel::firstPage() {
    exercise::sendForm(*this, courseId, "exercise/start",
                       {{"exerciseType", numberValue(exerciseType)},
                        {"unitResourceId", numberValue(unitResourceId)},
                        {"isStart", pf::Value(isStart.value_or(0) != 0 ? "true" : "false")}});
}

void ExerciseStartModel::onApiRoutine(ApiRoutine& routine) {
    if (!takeSucceeded(routine)) return;
    auto envelope = std::dynamic_pointer_cast<ExerciseStartRespone>(routine.respone);
    // A succeeded answer of another class or without data clears the former start data; saveCache
    // then writes nothing.
    exerciseStartData = envelope ? envelope->Data : nullptr;
    if (exerciseStartData) {
        // The fields are read when the answer arrives, not when the request was sent, and must be
        // copied before saveCache so that the stored record has them too.
        exerciseStartData->isStart = isStart;
        exerciseStartData->courseId = courseId;
        exerciseStartData->catalogId = catalogId;
        exerciseStartData->exerciseTitle = exerciseTitle;
        exerciseStartData->unitResourceId = unitResourceId;
        exerciseStartData->exerciseType = exerciseType;
    }
    saveCache();
}

void ExerciseStartModel::saveCache() {
    if (exerciseStartData) pf::fw::ObjectStore::shared().save(*exerciseStartData, getCacheKey());
}

void ExerciseStartModel::loadCache() {
    exerciseStartData = pf::fw::ObjectStore::shared().load<ExerciseStartData>(getCacheKey());
}
