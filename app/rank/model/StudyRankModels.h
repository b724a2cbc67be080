#pragma once
// The study-hour ranks ("v1/<project>/studyrank/..."): the learner's place overall and within the
// organisation, the organisation's place among organisations, and the three ranked lists.
// The learner's two places are not asked for without a user id; the organisation's always is,
// with "departmentId" only when one is set. Hours of the rows: text in the overall list, numbers
// in the other two.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/rank/model/RankListModel.h"
#include "app/rank/model/StudyRankRecords.h"

// The position models: the place is the first element of `resultArray`.
class PersonalRankDetailModel : public RankRequest {
public:
    std::optional<std::int64_t> queryUserId;
    void setQueryUserId(std::optional<std::int64_t> id) { queryUserId = id; }

    void load() override;
    void getDataFromUrl() override;
    std::string getCacheKey() const override;
};

class InDeparmentRank : public PersonalRankDetailModel {
public:
    void load() override;
    void getDataFromUrl() override;
};

class DepartmentRankDetailModel : public RankRequest {
public:
    std::optional<std::int64_t> departmentId;
    void setDepartmentId(std::optional<std::int64_t> id) { departmentId = id; }

    void load() override;
    void getDepartmentRankDetail();
    // Without the organisation: another organisation of the same account replaces the stored one.
    std::string getCacheKey() const override;
};

class StudyRankListModel : public RankListModel {
public:
    std::vector<pf::fw::ActiveObjectPtr> rankListArray;
    // Set by the callers (100); never sent.
    std::optional<std::int64_t> topCount;
    void setTopCount(std::optional<std::int64_t> count) { topCount = count; }

    std::vector<pf::fw::ActiveObjectPtr>& rows() override { return rankListArray; }
    void getDataFromUrl() override { sendPage({}); }
    std::string getCacheKey1() const override { return rankCacheKey({}); }
};

class PersonalRankListModel : public StudyRankListModel {
public:
    void load() override;

protected:
    std::string action() const override { return "personalranklist"; }
    const pf::fw::ClassInfo& rowClass() const override { return PersonalRankListSet::staticClass(); }
    void formatRow(pf::Value& row) const override;
};

class InDeparmentRankList : public StudyRankListModel {
public:
    std::optional<std::int64_t> queryUserId;
    void setQueryUserId(std::optional<std::int64_t> id) { queryUserId = id; }

    void load() override;
    // Empties the rows first, so a failed request leaves none.
    void getDataFromUrl() override;
    std::string getCacheKey1() const override { return rankCacheKey({queryUserId}); }

protected:
    std::string action() const override { return "personalindepranklist"; }
    const pf::fw::ClassInfo& rowClass() const override { return InDeparmentRankListEntity::staticClass(); }
    void formatRow(pf::Value& row) const override;
};

class DepartmentRankListModel : public StudyRankListModel {
public:
    void load() override;

protected:
    std::string action() const override { return "departmentranklist"; }
    const pf::fw::ClassInfo& rowClass() const override { return DepartmentRankListSet::staticClass(); }
    void formatRow(pf::Value& row) const override;
};
