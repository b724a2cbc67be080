#pragma once
// The learner's last studied resource, kept per account in the user-defaults object store.
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class ContinueStudyInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ContinueStudyInfo, pf::fw::ActiveObject)

    std::optional<std::string> courseId;
    std::optional<int> courseType;
    std::optional<int> chapterType;
    std::optional<std::string> chapterId;
    std::optional<std::string> fileId;

    PF_FIELDS(courseId, courseType, chapterType, chapterId, fileId)
};
PF_REGISTER_CLASS(ContinueStudyInfo)
