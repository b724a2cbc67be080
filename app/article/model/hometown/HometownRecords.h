#pragma once
// The records of the hometown articles: one article of a list, a list page, an area, and an
// article type of the home screen's grid. The praise answers carry nothing but the envelope.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

class ArticleItem : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ArticleItem, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> AreaTitle;
    // Decoded only: what the months are made of is the server's.
    std::optional<pf::fw::ObjectList> TravelMonths;
    std::optional<std::int64_t> ReadCount;
    std::optional<std::int64_t> PraiseCount;
    std::optional<std::string> Summary;
    std::optional<std::string> ContentCoverImg;
    std::optional<std::string> IsRecommend;
    std::optional<std::string> RecommendCoverImg;
    std::optional<std::string> IsCurrentSeason;
    PF_FIELDS(Id, Title, AreaTitle, TravelMonths, ReadCount, PraiseCount, Summary, ContentCoverImg, IsRecommend,
              RecommendCoverImg, IsCurrentSeason)

    // The in-season flag by the platform's text-to-boolean rule ("1", "true", "Y"...).
    bool isCurrentSeason() const { return IsCurrentSeason && pf::Value(*IsCurrentSeason).toBool(); }
};
PF_REGISTER_CLASS(ArticleItem)

class ArticleListInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ArticleListInfo, PrjDataEntity)
public:
    // The articles matching the request over all pages; may be above 0 on an empty page.
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
    static std::string convertPropertyClassFor_Items() { return "ArticleItem"; }
};
PF_REGISTER_CLASS(ArticleListInfo)

class AreaListInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(AreaListInfo, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    PF_FIELDS(Id, Title)
};
PF_REGISTER_CLASS(AreaListInfo)

class TypeListInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(TypeListInfo, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    // Also the key of the grid's built-in icons.
    std::optional<std::string> Title;
    std::optional<std::string> ImgUrl;
    PF_FIELDS(Id, Title, ImgUrl)
};
PF_REGISTER_CLASS(TypeListInfo)

class PraiseInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(PraiseInfo, PrjDataEntity)
};
PF_REGISTER_CLASS(PraiseInfo)

class ALLPraiseInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ALLPraiseInfo, PrjDataEntity)
};
PF_REGISTER_CLASS(ALLPraiseInfo)
