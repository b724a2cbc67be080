#include "app/player/question/VMQuestionModel.h"

#include "app/question/model/QuestionValues.h"
#include "platform/foundation/NotificationCenter.h"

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

void VMQuestionModel::resetForTests() { instance().reset(); }

VMQuestionModel::VMQuestionModel() { engine_.fontSize = kFontSize; }

void VMQuestionModel::loadQuestionData_UserArray(const std::shared_ptr<CQuestion>& question,
                                                 const std::shared_ptr<CAnwers>& answer) {
    engine_.loadQuestionData_UserArray(question, answer);
}

void VMQuestionModel::post(const std::string& name, std::optional<pf::Value> first,
                           std::optional<pf::Value> second) const {
    pf::Value info(pf::ValueObject{});
    info.set("eventName", name);
    if (first) info.set("eventParameter1", std::move(*first));
    if (second) info.set("eventParameter2", std::move(*second));
    pf::NotificationCenter::defaultCenter().post(kEventNotification, nullptr, std::move(info));
}

void VMQuestionModel::viewControllerUploadAnswer_answer(const std::optional<pf::ValueList>& answers,
                                                        std::int64_t seconds) {
    if (answers) post("updateAnswer", pf::Value(*answers), pf::Value(seconds));
}

void VMQuestionModel::viewControllerUpdateRightAnswer(const std::optional<pf::ValueList>& tags) {
    if (tags) post("selectAnswerUpdate", pf::Value(*tags));
}

void VMQuestionModel::viewControllerUpdateCurrentAnswer(const std::optional<pf::ValueList>& tags) {
    if (tags) post("currentAnswerUpdate", pf::Value(*tags));
}

void VMQuestionModel::viewControllerUpdateTrueOrFlaseImage(const std::optional<pf::ValueList>& results) {
    if (results) post("trueOrFlaseImageUpdate", pf::Value(*results));
}

void VMQuestionModel::viewControllerUpdateTime() { post("updateTime"); }

void VMQuestionModel::viewControllerUpdateAllExplainView(bool show) { post("allExplainUpdate", pf::Value(show)); }

void VMQuestionModel::viewControllerShowWiatView() { post("showWaitView", pf::Value(false)); }

void VMQuestionModel::viewControllerShowTextWiatView(const std::optional<std::string>& text) {
    if (text && !text->empty()) post("showWaitView", pf::Value(true), pf::Value(*text));
}

void VMQuestionModel::postStored(const char* key, void (VMQuestionModel::*poster)(const std::optional<pf::ValueList>&)) {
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
    if (markStoredAnswer()) {
        loadTrueOrFlaseImageData();
        postStored("resultArray", &VMQuestionModel::viewControllerUpdateTrueOrFlaseImage);
    }
    loadRightAnswerSelectView();
    postStored("rightAnserOfTag", &VMQuestionModel::viewControllerUpdateRightAnswer);
    viewControllerUpdateAllExplainView(true);
}
