#pragma once
// The screen on which the learner takes a timed exam: one question per page on the shared question
// model, the time left counted against the server's clock, every answer kept on the device
// (ExamAnswerStore) and uploaded as it is given, unsure marks on the answer card, typed answers on
// the subjective entry, the hand-in (by the learner, or by itself when the time is up), the score
// screen over it and a new attempt from there.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/exam/model/ExamFinishModel.h"
#include "app/exam/model/ExamStartModel.h"
#include "app/exam/model/GetExamModel.h"
#include "app/exam/model/SaveExamAnswerModel.h"
#include "app/exam/store/ExamAnswerStore.h"
#include "app/exam/view/card/ExamQuestionCardDelegate.h"
#include "app/exam/view/entry/SubjectiveQuestionAnswerCtrlDelegate.h"
#include "app/question/answer/screen/QuestionPagesController.h"
#include "app/service/config/ServerTimeModel.h"

class SubjectiveQuestionAnswerCtrl;
class ZTUIAlertView;

class ExamViewController : public QuestionPagesController,
                           public ExamQuestionCardDelegate,
                           public SubjectiveQuestionAnswerCtrlDelegate {
public:
    static constexpr const char* kLayout = "ExamViewController";

    static std::shared_ptr<ExamViewController> create();
    ExamViewController();
    ~ExamViewController() override;
    std::string className() const override { return "ExamViewController"; }

    // Entry, from the information screen (also the exam id, questions, title and instructions).
    std::optional<std::int64_t> parperId;
    std::optional<std::string> targetExamId;
    std::optional<std::string> beginTime;
    ExamPaperCard questionCardArr;
    std::int64_t TotalScore = 0;
    std::optional<std::int64_t> userExamStatus, exerciseType, userStatus;
    double limitSeconds = 0;
    std::optional<std::string> endTime;
    std::int64_t examMode = 0;

    // Working state.
    std::map<std::string, std::shared_ptr<CQuestion>> questionDic;
    pf::ValueObject userCurSubAnswerDic, answersSeconds;
    std::optional<std::string> userCurQuestionId;
    bool isOpenSubjectiveVC = false, isExamInfoDisplayed = false, isCommitSubjective = false, isRestartExam = false;
    std::int64_t leftTime = 0, timeMode = 1;
    bool timerRunning = true;
    bool startFailed = false;  // the empty view repeats the restart's start, not the questions
    bool handingIn = false;    // from a hand-in's start until it fails or a new attempt begins
    std::shared_ptr<SubjectiveQuestionAnswerCtrl> mySubAnswerCtrl;
    std::shared_ptr<ExamStartModel> myExamStartModel;
    std::shared_ptr<GetExamModel> myGetExamModel;
    std::shared_ptr<SaveExamAnswerModel> mySaveExamAnswerModel;
    std::shared_ptr<ExamFinishModel> myExamFinishModel;
    std::shared_ptr<ServerTimeModel> serverTimeModel;
    std::weak_ptr<ApiRoutine> finalUpload;  // the hand-in's upload of every kept answer
    std::weak_ptr<ZTUIAlertView> handInQuestion;  // 提交答案, while it may be open
    std::optional<std::int64_t> HasMarked, CanResitTimes, IsPass;
    std::optional<double> CurrentScore;

    // Outlets of the layout, besides the shared ones.
    pf::ui::Outlet<pf::ui::Label> progressLabel, leftTimeLabel;
    pf::ui::Outlet<pf::ui::ImageView> markImageView;
    std::shared_ptr<pf::ui::View> markTapArea;

    ExamAnswerStore store() const { return ExamAnswerStore(exam_id, parperId); }
    std::shared_ptr<CQuestion> questionAt(int index) const;
    std::shared_ptr<CQuestion> currentQuestion() const { return questionAt(showQuestionIndex); }

    // Board
    void defaultMsgCenter(int command) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void onApiRoutine(ApiRoutine& routine);
    void onPrjApiRoutine(PrjApiRoutine& routine);
    // The server's own words: an error record's, or those of an envelope it refused with a code.
    static std::string serverMessageOr(const ApiRoutine& routine, const std::string& fallback);

    // Bar, top bar, marks, card, subjective entry, instructions, guide, leaving.
    void createNavContainerUI();
    void createTopViewUI();
    void setCommitViewOpen(bool open);
    void refreshTopUI();
    void TapAction();
    void updateQuestionCardArr(const CQuestion& question);
    // Changes the question's entry on the card, and keeps the card.
    void updateCardEntry(const CQuestion& question, const std::function<void(CQuestionCard&)>& change);
    void updateHasMarkedImage(const CQuestion& question);
    void openQuestionCardCtrl();
    void questionCardPress() { openQuestionCardCtrl(); }
    void answerBtnSingleClick(QLQuestionCellView& cell) override;
    void infoButtonPress();
    void commitButtonPress() { submitExercise(); }
    void showGuideIfFirstUse();
    void initGuideView();
    void leaveTap();
    void popViewCtrl() override;
    void finishAnswerAction();

    // Countdown.
    std::int64_t examLeftTime();
    void resetIdleTimer();
    void idleTimerExceeded();
    void stopIdleTimer();
    void updateTimeText();
    void setTimerRun(bool run);
    void reBeginTime() { setTimerRun(true); }

    // Keeping, uploading, handing in and restarting.
    void keepAnswer(std::optional<pf::ValueList> answers);
    void commitAnswerWithanswerText(const std::string& text) override;
    void saveQuestionAnswer_question(const pf::ValueList& answers, const CQuestion& question);
    void saveExamAnswerApi(ApiRoutine& routine);
    void setQuestionCardAnswer_question(const pf::ValueList& answers, const CQuestion& question);
    void getHadAnswerInfo();
    void submitExercise() override;
    void questionCardCommitExamAnswer() override;
    void examSubmitAnswer();
    void needToFinishAnswer();
    void examSubmitApi(ApiRoutine& routine);
    void pushScoreStatisticsViewCtrl();
    void restartPratice();
    void examStartApi(ApiRoutine& routine);
    void restartPraticeResetData();
    void cleanUserExamData();

    // Pages.
    void createQuizView();
    void initQuestionData();
    void reGetQuestion() { initQuestionData(); }
    void getQuestionInfoApi(ApiRoutine& routine);
    void handleTap();
    void showQuestionAtIndex(int index) override;
    void displayQuestionAtIndex(int index);
    void loadingQuestionAtIndex(int index);
    void nextQuestion() override;
    void frontQuestion() override;

    // QLQuestionScrollViewDelegate
    void allCellViewsDidFinishLoad() override;
    bool answersAnswerBtnSingleClick() const override { return true; }

    void questionCardSelected_Exam(int index) override { showQuestionAtIndex(index); }

private:
    void createViews() override;
    void loadData() override;
    void willAppear() override;
    // Every option tap of a one-answer question takes the other marks away.
    bool clearsOtherChoices() const override { return true; }
    // A short answer refreshes with the typed answer.
    void refreshPage(const CQuestion& question) override;
    void answerUpdated() override;
    void observeNotifications();
    void showFetchFailure(const std::string& tip);
    void timeUp();
    void startCount();
    bool beginHandIn();
    void handIn();
    void handInFailed();
    void sendExamEnd();
    void queueOffline(ApiRoutine& routine);
    // The request model of the field, made on first use with the screen as observer.
    template <class T>
    std::shared_ptr<T> ownModel(std::shared_ptr<T>& model) {
        if (!model) model = pf::fw::Model::modelWithObserver<T>(responderRef().lock());
        return model;
    }
    std::weak_ptr<ExamViewController> weakSelf();
};
