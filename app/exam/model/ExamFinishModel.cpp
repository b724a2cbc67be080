/*
 * Sends the hand-in of an exam and keeps the best result in the object store. load() sets the
 * response class that the sending reads, so it has to run before firstPage(). A successful answer
 * fills examFinishData and goes straight on to saveBestScore().
 */
#include "app/exam/model/ExamFinishModel.h"

#include "app/exam/model/ExamRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/framework/ObjectStore.h"

namespace {

// Cuts off the fraction and counts a missing score as 0, so 89.9 does not replace a stored 89.2.
std::int64_t wholePoints(const ExamFinishData& result) { return static_cast<std::int64_t>(result.CurrentScore.value_or(0)); }

}  // namespace

const pf::fw::TextRef& ExamFinishModel::kResponseClass() {
    static const pf::fw::TextRef name("ExamFinishRespone");
    return name;
}

void ExamFinishModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void ExamFinishModel::firstPage() {
    exam_request::sendForm(*this, "end",
                           {{"unitId", textValue(unitId)}, {"examId", textValue(examId)}, {"targetExamId", textValue(targetExamId)}});
}

void ExamFinishModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<ExamFinishRespone>(routine.respone);
    // An answer of another type clears the previous result, and saveBestScore() then stores
    // nothing.
    examFinishData = envelope ? envelope->Data : nullptr;
    saveBestScore();
}

std::string ExamFinishModel::getSaveBestScoreKey() const {
    // Without an exam id the key uses the text "(null)", so such results share one entry per
    // account.
    return pf::md5Upper("ExamBestScore&" + lastLoginAccountText() + "&" + examId.value_or("(null)"));
}

std::shared_ptr<ExamFinishData> ExamFinishModel::getBestScore() const {
    return pf::fw::ObjectStore::shared().load<ExamFinishData>(getSaveBestScoreKey());
}

void ExamFinishModel::saveBestScore() {
    if (!examFinishData) return;
    auto kept = getBestScore();
    if (kept && wholePoints(*kept) >= wholePoints(*examFinishData)) return;
    pf::fw::ObjectStore::shared().save(*examFinishData, getSaveBestScoreKey());
}
