#pragma once
// The screen on which the learner answers a course exercise one question per page, and reviews a
// submitted attempt with its explanations. Modes: 4 answering, 6 look-back, 2 review after
// submitting. It keeps every answer, the card and the seconds spent (AnswerStateStore), submits
// through the data centre (save, then finish; queued when offline), presents the result screen and
// restarts a pass with all questions or with the wrong ones only. It makes itself the data
// centre's delegate right before each request it sends, so its answers never reach another screen.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/card/QuestionCardViewDelegate.h"
#include "app/question/record/CAnwers.h"
#include "app/question/record/CQuestionCard.h"
#include "app/question/store/AnswerStateStore.h"
#include "app/question/answer/screen/QuestionPagesController.h"

class AnswerViewController : public QuestionPagesController,
                             public QuestionDataCenterManagerDelegate,
                             public QuestionCardViewDelegate {
public:
    static constexpr const char* kLayout = "AnswerViewController";

    static std::shared_ptr<AnswerViewController> create();
    AnswerViewController();
    ~AnswerViewController() override;
    std::string className() const override { return "AnswerViewController"; }

    // Entry parameters from an opener's dictionary ("resourceId", or "unitResourceId" from the
    // download screen).
    void setEntryParameters(const ExerciseStartData::AnswerInfo& info);
    std::optional<std::int64_t> courseId, catalogId, unitResourceId, exerciseType;
    PaperCard questionCardArr;
    bool isHideAskAndNoteBtn = false;
    std::optional<std::int64_t> lastExerciseState;
    bool isFromMiniLookBackScreen = false, isFromDownloadLookBack = false;
    std::int64_t timeMode = 0;

    // Working state.
    pf::ValueObject userTotalAnswerDic;
    std::optional<PaperCard> questionCardTotalArr;
    std::int64_t rightCount = 0, wrongCount = 0;
    std::optional<std::vector<std::string>> wrongQuestionIdArr;
    bool timerRunRequested = true;
    std::map<std::int64_t, std::shared_ptr<CQuestion>> questionDic;
    bool isWrongQuestionAnswer = false, isRestartAnimate = false;

    // Outlets of the layout, besides the shared ones.
    pf::ui::Outlet<pf::ui::Button> noteButton, askButton;
    pf::ui::Outlet<pf::ui::View> btnView, commitView;
    pf::ui::Outlet<pf::ui::ImageView> footBgImageView, imageHorSeparator, commitBgImageView;
    pf::ui::Outlet<pf::ui::Button> tikaButton, panButton;

    AnswerStateStore store() const { return AnswerStateStore(unitResourceId, exam_id); }

    // Board
    void defaultMsgCenter(int command) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // Bar, strip, footer and side tools.
    void updateFooterView();
    void panButtonPress();
    void openDrawer(bool open);
    void noteBtnPress();
    void askBtnPress();
    void infoButtonPress();
    void questionCardPress();
    void commitButtonPress() { submitExercise(); }
    void showGuideIfFirstUse();
    void leaveTap();
    void popViewCtrl() override;

    // Pages, answers and time.
    void createQuizView();
    void loadQuestionData();
    void showQuestionAtIndex(int index) override;
    void displayQuestionAtIndex(int index);
    void loadingQuestionAtIndex(int index);
    void selectCurrentAnswerResult(std::int64_t result);
    void nextQuestion() override;
    void frontQuestion() override;
    void keepAnswer();
    void setQuestionCardAnswer_question(const pf::ValueList& answers, const CQuestion& question);
    void getHadAnswerInfo();
    void resetIdleTimer();
    void setTimerRun(bool run);
    void stopIdleTimer();
    void reBeginTime();
    void restoreTime();
    void tick();

    // QLQuestionScrollViewDelegate
    void allCellViewsDidFinishLoad() override { reBeginTime(); }

    // Submission, review and restarts.
    void submitExercise() override { questionCardCommitAnswer(); }
    void questionCardCommitAnswer() override;
    void examSubmitAnswer();
    void needToFinishAnswer();
    void offLineSubmitAnswer();
    void pushScoreStatisticsViewCtrl();
    void chekExplain();
    void openQuestionCardCtrlFromLastReview(bool lookBack);
    void restartPratice();
    void restartIncorrectPratice();
    void restartPraticeResetData();
    void restartWrongPratice();
    void reloadIncorrectPratice();
    void clearPraticeRecordDataAndReload();
    PaperCard resetWrongQuestionCardArray(const PaperCard& card) const;
    void scoreViewNotification(const pf::Notification& notification);
    std::int64_t getLastCorrectAnswerCount() const;
    std::int64_t getLastQuestionTotalCount() const;

    void questionCardSelected(int index) override { showQuestionAtIndex(index); }
    void questionCardRestartAnswer() override { restartPratice(); }
    void questionCardRestartIncorrectAnswer() override { restartIncorrectPratice(); }
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override;
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) override;

private:
    void createViews() override;
    void loadData() override;
    void willAppear() override;
    void keepTitleClearOfBarButtons();
    void dataFreed() override { stopIdleTimer(); }
    // Only while answering does a tap take the other options' marks away.
    bool clearsOtherChoices() const override { return questionMode == 4 || questionMode == 9; }
    // The refresh sequence of the display mode.
    void refreshPage(const CQuestion& question) override;
    void answerUpdated() override { keepAnswer(); }
    void observeNotifications();
    void request(std::int64_t type, const std::shared_ptr<pf::fw::Model>& model);
    void sendStart();
    void pageTheCard();
    void showFetchFailure();
    // The ids of the pages whose questions have not come in.
    std::vector<std::string> missingQuestionIds() const;
    void refreshCatalogView();
    void closePrapareView();
    void layoutAnsweringFooter();
    void layoutReviewFooter();
    std::shared_ptr<ExerciseStatusData> cachedStatus() const;
    std::shared_ptr<QuestionDataCenterManagerDelegate> selfAsDataDelegate();
    std::shared_ptr<QuestionCardViewDelegate> selfAsCardDelegate();
    bool isReviewMode() const { return questionMode == 2 || questionMode == 6 || questionMode == 10; }
    // A confirmed submission's save is on its way: no second submission, and no leaving, as the
    // finish is sent only when the save answers.
    void setSubmitting(bool on);
    bool submitting_ = false;
    bool finishShown_ = false;
    // A batch of the questions was lost: the failure stays in view while any are still missing,
    // though later batches come in, so that there is something to tap for the lost ones.
    bool batchLost_ = false;
};
