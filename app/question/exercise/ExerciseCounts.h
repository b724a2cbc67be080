#pragma once
// The counts of an attempt or of a best result: questions, answered, answered right. The finish
// answer and the best result are records of their own names (stored under them) with these fields.
#include <cstdint>
#include <optional>

#include "platform/framework/ActiveObject.h"

class ExerciseCounts : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ExerciseCounts, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> TotalCount;
    std::optional<std::int64_t> DoneCount;
    std::optional<std::int64_t> CorrectCount;
    PF_FIELDS(TotalCount, DoneCount, CorrectCount)
};
PF_REGISTER_CLASS(ExerciseCounts)
