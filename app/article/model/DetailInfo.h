#pragma once
// One hometown article as the detail answer gives it. The share sheet and the share panel also
// take it as the description of what is shared; a screen that shares something of its own fills
// only Title, Content, ImgUrls and PageUrl.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class DetailInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(DetailInfo, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::int64_t> ReadCount;
    std::optional<std::int64_t> PraiseCount;
    std::optional<std::string> Content;
    std::optional<std::string> RichTextContent;
    std::optional<std::string> TravelMonths;
    std::optional<std::string> AvgPrice;
    std::optional<std::string> Contacts;
    std::optional<std::string> AddressDetail;
    // Texts: the photos' addresses in display order.
    std::optional<pf::fw::ObjectList> ImgUrls;
    std::optional<std::string> IsRecommend;
    std::optional<std::string> RecommendCoverImg;
    std::optional<std::string> TypeTitle;
    std::optional<std::string> CreateTime;
    std::optional<std::string> AreaTitle;
    std::optional<std::string> HasPraise;
    std::optional<std::string> PageUrl;
    std::optional<std::int64_t> CommentCount;
    PF_FIELDS(Id, Title, ReadCount, PraiseCount, Content, RichTextContent, TravelMonths, AvgPrice, Contacts,
              AddressDetail, ImgUrls, IsRecommend, RecommendCoverImg, TypeTitle, CreateTime, AreaTitle, HasPraise,
              PageUrl, CommentCount)

    // The first photo address that is a text, or nothing.
    std::optional<std::string> firstImageUrl() const {
        if (!ImgUrls || ImgUrls->empty()) return std::nullopt;
        const auto* value = ImgUrls->front().value();
        if (!value || !value->text()) return std::nullopt;
        return *value->text();
    }
};
PF_REGISTER_CLASS(DetailInfo)
