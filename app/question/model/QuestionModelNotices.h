#pragma once
// The notices a question model posts to its screen through the default notification centre: an
// info map of "eventName" with "eventParameter1" and "eventParameter2", under the notification
// name the model gives. The exercise model and the video questions' model post the same notices
// under names of their own.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class QuestionModelNotices {
public:
    explicit QuestionModelNotices(const char* notification) : notification_(notification) {}

    void viewControllerUploadAnswer_answer(const std::optional<pf::ValueList>& answers, std::int64_t seconds);
    void viewControllerUpdateRightAnswer(const std::optional<pf::ValueList>& tags);
    void viewControllerUpdateCurrentAnswer(const std::optional<pf::ValueList>& tags);
    void viewControllerUpdateTrueOrFlaseImage(const std::optional<pf::ValueList>& results);
    void viewControllerUpdateTime();
    void viewControllerUpdateAllExplainView(bool show);
    void viewControllerShowWiatView();
    void viewControllerShowTextWiatView(const std::optional<std::string>& text);

protected:
    void post(const std::string& name, std::optional<pf::Value> first = std::nullopt,
              std::optional<pf::Value> second = std::nullopt) const;

private:
    const char* notification_;
};
