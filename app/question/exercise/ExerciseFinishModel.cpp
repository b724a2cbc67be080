/*
 * Closes an attempt on the server and keeps the best counts in the object store. The reply to
 * firstPage lands in onApiRoutine, which puts its counts in exerciseFinishData and hands over to
 * saveBestScore. That method works from the field alone, so it can also store counts set without a
 * reply.
 */
#include "app/question/exercise/ExerciseFinishModel.h"

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& ExerciseFinishModel::kResponseClass() {
    static const pf::fw::TextRef name("ExerciseFinishRespone");
    return name;
}

void ExerciseFinishModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void ExerciseFinishModel::firstPage() {
    exercise::sendForm(*this, courseId, "exercise/finish",
                       {{"serialId", textValue(serialId)}, {"terminalType", pf::Value(2)}});
}

void ExerciseFinishModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<ExerciseFinishRespone>(routine.respone);
    // A success without Data clears counts set before sending, and saveBestScore then stores
    // nothing; a failed request leaves them as they were.
    exerciseFinishData = envelope ? envelope->Data : nullptr;
    saveBestScore();
}

std::string ExerciseFinishModel::getSaveBestScoreKey() const {
    return pf::md5Upper("ExerciseBestScore&" + exercise::numberText(unitResourceId));
}

std::shared_ptr<ExerciseFinishData> ExerciseFinishModel::getBestScore() const {
    return pf::fw::ObjectStore::shared().load<ExerciseFinishData>(getSaveBestScoreKey());
}

void ExerciseFinishModel::saveBestScore() {
    if (!exerciseFinishData) return;
    auto stored = getBestScore();
    // Right answers alone decide, a missing count being 0: 5 against a stored 5 changes nothing,
    // while 6 replaces the whole record, total and done counts included.
    if (stored && stored->CorrectCount.value_or(0) >= exerciseFinishData->CorrectCount.value_or(0)) return;
    pf::fw::ObjectStore::shared().save(*exerciseFinishData, getSaveBestScoreKey());
}

PF_DEFINE_CLASS(ExerciseFinishData)
PF_DEFINE_CLASS(ExerciseFinishRespone)
