#pragma once
// What the exam requests answer with: the information shown before an exam, an opened attempt
// with its paper, the result of a hand-in and the echo of an answer upload, and the single-page
// envelopes that carry them. Dates are server date texts ("/Date(<milliseconds>)/").
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/exercise/ExerciseStartData.h"
#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

using ExamPaperCard = std::vector<std::shared_ptr<CPaperPart>>;

class ExamInfoEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ExamInfoEntity, PrjDataEntity)
public:
    std::optional<std::string> Title;
    std::optional<std::int64_t> CanResitTimes;
    std::optional<std::string> LastScore;
    std::optional<std::string> BestScore;
    std::optional<std::int64_t> LimitSeconds;
    std::optional<std::string> PassScore;
    std::optional<std::int64_t> Mode;  // boolean
    std::optional<std::string> BeginTime;
    std::optional<std::string> EndTime;
    std::optional<std::int64_t> HasCourseHours;  // boolean
    std::optional<std::int64_t> IsEnoughHours;  // boolean
    // 0 not yet taken, 1 an attempt open, 2 waiting for marking, 3 finished.
    std::optional<std::int64_t> UserStatus;
    std::optional<std::string> ServerTime;
    PF_FIELDS(Title, CanResitTimes, LastScore, BestScore, LimitSeconds, PassScore, Mode, BeginTime, EndTime,
              HasCourseHours, IsEnoughHours, UserStatus, ServerTime)
};
PF_REGISTER_CLASS(ExamInfoEntity)

class ExamStartData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ExamStartData, pf::fw::ActiveObject)
public:
    std::optional<std::string> examId;
    std::optional<std::int64_t> PaperId;
    std::optional<std::string> Title;
    std::optional<std::string> Summary;
    std::optional<std::int64_t> QuestionCount;
    std::optional<std::int64_t> TotalScore;
    std::optional<std::string> BeginTime;
    std::optional<std::int64_t> UserExamStatus;
    std::optional<pf::fw::ObjectList> PaperPart;
    std::optional<std::int64_t> exerciseType;
    std::optional<std::string> exerciseTitle;
    PF_FIELDS(examId, PaperId, Title, Summary, QuestionCount, TotalScore, BeginTime, UserExamStatus, PaperPart,
              exerciseType, exerciseTitle)
    static std::string convertPropertyClassFor_PaperPart() { return "CPaperPart"; }

    using HandOver = std::map<std::string, pf::fw::Object>;

    // Every part's question ids in paper order, as decimal texts.
    std::vector<std::string> getExamIdArr() const;
    // A new card: per part its title and summary, one entry per question, not answered, unmarked.
    ExamPaperCard getExamCardArray() const;
    // The hand-over to the exam screen, each entry only when its value is present; an absent
    // summary or exercise title becomes the empty text in the record too.
    HandOver getExamInfo();
};
PF_REGISTER_CLASS(ExamStartData)

class ExamFinishData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ExamFinishData, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> HasMarked;  // boolean
    std::optional<double> CurrentScore;
    std::optional<std::int64_t> CanResitTimes;
    std::optional<std::int64_t> IsPass;  // boolean
    PF_FIELDS(HasMarked, CurrentScore, CanResitTimes, IsPass)
};
PF_REGISTER_CLASS(ExamFinishData)

class SaveExamAnswerData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(SaveExamAnswerData, pf::fw::ActiveObject)
public:
    std::optional<std::string> QuestionId;
    std::optional<std::string> AnswerTime;
    std::optional<pf::fw::ObjectList> Answers;
    PF_FIELDS(QuestionId, AnswerTime, Answers)
};
PF_REGISTER_CLASS(SaveExamAnswerData)

class GetExamRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetExamRespone, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;  // question maps, kept undecoded
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetExamRespone)

class ExamStartRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ExamStartRespone, ResponeActiveObject)
public:
    std::shared_ptr<ExamStartData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(ExamStartRespone)

class SaveExamAnswerRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SaveExamAnswerRespone, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;
    PF_FIELDS(Data)
    static std::string convertPropertyClassFor_Data() { return "SaveExamAnswerData"; }
};
PF_REGISTER_CLASS(SaveExamAnswerRespone)

class ExamFinishRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ExamFinishRespone, ResponeActiveObject)
public:
    std::shared_ptr<ExamFinishData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(ExamFinishRespone)
