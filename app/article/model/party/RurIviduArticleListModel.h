#pragma once
// The party-affairs articles page by page ("v1/<project>/rurividu/getarticlelist"), by type and
// keyword. Nothing is sent before the owner gives the model a filter. The stored pages are kept
// per account, type filter and keyword.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/party/RurIviduRecords.h"
#include "app/service/model/PrjDataModel.h"

// The list request's filter: a keyword (empty: none) and the types (empty: all of them).
struct RurIviduArticlFilterParams {
    std::optional<std::string> key;
    std::vector<std::int64_t> typeIds;
};

class RurIviduArticleListModel : public PrjDataModel {
public:
    static constexpr int kRowsPerPage = 10;

    std::shared_ptr<RurIviduArticlFilterParams> filterPara;
    void setFilterPara(std::shared_ptr<RurIviduArticlFilterParams> filter) { filterPara = std::move(filter); }

    void load() override;
    // "key" when set, "typeIds" once per id so the last one stands (none for an empty list).
    void getDataFromUrl() override;
    // MD5 of "<class>&<account>&" followed by "typeId<id>" per id and the keyword.
    std::string getCacheKey() const override;
    // The page sets received so far, in page order.
    std::vector<std::shared_ptr<RurIviduArticleListSet>> pages() const;
};
