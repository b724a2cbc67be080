// The answering side in the panel: a single answer counts only once it is right or the panel's
// limit of attempts is reached, and a question finishes only with a choice for every sub-question.
#include <algorithm>

#include "app/player/question/VMQuestionModel.h"
#include "app/question/model/QuestionValues.h"
#include "platform/foundation/Text.h"

namespace {

// The modes whose choices stay fixed: a graded question still takes taps there.
bool isFixedChoiceMode(std::int64_t mode) { return mode == 4 || mode == 9; }
// Decides which types let a second tap take the choice back in mode 5.
bool takesOneChoice(std::int64_t type) { return type == 10 || type == 20 || type == 25 || type == 30; }

}  // namespace

// Passes a tap on and decides whether it ends the question. The second flag of the result asks for
// grading; without it the first flag is returned as it is. When grading, the question finishes if
// the choice is right or the limit of attempts is reached. A pair that does not have two elements
// is refused.
bool VMQuestionModel::doCellClick(const std::optional<pf::ValueList>& pair) {
    if (!pair || pair->size() != 2) return false;
    if (QuestionValues::integer(questionData, "questionType") == 10 && isFinishSingleAnswer) return false;
    auto result = setCurrentAnswerSelectArray_isJudgeAnswerResult(pair, !isFixedChoiceMode(getDisplayMode()));
    if (!result || result->size() != 2) return false;
    if (!(*result)[1]) return (*result)[0];
    // The flag is used up here, and the question finishes whatever the verdict is.
    if (isArriveMaxAnswerCount) {
        isArriveMaxAnswerCount = false;
        getUserAnswerResult();
        viewControllerShowWiatView();
    } else if (!getUserAnswerResult()) {
        return false;  // the choice stays; the learner may tap again
    } else {
        (*result)[0] = true;
    }
    finishAnswer();
    // From here on doCellClick() refuses taps on a question of type 10; other types do not look at
    // this flag.
    isFinishSingleAnswer = true;
    return (*result)[0];
}

std::optional<std::vector<bool>> VMQuestionModel::setCurrentAnswerSelectArray_isJudgeAnswerResult(
    const std::optional<pf::ValueList>& pair, bool judge) {
    // Only mode 5 differs from the exercise model: there a second tap takes a single choice back.
    const std::int64_t type = QuestionValues::integer(questionData, "questionType");
    if (getDisplayMode() != 5 || !pair || pair->size() != 2 || !takesOneChoice(type) ||
        (judge && QuestionValues::integer(questionData, "answerResult") != 0))
        return engine_.setCurrentAnswerSelectArray_isJudgeAnswerResult(pair, judge);
    const std::string key = QuestionValues::text((*pair)[0]);
    // This is a copy, so a tap that matches nothing leaves the dictionary as it was for the
    // engine. With "B" stored, tapping "B" takes it back, while tapping "C" goes on to the engine.
    std::vector<std::string> choices = QuestionValues::texts(curAlreadySelectDictionary, key);
    if (std::erase(choices, QuestionValues::text((*pair)[1])) == 0)
        return engine_.setCurrentAnswerSelectArray_isJudgeAnswerResult(pair, judge);
    // The whole key goes, not just the text, because finishAnswer() counts keys to see how many
    // sub-questions have a choice.
    curAlreadySelectDictionary.objectValue()->remove(key);
    // The second false makes doCellClick() return before grading.
    return std::vector<bool>{false, false};
}

pf::Value VMQuestionModel::computeAnswerData(std::int64_t number) const {
    pf::Value graded = engine_.computeAnswerData(number);
    // Swaps the engine's verdict colour for white by rebuilding the engine's fragment and
    // replacing it. Colour and wording must match what the engine writes, or the block stays
    // unchanged.
    if (const pf::Value* block = graded.get("disPlayAnswer"))
        graded.set("disPlayAnswer", pf::replaceAll(QuestionValues::text(*block),
                                                   engine_.getHtmlAnswer_text("#59ab3c", "您答对了"),
                                                   getHtmlAnswer_text("#fff", "您答对了")));
    return graded;
}

void VMQuestionModel::finishAnswer() {
    // With three sub-questions and choices for two of them, 2 < 3 returns here and nothing is
    // posted or uploaded.
    if (static_cast<std::int64_t>(curAlreadySelectDictionary.size()) < subQuestionSum) return;
    const auto graded = QuestionValues::gradeSubQuestions(questionDisplayData, subQuestionSum,
                                                          [this](std::int64_t n) { return computeAnswerData(n); });
    // Modes 4 and 9 show no explanation or marks at this point, but the time notice and the upload
    // below still happen.
    if (!isFixedChoiceMode(getDisplayMode())) {
        viewControllerUpdateAllExplainView(true);
        viewControllerUpdateRightAnswer(graded.ticks);
        viewControllerUpdateTrueOrFlaseImage(graded.verdicts);
    }
    viewControllerUpdateTime();
    uploadAnswer(graded.uploads);
    updateCurQuestionResult();
}

void VMQuestionModel::uploadAnswer(const std::optional<pf::ValueList>& answers) {
    viewControllerUploadAnswer_answer(answers, answerQuestionSec);
}

pf::ValueList VMQuestionModel::getCurUserAnswerInfo() const {
    pf::ValueList info;
    for (const pf::Value* display : QuestionValues::subMaps(questionDisplayData)) {
        const pf::Value* verdict = display->get("trueOrFlase");
        info.emplace_back(QuestionValues::text(*display, "currentAnswer"));
        // A missing verdict gives 2, the same as a wrong one. Sub-question n, counted from 0,
        // takes entries 2n and 2n + 1, so three sub-questions give six entries.
        info.emplace_back(verdict && verdict->toBool() ? 1 : 2);
    }
    return info;
}
