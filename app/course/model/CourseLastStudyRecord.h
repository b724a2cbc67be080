#pragma once
// The last resource the learner studied in a course, kept on the device per account and course.
// A record saved without a resource (an answer without one) reads back as none, which hides the
// continue bar.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class CourseLastStudyRecord : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CourseLastStudyRecord, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> resourseId;
    std::optional<std::string> resourseName;
    PF_FIELDS(courseId, resourseId, resourseName)

    // Upper-case MD5 of "CourseLastStudyRecord&<account>&<course>".
    std::string getSaveKey() const;
    // Replaces the account's record of the course.
    void saveCourseLastStudy(std::optional<std::int64_t> course, std::optional<std::int64_t> resource,
                             std::optional<std::string> name);
    // Reads the stored record of the course into this one; the stored resource id, or none.
    std::optional<std::int64_t> getCourseLastStudyResource(std::optional<std::int64_t> course);
};
PF_REGISTER_CLASS(CourseLastStudyRecord)
