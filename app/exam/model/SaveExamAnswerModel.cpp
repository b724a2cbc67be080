/*
 * Sends the answers of an exam attempt as one JSON upload and keeps the list the server returns.
 * The caller fills the two maps and the ids first; firstPage then builds the body from them and
 * remembers the routine it sends.
 */
#include "app/exam/model/SaveExamAnswerModel.h"

#include "app/exam/model/ExamRequest.h"

const pf::fw::TextRef& SaveExamAnswerModel::kResponseClass() {
    static const pf::fw::TextRef name("SaveExamAnswerRespone");
    return name;
}

void SaveExamAnswerModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

pf::Value SaveExamAnswerModel::answerBody() {
    pf::ValueList body;
    for (const auto& [id, list] : answersDic) {
        // Overwritten on each pass, so after the call the member holds the last id of the map.
        questionId = id;
        pf::Value element = pf::Value::object({{"questionId", id}});
        // An answer kept in an earlier visit has no seconds; its texts still go up, so the server
        // never clears it.
        if (const pf::Value* seconds = answersSeconds.find(id)) element.set("costSecond", seconds->toInt());
        pf::ValueList texts;
        // The list is read in pairs: "A", 1, "B", 2 gives the texts "A" and "B". A last answer
        // without its kind is left out.
        if (const pf::ValueList* entries = list.listValue())
            for (std::size_t i = 0; i + 1 < entries->size(); i += 2) {
                const pf::Value& answer = (*entries)[i];
                // An answer that is not text goes up as an empty text, so later answers keep their
                // place among the sub-questions.
                texts.emplace_back(answer.isText() ? answer.textOr() : std::string());
            }
        element.set("answers", pf::Value(std::move(texts)));
        body.push_back(std::move(element));
    }
    return pf::Value(std::move(body));
}

void SaveExamAnswerModel::firstPage() {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    const std::string path = exercise::withQuery(exam_request::path("saveanswers"), {{"accessToken", exercise::accessToken()},
                                                                                   {"examId", examId.value_or("")},
                                                                                   {"paperId", paperId.value_or("")}});
    exercise::setJsonBody(*routine, answerBody());
    sentRoutine = routine;
    exam_request::send(*this, *routine, path);
}

void SaveExamAnswerModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<SaveExamAnswerRespone>(routine.respone);
    // A success without data leaves an empty list and still counts as a success.
    saveAnswerDataArr = envelope && envelope->Data ? *envelope->Data : pf::fw::ObjectList();
}
