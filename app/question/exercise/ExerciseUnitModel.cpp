/*
 * Holds the steps that exercise requests share: setting the answer's class on load, building the
 * cache key, and the gate an answer passes before a subclass reads it.
 */
#include "app/question/exercise/ExerciseUnitModel.h"

#include "app/question/exercise/ExerciseRequest.h"

ExerciseUnitModel::ExerciseUnitModel(std::string cacheName, pf::fw::TextRef responseClass)
    : cacheName_(std::move(cacheName)), responseClass_(std::move(responseClass)) {}

void ExerciseUnitModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = responseClass_;
}

std::string ExerciseUnitModel::getCacheKey() const { return exercise::accountUnitKey(cacheName_, unitResourceId); }

bool ExerciseUnitModel::takeSucceeded(ApiRoutine& routine) {
    // Ownership is checked first, so a foreign routine is neither logged nor given a parameter.
    if (!isOwnRoutine(routine)) return false;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return false;
    routine.request->addParam(pf::Value(isDownloadTaskRequest), "isDownloadTaskRequest");
    return true;
}
