#pragma once
// Hand-over records of a launch from the companion messaging application and from a training
// reminder. Plain records: nothing in the client fills them, so their readers see empty values.
#include <optional>
#include <string>

struct fromr5wInfo {
    std::optional<std::string> taskId, taskName, endtime, courseId, catalogId, resourceId, resourceType, sid, uid,
        inTime;
    bool needNav = false;
    bool needHlightResource = false;
};

struct fromTrainRemindTaskInfo {
    std::optional<std::string> taskId, taskName, beginTime, endTime, courseId, catalogId, resourceId, resourceType,
        sid, uid, inTime;
    bool needNav = false;
    bool needHlightResource = false;
};
