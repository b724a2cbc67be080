/*
 * Asks the server for the questions of an exam and turns the answer into question objects. The
 * answer is held in three shapes: the raw list, the parsed questions in the order received, and a
 * map by question id text. The map is the only one written to the user defaults, and the only one
 * filled again when they are read back.
 */
#include "app/exam/model/GetExamModel.h"

#include "app/exam/model/ExamRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"

const pf::fw::TextRef& GetExamModel::kResponseClass() {
    static const pf::fw::TextRef name("GetExamRespone");
    return name;
}

void GetExamModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

std::string GetExamModel::idPart(const std::vector<std::string>& ids) {
    std::string part;
    // Each id goes in front of the text so far: "1", "2", "3" give the parts for 3, then 2, then
    // 1.
    for (const auto& id : ids) part = "&" + pf::formEncode({{"questionIds", id}}) + part;
    return part;
}

void GetExamModel::firstPage() {
    // Only absent ids lead here; a list that is present but empty takes the second way and adds no
    // id part.
    if (!questionIds) {
        exam_request::sendForm(*this, "getquestions", {{"examId", textValue(examId)}, {"questionIds", textValue(questionId)}});
        return;
    }
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(textValue(examId), "examId");
    // The id part starts with "&", so it has to follow a query that already holds the token.
    const std::string path = exercise::withQuery(exam_request::path("getquestions"), {{"accessToken", exercise::accessToken()}}) +
                             idPart(*questionIds);
    exam_request::send(*this, *routine, path);
}

void GetExamModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // Reached only on success, so a failed request leaves the earlier questions in place.
    questionArrs.clear();
    questionDic.clear();
    auto envelope = std::dynamic_pointer_cast<GetExamRespone>(routine.respone);
    questionArr = envelope && envelope->Data ? *envelope->Data : pf::fw::ObjectList();
    if (questionArr.empty()) {
        routine.markState(pf::fw::MessageState::Failed);
        return;
    }
    for (const auto& element : questionArr) {
        pf::Value json = element.toJson();
        auto question = CQuestion::objectWithDictionary_isExam(&json);
        // An element that yields no question is skipped, so questionArrs can be shorter than
        // questionArr. If an id comes twice, both stay in questionArrs while the map keeps the
        // later one.
        if (!question) continue;
        questionArrs.push_back(question);
        questionDic[std::to_string(question->questionId)] = question;
    }
    saveCache();
}

std::string GetExamModel::getCacheKey() const {
    return pf::md5Upper(lastLoginAccountText() + "&GetExamModel&" + examId.value_or("(null)") + "&" + unitId.value_or("(null)"));
}

void GetExamModel::saveCache() {
    std::vector<std::shared_ptr<CQuestion>> questions;
    // The map sorts ids as text, "10" before "9", so the archive does not keep the order of the
    // paper.
    for (const auto& [id, question] : questionDic) questions.push_back(question);
    pf::UserDefaults::standard().set(getCacheKey(), pf::Value(pf::archivedList(questions)));
}

void GetExamModel::loadCache() {
    questionDic.clear();
    auto data = pf::UserDefaults::standard().data(getCacheKey());
    auto questions = data ? pf::unarchiveList<CQuestion>(*data) : std::nullopt;
    if (!questions) return;
    for (const auto& question : *questions) questionDic[std::to_string(question->questionId)] = question;
}

void GetExamModel::clearCache() { pf::UserDefaults::standard().remove(getCacheKey()); }
