#pragma once
// A course in a list, and the record a course page is opened with. Lists fill every key the
// server sends; push routing sets only `CourseId`.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class CourseListEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CourseListEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    std::optional<std::int64_t> CourseTypeId;
    std::optional<std::string> CourseTypeName;
    std::optional<std::string> LogoUrl;
    // Hours may have decimals.
    std::optional<double> CourseHour;
    std::optional<double> UserHour;
    std::optional<std::int64_t> StudyCount;
    // A truth value: missing or 0 is an optional course.
    std::optional<std::int64_t> IsRequired;
    std::optional<std::string> Summary;
    std::optional<double> CoursePoint;
    PF_FIELDS(CourseId, CourseTitle, CourseTypeId, CourseTypeName, LogoUrl, CourseHour, UserHour, StudyCount, IsRequired,
              Summary, CoursePoint)
};
PF_REGISTER_CLASS(CourseListEntity)
