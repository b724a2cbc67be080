#pragma once
// The account options of the account service as the server sends them, and the single-page
// envelope that carries them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class CCountInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CCountInfo, pf::fw::ActiveObject)
public:
    std::optional<std::string> YoaSolution;
    std::optional<std::string> AccountTips;
    std::optional<std::int64_t> CanReg;
    std::optional<std::string> AccountType;
    std::optional<std::int64_t> AutoFillUserInfo;
    std::optional<std::string> PassWordUrl;
    PF_FIELDS(YoaSolution, AccountTips, CanReg, AccountType, AutoFillUserInfo, PassWordUrl)
};
PF_REGISTER_CLASS(CCountInfo)

class EntityUrlConfigInfoData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityUrlConfigInfoData, ResponeActiveObject)
public:
    std::shared_ptr<CCountInfo> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityUrlConfigInfoData)
