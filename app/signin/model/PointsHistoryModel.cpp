/*
 * Prepares the paged request for one user's points, putting the current page and row count into
 * the parameters before each post.
 */
#include "app/signin/model/PointsHistoryModel.h"

#include "app/service/model/ModelSupport.h"

void PointsHistoryModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&PointsHistorySet::staticClass());
}

void PointsHistoryModel::getDataFromUrl() {
    if (!queryUserId) return;
    if (mpApi) {
        // The old id is taken out first, so the request names the current user whatever an earlier
        // page put there.
        mpApi->delParam_key("queryUserId");
        mpApi->addParam_key(std::string("queryUserId"), pf::Value(*queryUserId));
        mpApi->addParam_key(std::string("pageIndex"), pf::Value(static_cast<std::int64_t>(curPage)));
        mpApi->addParam_key(std::string("pageSize"), pf::Value(static_cast<std::int64_t>(rowsPerPage)));
    }
    postWithUrl(projectPath("point/getuserpointhistory"));
}
