#pragma once
// The learner's progress in a course, as project requests: the last resource studied
// ("v1/<project>/<course>/course/getlastresource", saved as the course's last-studied record), the
// hours ("v1/<project>/course/getusercoursehour") and the points state
// ("v1/<project>/point/checkcoursepoint"). None sends paging fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/course/model/CourseRecords.h"
#include "app/service/model/PrjDataModel.h"

class CourseLastStudyModel : public PrjDataModel {
public:
    std::optional<std::int64_t> courseId;

    void load() override;
    void getLastResource(std::optional<std::int64_t> course);
    // Every answer that parses is stored, whatever its Code: project answers are not judged.
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
};

class CourseHourGetModel : public PrjDataModel {
public:
    void getCourseHour(std::optional<std::int64_t> course);
    std::shared_ptr<CourseHourEntity> hour() const;
};

class CoursePointRemainModel : public PrjDataModel {
public:
    void getCoursePointRemain(const std::optional<std::string>& course);
    std::shared_ptr<CoursePointEntity> point() const;
};
