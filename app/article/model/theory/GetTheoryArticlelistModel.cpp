/*
 * Fetches theory articles page by page, decides which answers are stored and under which key, and
 * keeps local read marks. The filter fields go into each request and also decide the cache key and
 * whether an answer is stored, so they have to be set before a load or a save. The read marks run
 * beside this in static methods that use the shared object store and no model state.
 */
#include "app/article/model/theory/GetTheoryArticlelistModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/model/PageRows.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

namespace {

// An unset number becomes an empty text, so the parameter is still sent and differs from the
// number 0.
pf::Value orEmpty(const std::optional<std::int64_t>& number) { return number ? pf::Value(*number) : pf::Value(std::string()); }

}  // namespace

void GetTheoryArticlelistModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&GetTheoryArticlelistInfo::staticClass());
}

void GetTheoryArticlelistModel::getDataFromUrl() {
    if (mpApi) {
        mpApi->addParam_key("catalogId", orEmpty(catalogId));
        mpApi->addParam_key("typeId", orEmpty(typeId));
        mpApi->addParam_key("key", pf::Value(key.value_or("")));
        mpApi->addParam_key("filterRecommendToHome", orEmpty(filterRecommendToHome));
        mpApi->addParam_key("pageIndex", pf::Value(static_cast<std::int64_t>(curPage)));
        mpApi->addParam_key("pageSize", pf::Value(static_cast<std::int64_t>(rowsPerPage)));
    }
    postWithUrl(projectPath("cms/getarticlelist"), rowsPerPage);
}

std::string GetTheoryArticlelistModel::getCacheKey() const {
    // Unset ids count as 0, so unset and 0 share one stored copy. Catalogue 12 and type 3 end the
    // text in "&12&3", and a filter of 1 makes that "&12&3&1". The page is not part of the key.
    std::string text = pf::format("%@&%d&%d", modelClassName(), static_cast<int>(catalogId.value_or(0)),
                                  static_cast<int>(typeId.value_or(0)));
    if (filterRecommendToHome) text += pf::format("&%d", static_cast<int>(*filterRecommendToHome));
    return pf::md5Upper(text);
}

void GetTheoryArticlelistModel::saveCache() {
    // A key that is set but empty counts as a search too, as only its presence is tested.
    if (!isSearch()) PrjDataModel::saveCache();
}

std::vector<std::shared_ptr<GetTheoryArticlelistItem>> GetTheoryArticlelistModel::items() const {
    return page_rows::rowsOf<GetTheoryArticlelistInfo, GetTheoryArticlelistItem>(resultArray);
}

std::optional<std::int64_t> GetTheoryArticlelistModel::totalCount() const {
    if (resultArray.empty()) return std::nullopt;
    auto first = std::dynamic_pointer_cast<GetTheoryArticlelistInfo>(resultArray.front());
    return first ? first->TotalCount : std::nullopt;
}

std::optional<std::vector<std::shared_ptr<GetTheoryArticlelistSaveItem>>> GetTheoryArticlelistModel::getClickItems() {
    auto stored = pf::fw::ObjectStore::shared().loadList(GetTheoryArticlelistSaveItem::staticClass(), kClickKey);
    // None means that no list was stored; the two callers below treat that like an empty list.
    if (!stored) return std::nullopt;
    std::vector<std::shared_ptr<GetTheoryArticlelistSaveItem>> marks;
    for (const auto& record : *stored)
        if (auto mark = std::dynamic_pointer_cast<GetTheoryArticlelistSaveItem>(record)) marks.push_back(mark);
    return marks;
}

bool GetTheoryArticlelistModel::isAlreadyClick(const GetTheoryArticlelistItem& item) {
    const std::int64_t id = item.Id.value_or(0);
    for (const auto& mark : getClickItems().value_or(std::vector<std::shared_ptr<GetTheoryArticlelistSaveItem>>{}))
        if (mark->Id.value_or(0) == id) return true;
    return false;
}

void GetTheoryArticlelistModel::saveClickItem(const GetTheoryArticlelistItem& item) {
    // Keeps each id in the list once, however often the entry is opened.
    if (isAlreadyClick(item)) return;
    std::vector<pf::fw::ActiveObjectPtr> marks;
    // The earlier marks are gathered first and the new one goes last, because the whole list is
    // saved under one key.
    for (const auto& mark : getClickItems().value_or(std::vector<std::shared_ptr<GetTheoryArticlelistSaveItem>>{}))
        marks.push_back(mark);
    auto mark = std::make_shared<GetTheoryArticlelistSaveItem>();
    mark->Id = item.Id.value_or(0);
    marks.push_back(mark);
    pf::fw::ObjectStore::shared().saveList(GetTheoryArticlelistSaveItem::staticClass(), marks, kClickKey);
}
