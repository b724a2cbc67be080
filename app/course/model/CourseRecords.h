#pragma once
// The course answers of the training server: list pages, carousel items, course types, the
// learner's hours and points in a course, the catalogue (chapters, resources and the rows the
// catalogue table builds from them) and the learner's state of each resource.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

// The Data of a course list page; its Items stay JSON objects for the list model to convert.
class CourseListEntity1 : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CourseListEntity1, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
};
PF_REGISTER_CLASS(CourseListEntity1)

class CourseRecommendListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CourseRecommendListEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    std::optional<std::string> LogoUrl;
    std::optional<std::int64_t> CourseTypeId;
    std::optional<std::string> CourseTypeName;
    std::optional<double> CourseHour;
    std::optional<std::int64_t> StudyCount;
    std::optional<std::string> Summary;
    PF_FIELDS(CourseId, CourseTitle, LogoUrl, CourseTypeId, CourseTypeName, CourseHour, StudyCount, Summary)
};
PF_REGISTER_CLASS(CourseRecommendListEntity)

class CourseTypeEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CourseTypeEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> TypeId;
    std::optional<std::string> Title;
    PF_FIELDS(TypeId, Title)
};
PF_REGISTER_CLASS(CourseTypeEntity)

// A first-level type; its Children arrive as JSON objects and the type list model replaces them.
class CourseNewTypeEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CourseNewTypeEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> TypeId;
    std::optional<std::string> Title;
    std::optional<pf::fw::ObjectList> Children;
    PF_FIELDS(TypeId, Title, Children)
};
PF_REGISTER_CLASS(CourseNewTypeEntity)

class CourseTypeNewEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CourseTypeNewEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> TypeId;
    std::optional<std::string> Title;
    PF_FIELDS(TypeId, Title)
};
PF_REGISTER_CLASS(CourseTypeNewEntity)

class CourseHourEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CourseHourEntity, PrjDataEntity)
public:
    std::optional<double> UserHour;
    std::optional<double> CourseHour;
    std::optional<std::int64_t> CourseId;
    std::optional<std::int64_t> IsRequired;
    PF_FIELDS(UserHour, CourseHour, CourseId, IsRequired)
};
PF_REGISTER_CLASS(CourseHourEntity)

// All four are texts: the page compares HasGetPoint with "1" and HasReminded with "0", and a
// number from the server reads as the same text.
class CoursePointEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CoursePointEntity, PrjDataEntity)
public:
    std::optional<std::string> CourseId;
    std::optional<std::string> Point;
    std::optional<std::string> HasGetPoint;
    std::optional<std::string> HasReminded;
    PF_FIELDS(CourseId, Point, HasGetPoint, HasReminded)
};
PF_REGISTER_CLASS(CoursePointEntity)

// One class for a chapter as answered (Children and Resources stay JSON objects), the resource of
// the last-resource answer, and a row of the catalogue table (`cellType` "0" a sub-chapter, "1" a
// resource; `CatalogId` the chapter that holds the row).
class CourseCatalogAllEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CourseCatalogAllEntity, pf::fw::ActiveObject)
public:
    static constexpr const char* kSubChapterRow = "0";
    static constexpr const char* kResourceRow = "1";

    std::optional<std::int64_t> CatalogId;
    std::optional<std::int64_t> CatalogIdSub;
    std::optional<std::string> Title;
    std::optional<pf::fw::ObjectList> Children;
    std::optional<pf::fw::ObjectList> Resources;
    std::optional<std::string> cellType;
    std::optional<double> Duration;
    std::optional<std::int64_t> Id;
    std::optional<double> RatedSeconds;
    std::optional<std::int64_t> Size;
    std::optional<std::int64_t> Status;
    std::optional<std::int64_t> Type;
    std::optional<std::int64_t> GuestCanSee;
    PF_FIELDS(CatalogId, CatalogIdSub, Title, Children, Resources, cellType, Duration, Id, RatedSeconds, Size, Status,
              Type, GuestCanSee)
};
PF_REGISTER_CLASS(CourseCatalogAllEntity)

class CourseUserCataloglistEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CourseUserCataloglistEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::int64_t> Type;
    std::optional<std::int64_t> Status;
    std::optional<double> HasLearn;
    std::optional<double> NeedLearn;
    PF_FIELDS(Id, Type, Status, HasLearn, NeedLearn)
};
PF_REGISTER_CLASS(CourseUserCataloglistEntity)

class CourseCatalogAllResponse : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(CourseCatalogAllResponse, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;
    PF_FIELDS(Data)
    static std::string convertPropertyClassFor_Data() { return "CourseCatalogAllEntity"; }
};
PF_REGISTER_CLASS(CourseCatalogAllResponse)

class CourseUserCataloglistResponse : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(CourseUserCataloglistResponse, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;
    PF_FIELDS(Data)
    static std::string convertPropertyClassFor_Data() { return "CourseUserCataloglistEntity"; }
};
PF_REGISTER_CLASS(CourseUserCataloglistResponse)
