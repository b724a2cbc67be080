#pragma once
// The articles of one special topic ("v1/<project>/cms/getSpecialTopicArticleList"), 20 a page.
// The model gathers the pages it receives into `specialArticleArray`, each page once and in page
// order, and keeps the total of the latest page; a first-page request starts the list afresh.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class GetSpecialArticlelistEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetSpecialArticlelistEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Content;
    std::optional<std::string> CatalogName;
    std::optional<std::string> TypeName;
    std::optional<std::string> CoverUrl;
    std::optional<std::int64_t> CommentCount;
    std::optional<std::int64_t> ReadCount;
    std::optional<std::string> PubDate;
    PF_FIELDS(Id, Title, Content, CatalogName, TypeName, CoverUrl, CommentCount, ReadCount, PubDate)
};
PF_REGISTER_CLASS(GetSpecialArticlelistEntity)

class GetSpecialArticlelistInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetSpecialArticlelistInfo, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalCount;
    // Plain dictionaries; the model makes the articles from them.
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
};
PF_REGISTER_CLASS(GetSpecialArticlelistInfo)

class GetSpecailArticleListModel : public PrjDataModel {
public:
    static constexpr int kPageSize = 20;

    std::optional<std::int64_t> specialTopicId;
    std::vector<std::shared_ptr<GetSpecialArticlelistEntity>> specialArticleArray;
    std::optional<std::int64_t> totalCount;

    void load() override;
    // Always page 0 with 20 rows: the page arguments are not sent.
    void getSpecialAticleList(std::optional<std::int64_t> topicId, std::optional<std::int64_t> pageIndex,
                              std::optional<std::int64_t> pageSize);
    void getDataFromUrl() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
};
