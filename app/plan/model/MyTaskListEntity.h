#pragma once
// One task of a training plan: a course task (compulsory or elective) or an exam task.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class MyTaskListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MyTaskListEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> TaskId;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<std::int64_t> CourseCount;
    std::optional<double> CourseHourCount;
    // Share done: 0 nothing, 1 complete.
    std::optional<double> FinishPencent;
    // 0 compulsory courses, 1 exam, 2 elective courses.
    std::optional<std::int64_t> TaskType;
    std::optional<std::int64_t> ExamId;
    // 0 not started, 1 in progress, 2 waiting for marking, 3 passed, 4 not passed.
    std::optional<std::int64_t> ExamStatus;
    std::optional<std::string> ExamBeginTime;
    std::optional<std::string> ExamEndTime;
    PF_FIELDS(TaskId, Title, Description, CourseCount, CourseHourCount, FinishPencent, TaskType, ExamId, ExamStatus,
              ExamBeginTime, ExamEndTime)

    // FinishPencent cut to a whole number is exactly 1; absent counts as 0.
    bool isFinished() const;
};
PF_REGISTER_CLASS(MyTaskListEntity)
