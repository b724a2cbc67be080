#pragma once
// The information of one exam before it is taken, built from its layout and given the exam's id
// (the task list and push routing open it). So far its layout, bar and the id; the exam's
// information and its start button come with the exam screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class ExamOnlineInfoViewController : public BaseViewController {
public:
    static constexpr const char* kLayout = "ExamOnlineInfoViewController";

    // From its layout.
    static std::shared_ptr<ExamOnlineInfoViewController> create();
    std::string className() const override { return "ExamOnlineInfoViewController"; }

    std::optional<std::int64_t> examId;
    void setExamId(std::optional<std::int64_t> id) { examId = id; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
