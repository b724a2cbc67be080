#pragma once
// The study screen of one plan ("学习计划"), opened from the main screen's header with the plan's
// id, title, description and period. So far its bar and the plan it was given; the task list
// comes with the plan screens.
#include <cstdint>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class MyStudyViewController : public BaseViewController {
public:
    std::string className() const override { return "MyStudyViewController"; }

    std::optional<std::int64_t> planId;
    std::optional<std::string> planDescription;
    std::optional<std::string> planTitle;
    std::optional<std::string> planBeginTime;
    std::optional<std::string> planEndTime;
    bool isFromNotice = false;
    void setPlanId(std::optional<std::int64_t> id) { planId = id; }
    void setPlanDescription(std::optional<std::string> text) { planDescription = std::move(text); }
    void setPlanTitle(std::optional<std::string> text) { planTitle = std::move(text); }
    void setPlanBeginTime(std::optional<std::string> text) { planBeginTime = std::move(text); }
    void setPlanEndTime(std::optional<std::string> text) { planEndTime = std::move(text); }
    void setIsFromNotice(bool fromNotice) { isFromNotice = fromNotice; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
