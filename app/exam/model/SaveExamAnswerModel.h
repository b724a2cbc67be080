#pragma once
// Uploads answers of an exam attempt: "exam/saveanswers?accessToken=…&examId=…&paperId=…" (each
// value percent-encoded) with a JSON array body, one object per question: "questionId",
// "costSecond" when seconds are known, and always "answers", the texts at the even places of the
// question's answer list (a list holds an answer and its kind per sub-question).
#include <memory>
#include <optional>
#include <string>

#include "app/exam/model/ExamRecords.h"
#include "app/service/model/SinglePageModel.h"
#include "platform/foundation/Value.h"

class SaveExamAnswerModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::string> examId;
    std::optional<std::string> paperId;
    pf::ValueObject answersDic;      // question id text -> answer list
    pf::ValueObject answersSeconds;  // question id text -> seconds
    std::optional<std::string> questionId;
    pf::fw::ObjectList saveAnswerDataArr;
    // The routine of the last upload sent, so that the hand-in can wait for exactly that one.
    std::weak_ptr<ApiRoutine> sentRoutine;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    pf::Value answerBody();
};
