#pragma once
// One discussion topic ("讨论详情"), opened with the topic's id by the discussion lists and by push
// routing. So far its bar and the id it was given; the topic and its replies come with the
// discussion screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class MyCourseQuestionDetailViewController : public BaseViewController {
public:
    std::string className() const override { return "MyCourseQuestionDetailViewController"; }

    std::optional<std::int64_t> quizId;
    std::optional<std::string> titleStr;
    void setQuizId(std::optional<std::int64_t> id) { quizId = id; }
    void setTitleStr(std::optional<std::string> text) { titleStr = std::move(text); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
