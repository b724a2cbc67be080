/*
 * Keeps the current question in one shared model and turns its records into a map of display
 * values. loadQuestionData_UserArray rebuilds questionData from a question and an optional earlier
 * answer, while the display queries read questionDisplayData, a separate map which that method
 * leaves alone. setCAnswerInfo_curUserAnswers works the other way and writes given answers with
 * their results into an answer record.
 */
#include "app/question/model/QLQuestionModel.h"

#include <map>

#include "app/question/model/QuestionValues.h"

namespace {

std::unique_ptr<QLQuestionModel>& instance() {
    static std::unique_ptr<QLQuestionModel> model;
    return model;
}

// The title shown when the record has none; other types show no title.
std::optional<std::string> fixedTypeTitle(std::int64_t type) {
    static const std::map<std::int64_t, std::string> titles{{10, "单选题"}, {15, "多选题"}, {18, "不定项选择题"},
                                                            {20, "填空题"}, {25, "简答题"}, {30, "判断题"},
                                                            {50, "套题"}};
    auto found = titles.find(type);
    return found == titles.end() ? std::nullopt : std::optional<std::string>(found->second);
}

pf::ValueList optionList(const CSubQuestion& sub) { return pf::ValueList(sub.options.begin(), sub.options.end()); }

}  // namespace

QLQuestionModel& QLQuestionModel::shareInstance() {
    if (!instance()) instance() = std::make_unique<QLQuestionModel>();
    return *instance();
}

// Destroys the model, so references taken from shareInstance before this must not be used again;
// the next call there builds a new one.
void QLQuestionModel::resetForTests() { instance().reset(); }

void QLQuestionModel::loadQuestionData_UserArray(const std::shared_ptr<CQuestion>& question,
                                                 const std::shared_ptr<CAnwers>& answer) {
    curQuestion = question;
    // The reset comes before the null check, so loading no question still clears the selection and
    // leaves an empty map.
    subQuestionSum = 0;
    answerQuestionSec = 0;
    isFinishSingleAnswer = false;
    curAlreadySelectDictionary = pf::Value(pf::ValueObject{});
    questionData = pf::Value(pf::ValueObject{});
    if (!question) return;
    // Type 50 is a set: each sub-question gets a map of its own inside "option". Other types put
    // their fields straight into questionData, and "option" holds the plain option texts.
    const bool isSet = question->questionType == 50;
    questionData.set("questionType", question->questionType);
    if (isSet) {
        questionData.set("subject", question->body);
        questionData.set("answerResult", answer ? answer->result : 0);
    }
    if (auto title = question->questionTypeTitle ? question->questionTypeTitle : fixedTypeTitle(question->questionType))
        questionData.set("typeTitle", *title);
    questionData.set("questionTypeFontSize", 15);
    questionData.set("fontSize", fontSize);

    pf::ValueList options;
    // Answers are matched to sub-questions by position. With three sub-questions and two answers,
    // the third gets "answerResult" 0 and no "currentAnswer".
    const std::size_t answered = answer ? answer->answersArray.size() : 0;
    for (std::size_t i = 0; i < question->subQquestions.size(); ++i) {
        const CSubQuestion& sub = *question->subQquestions[i];
        const CAnwersObj* given = i < answered ? answer->answersArray[i].get() : nullptr;
        // The reference into options holds for this pass only, since the next emplace_back may
        // move the elements; in a set nothing else is added during the pass.
        pf::Value& target = isSet ? options.emplace_back(pf::ValueObject{}) : questionData;
        target.set("answerResult", given ? given->objResult : 0);
        target.set("subject", sub.body);
        if (isSet) {
            target.set("option", optionList(sub));
        } else {
            for (const auto& text : sub.options) options.emplace_back(text);
        }
        if (given && !given->answer.empty()) target.set("currentAnswer", given->answer);
        target.set("rightAnswer", sub.answer);
        target.set("explain", sub.explanation);
        if (isSet) target.set("questionType", sub.questionType);
    }
    // Stored after the loop because the list is moved away and must be complete by then.
    questionData.set("option", std::move(options));
}

pf::Value QLQuestionModel::getQuestionData(std::int64_t index) const {
    return QuestionValues::subMapAt(questionData, index);
}

pf::Value QLQuestionModel::getQuestionDisplayData(std::int64_t index) const {
    return QuestionValues::subMapAt(questionDisplayData, index);
}

std::int64_t QLQuestionModel::getDisplayMode() const { return QuestionValues::integer(questionDisplayData, "disPlayMode"); }

bool QLQuestionModel::isYetAnswer() const { return QuestionValues::integer(questionDisplayData, "answerResult") != 0; }

bool QLQuestionModel::getAnswerAlreadyRecord() const { return curAlreadySelectDictionary.size() > 0; }

void QLQuestionModel::setCAnswerInfo_curUserAnswers(const std::shared_ptr<CAnwers>& record,
                                                    const pf::ValueList& answers) const {
    if (!record) return;
    // The list alternates text and result, and a leftover item is dropped: five items make two
    // pairs.
    const std::size_t pairs = answers.size() / 2;
    if (!record->answersArray.empty()) {
        // A filled record is updated only when the counts agree; otherwise it is left untouched,
        // which also keeps the index below within the array.
        if (pairs != record->answersArray.size()) return;
    } else {
        for (std::size_t k = 0; k < pairs; ++k) record->answersArray.push_back(std::make_shared<CAnwersObj>());
        if (pairs == 0) return;
    }
    // One wrong entry decides the whole result: results 1 and 0 give 1, while 1 and 2 give 2.
    bool anyGiven = false, anyWrong = false;
    for (std::size_t k = 0; k < pairs; ++k) {
        CAnwersObj& entry = *record->answersArray[k];
        entry.answer = QuestionValues::text(answers[2 * k]);
        entry.objResult = static_cast<std::int32_t>(answers[2 * k + 1].toInt());
        anyGiven = anyGiven || entry.objResult != 0;
        anyWrong = anyWrong || entry.objResult == 2;
    }
    // When all results are 0 the entries have been overwritten, but the record keeps its former
    // time and overall result.
    if (!anyGiven) return;
    record->costSec = answerQuestionSec;
    record->result = anyWrong ? 2 : 1;
}

