#pragma once
// The answer card of an exercise attempt: the grid of question cells under the paper parts'
// headers, the bottom button that submits (card modes 1 and 2) or restarts (mode 3), and in a
// look-back the header with the last cumulative score on a ring. A cell tap closes the card and
// shows its question; closing a look-back by the bar posts "needTobackDownloadScreen" or
// "needTobackToMiniScreen". Card modes: 1 stored results, 2 answered or not, 3 review.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/card/QuestionCardViewDelegate.h"
#include "app/question/store/AnswerStateStore.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/ScrollView.h"

class QuestionCardViewController : public BaseViewController, public QuestionDataCenterManagerDelegate {
public:
    static constexpr const char* kLayout = "QuestionCardViewController";
    static constexpr int kTagBase = 600;
    static constexpr const char* kBackToDownload = "needTobackDownloadScreen";
    static constexpr const char* kBackToMini = "needTobackToMiniScreen";

    static std::shared_ptr<QuestionCardViewController> create();
    std::string className() const override { return "QuestionCardViewController"; }

    PaperCard answerArr;
    std::int64_t questionMode = 2;
    int currentAnswerIndex = 0;
    std::weak_ptr<QuestionCardViewDelegate> delegate;
    std::optional<std::int64_t> courseId, catalogId, unitResourceId, exerciseType;
    bool isFromMiniLookBackScreen = false;
    bool isFromDownloadLookBack = false;
    std::int64_t rigntCount = 0, doneCount = 0, totoalCount = 0;
    bool isHideCommitBtn = false;
    std::shared_ptr<GetExerciseStatusModel> exerciseStatusModel;

    pf::ui::Outlet<pf::ui::ScrollView> scrollView;
    pf::ui::Outlet<pf::ui::Button> commitButton;
    pf::ui::Outlet<pf::ui::View> topBgView;
    pf::ui::Outlet<pf::ui::Label> rightCountLabel, wrongCountLabel, undoCountLabel, progressValueLabel;
    pf::ui::Outlet<pf::ui::Label> percentLabel;  // the rate's percent sign
    pf::ui::Outlet<pf::ui::View> progressViewBG;
    pf::ui::Outlet<pf::ui::CircularProgressView> progressView;
    pf::ui::Outlet<pf::ui::View> specLabel1, specLabel2, specLabel3;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    void layoutGrid();
    void setSelectAnswerAtIndex(int index);
    void updateCommitButton();
    void setCommitButtonHide(bool hide);
    void updateLastScoreShow();
    void getExerciseStatus(const std::optional<std::int64_t>& unitResource);
    // The attempt has wrong or unanswered questions.
    bool hasWrongOrUndone() const { return totoalCount < 1 || rigntCount < totoalCount; }

    void questionCardBtnPress(pf::ui::Control& sender);
    void commitBtnPress();
    void removeSelf();

    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override;
    void dataCenterManagerType_withFailResult(std::int64_t, const DataCenterResult&) override {}

private:
    void closeForChoice();
    std::shared_ptr<QuestionCardViewDelegate> receiver() const;
    std::weak_ptr<pf::ui::Button> currentSelectBtn;
};
