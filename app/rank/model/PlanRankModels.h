#pragma once
// The plan ranks ("v1/<project>/studyrank/..."): the plans that have a rank, and per plan the
// learner's place overall and within the organisation, the organisation's place, and the three
// ranked lists. Unset ids go as empty values. The rates of every list row are written with one
// decimal (whole values without), a rate that is not a number left out; the screens write the
// rates of the places the same way.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/rank/model/PlanRankRecords.h"
#include "app/rank/model/RankListModel.h"

class GetRankPlanlListModel : public RankRequest {
public:
    void load() override;
    void getDataFromUrl() override { sendRank("getrankplanlist", {}); }
    std::string getCacheKey() const override { return rankCacheKey({}); }
};

// The position models: the place is the first element of `resultArray`.
class UserPlanPersonalRankModel : public RankRequest {
public:
    std::optional<std::int64_t> planId;
    std::optional<std::int64_t> queryUserId;

    void load() override;
    void getDataFromUrl() override;
    std::string getCacheKey() const override { return rankCacheKey({queryUserId, planId}); }

protected:
    virtual std::string action() const { return "userplanpersonalrank"; }
};

class UserPlanPersonalIndepRankModel : public UserPlanPersonalRankModel {
public:
    void load() override;

protected:
    std::string action() const override { return "userplanpersonalindepRank"; }
};

class UserPlanDepartmentRankModel : public RankRequest {
public:
    std::optional<std::int64_t> planId;
    std::optional<std::int64_t> departmentId;

    void load() override;
    void getDataFromUrl() override { sendRank("userplandepartmentrank", {{"departmentId", departmentId}, {"planId", planId}}); }
    std::string getCacheKey() const override { return rankCacheKey({departmentId, planId}); }
};

// Every send starts the rows afresh: a failed request leaves none.
class PlanRankListModel : public RankListModel {
public:
    std::optional<std::int64_t> planId;
    std::vector<pf::fw::ActiveObjectPtr> items;

    std::vector<pf::fw::ActiveObjectPtr>& rows() override { return items; }
    void getDataFromUrl() override;
    std::string getCacheKey1() const override { return rankCacheKey({planId}); }

protected:
    virtual std::vector<Param> ids() const { return {{"planId", planId}}; }
    void formatRow(pf::Value& row) const override;
};

class UserPlanPersonalRankListModel : public PlanRankListModel {
public:
    void load() override;

protected:
    std::string action() const override { return "userplanpersonalranklist"; }
    const pf::fw::ClassInfo& rowClass() const override { return UserPlanPersonalRankListEntity::staticClass(); }
};

class UserPlanPersonalIndepRankListModel : public PlanRankListModel {
public:
    std::optional<std::int64_t> queryUserId;

    void load() override;
    std::string getCacheKey1() const override { return rankCacheKey({queryUserId, planId}); }

protected:
    std::string action() const override { return "userplanpersonalindepranklist"; }
    const pf::fw::ClassInfo& rowClass() const override { return UserPlanPersonalIndepRankListEntity::staticClass(); }
    std::vector<Param> ids() const override { return {{"queryUserId", queryUserId}, {"planId", planId}}; }
};

class UserPlanDepartmentRankListModel : public PlanRankListModel {
public:
    void load() override;

protected:
    std::string action() const override { return "userplandepartmentranklist"; }
    const pf::fw::ClassInfo& rowClass() const override { return UserPlanDepartmentRankListEntity::staticClass(); }
};
