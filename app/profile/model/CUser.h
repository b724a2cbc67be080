/*
 * Describes the answer that UserInfoModel requests and caches. The envelope EntityUserInfoData
 * carries one CUser, whose InfosJson list carries the CInfosJson items that infoValue searches.
 * Every field is optional or a pointer, so readers must allow for absent values.
 */
#pragma once
// The signed-in learner's record ("user/getuserinfo") with its extra items, and its envelope.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class CInfosJson : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CInfosJson, pf::fw::ActiveObject)
public:
    std::optional<std::string> Key;
    std::optional<std::string> Name;
    std::optional<std::string> IsRequire;
    std::optional<std::string> Value;
    PF_FIELDS(Key, Name, IsRequire, Value)
};
PF_REGISTER_CLASS(CInfosJson)

class CUser : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CUser, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> UserId;
    std::optional<std::string> UserLogo;
    std::optional<std::string> RealName;
    std::optional<std::string> Account;
    std::optional<std::int64_t> DepartmentId;
    // The list does not fix its element type: convertPropertyClassFor_InfosJson names the class,
    // and infoValue passes over an element that does not cast to it.
    std::optional<pf::fw::ObjectList> InfosJson;
    std::optional<std::int64_t> IsManager;
    PF_FIELDS(UserId, UserLogo, RealName, Account, DepartmentId, InfosJson, IsManager)
    static std::string convertPropertyClassFor_InfosJson() { return "CInfosJson"; }

    // The value of the extra item so named ("组织": the learner's organisation), if any.
    std::optional<std::string> infoValue(const std::string& name) const;
};
PF_REGISTER_CLASS(CUser)

class EntityUserInfoData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityUserInfoData, ResponeActiveObject)
public:
    // May be null even in a successful answer; UserInfoModel then has no userInfo.
    std::shared_ptr<CUser> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityUserInfoData)
