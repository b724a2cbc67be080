/*
 * Parses one gradable question from a server map and archives it. Both public constructors lead to
 * one parser, which reads the question type first and from it decides whether the options are
 * fixed texts or those the server sent. The archive stores the options already decided, so a
 * restored record no longer depends on whether it came from an exam.
 */
#include "app/question/record/CSubQuestion.h"

namespace {

// The first option says the learner can do the question and wants to compare answers, the second
// that he cannot and wants to see the answer. The list is built once and copied into each record
// that needs it.
const std::vector<std::string>& selfAssessmentOptions() {
    static const std::vector<std::string> options{"这题我会，对下答案", "这题不会，看下答案"};
    return options;
}

}  // namespace

std::shared_ptr<CSubQuestion> CSubQuestion::objectWithDictionary(const pf::Value* dictionary) {
    return parse(dictionary, false);
}

std::shared_ptr<CSubQuestion> CSubQuestion::objectWithDictionary_isExam(const pf::Value* dictionary) {
    return parse(dictionary, true);
}

std::shared_ptr<CSubQuestion> CSubQuestion::parse(const pf::Value* dictionary, bool isExam) {
    // CQuestion relies on this null to skip an element that is not a map.
    if (!dictionary || !dictionary->isObject()) return nullptr;
    auto record = std::make_shared<CSubQuestion>();
    record->body = CObjectRead::text(*dictionary, "Body");
    // Must be read before the options, because the type selects them.
    record->questionType = static_cast<std::int32_t>(CObjectRead::integer(*dictionary, "BaseQuestionType"));
    // In exams a short answer is typed, so its options are the server's; elsewhere the learner
    // grades it himself by picking one of the two self-assessment options.
    const bool selfAssessed = record->questionType == 20 || (record->questionType == 25 && !isExam);
    // Type 20 takes the fixed pair in both forms, type 25 only outside exams, and type 30 gets its
    // own right and wrong texts. In these cases any "Options" in the map are ignored; a type 25
    // question in an exam falls through to the last branch and keeps them.
    if (selfAssessed) record->options = selfAssessmentOptions();
    else if (record->questionType == 30) record->options = {"对", "错"};
    else record->options = CObjectRead::texts(*dictionary, "Options");
    record->answer = CObjectRead::text(*dictionary, "Answer");
    // A title that is missing, null or not a text leaves the field unset.
    if (CObjectRead::hasText(*dictionary, "SubjectQuestionTypeTitle"))
        record->questionTypeTitle = CObjectRead::text(*dictionary, "SubjectQuestionTypeTitle");
    record->explanation = CObjectRead::text(*dictionary, "Explanation");
    return record;
}

void CSubQuestion::encodeWithCoder(pf::KeyedArchive& archive) const {
    archive.encode("CSubQuestion_body", pf::Value(body));
    archive.encode("CSubQuestion_explanation", pf::Value(explanation));
    // Written as resolved by parse, since initWithCoder has no exam flag with which to choose them
    // again.
    archive.encode("CSubQuestion_options", CObjectArchive::texts(options));
    archive.encode("CSubQuestion_questionType", pf::Value(questionType));
    archive.encode("CSubQuestion_questionTypeTitle", questionTypeTitle);
    archive.encode("CSubQuestion_answer", pf::Value(answer));
}

std::shared_ptr<CSubQuestion> CSubQuestion::initWithCoder(const pf::KeyedArchive& archive) {
    auto record = std::make_shared<CSubQuestion>();
    // A missing text is restored as empty, while the title further down stays unset.
    record->body = archive.text("CSubQuestion_body").value_or("");
    record->explanation = archive.text("CSubQuestion_explanation").value_or("");
    record->options = CObjectArchive::texts(archive, "CSubQuestion_options");
    record->questionType = static_cast<std::int32_t>(archive.integer("CSubQuestion_questionType"));
    record->questionTypeTitle = archive.text("CSubQuestion_questionTypeTitle");
    record->answer = archive.text("CSubQuestion_answer").value_or("");
    return record;
}
