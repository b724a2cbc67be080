/*
 * Points the paged project model at the history list: load() names the classes for the envelope
 * and for the page inside it, and getDataFromUrl() passes the row count itself, so callers need
 * not.
 */
#include "app/signin/model/HistoryTodayListModel.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

void HistoryTodayListModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&HistoryTodayListInfo::staticClass());
}

// Every page asks for five rows, whatever the first-page call set.
void HistoryTodayListModel::getDataFromUrl() { PrjDataModel::postWithUrl(projectPath("historytoday/list"), kRowsPerPage); }

std::string HistoryTodayListModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@", modelClassName(), lastLoginAccountText()));
}
