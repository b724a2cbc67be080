#pragma once
// Hands an exam attempt in: "exam/end" with the token, "examId" and, when set, "unitId" and
// "targetExamId". Keeps the learner's best result per account and exam.
#include <memory>
#include <optional>
#include <string>

#include "app/exam/model/ExamRecords.h"
#include "app/service/model/SinglePageModel.h"

class ExamFinishModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::string> examId;
    std::optional<std::string> targetExamId;
    std::optional<std::string> unitId;
    std::shared_ptr<ExamFinishData> examFinishData;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "ExamBestScore&<account>&<exam id>".
    std::string getSaveBestScoreKey() const;
    std::shared_ptr<ExamFinishData> getBestScore() const;
    // Keeps the stored result unless the new score, in whole points, is higher.
    void saveBestScore();
};
