/*
 * Three request models share one pattern: a request method names the result classes, attaches the
 * course and posts to a project path, and the answer is read as the first row of resultArray. The
 * hour and points models hand that row to their caller. The last-study model instead writes it to
 * the last-study record as soon as its own request succeeds, using the courseId kept by the latest
 * getLastResource call.
 */
#include "app/course/model/CourseStudyModels.h"

#include "app/course/model/CourseLastStudyRecord.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/Format.h"

namespace {

// A missing course becomes the text "(null)" in the path; course 12 gives "12".
std::string studyCourseText(const std::optional<std::int64_t>& course) {
    return course ? std::to_string(*course) : std::string("(null)");
}

// Null when there are no rows, and also when the first row is of another class, so callers need
// only one null check.
template <class Record>
std::shared_ptr<Record> firstRecord(const std::vector<pf::fw::ActiveObjectPtr>& rows) {
    return rows.empty() ? nullptr : std::dynamic_pointer_cast<Record>(rows.front());
}

}  // namespace

void CourseLastStudyModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&CourseCatalogAllEntity::staticClass());
}

void CourseLastStudyModel::getLastResource(std::optional<std::int64_t> course) {
    courseId = course;
    postWithUrl(projectPath(studyCourseText(course) + "/course/getlastresource"));
}

void CourseLastStudyModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    // The base class goes first because resultArray is read below.
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded || !isSelfApi(routine)) return;
    if (routine.requestUrl.value_or("").find("course/getlastresource") == std::string::npos) return;
    auto resource = firstRecord<CourseCatalogAllEntity>(resultArray);
    // An answer without rows still saves, with neither id nor title.
    CourseLastStudyRecord().saveCourseLastStudy(courseId, resource ? resource->Id : std::nullopt,
                                                resource ? resource->Title : std::nullopt);
}

void CourseHourGetModel::getCourseHour(std::optional<std::int64_t> course) {
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&CourseHourEntity::staticClass());
    if (mpApi) mpApi->addParam_key("courseId", numberValue(course));
    postWithUrl(projectPath("course/getusercoursehour"));
}

std::shared_ptr<CourseHourEntity> CourseHourGetModel::hour() const { return firstRecord<CourseHourEntity>(resultArray); }

void CoursePointRemainModel::getCoursePointRemain(const std::optional<std::string>& course) {
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&CoursePointEntity::staticClass());
    if (mpApi) mpApi->addParam_key("courseId", textValue(course));
    postWithUrl(projectPath("point/checkcoursepoint"));
}

std::shared_ptr<CoursePointEntity> CoursePointRemainModel::point() const {
    return firstRecord<CoursePointEntity>(resultArray);
}
