#pragma once
// The question model of the questions that stop a course video: the in-video panel loads a
// question into it, lets it build the pager's display map and passes the learner's taps on. It
// keeps the exercise model's state, loading, mark loaders and plain accessors (it runs them on an
// engine of its own, never the exercises' shared one), and differs where the video needs it:
// light colours on the dark panel, "modelEvent" as its notification, fixed choices only in modes
// 4 and 9, and a single answer that counts only once it is right or the panel's limit of attempts
// is reached. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/model/QLQuestionModel.h"

class VMQuestionModel : public QuestionModelNotices {
    // Holds every field; declared first so the references below bind to it.
    QLQuestionModel engine_;

public:
    static constexpr const char* kEventNotification = "modelEvent";
    static constexpr std::int64_t kFontSize = 16;

    static VMQuestionModel& shareInstance();
    // Replaces the instance with a fresh one (tests only).
    static void resetForTests();

    VMQuestionModel();
    VMQuestionModel(const VMQuestionModel&) = delete;
    VMQuestionModel& operator=(const VMQuestionModel&) = delete;

    pf::Value& questionData = engine_.questionData;
    pf::Value& questionDisplayData = engine_.questionDisplayData;
    std::int64_t& fontSize = engine_.fontSize;
    pf::Value& curAlreadySelectDictionary = engine_.curAlreadySelectDictionary;
    std::int64_t& subQuestionSum = engine_.subQuestionSum;
    std::int64_t& answerQuestionSec = engine_.answerQuestionSec;
    bool& isFinishSingleAnswer = engine_.isFinishSingleAnswer;
    bool& isRight = engine_.isRight;
    bool& isArriveMaxAnswerCount = engine_.isArriveMaxAnswerCount;
    std::shared_ptr<CQuestion>& curQuestion = engine_.curQuestion;
    std::string& userAnswer = engine_.userAnswer;

    // Loading and state, as the exercise model.
    void loadQuestionData_UserArray(const std::shared_ptr<CQuestion>& question, const std::shared_ptr<CAnwers>& answer);
    pf::Value getQuestionData(std::int64_t index) const { return engine_.getQuestionData(index); }
    pf::Value getQuestionDisplayData(std::int64_t index) const { return engine_.getQuestionDisplayData(index); }
    std::int64_t getDisplayMode() const { return engine_.getDisplayMode(); }
    bool isYetAnswer() const { return engine_.isYetAnswer(); }
    bool getAnswerAlreadyRecord() const { return engine_.getAnswerAlreadyRecord(); }
    void setCAnswerInfo_curUserAnswers(const std::shared_ptr<CAnwers>& record, const pf::ValueList& answers) const {
        engine_.setCAnswerInfo_curUserAnswers(record, answers);
    }
    std::int64_t getFontSize() const { return fontSize; }
    void setFontSize(std::int64_t size) { fontSize = size; }

    // Page build in the panel's colours (mode 0 keeps the previous map).
    void setQuestionDisplayMode(std::int64_t mode);
    std::string getHtmlAnswer_text(const std::string& color, const std::string& text) const {
        return engine_.getHtmlAnswer_text(color, text);
    }
    // The explanation page without a line height.
    std::string getHtmlExplain_text(const std::string& color, const std::string& text) const;
    // Stems and options take the page the exercises use for explanations.
    std::string getHtmlOptionAndSubject_text(const std::string& color, const std::string& text) const {
        return engine_.getHtmlExplain_text(color, text);
    }
    std::string getHtmlAnswer_backGround_text(const std::string& color, const std::optional<std::string>& background,
                                              const std::string& text) const {
        return engine_.getHtmlAnswer_backGround_text(color, background, text);
    }
    static std::vector<std::string> getComPletionOption(const pf::Value& ignored = {}) {
        return QLQuestionModel::getComPletionOption(ignored);
    }
    static std::vector<std::string> getShortAnswerOption(const pf::Value& ignored = {}) {
        return QLQuestionModel::getShortAnswerOption(ignored);
    }

    // Answering and grading.
    bool doCellClick(const std::optional<pf::ValueList>& pair);
    std::optional<std::vector<bool>> setCurrentAnswerSelectArray_isJudgeAnswerResult(
        const std::optional<pf::ValueList>& pair, bool judge);
    pf::Value computeAnswerData(std::int64_t number) const;
    // Does nothing until every sub-question has a choice.
    void finishAnswer();
    void uploadAnswer(const std::optional<pf::ValueList>& answers);
    void updateCurQuestionResult() { engine_.updateCurQuestionResult(); }
    // [answer, result] for every sub-question, whatever the type: "" and 2 where none is given.
    pf::ValueList getCurUserAnswerInfo() const;
    pf::ValueList getSelectedUserAnswer() const { return engine_.getSelectedUserAnswer(); }
    std::string getUserAnswer() const { return engine_.getUserAnswer(); }
    bool getUserAnswerResult() { return engine_.getUserAnswerResult(); }
    pf::ValueList getExplainData() const { return engine_.getExplainData(); }

    // Mark loaders, as the exercise model, and the refresh sequences the panel runs.
    void loadCurrentAnswerSelectView() { engine_.loadCurrentAnswerSelectView(); }
    void loadRightAnswerSelectView() { engine_.loadRightAnswerSelectView(); }
    void loadTrueOrFlaseImageData() { engine_.loadTrueOrFlaseImageData(); }
    void AllViewControllerViewRefresh();
    void EXAMAllViewControllerViewRefresh();
    void CompetitionAllViewControllerViewRefresh();
    void AllLookEcplainViewControllerVoewRefresh();

private:
    void applySubQuestionBlock(const pf::Value& source, pf::Value& target, std::int64_t mode) const;
    bool markStoredAnswer();
    void postStored(const char* key, void (VMQuestionModel::*poster)(const std::optional<pf::ValueList>&));
};
