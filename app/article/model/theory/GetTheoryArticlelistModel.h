#pragma once
// One page of theory articles ("v1/<project>/cms/getarticlelist") of a catalogue and type, of the
// recommend tab (filterRecommendToHome 1) or of a search (key); and the read marks, one list per
// device in the object store, read afresh at every check.
//
// The stored answers are shared by every account of the device. The plain tab of a catalogue and
// type keeps the key the server's clients have always used; the recommend tab's key adds its
// filter, so the two tabs of one home never overwrite each other, and a search is not stored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/theory/GetTheoryArticlelistItem.h"
#include "app/service/model/PrjDataModel.h"

class GetTheoryArticlelistModel : public PrjDataModel {
public:
    static constexpr const char* kClickKey = "GetarticlelistModel_Click";

    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> typeId;
    std::optional<std::string> key;
    std::optional<std::int64_t> filterRecommendToHome;

    void load() override;
    // catalogId, typeId, key, filterRecommendToHome, pageIndex, pageSize in that order; an unset
    // one goes out empty.
    void getDataFromUrl() override;
    // MD5 of "GetTheoryArticlelistModel&<catalogue>&<type>", with "&<filter>" for the recommend tab.
    std::string getCacheKey() const override;
    void saveCache() override;

    // The entries of every page received, in page order.
    std::vector<std::shared_ptr<GetTheoryArticlelistItem>> items() const;
    // The total of the first page, or none before an answer.
    std::optional<std::int64_t> totalCount() const;

    static void saveClickItem(const GetTheoryArticlelistItem& item);
    static bool isAlreadyClick(const GetTheoryArticlelistItem& item);
    static std::optional<std::vector<std::shared_ptr<GetTheoryArticlelistSaveItem>>> getClickItems();

private:
    bool isSearch() const { return key.has_value(); }
};
