#pragma once
// One page of the main screen's header: a plan page (kind 0) with the required and elective hours
// studied and the task entry, the summary page (kind 1) with hours and points, or the failure page
// (kind 2) that asks for the plans again.
#include <memory>
#include <optional>
#include <string>

#include "app/plan/model/MyPlanListEntity.h"
#include "app/shell/view/MainTaskView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MainHeadView : public pf::ui::View, public MainTaskViewDelegate {
public:
    static constexpr const char* kReloadPlanNotification = "RELOAD_PLAN_NOTIFY";

    static std::shared_ptr<MainHeadView> createSelf(int kind);
    MainHeadView(pf::ui::Rect frame, int kind);
    std::string className() const override { return "MainHeadView"; }

    int headType = 0;
    std::optional<double> totalHour, totalScore;
    std::shared_ptr<MyPlanListEntity> entity;
    std::optional<std::string> necFinish, necTotal, choFinish, choTotal;
    std::shared_ptr<pf::ui::Label> labelTitle, requireLabel, optionLabel, requireFinishTime, optionFinishTime,
        requireTotleTime, optionTotleTime, studyHourLabel, studyScoreLabel, sLabel, scoreLabel, failLabel;
    std::shared_ptr<MainTaskView> taskView;
    std::shared_ptr<pf::ui::View> line, verline;
    std::shared_ptr<pf::ui::ImageView> studyHourIco, studyScoreIco, failImageView;

    void reset();
    void mainTaskViewClick() override;
    void showScoreJudge();
    void failViewPressed();

    // "%@" of the number, rounded to one decimal, whole numbers without decimals; none for none.
    static std::optional<std::string> numberText(const std::optional<double>& value);
    // The header mode of the store: 0 tall, 1 or 2 compact.
    static bool tallHeader();

private:
    void buildPlanPage();
    void buildSummaryPage();
    void buildFailPage();
    void resetPlanPage();
    void resetSummaryPage();
    void layoutCompactPlan();
    void layoutTallPlan();
    void makeTaskEntry();
};
