#pragma once
// The result of an exercise pass: the correct rate on a ring, the right, wrong and unanswered
// counts, and three ways on, each told to the answering screen by notification after the screen
// closes: practise again, the explanations, or the wrong questions only. Without counts from its
// opener it shows the data centre's best result.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/QuestionDataCenterManager.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"

class ScoreStatisticsViewController : public BaseViewController, public QuestionDataCenterManagerDelegate {
public:
    static constexpr const char* kLayout = "ScoreStatisticsViewController";
    static constexpr const char* kNotification = "ScoreStatisticsView_msgCenter";

    static std::shared_ptr<ScoreStatisticsViewController> create();
    std::string className() const override { return "ScoreStatisticsViewController"; }

    std::int64_t courseId = 0, catalogId = 0, resourceId = 0, type = 0;
    std::optional<std::string> serialId;
    std::int64_t correctCount = 0, doneCount = 0, totalCount = 0;
    bool isLastScore = false;
    std::optional<std::string> answerTitle;

    pf::ui::Outlet<pf::ui::View> topBgView, progressViewBG;
    pf::ui::Outlet<pf::ui::CircularProgressView> progressView;
    pf::ui::Outlet<pf::ui::Label> progressValueLabel, correctCountLabel, wrongCountLabel, undoCountLabel;
    pf::ui::Outlet<pf::ui::Label> percentLabel;  // the layout's "%", kept after the number's text
    pf::ui::Outlet<pf::ui::View> specLabel1, specLabel2, specLabel3;
    pf::ui::Outlet<pf::ui::Button> repraticeButton, explanButton, reStartIncorrectButton;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    void updateScoreUI(const std::shared_ptr<BestResultEntity>& best);
    void freshUI();
    void setCorrectRate(std::int64_t correct, std::int64_t total);
    void repraticeBtnPress();
    void expalinBtnPress();
    void rePraIncorrectBtnPress();

    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override;
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) override;

private:
    void close(std::function<void()> after);
};
