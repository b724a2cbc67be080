#pragma once
// The learner's status on an exercise and the single-page envelope that carries it. Status: 0 not
// started, 1 in progress, 2 finished, 3 restarted with the wrong questions only (set on the device).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class ExerciseStatusData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ExerciseStatusData, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Status;
    std::optional<std::int64_t> TotalCount;
    std::optional<std::int64_t> DoneCount;
    std::optional<std::int64_t> CorrectCount;
    // Copied from the request.
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> unitResourceId;
    std::optional<std::int64_t> exerciseType;
    std::optional<std::string> catalogTitle;
    PF_FIELDS(Status, TotalCount, DoneCount, CorrectCount, courseId, catalogId, unitResourceId, exerciseType,
              catalogTitle)
};
PF_REGISTER_CLASS(ExerciseStatusData)

class ExerciseStatusRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ExerciseStatusRespone, ResponeActiveObject)
public:
    std::shared_ptr<ExerciseStatusData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(ExerciseStatusRespone)
