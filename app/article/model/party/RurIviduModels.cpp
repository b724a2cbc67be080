/*
 * Covers three unpaged party requests: the filter's types, one article's detail and the article
 * counts. Each model sets its classes in load, posts in getDataFromUrl and reads resultArray
 * through a typed accessor. The type list returns every matching row, while detail and counts take
 * a single record through firstOf.
 */
#include "app/article/model/party/RurIviduModels.h"

#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

namespace {

// Skips rows of another type instead of giving up at the first row; null when none matches.
template <class Record>
std::shared_ptr<Record> firstOf(const std::vector<pf::fw::ActiveObjectPtr>& rows) {
    for (const auto& row : rows)
        if (auto record = std::dynamic_pointer_cast<Record>(row)) return record;
    return nullptr;
}

}  // namespace

void RurIviduTypeListModel::load() {
    PrjDataModel::load();
    // The envelope class here is PrjDataLevel1, while the detail and count models below use
    // PrjDataLevel1A.
    setResultClass1(&PrjDataLevel1::staticClass());
    setResultClass2(&RurIviduTypeUnit::staticClass());
}

void RurIviduTypeListModel::getDataFromUrl() { postWithUrl(projectPath("rurividu/gettypelist"), 0); }

std::vector<std::shared_ptr<RurIviduTypeUnit>> RurIviduTypeListModel::types() const {
    std::vector<std::shared_ptr<RurIviduTypeUnit>> list;
    for (const auto& row : resultArray)
        if (auto type = std::dynamic_pointer_cast<RurIviduTypeUnit>(row)) list.push_back(type);
    return list;
}

void RurIviduDetailModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&RurIviduDetailUnit::staticClass());
}

void RurIviduDetailModel::getDataFromUrl() {
    if (mpApi) {
        mpApi->addParam_key("id", numberValue(meetingId));
        // Always present; the layer below replaces it with the token when one is held.
        mpApi->addParam_key("accessToken", pf::Value(std::string()));
    }
    postWithUrl(projectPath("rurividu/detail"), 0);
}

std::string RurIviduDetailModel::getCacheKey() const {
    // An unset id is keyed as "(null)", which no number can produce, so it never shares an entry
    // with article 0. Id 42 ends the text in "&42".
    const std::string id = meetingId ? std::to_string(*meetingId) : std::string("(null)");
    return pf::md5Upper(pf::format("%@&%@&%@", modelClassName(), lastLoginAccountText(), id));
}

std::shared_ptr<RurIviduDetailUnit> RurIviduDetailModel::detail() const { return firstOf<RurIviduDetailUnit>(resultArray); }

void RurIviduArticleCountModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&RurIviduArticleCountSet::staticClass());
}

void RurIviduArticleCountModel::getDataFromUrl() {
    // The project is read at request time, so a switch to or from the visitor project shows in the
    // next request without rebuilding the model.
    if (mpApi) mpApi->addParam_key("projectId", textValue(AppConfig::shareInstance().projectId));
    postWithUrl(projectPath("rurividu/getarticlecount"), 0);
}

std::shared_ptr<RurIviduArticleCountSet> RurIviduArticleCountModel::counts() const {
    // None until an answer with a count record has been decoded.
    return firstOf<RurIviduArticleCountSet>(resultArray);
}
