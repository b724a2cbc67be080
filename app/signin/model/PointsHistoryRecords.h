#pragma once
// A learner's points history: rows of points gained or lost, and the page that carries them
// with the learner's total.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"

class PointsHistoryItem : public PrjDataEntity {
    PF_ACTIVE_OBJECT(PointsHistoryItem, PrjDataEntity)
public:
    std::optional<std::int64_t> Point;
    std::optional<std::string> Remark;
    // "/Date(<milliseconds>)/".
    std::optional<std::string> AddTime;
    PF_FIELDS(Point, Remark, AddTime)
};
PF_REGISTER_CLASS(PointsHistoryItem)

class PointsHistorySet : public PrjDataEntity {
    PF_ACTIVE_OBJECT(PointsHistorySet, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalPoint;
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalPoint, TotalCount, Items)
    static std::string convertPropertyClassFor_Items() { return "PointsHistoryItem"; }
};
PF_REGISTER_CLASS(PointsHistorySet)
