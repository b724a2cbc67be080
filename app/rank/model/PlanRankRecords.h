/*
 * Records that the models in PlanRankModels.cpp name as their answer or row classes. Place records
 * are read straight from an answer, whereas row records are made one by one from a page's items,
 * after their rates have been rewritten. Each field is optional, so code using a record has to
 * check it first. The same figure can be text in one record and a number in another, so the types
 * cannot be assumed alike.
 */
#pragma once
// The plan rank answers: the plans that have a rank, the learner's or the organisation's place in
// a plan, one page of a ranked list (rows still as JSON objects) and the rows.
#include <cstdint>
#include <optional>
#include <string>

#include "app/rank/model/StudyRankRecords.h"

// One plan per record; its PlanId is a number, like the planId the other models send.
class GetRankPlanlListResp : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetRankPlanlListResp, PrjDataEntity)
public:
    std::optional<std::int64_t> PlanId;
    std::optional<std::string> Title;
    // Whole numbers, unlike the StudyRate and ExamRate of the other records, which are text.
    std::optional<std::int64_t> HaveExamRate;
    std::optional<std::int64_t> HaveStudyRate;
    PF_FIELDS(PlanId, Title, HaveExamRate, HaveStudyRate)
};
PF_REGISTER_CLASS(GetRankPlanlListResp)

class UserPlanPersonalRankResp : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserPlanPersonalRankResp, PrjDataEntity)
public:
    std::optional<std::string> UserId;
    std::optional<std::string> UserName;
    // Place and rates are all text here; Index has to be converted before it is compared or
    // counted with.
    std::optional<std::string> Index;
    std::optional<std::string> Exceed;
    // The list models' formatRow does not touch a place record, so these rates do not get the list
    // form from it.
    std::optional<std::string> StudyRate;
    std::optional<std::string> ExamRate;
    PF_FIELDS(UserId, UserName, Index, Exceed, StudyRate, ExamRate)
};
PF_REGISTER_CLASS(UserPlanPersonalRankResp)

class UserPlanPersonalIndepRankResp : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserPlanPersonalIndepRankResp, PrjDataEntity)
public:
    // The ids, Index and JoinRankCount are numbers in this record, while UserPlanPersonalRankResp
    // holds UserId and Index as text.
    std::optional<std::int64_t> UserId;
    std::optional<std::string> UserName;
    std::optional<std::int64_t> DepartmentId;
    std::optional<std::string> DepartmentName;
    std::optional<std::int64_t> Index;
    std::optional<std::string> Exceed;
    std::optional<std::string> StudyRate;
    std::optional<std::string> ExamRate;
    std::optional<std::int64_t> JoinRankCount;
    PF_FIELDS(UserId, UserName, DepartmentId, DepartmentName, Index, Exceed, StudyRate, ExamRate, JoinRankCount)
};
PF_REGISTER_CLASS(UserPlanPersonalIndepRankResp)

class UserPlanDepartmentRankResp : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserPlanDepartmentRankResp, PrjDataEntity)
public:
    // Text again, although the request for this record sends departmentId as a number.
    std::optional<std::string> DepartmentId;
    std::optional<std::string> DepartmentName;
    std::optional<std::string> Index;
    std::optional<std::string> Exceed;
    std::optional<std::string> StudyRate;
    std::optional<std::string> ExamRate;
    std::optional<std::string> JoinRankCount;
    PF_FIELDS(DepartmentId, DepartmentName, Index, Exceed, StudyRate, ExamRate, JoinRankCount)
};
PF_REGISTER_CLASS(UserPlanDepartmentRankResp)

TC_RANK_LIST_PAGE(UserPlanPersonalRankListResp)
TC_RANK_LIST_PAGE(UserPlanPersonalIndepRankListResp)
TC_RANK_LIST_PAGE(UserPlanDepartmentRankListResp)

class UserPlanPersonalRankListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserPlanPersonalRankListEntity, PrjDataEntity)
public:
    // extendRows makes this record from a formatted item, and writeCache turns it back into JSON
    // for the stored list.
    std::optional<std::string> UserId;
    std::optional<std::string> UserName;
    std::optional<std::string> UserLogo;
    std::optional<std::string> DepartmentId;
    std::optional<std::string> DepartmentName;
    std::optional<std::string> Index;
    // Already in list form when read: 85.50 arrives as "85.5" and 90.0 as "90". The names must
    // stay as they are, because formatRow finds the members by them.
    std::optional<std::string> StudyRate;
    std::optional<std::string> ExamRate;
    PF_FIELDS(UserId, UserName, UserLogo, DepartmentId, DepartmentName, Index, StudyRate, ExamRate)
};
PF_REGISTER_CLASS(UserPlanPersonalRankListEntity)

class UserPlanPersonalIndepRankListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserPlanPersonalIndepRankListEntity, PrjDataEntity)
public:
    std::optional<std::string> UserId;
    std::optional<std::string> UserName;
    // Not among the fields formatRow rewrites, so the hours keep the form they were received in.
    std::optional<std::string> UserHour;
    std::optional<std::string> UserLogo;
    std::optional<std::string> Index;
    std::optional<std::string> StudyRate;
    std::optional<std::string> ExamRate;
    PF_FIELDS(UserId, UserName, UserHour, UserLogo, Index, StudyRate, ExamRate)
};
PF_REGISTER_CLASS(UserPlanPersonalIndepRankListEntity)

class UserPlanDepartmentRankListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserPlanDepartmentRankListEntity, PrjDataEntity)
public:
    std::optional<std::string> DepartmentId;
    std::optional<std::string> DepartmentName;
    std::optional<std::string> Index;
    std::optional<std::string> StudyRate;
    std::optional<std::string> ExamRate;
    // Text here as in UserPlanDepartmentRankResp, but a number in UserPlanPersonalIndepRankResp.
    std::optional<std::string> JoinRankCount;
    PF_FIELDS(DepartmentId, DepartmentName, Index, StudyRate, ExamRate, JoinRankCount)
};
PF_REGISTER_CLASS(UserPlanDepartmentRankListEntity)
