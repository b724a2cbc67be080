/*
 * Sends the favourites requests and sets how their answers are decoded. load() sets the envelope
 * class, and the list model adds a class for its payload. addFavor() and removeFavorId() put their
 * ids on the routine and then post, so getDataFromUrl() counts on one of them having run.
 * removeFavor() writes its ids into the address instead and posts by itself.
 */
#include "app/article/model/theory/ArticleFavorModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Url.h"

namespace {

void envelopeOnly(PrjDataModel& model) { model.setResultClass1(&PrjDataLevel1A::staticClass()); }

// Both parameters are set or neither: without a routine the pair is dropped, and the caller still
// goes on to post.
void addPair(PrjDataModel& model, const char* first, std::optional<std::int64_t> a, const char* second,
             std::optional<std::int64_t> b) {
    if (!model.mpApi) return;
    model.mpApi->addParam_key(std::string(first), numberValue(a));
    model.mpApi->addParam_key(std::string(second), numberValue(b));
}

std::string queryValue(const std::string& text) { return pf::percentEncode(text); }

}  // namespace

void ArticleFavorModel::load() {
    PrjDataModel::load();
    envelopeOnly(*this);
    setResultClass2(&ArticleFavorEntity::staticClass());
}

void ArticleFavorModel::getDataFromUrl() {
    addPair(*this, "pageIndex", curPage, "pageSize", rowsPerPage);
    postWithUrl(projectPath("userfavorite/list"));
}

void AddFavorModel::load() {
    PrjDataModel::load();
    envelopeOnly(*this);
}

void AddFavorModel::addFavor(std::optional<std::int64_t> objectId, std::optional<std::int64_t> objectType) {
    addPair(*this, "objectId", objectId, "objectType", objectType);
    getDataFromUrl();
}

void AddFavorModel::getDataFromUrl() { postWithUrl(projectPath("userfavorite/create")); }

void RemoveFavorModel::load() {
    PrjDataModel::load();
    envelopeOnly(*this);
}

void RemoveFavorModel::removeFavorId(std::optional<std::int64_t> objectId, std::optional<std::int64_t> objectType) {
    // The key is the plural objectIds even for one id, the same key that removeFavor() repeats.
    addPair(*this, "objectIds", objectId, "objectType", objectType);
    getDataFromUrl();
}

void RemoveFavorModel::getDataFromUrl() { postWithUrl(projectPath("userfavorite/cancel")); }

void RemoveFavorModel::removeFavor(const std::vector<std::int64_t>& objectIds, std::optional<std::int64_t> objectType) {
    if (mpApi) {
        mpApi->addHeader_key(std::string("application/json;encoding=utf-8"), std::string("Content-Type"));
        mpApi->addHeader_key(std::string("application/json"), std::string("Accept"));
    }
    std::string ids;
    // Each id gets a key of its own instead of a joined value: 3 and 7 give
    // "&objectIds=3&objectIds=7", and an empty list adds nothing.
    for (std::int64_t id : objectIds) ids += "&objectIds=" + queryValue(std::to_string(id));
    const std::string type = objectType ? std::to_string(*objectType) : std::string("(null)");
    postWithUrl(projectPath("userfavorite/cancel") + "?accessToken=" + queryValue(ZAVIRO::accessToken().value_or("")) +
                "&objectType=" + queryValue(type) + ids);
}

PF_DEFINE_CLASS(ArticleFavorItem)
PF_DEFINE_CLASS(ArticleFavorEntity)
