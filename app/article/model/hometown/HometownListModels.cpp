/*
 * Sends the three hometown list requests and turns their answers into typed lists. Each model
 * names its record class in load, posts a project path, and later reads resultArray through a
 * cast. Only the article list carries parameters and pages; it also builds its own cache key and
 * decides whether an answer is stored.
 */
#include "app/article/model/hometown/HometownListModels.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/model/PageRows.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

namespace {

// Parameters outlive a request, so an unset one has to be taken out. Otherwise the search text or
// area of the last request would go on narrowing the next one.
void setOrRemove(ZTApiRoutine& api, const char* name, const std::optional<pf::Value>& value) {
    if (value) api.addParam_key(std::string(name), value);
    else api.delParam_key(name);
}

// Keeps the order of the answer and leaves out entries of another type.
template <class Record>
std::vector<std::shared_ptr<Record>> recordsOf(const std::vector<pf::fw::ActiveObjectPtr>& entities) {
    std::vector<std::shared_ptr<Record>> records;
    for (const auto& entity : entities)
        if (auto record = std::dynamic_pointer_cast<Record>(entity)) records.push_back(record);
    return records;
}

}  // namespace

void GetArticleListModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&ArticleListInfo::staticClass());
}

void GetArticleListModel::getDataFromUrl() {
    if (mpApi) {
        if (typeId) mpApi->addParam_key(std::string("typeId"), pf::Value(*typeId));
        setOrRemove(*mpApi, "areaIds", numberValue(areaIds));
        setOrRemove(*mpApi, "recommendFilter", numberValue(recommendFilter));
        setOrRemove(*mpApi, "key", textValue(key));
        mpApi->addParam_key(std::string("pageNo"), pf::Value(static_cast<std::int64_t>(curPage)));
        mpApi->addParam_key(std::string("pageSize"), pf::Value(static_cast<std::int64_t>(rowsPerPage)));
    }
    postWithUrl(projectPath("hometown/getarticlelist"), kSentRows);
}

std::string GetArticleListModel::getCacheKey() const {
    std::string text = pf::format("%@&%@&%d", modelClassName(), lastLoginAccountText(), static_cast<int>(typeId.value_or(0)));
    // Type 3 in area 12 ends in "&3&12", and type 3 alone in "&3". An unset type is keyed as 0, so
    // it shares an entry with type 0.
    if (areaIds) text += pf::format("&%d", static_cast<int>(*areaIds));
    return pf::md5Upper(text);
}

void GetArticleListModel::saveCache() {
    // Tests whether a key is set, not what it holds: an empty text also keeps the answer from
    // being stored.
    if (!key) PrjDataModel::saveCache();
}

std::vector<std::shared_ptr<ArticleItem>> GetArticleListModel::items() const {
    return page_rows::rowsOf<ArticleListInfo, ArticleItem>(resultArray);
}

std::shared_ptr<ArticleListInfo> GetArticleListModel::firstPage() const {
    // None as well when the first entry is not an ArticleListInfo.
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<ArticleListInfo>(resultArray.front());
}

void GetAreaListModel::load() {
    PrjDataModel::load();
    // Sets only the record class; the envelope class stays as PrjDataModel::load left it.
    setResultClass2(&AreaListInfo::staticClass());
}

void GetAreaListModel::getData() { postWithUrl(projectPath("hometown/getarealist")); }

std::vector<std::shared_ptr<AreaListInfo>> GetAreaListModel::areas() const { return recordsOf<AreaListInfo>(resultArray); }

void GetTypeListModel::load() {
    PrjDataModel::load();
    setResultClass2(&TypeListInfo::staticClass());
}

void GetTypeListModel::getData() { postWithUrl(projectPath("hometown/gettypelist")); }

std::vector<std::shared_ptr<TypeListInfo>> GetTypeListModel::types() const { return recordsOf<TypeListInfo>(resultArray); }
