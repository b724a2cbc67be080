#pragma once
// The courses of one training task ("v1/<project>/task/detail" with "taskId"), as parallel lists
// of group names and course lists in the server's order, the last answer kept per account and
// task. A group without a type, or with a type but no name, is called "未分类".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plan/model/PlanCacheModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class MyTaskDetailInCourseEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MyTaskDetailInCourseEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    std::optional<std::int64_t> CatalogId;
    std::optional<std::string> LogoUrl;
    std::optional<double> CourseHour;
    std::optional<double> UserHour;
    std::optional<std::int64_t> StudyCount;
    std::optional<std::int64_t> IsRequired;
    PF_FIELDS(CourseId, CourseTitle, CatalogId, LogoUrl, CourseHour, UserHour, StudyCount, IsRequired)
};
PF_REGISTER_CLASS(MyTaskDetailInCourseEntity)

class MyTaskDetailEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MyTaskDetailEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseTypeId;
    std::optional<std::string> CourseTypeName;
    std::optional<pf::fw::ObjectList> Courses;
    PF_FIELDS(CourseTypeId, CourseTypeName, Courses)
    static std::string convertPropertyClassFor_Courses() { return "MyTaskDetailInCourseEntity"; }
};
PF_REGISTER_CLASS(MyTaskDetailEntity)

class MyTaskDetailModel : public PlanCacheModel {
public:
    MyTaskDetailModel();

    static constexpr const char* kUntyped = "未分类";
    using Courses = std::vector<std::shared_ptr<MyTaskDetailInCourseEntity>>;

    std::optional<std::int64_t> taskId;
    std::vector<std::string> typeNames;
    std::vector<Courses> courseArray;
    std::int64_t count = 0;

    void getTaskDetail();
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    void setReturnValue();

    // Stored under the keys of "MyTaskDetailModel".
    void saveCache() override;
    // The stored groups of the account and `taskId`; lists missing from the store end the groups
    // read, names and lists still paired. Tells nobody.
    void loadCache(int dataType) override;
    using PrjDataModel::loadCache;

private:
    std::string summaryKey() const;
    std::string listKey(std::int64_t index) const;
};
