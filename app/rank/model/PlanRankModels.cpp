/*
 * Each load runs its parent's load and then names the record class its answers are read into. The
 * place models send one request with their ids, while the list models go through sendPage, which
 * adds the paging. Rows of a list pass through formatRow as JSON before they become records.
 */
#include "app/rank/model/PlanRankModels.h"

#include "app/rank/model/RankFigures.h"

void GetRankPlanlListModel::load() {
    RankRequest::load();
    answersWith(GetRankPlanlListResp::staticClass(), PrjDataLevel1::staticClass());
}

void UserPlanPersonalRankModel::load() {
    RankRequest::load();
    answersWith(UserPlanPersonalRankResp::staticClass());
}

void UserPlanPersonalRankModel::getDataFromUrl() { sendRank(action(), {{"queryUserId", queryUserId}, {"planId", planId}}); }

void UserPlanPersonalIndepRankModel::load() {
    UserPlanPersonalRankModel::load();
    answersWith(UserPlanPersonalIndepRankResp::staticClass());
}

void UserPlanDepartmentRankModel::load() {
    RankRequest::load();
    answersWith(UserPlanDepartmentRankResp::staticClass());
}

void PlanRankListModel::getDataFromUrl() {
    // With the list emptied, its size no longer matches the count last shown, so extendRows
    // refills it with all rows kept instead of appending.
    items.clear();
    sendPage(ids());
}

void PlanRankListModel::formatRow(pf::Value& row) const {
    rank_figures::rewriteRate(row, "StudyRate");
    rank_figures::rewriteRate(row, "ExamRate");
}

void UserPlanPersonalRankListModel::load() {
    PlanRankListModel::load();
    answersWith(UserPlanPersonalRankListResp::staticClass());
}

void UserPlanPersonalIndepRankListModel::load() {
    PlanRankListModel::load();
    answersWith(UserPlanPersonalIndepRankListResp::staticClass());
}

void UserPlanDepartmentRankListModel::load() {
    PlanRankListModel::load();
    answersWith(UserPlanDepartmentRankListResp::staticClass());
}
