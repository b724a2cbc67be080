#pragma once
// The one question model of exercises and exams. A screen loads a question and the learner's answer
// into it, lets it build the page's display map for a display mode, passes every option tap on to it
// and redraws from the events it posts as "qluizModelEvent" (user information "eventName",
// "eventParameter1", "eventParameter2"; delivered at once, in posting order). Main thread only.
//
// Question types: 10 single, 15 multiple, 18 indefinite choice, 20 fill-in and 25 short answer (both
// self-assessed), 30 true/false, 50 question set. Display modes: 1 in-video answering, 2 review,
// 4 exercise answering, 5 exam, 6 look-back, 9 competition (3, 7, 8 and 10 follow 1, 2, 1 and 6).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/model/QuestionModelNotices.h"
#include "app/question/record/CAnwers.h"
#include "app/question/record/CQuestion.h"
#include "platform/foundation/Value.h"

class QLQuestionModel : public QuestionModelNotices {
public:
    static constexpr const char* kEventNotification = "qluizModelEvent";

    QLQuestionModel() : QuestionModelNotices(kEventNotification) {}

    static QLQuestionModel& shareInstance();
    // Replaces the instance with a fresh one (tests only).
    static void resetForTests();

    pf::Value questionData = pf::Value(pf::ValueObject{});
    pf::Value questionDisplayData = pf::Value(pf::ValueObject{});
    std::int64_t fontSize = 15;
    // Sub-question number ("1" for a plain question) -> chosen option numbers, both decimal texts.
    pf::Value curAlreadySelectDictionary = pf::Value(pf::ValueObject{});
    std::int64_t subQuestionSum = 0;
    std::int64_t answerQuestionSec = 0;
    bool isFinishSingleAnswer = false;
    bool isRight = false;
    bool isArriveMaxAnswerCount = false;
    std::shared_ptr<CQuestion> curQuestion;
    std::string userAnswer;

    // Loading and state.
    void loadQuestionData_UserArray(const std::shared_ptr<CQuestion>& question, const std::shared_ptr<CAnwers>& answer);
    // For a set the sub-question map at the index (an empty map beyond the list); otherwise the whole map.
    pf::Value getQuestionData(std::int64_t index) const;
    pf::Value getQuestionDisplayData(std::int64_t index) const;
    std::int64_t getDisplayMode() const;
    bool isYetAnswer() const;
    bool getAnswerAlreadyRecord() const;
    // A flat list [answer 1, result 1, answer 2, result 2, ...] into the record.
    void setCAnswerInfo_curUserAnswers(const std::shared_ptr<CAnwers>& record, const pf::ValueList& answers) const;
    std::int64_t getFontSize() const { return fontSize; }
    void setFontSize(std::int64_t size) { fontSize = size; }

    // Page build for a display mode (mode 0 keeps the previous map).
    void setQuestionDisplayMode(std::int64_t mode);
    std::string getHtmlAnswer_text(const std::string& color, const std::string& text) const;
    std::string getHtmlExplain_text(const std::string& color, const std::string& text) const;
    std::string getHtmlOptionAndSubject_text(const std::string& color, const std::string& text) const;
    std::string getHtmlAnswer_backGround_text(const std::string& color, const std::optional<std::string>& background,
                                              const std::string& text) const;
    static std::vector<std::string> getComPletionOption(const pf::Value& ignored = {});
    static std::vector<std::string> getShortAnswerOption(const pf::Value& ignored = {});

    // Answering and grading.
    bool doCellClick(const std::optional<pf::ValueList>& pair);
    // [added, single answer complete], or nothing when the pair is refused.
    std::optional<std::vector<bool>> setCurrentAnswerSelectArray_isJudgeAnswerResult(
        const std::optional<pf::ValueList>& pair, bool judge);
    pf::Value computeAnswerData(std::int64_t number) const;
    void finishAnswer();
    void uploadAnswer(const std::optional<pf::ValueList>& answers);
    void updateCurQuestionResult();
    pf::ValueList getCurUserAnswerInfo(std::int64_t questionType) const;
    pf::ValueList getSelectedUserAnswer() const;
    std::string getUserAnswer() const;
    bool getUserAnswerResult();
    pf::ValueList getExplainData() const;

    // Marks of the stored answer, the right answer and the verdicts, and the refresh sequences.
    void loadCurrentAnswerSelectView();
    void loadCurrentAnswerSelectView_exam();
    void loadRightAnswerSelectView();
    void loadTrueOrFlaseImageData();
    void AllViewControllerViewRefresh();
    void EXAMAllViewControllerViewRefresh();
    void EXAMAllViewControllerViewRefresh_exam();
    void CompetitionAllViewControllerViewRefresh();
    void AllLookEcplainViewControllerVoewRefresh();

private:
    std::string replaceBlack(const std::string& color, const std::string& text) const;
    void applySubQuestionBlock(const pf::Value& source, pf::Value& target, std::int64_t mode) const;
    std::int64_t typeOfPair(std::int64_t key) const;
    // Tags of the stored answer's options; the exam form leaves out the self-assessed types.
    void loadCurrentAnswerTags(bool exam);
    // Marks the stored answer and posts its tags; true when there were any.
    bool markStoredAnswer();
    void postStored(const char* key, void (QLQuestionModel::*poster)(const std::optional<pf::ValueList>&));
};
