#pragma once
// One theory article ("v1/<project>/cms/getarticledetail"), decoded into ArticleEntity. The page
// replays the stored copy first (`loadCache` with the article id as data type, so each account
// keeps one copy per article) and then asks again. An answer with Code 500000 arrives as a success:
// the page tells a removed article from it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class ArticleEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ArticleEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Introduce;
    // An HTML fragment.
    std::optional<std::string> Content;
    std::optional<std::string> Author;
    std::optional<std::string> TypeTitle;
    std::optional<std::string> PubDate;
    // Kept as decoded: nothing reads them.
    std::optional<pf::fw::Object> ImgStoreUrls;
    std::optional<std::int64_t> CommentCount;
    std::optional<std::int64_t> DiggCount;
    std::optional<std::int64_t> IsDigg;
    std::optional<pf::fw::Object> IsFavorite;
    std::optional<std::string> SharedUrl;
    PF_FIELDS(Id, Title, Introduce, Content, Author, TypeTitle, PubDate, ImgStoreUrls, CommentCount, DiggCount, IsDigg,
              IsFavorite, SharedUrl)
};
PF_REGISTER_CLASS(ArticleEntity)

class GetArticleDetailModel : public PrjDataModel {
public:
    static constexpr std::int64_t kGoneCode = 500000;

    std::optional<std::int64_t> articleId;
    void setArticleId(std::optional<std::int64_t> id) { articleId = id; }

    void load() override;
    void getDataFromUrl() override;

    // The decoded article, or none.
    std::shared_ptr<ArticleEntity> article() const;
};
