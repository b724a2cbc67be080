#pragma once
// The notice answers: one page of notices with the list's total, one notice row, and the count of
// unread notices.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class NoticeListEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(NoticeListEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> CreateTime;
    std::optional<std::int64_t> IncludeFile;
    // Non-zero once the learner has read the notice.
    std::optional<std::int64_t> IsRead;
    PF_FIELDS(Id, Title, CreateTime, IncludeFile, IsRead)
};
PF_REGISTER_CLASS(NoticeListEntity)

class NoticeListEntity2 : public PrjDataEntity {
    PF_ACTIVE_OBJECT(NoticeListEntity2, PrjDataEntity)
public:
    // Notices over all pages.
    std::optional<std::int64_t> TotalCount;
    // This page's rows as JSON objects; the model makes NoticeListEntity rows of them.
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
};
PF_REGISTER_CLASS(NoticeListEntity2)

class NoticeUnreadEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(NoticeUnreadEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> UnReadCount;
    PF_FIELDS(UnReadCount)
};
PF_REGISTER_CLASS(NoticeUnreadEntity)
