/*
 * Holds the shared instance and the refresh sequences that tell the views which marks to show. In
 * each sequence the engine first loads a set of marks into questionDisplayData, and postStored()
 * then sends out the list found there, so a load must come before its post.
 */
#include "app/player/question/VMQuestionModel.h"

#include "app/question/model/QuestionValues.h"

namespace {

std::unique_ptr<VMQuestionModel>& instance() {
    static std::unique_ptr<VMQuestionModel> model;
    return model;
}

}  // namespace

VMQuestionModel& VMQuestionModel::shareInstance() {
    if (!instance()) instance() = std::make_unique<VMQuestionModel>();
    return *instance();
}

// Only drops the instance; the next shareInstance() builds the new one. References taken earlier
// are dangling from here on.
void VMQuestionModel::resetForTests() { instance().reset(); }

VMQuestionModel::VMQuestionModel() : QuestionModelNotices(kEventNotification) { engine_.fontSize = kFontSize; }

void VMQuestionModel::loadQuestionData_UserArray(const std::shared_ptr<CQuestion>& question,
                                                 const std::shared_ptr<CAnwers>& answer) {
    engine_.loadQuestionData_UserArray(question, answer);
}

void VMQuestionModel::postStored(const char* key, void (VMQuestionModel::*poster)(const std::optional<pf::ValueList>&)) {
    // An empty or missing list posts nothing, so the views get no notice to clear marks they
    // already show.
    const pf::ValueList& stored = QuestionValues::list(questionDisplayData, key);
    if (!stored.empty()) (this->*poster)(stored);
}

bool VMQuestionModel::markStoredAnswer() {
    loadCurrentAnswerSelectView();
    postStored("currentAnserOfTag", &VMQuestionModel::viewControllerUpdateCurrentAnswer);
    return !QuestionValues::list(questionDisplayData, "currentAnserOfTag").empty();
}

void VMQuestionModel::AllViewControllerViewRefresh() {
    const bool graded = QuestionValues::integer(questionData, "answerResult") != 0;
    // An ungraded question gets the general update before its stored choice is marked. A graded
    // one skips that update and gets the verdicts and right answers after its choice.
    if (!graded) post("allViewUpdate", pf::Value(true));
    markStoredAnswer();
    if (!graded) return;
    loadTrueOrFlaseImageData();
    postStored("resultArray", &VMQuestionModel::viewControllerUpdateTrueOrFlaseImage);
    loadRightAnswerSelectView();
    postStored("rightAnserOfTag", &VMQuestionModel::viewControllerUpdateRightAnswer);
}

void VMQuestionModel::EXAMAllViewControllerViewRefresh() {
    post("allViewUpdate", pf::Value(true));
    markStoredAnswer();
}

void VMQuestionModel::CompetitionAllViewControllerViewRefresh() { EXAMAllViewControllerViewRefresh(); }

void VMQuestionModel::AllLookEcplainViewControllerVoewRefresh() {
    // Verdict marks need a stored answer to judge; the right answer and the explanation are shown
    // with or without one.
    if (markStoredAnswer()) {
        loadTrueOrFlaseImageData();
        postStored("resultArray", &VMQuestionModel::viewControllerUpdateTrueOrFlaseImage);
    }
    loadRightAnswerSelectView();
    postStored("rightAnserOfTag", &VMQuestionModel::viewControllerUpdateRightAnswer);
    viewControllerUpdateAllExplainView(true);
}
