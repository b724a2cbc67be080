#pragma once
// The result of a handed-in exam attempt: the score on a coloured card, passed, not passed or
// waiting for the marking of subjective answers, the attempts left and "重新考试". It asks the exam
// screen to go back ("ExamVCneedToPushback") or to open a new attempt ("examViewReStart").
#include <cstdint>
#include <memory>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"

class ExamScoreStatisticsCtrl : public BaseViewController {
public:
    static constexpr const char* kLayout = "ExamScoreStatisticsCtrl";
    enum State : int { kPassed = 1, kNotPassed = 2, kWaiting = 3 };

    static std::shared_ptr<ExamScoreStatisticsCtrl> create();
    std::string className() const override { return "ExamScoreStatisticsCtrl"; }

    bool hasMarked = false;
    bool isPassed = false;
    double currentScore = 0;
    std::int64_t canResitTimes = 0;
    int myExamScoreState = kPassed;

    pf::ui::Outlet<pf::ui::View> bgView;
    pf::ui::Outlet<pf::ui::ImageView> scoreBgImageView, scoreStatuImageView;
    pf::ui::Outlet<pf::ui::Label> scoreCountLabel, fenLabel, keGuanTiLabel, statuLabel, examLeftTimesLabel;
    pf::ui::Outlet<pf::ui::Button> reStartButton;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    // "85" for a whole score, else one decimal ("85.5", "85.0" for 85.04).
    static std::string scoreText(double score);
    void freshUI();
    void reStartBtnPress();

private:
    void createViews();
};
