#pragma once
// The study-hour rank answers: the learner's or the organisation's place, one page of a ranked
// list (rows still as JSON objects, made into the row records by the list models) and the rows.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class PersonalRankDetailSet : public PrjDataEntity {
    PF_ACTIVE_OBJECT(PersonalRankDetailSet, PrjDataEntity)
public:
    std::optional<std::int64_t> UserId;
    std::optional<std::string> UserName;
    std::optional<double> UserHour;
    std::optional<std::int64_t> Index;
    // The share of learners this one is ahead of, 0 to 1.
    std::optional<double> Exceed;
    PF_FIELDS(UserId, UserName, UserHour, Index, Exceed)
};
PF_REGISTER_CLASS(PersonalRankDetailSet)

class InDeparmentRankEntity : public PersonalRankDetailSet {
    PF_ACTIVE_OBJECT(InDeparmentRankEntity, PersonalRankDetailSet)
public:
    std::optional<std::int64_t> DepartmentId;
    std::optional<std::string> DepartmentName;
    PF_FIELDS(DepartmentId, DepartmentName)
};
PF_REGISTER_CLASS(InDeparmentRankEntity)

class DepartmentRankDetailSet : public PrjDataEntity {
    PF_ACTIVE_OBJECT(DepartmentRankDetailSet, PrjDataEntity)
public:
    std::optional<std::int64_t> DepartmentId;
    std::optional<std::string> DepartmentName;
    std::optional<std::int64_t> StudyCount;
    std::optional<std::int64_t> JoinRankCount;
    std::optional<double> AvgUserHour;
    std::optional<std::int64_t> Index;
    // The share of organisations this one is ahead of, 0 to 1.
    std::optional<double> Exceed;
    PF_FIELDS(DepartmentId, DepartmentName, StudyCount, JoinRankCount, AvgUserHour, Index, Exceed)
};
PF_REGISTER_CLASS(DepartmentRankDetailSet)

// One page of a ranked list: the rows of the whole list on the server and this page's rows.
#define TC_RANK_LIST_PAGE(Name)                          \
    class Name : public PrjDataEntity {                  \
        PF_ACTIVE_OBJECT(Name, PrjDataEntity)            \
    public:                                              \
        std::optional<std::int64_t> TotalCount;          \
        std::optional<pf::fw::ObjectList> Items;         \
        PF_FIELDS(TotalCount, Items)                     \
    };                                                   \
    PF_REGISTER_CLASS(Name)

TC_RANK_LIST_PAGE(PersonalRankListSet1)
TC_RANK_LIST_PAGE(InDeparmentRankListEntity1)
TC_RANK_LIST_PAGE(DepartmentRankListSet1)

class PersonalRankListSet : public PrjDataEntity {
    PF_ACTIVE_OBJECT(PersonalRankListSet, PrjDataEntity)
public:
    std::optional<std::int64_t> UserId;
    std::optional<std::string> UserName;
    std::optional<std::int64_t> DepartmentId;
    std::optional<std::string> DepartmentName;
    // Kept as the text the hours rule writes.
    std::optional<std::string> UserHour;
    std::optional<std::string> UserLogo;
    std::optional<std::int64_t> Index;
    PF_FIELDS(UserId, UserName, DepartmentId, DepartmentName, UserHour, UserLogo, Index)
};
PF_REGISTER_CLASS(PersonalRankListSet)

class InDeparmentRankListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(InDeparmentRankListEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> UserId;
    std::optional<std::string> UserName;
    std::optional<double> UserHour;
    std::optional<std::string> UserLogo;
    std::optional<std::int64_t> Index;
    PF_FIELDS(UserId, UserName, UserHour, UserLogo, Index)
};
PF_REGISTER_CLASS(InDeparmentRankListEntity)

class DepartmentRankListSet : public PrjDataEntity {
    PF_ACTIVE_OBJECT(DepartmentRankListSet, PrjDataEntity)
public:
    std::optional<std::int64_t> DepartmentId;
    std::optional<std::string> DepartmentName;
    std::optional<double> AvgUserHour;
    std::optional<std::int64_t> Index;
    std::optional<std::string> JoinRankCount;
    PF_FIELDS(DepartmentId, DepartmentName, AvgUserHour, Index, JoinRankCount)
};
PF_REGISTER_CLASS(DepartmentRankListSet)
