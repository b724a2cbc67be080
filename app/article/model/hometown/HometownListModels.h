#pragma once
// The list requests of the hometown module: the paged articles (by type, area, recommendation or
// search text), the areas and the article types, all project requests of one screen each.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/hometown/HometownRecords.h"
#include "app/service/model/PrjDataModel.h"

// "v1/<project>/hometown/getarticlelist". Every page is asked with 5 rows, whatever the caller
// passed: the server's pages are that long. A type left unset keeps the type of the model's
// previous request; area, filter and text are sent only when set.
//
// Stored answers are kept per account and type, and per area when one is chosen, so a category
// reopened under "全部" never shows another area's articles; search results are not stored, so
// they never stand in for the carousel's recommendations, which share the entry without a type.
class GetArticleListModel : public PrjDataModel {
public:
    static constexpr int kSentRows = 5;

    std::optional<std::int64_t> typeId;
    std::optional<std::int64_t> areaIds;
    std::optional<std::int64_t> recommendFilter;
    std::optional<std::string> key;
    void setTypeId(std::optional<std::int64_t> id) { typeId = id; }
    void setAreaIds(std::optional<std::int64_t> id) { areaIds = id; }
    void setRecommendFilter(std::optional<std::int64_t> filter) { recommendFilter = filter; }
    void setKey(std::optional<std::string> text) { key = std::move(text); }

    void load() override;
    void getDataFromUrl() override;
    // MD5 of "GetArticleListModel&<account>&<type as an integer>", then "&<area>" with an area.
    std::string getCacheKey() const override;
    // Nothing is stored for a search.
    void saveCache() override;

    // The articles of every page held, in page order.
    std::vector<std::shared_ptr<ArticleItem>> items() const;
    // The first page held, or none.
    std::shared_ptr<ArticleListInfo> firstPage() const;
};

// "v1/<project>/hometown/getarealist": the areas, without paging, stored per account.
class GetAreaListModel : public PrjDataModel {
public:
    void load() override;
    void getData();
    std::vector<std::shared_ptr<AreaListInfo>> areas() const;
};

// "v1/<project>/hometown/gettypelist": the article types in the server's order, stored per
// account (an empty list too).
class GetTypeListModel : public PrjDataModel {
public:
    void load() override;
    void getData();
    std::vector<std::shared_ptr<TypeListInfo>> types() const;
};
