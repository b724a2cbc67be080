#pragma once
// The month's sign-in record and its envelope. The server records the day's sign-in on the
// request that fetches it, so the record already tells what today earned.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class GetcheckdatesInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(GetcheckdatesInfo, pf::fw::ActiveObject)
public:
    // Days of the month signed, as numbers or numeric texts.
    std::optional<pf::fw::ObjectList> CheckDate;
    std::optional<std::int64_t> LoseCount;
    std::optional<std::int64_t> RemainDayCount;
    // The month's reward status after today's sign-in, 1 to 7.
    std::optional<std::int64_t> CheckInStatus;
    std::optional<std::int64_t> ExtraPoint;
    std::optional<std::int64_t> MonthCheckPoint;
    std::optional<std::int64_t> TodayCheckPoint;
    std::optional<std::int64_t> UserPoint;
    // Not from the server: when the answer arrived, seconds since 1970, kept with the stored copy.
    std::optional<double> date;
    PF_FIELDS(CheckDate, LoseCount, RemainDayCount, CheckInStatus, ExtraPoint, MonthCheckPoint, TodayCheckPoint,
              UserPoint, date)
};
PF_REGISTER_CLASS(GetcheckdatesInfo)

class GetcheckdatesInfoData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetcheckdatesInfoData, ResponeActiveObject)
public:
    std::shared_ptr<GetcheckdatesInfo> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetcheckdatesInfoData)
