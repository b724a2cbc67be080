/*
 * Binds each study-hour rank to its action, its ids and the record classes of its answer. A
 * model's `load` picks the classes, its request method posts the ids, and the list models'
 * `formatRow` rewrites the hours of a row.
 */
#include "app/rank/model/StudyRankModels.h"

#include "app/rank/model/RankFigures.h"

void PersonalRankDetailModel::load() {
    RankRequest::load();
    answersWith(PersonalRankDetailSet::staticClass());
}

void PersonalRankDetailModel::getDataFromUrl() {
    if (queryUserId) sendRank("personalrank", {{"queryUserId", queryUserId}});
}

std::string PersonalRankDetailModel::getCacheKey() const { return rankCacheKey({queryUserId}); }

void InDeparmentRank::load() {
    PersonalRankDetailModel::load();
    // Has to follow the parent's `load`, which sets PersonalRankDetailSet; the later call wins,
    // and without it the answer would lack the organisation fields.
    answersWith(InDeparmentRankEntity::staticClass());
}

void InDeparmentRank::getDataFromUrl() {
    if (queryUserId) sendRank("personalindeprank", {{"queryUserId", queryUserId}});
}

void DepartmentRankDetailModel::load() {
    RankRequest::load();
    answersWith(DepartmentRankDetailSet::staticClass());
}

void DepartmentRankDetailModel::getDepartmentRankDetail() {
    sendRank("departmentrank", {{"departmentId", departmentId, true}});
}

std::string DepartmentRankDetailModel::getCacheKey() const { return rankCacheKey({}); }

void PersonalRankListModel::load() {
    StudyRankListModel::load();
    answersWith(PersonalRankListSet1::staticClass());
}

// The flag must agree with the row record: false here, where `UserHour` is kept as text, and true
// for the two lists whose hours are a double.
void PersonalRankListModel::formatRow(pf::Value& row) const { rank_figures::rewriteHours(row, "UserHour", false); }

void InDeparmentRankList::load() {
    StudyRankListModel::load();
    answersWith(InDeparmentRankListEntity1::staticClass());
}

void InDeparmentRankList::getDataFromUrl() {
    rankListArray.clear();
    sendPage({{"queryUserId", queryUserId}});
}

void InDeparmentRankList::formatRow(pf::Value& row) const { rank_figures::rewriteHours(row, "UserHour", true); }

void DepartmentRankListModel::load() {
    StudyRankListModel::load();
    answersWith(DepartmentRankListSet1::staticClass());
}

void DepartmentRankListModel::formatRow(pf::Value& row) const { rank_figures::rewriteHours(row, "AvgUserHour", true); }
