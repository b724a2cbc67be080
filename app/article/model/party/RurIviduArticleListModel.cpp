/*
 * Requests the party articles that match a filter and returns the pages received. The filter
 * object is shared with the owner and read anew for each request and each cache key, so a change
 * to it takes effect on the next use of either.
 */
#include "app/article/model/party/RurIviduArticleListModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

void RurIviduArticleListModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&RurIviduArticleListSet::staticClass());
}

void RurIviduArticleListModel::getDataFromUrl() {
    if (!filterPara || !mpApi) return;
    if (filterPara->key && !filterPara->key->empty()) mpApi->addParam_key("key", pf::Value(*filterPara->key));
    else mpApi->delParam_key("key");
    // Clears the ids of the previous request first; with an empty list the loop adds nothing, and
    // an old type would otherwise stay.
    mpApi->delParam_key("typeIds");
    for (const auto id : filterPara->typeIds) mpApi->addParam_key("typeIds", pf::Value(id));
    postWithUrl(projectPath("rurividu/getarticlelist"));
}

std::string RurIviduArticleListModel::getCacheKey() const {
    std::string text = pf::format("%@&%@&", modelClassName(), lastLoginAccountText());
    if (filterPara) {
        // Types 3 and 7 with the keyword "abc" add "typeId3typeId7abc". The order counts: 7 before
        // 3 makes a different entry.
        for (const auto id : filterPara->typeIds) text += "typeId" + std::to_string(id);
        if (filterPara->key) text += *filterPara->key;
    }
    return pf::md5Upper(text);
}

std::vector<std::shared_ptr<RurIviduArticleListSet>> RurIviduArticleListModel::pages() const {
    std::vector<std::shared_ptr<RurIviduArticleListSet>> sets;
    for (const auto& row : resultArray)
        if (auto set = std::dynamic_pointer_cast<RurIviduArticleListSet>(row)) sets.push_back(set);
    return sets;
}
