#pragma once
// The learning task of the course kind ("学习任务"), opened from the plan's task list and by push
// routing with the task's id, title and description (and type 2 for the kind with the "find more
// courses" bar). So far its bar and what it was given; the task's courses come with the plan screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class MyStudyDetailViewController : public BaseViewController {
public:
    std::string className() const override { return "MyStudyDetailViewController"; }

    std::optional<std::int64_t> taskId;
    std::optional<std::string> myTitle;
    std::optional<std::string> myDescription;
    // Set only for the second kind of task, to 2.
    std::optional<std::int64_t> TaskType;
    void setTaskId(std::optional<std::int64_t> id) { taskId = id; }
    void setMyTitle(std::optional<std::string> text) { myTitle = std::move(text); }
    void setMyDescription(std::optional<std::string> text) { myDescription = std::move(text); }
    void setTaskType(std::optional<std::int64_t> type) { TaskType = type; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
