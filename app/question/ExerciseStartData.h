#pragma once
// The records of an exercise start: the paper part, the start data of an attempt (its serial id and
// paper) and the single-page envelope that carries it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

// One part of an exercise or exam paper: in a start answer `QuestionIds` holds the question ids.
class CPaperPart : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CPaperPart, pf::fw::ActiveObject)
public:
    std::optional<std::string> Summary;
    std::optional<std::string> Title;
    std::optional<pf::fw::ObjectList> QuestionIds;
    PF_FIELDS(Summary, Title, QuestionIds)
};
PF_REGISTER_CLASS(CPaperPart)

class ExerciseStartData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ExerciseStartData, pf::fw::ActiveObject)
public:
    std::optional<std::string> SerialId;
    std::optional<pf::fw::ObjectList> PaperPart;
    std::optional<std::string> Summary;
    std::optional<std::int64_t> LastStatus;
    std::optional<pf::fw::ObjectList> LastUserResult;
    std::optional<std::int64_t> isStart;
    std::optional<std::int64_t> unitResourceId;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::string> exerciseTitle;
    std::optional<std::int64_t> exerciseType;
    PF_FIELDS(SerialId, PaperPart, Summary, LastStatus, LastUserResult, isStart, unitResourceId, courseId, catalogId,
              exerciseTitle, exerciseType)
    static std::string convertPropertyClassFor_PaperPart() { return "CPaperPart"; }
};
PF_REGISTER_CLASS(ExerciseStartData)

class ExerciseStartRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ExerciseStartRespone, ResponeActiveObject)
public:
    std::shared_ptr<ExerciseStartData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(ExerciseStartRespone)
