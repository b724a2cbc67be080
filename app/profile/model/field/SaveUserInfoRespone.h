#pragma once
// The answers of the two personal-data saves: one envelope whose `Data` is a JSON object, read as
// UserInfoSaveEntity ("savepersonalinfo") or UserEditResult ("saveusereditinfo").
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class SaveUserInfoRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SaveUserInfoRespone, ResponeActiveObject)
public:
    std::optional<pf::fw::Object> Data;
    PF_FIELDS(Data)

    // `Data` as a record of T, or nothing when the answer has no object there.
    template <class T>
    std::shared_ptr<T> dataAs() const {
        const pf::Value* json = Data ? Data->value() : nullptr;
        return json ? pf::fw::fromJson<T>(*json) : nullptr;
    }
};
PF_REGISTER_CLASS(SaveUserInfoRespone)

class UserInfoSaveEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(UserInfoSaveEntity, pf::fw::ActiveObject)
public:
    // Truth value: the data was taken.
    std::optional<std::int64_t> IsSuccess;
    PF_FIELDS(IsSuccess)
};
PF_REGISTER_CLASS(UserInfoSaveEntity)

class UserEditResult : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserEditResult, PrjDataEntity)
public:
    std::optional<std::int64_t> IsSuccess;
    // The server's reason when it refuses.
    std::optional<std::string> Message;
    PF_FIELDS(IsSuccess, Message)
};
PF_REGISTER_CLASS(UserEditResult)
