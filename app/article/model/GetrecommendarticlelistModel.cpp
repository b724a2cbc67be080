/*
 * Fetches the recommended articles of one catalogue and returns them as typed items. load sets the
 * classes the answer is decoded into, so it has to run before the request.
 */
#include "app/article/model/GetrecommendarticlelistModel.h"

#include <cstdlib>

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

void GetrecommendarticlelistModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1::staticClass());
    setResultClass2(&GetrecommendarticlelistItem::staticClass());
}

int GetrecommendarticlelistModel::catalogNumber() const {
    // atoi yields 0 for text without a leading number, so "12" is keyed as 12, while an unset id,
    // "" and "abc" share the entry of 0.
    return catalogId ? std::atoi(catalogId->c_str()) : 0;
}

void GetrecommendarticlelistModel::getDataFromUrl() {
    if (mpApi) mpApi->addParam_key("catalogId", catalogId ? pf::Value(*catalogId) : pf::Value(0));
    postWithUrl(projectPath("cms/getrecommendarticlelist"));
}

std::string GetrecommendarticlelistModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%d&", modelClassName(), catalogNumber()));
}

std::vector<std::shared_ptr<GetrecommendarticlelistItem>> GetrecommendarticlelistModel::items() const {
    std::vector<std::shared_ptr<GetrecommendarticlelistItem>> list;
    // Entries that are not articles are skipped, so the list can be shorter than resultArray.
    for (const auto& entity : resultArray)
        if (auto item = std::dynamic_pointer_cast<GetrecommendarticlelistItem>(entity)) list.push_back(item);
    return list;
}
