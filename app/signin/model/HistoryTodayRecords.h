/*
 * Describes one page of the history list as the server answers it; the page names the class of its
 * Items elements as text, so that name must stay equal to the entry class's.
 */
#pragma once
// The "党史上的今天" entries and the page that carries them.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"

class HistoryTodayEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(HistoryTodayEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Content;
    // Picture addresses in display order.
    std::optional<pf::fw::ObjectList> ImgUrls;
    PF_FIELDS(Id, Title, Content, ImgUrls)
};
PF_REGISTER_CLASS(HistoryTodayEntity)

class HistoryTodayListInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(HistoryTodayListInfo, PrjDataEntity)
public:
    // Counts the whole list, not this page: the sign-in screen compares it with the rows gathered
    // so far.
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
    static std::string convertPropertyClassFor_Items() { return "HistoryTodayEntity"; }
};
PF_REGISTER_CLASS(HistoryTodayListInfo)
