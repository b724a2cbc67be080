#pragma once
// The learner's favourite articles: the paged list ("userfavorite/list"), adding one
// ("userfavorite/create") and cancelling one or several ("userfavorite/cancel"). No screen sends
// them yet; the article page only listens to the add and cancel models.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/service/model/PrjDataModel.h"
#include "platform/framework/ActiveObject.h"

// Plain records (not project entities); the counts are texts here, unlike the topic's articles.
class ArticleFavorItem : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ArticleFavorItem, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Content;
    std::optional<std::string> CataLogName;
    std::optional<std::string> TypeName;
    std::optional<std::string> CoverUrl;
    std::optional<std::string> CommentCount;
    // Non-zero: the favourite is a special topic.
    std::optional<std::int64_t> IsSpecial;
    std::optional<std::string> ReadCount;
    std::optional<std::string> CreateTime;
    PF_FIELDS(Id, Title, Content, CataLogName, TypeName, CoverUrl, CommentCount, IsSpecial, ReadCount, CreateTime)
};
PF_REGISTER_CLASS(ArticleFavorItem)

class ArticleFavorEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ArticleFavorEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
    static std::string convertPropertyClassFor_Items() { return "ArticleFavorItem"; }
};
PF_REGISTER_CLASS(ArticleFavorEntity)

class ArticleFavorModel : public PrjDataModel {
public:
    void load() override;
    // The current page and the model's rows.
    void getDataFromUrl() override;
};

class AddFavorModel : public PrjDataModel {
public:
    void load() override;
    void addFavor(std::optional<std::int64_t> objectId, std::optional<std::int64_t> objectType);
    void getDataFromUrl() override;
};

class RemoveFavorModel : public PrjDataModel {
public:
    void load() override;
    // One favourite, as form fields.
    void removeFavorId(std::optional<std::int64_t> objectId, std::optional<std::int64_t> objectType);
    // Several at once, in the address: accessToken, objectType, then one objectIds per id, in
    // order, each value percent-encoded; sent with JSON headers.
    void removeFavor(const std::vector<std::int64_t>& objectIds, std::optional<std::int64_t> objectType);
    void getDataFromUrl() override;
};
