#pragma once
// The screen between the offline cache and the answering screen for a downloaded exercise: the
// question count, the learner's best result (right, wrong and unanswered counts and the rate on a
// ring) and, by the exercise's status, a button to start, continue or redo it and one to review
// the last attempt. It starts or reopens the attempt through the data centre, hands the start to
// the answering screen and closes itself when the answering screen is left, so the learner comes
// straight back to the offline cache.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/QuestionDataCenterManager.h"
#include "app/question/exercise/ExerciseStartData.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/ScrollView.h"

class AnswerPrepareViewController : public BaseViewController, public QuestionDataCenterManagerDelegate {
public:
    static constexpr const char* kLayout = "AnswerPrepareViewController";
    // The ring's picture, its name as the bundle spells it.
    static constexpr const char* kRingImage = "course_main_hea der_progess_finished";

    // From its layout, with the shared data centre reporting to it.
    static std::shared_ptr<AnswerPrepareViewController> create();
    ~AnswerPrepareViewController() override;
    std::string className() const override { return "AnswerPrepareViewController"; }

    // Set by the downloads screen before the push.
    std::optional<std::string> catalogTitle, answerTitle, summary;
    std::int64_t courseId = 0, catalogId = 0;
    std::optional<std::int64_t> unitResourceId, exerciseType, exerciseStatus;
    std::int64_t rigntCount = 0, totoalCount = 0, doneCount = 0;

    // True while the learner has chosen to review the last attempt.
    bool isFromLookBack() const { return isFromLookBack_; }

    pf::ui::Outlet<pf::ui::Label> answerSubTitleLabel, infoLabel, infoContentLabel, bestScoreLabel;
    pf::ui::Outlet<pf::ui::View> bestScoreView, scoreView, topBgView, progressViewBG;
    pf::ui::Outlet<pf::ui::ImageView> infoView, maskImageView, scoreImageView, rightCountSeparator, wrongCountSeparator;
    pf::ui::Outlet<pf::ui::ScrollView> infoScrollView;
    pf::ui::Outlet<pf::ui::Button> praticeButton, explainButton;
    pf::ui::Outlet<pf::ui::Label> rightCountLabel, wrongCountLabel, undoCountLabel;
    pf::ui::Outlet<pf::ui::Label> progressValueLabel, progressPercentage, precentLabel, correctRateLabel;
    pf::ui::Outlet<pf::ui::CircularProgressView> progressView;
    pf::ui::Outlet<pf::ui::View> specLabel1, specLabel2, specLabel3;

    // The bar's back button (1) pops the screen through the base.
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

    void startAnswerBtnPress();
    void explainBtnPress();
    void loadBestResultData();
    void exerciseStart(bool isStart);
    void pushAnswerViewCtrl(const ExerciseStartData::AnswerInfo& info);
    void updateAnswerCount(std::int64_t count);
    void updateAnswerStatus();
    void updateBestScoreShow(bool known);
    // A negative rate: no best result is known.
    void setCorrectRate(double rate);
    void popViewContrller();
    void answerViewNotification(const pf::Notification& notification);

    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override;
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) override;

private:
    void createViews();
    void styleInfo();
    void styleButtons();
    void styleBestResult();
    void styleHead();
    void loadData();
    void bestResultArrived(const BestResultEntity& best);
    bool firstStudyOfStatusModel() const;
    std::shared_ptr<QuestionDataCenterManagerDelegate> selfAsDataDelegate();

    std::shared_ptr<QuestionDataCenterManager> dataCenter_;
    bool isFromLookBack_ = false;
    // A start is on its way: further presses would open a second answering screen.
    bool starting_ = false;
};
