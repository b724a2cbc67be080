/*
 * Parses a question with its sub-questions from a server map and archives it for later. The
 * exercise and exam constructors share one parser and differ only in the flag it passes on to each
 * sub-question. Alongside the sub-questions the parser collects their reference answers in a
 * parallel list, and both lists are archived separately.
 */
#include "app/question/record/CQuestion.h"

std::shared_ptr<CQuestion> CQuestion::objectWithDictionary(const pf::Value* dictionary) {
    return parse(dictionary, false);
}

std::shared_ptr<CQuestion> CQuestion::objectWithDictionary_isExam(const pf::Value* dictionary) {
    return parse(dictionary, true);
}

std::shared_ptr<CQuestion> CQuestion::parse(const pf::Value* dictionary, bool isExam) {
    // Gives null rather than an empty record when there is no map, so callers have to check the
    // pointer.
    if (!dictionary || !dictionary->isObject()) return nullptr;
    auto record = std::make_shared<CQuestion>();
    record->questionId = CObjectRead::integer(*dictionary, "Id");
    record->body = CObjectRead::text(*dictionary, "ComplexBody");
    record->questionType = static_cast<std::int32_t>(CObjectRead::integer(*dictionary, "BaseQuestionType"));
    // The title stays unset unless a text was sent, which keeps a missing title distinct from an
    // empty one. A number is not taken as a title, although text() would convert it.
    if (CObjectRead::hasText(*dictionary, "SubjectQuestionTypeTitle"))
        record->questionTypeTitle = CObjectRead::text(*dictionary, "SubjectQuestionTypeTitle");
    record->completionSeconds = CObjectRead::integer(*dictionary, "CompletionSeconds");
    record->compleExplanation = CObjectRead::text(*dictionary, "ComplexExplanation");
    // An element that is not a map is skipped, so `answers` stays aligned with the sub-questions.
    for (const pf::Value& element : CObjectRead::list(*dictionary, "SubQuestions")) {
        // The flag matters for type 25, whose options come from the server in an exam and are the
        // fixed self-assessment pair elsewhere.
        auto sub = isExam ? CSubQuestion::objectWithDictionary_isExam(&element) : CSubQuestion::objectWithDictionary(&element);
        if (!sub) continue;
        // The answer has to be copied before the next line moves the pointer away, as sub is null
        // afterwards.
        record->answers.push_back(sub->answer);
        record->subQquestions.push_back(std::move(sub));
    }
    record->scores = CObjectRead::list(*dictionary, "Scores");
    return record;
}

void CQuestion::encodeWithCoder(pf::KeyedArchive& archive) const {
    // Each key here has its counterpart in initWithCoder. A field added to one must be added to
    // the other, or it comes back with its default, as compleExplanation and scores do.
    archive.encode("CQuestion_questionId", pf::Value(questionId));
    archive.encode("CQuestion_body", pf::Value(body));
    archive.encode("CQuestion_explanation", pf::Value(explanation));
    archive.encode("CQuestion_questionType", pf::Value(questionType));
    archive.encode("CQuestion_questionTypeTitle", questionTypeTitle);
    archive.encode("CQuestion_completionSeconds", pf::Value(completionSeconds));
    archive.encode("CQuestion_subQquestions", CObjectArchive::records(subQquestions));
    archive.encode("CQuestion_answers", CObjectArchive::texts(answers));
}

std::shared_ptr<CQuestion> CQuestion::initWithCoder(const pf::KeyedArchive& archive) {
    auto record = std::make_shared<CQuestion>();
    record->questionId = archive.integer("CQuestion_questionId");
    record->body = archive.text("CQuestion_body").value_or("");
    record->explanation = archive.text("CQuestion_explanation").value_or("");
    record->questionType = static_cast<std::int32_t>(archive.integer("CQuestion_questionType"));
    record->questionTypeTitle = archive.text("CQuestion_questionTypeTitle");
    record->completionSeconds = archive.integer("CQuestion_completionSeconds");
    record->subQquestions = CObjectArchive::records<CSubQuestion>(archive, "CQuestion_subQquestions");
    // The answers are restored from their own key and not rebuilt from the sub-questions, so code
    // that changes one list must change the other before archiving.
    record->answers = CObjectArchive::texts(archive, "CQuestion_answers");
    return record;
}
