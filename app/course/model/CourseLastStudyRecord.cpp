/*
 * Saves and reads one record per account and course, using the object itself both as the data and
 * as the source of its key. The key is computed from courseId, so both operations set that field
 * before they touch the store.
 */
#include "app/course/model/CourseLastStudyRecord.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

namespace {

// The course as "%@" prints a number: "(null)" for none.
std::string courseText(const std::optional<std::int64_t>& course) {
    return course ? std::to_string(*course) : std::string("(null)");
}

}  // namespace

std::string CourseLastStudyRecord::getSaveKey() const {
    return pf::md5Upper(pf::format("%@&%@&%@", std::string("CourseLastStudyRecord"), lastLoginAccountText(),
                                   courseText(courseId)));
}

void CourseLastStudyRecord::saveCourseLastStudy(std::optional<std::int64_t> course,
                                                std::optional<std::int64_t> resource,
                                                std::optional<std::string> name) {
    // Must come before getSaveKey, or the record would land under the course held earlier.
    courseId = course;
    resourseId = resource;
    resourseName = std::move(name);
    pf::fw::ObjectStore::shared().save(*this, getSaveKey());
}

std::optional<std::int64_t> CourseLastStudyRecord::getCourseLastStudyResource(std::optional<std::int64_t> course) {
    courseId = course;
    auto stored = pf::fw::ObjectStore::shared().load<CourseLastStudyRecord>(getSaveKey());
    // With nothing stored both fields are cleared, so values of a course read before do not
    // remain.
    resourseId = stored ? stored->resourseId : std::nullopt;
    resourseName = stored ? stored->resourseName : std::nullopt;
    return resourseId;
}

PF_DEFINE_CLASS(CourseLastStudyRecord)
