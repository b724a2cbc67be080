#pragma once
// The four write requests of questions and answers: ask, answer, change and delete. Each cancels
// the unfinished requests of its own answer class first, so a screen that sends twice in a row
// hears only the second answer; what follows an answer is the observing screen's business.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/BaseModel.h"

class MYQACreateModel : public BaseModel {
public:
    void load() override;
    // "v1/<project>/<course>/quiz/create": catalogId, courseId, content.
    void CreateQuizData(const std::optional<std::int64_t>& catalogId, const std::optional<std::string>& content,
                        const std::optional<std::string>& courseId);
    void onApiRoutine(ApiRoutine& routine) override;
};

class PursueQuizModel : public BaseModel {
public:
    void load() override;
    // "v1/<project>/quiz/reply": quizId, content, replyId (0 a new answer, else the answer replaced).
    void PursueQuizData(const std::optional<std::int64_t>& quizId, const std::optional<std::int64_t>& replyId,
                        const std::optional<std::string>& content);
    // The same, answering the reply of the user `toUserId`.
    void PursueQuizData(const std::optional<std::int64_t>& quizId, const std::optional<std::int64_t>& replyId,
                        const std::optional<std::string>& content, const std::optional<std::string>& toUserId);
    void onApiRoutine(ApiRoutine& routine) override;
};

class QAChangeModel : public BaseModel {
public:
    // Set by the discussion post editor only: the post's title, and "true" when it changes too.
    std::optional<std::string> title;
    std::optional<std::string> isEditTitle;

    void load() override;
    // "v1/<project>/quiz/update": quizId, content, title, isEditTitle.
    void changeData(const std::optional<std::int64_t>& quizId, const std::optional<std::string>& content);
    void onApiRoutine(ApiRoutine& routine) override;
};

class QADeleteModel : public BaseModel {
public:
    void load() override;
    // isReply "true": "quiz/deletereply" with replyId; otherwise "quiz/delete" with quizId, isReply.
    void deleteData(const std::optional<std::int64_t>& id, const std::optional<std::string>& isReply);
    void onApiRoutine(ApiRoutine& routine) override;
};
