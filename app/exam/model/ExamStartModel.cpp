/*
 * Opens an exam attempt and caches its paper per account and exam. firstPage() sends the request,
 * onApiRoutine() stores a successful answer, and loadCache() brings the stored copy back; the
 * account and examId must match those used when saving.
 */
#include "app/exam/model/ExamStartModel.h"

#include "app/exam/model/ExamRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& ExamStartModel::kResponseClass() {
    static const pf::fw::TextRef name("ExamStartRespone");
    return name;
}

void ExamStartModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void ExamStartModel::firstPage() { exam_request::sendForm(*this, "start", {{"examId", textValue(examId)}}); }

void ExamStartModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<ExamStartRespone>(routine.respone);
    examStartData = envelope ? envelope->Data : nullptr;
    // The id comes from the model and is set before saveCache(), so the cached copy carries it
    // too.
    if (examStartData) examStartData->examId = examId;
    saveCache();
}

std::string ExamStartModel::getCacheKey() const {
    return pf::md5Upper(lastLoginAccountText() + "&ExamStartModel&" + examId.value_or("(null)"));
}

void ExamStartModel::saveCache() {
    // An answer without data leaves the earlier cached copy in place.
    if (examStartData) pf::fw::ObjectStore::shared().save(*examStartData, getCacheKey());
}

// Replaces the data in memory with the result of the lookup.
void ExamStartModel::loadCache() { examStartData = pf::fw::ObjectStore::shared().load<ExamStartData>(getCacheKey()); }
