#pragma once
// One entry of a theory article list: an article, or a special topic ("IsSpecial", a number read
// as a boolean; missing is false) with its topic id under the server's spelling
// "SpecialTopictId". Missing or empty "ImgUrl" means no picture.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class GetTheoryArticlelistItem : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetTheoryArticlelistItem, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Content;
    std::optional<std::string> CatalogTitle;
    std::optional<std::int64_t> IsSpecial;
    std::optional<std::int64_t> SpecialTopictId;
    std::optional<std::string> ImgUrl;
    std::optional<std::int64_t> CommentCount;
    // "yyyy-MM-dd HH:mm:ss".
    std::optional<std::string> PubDate;
    PF_FIELDS(Id, Title, Content, CatalogTitle, IsSpecial, SpecialTopictId, ImgUrl, CommentCount, PubDate)

    bool isSpecial() const { return IsSpecial.value_or(0) != 0; }
};
PF_REGISTER_CLASS(GetTheoryArticlelistItem)

// One page of a theory list.
class GetTheoryArticlelistInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetTheoryArticlelistInfo, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
    static std::string convertPropertyClassFor_Items() { return "GetTheoryArticlelistItem"; }
};
PF_REGISTER_CLASS(GetTheoryArticlelistInfo)

// A read mark: the id of an entry the learner opened on this device.
class GetTheoryArticlelistSaveItem : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetTheoryArticlelistSaveItem, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    PF_FIELDS(Id)
};
PF_REGISTER_CLASS(GetTheoryArticlelistSaveItem)
