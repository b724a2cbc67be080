/*
 * Declares the answer to the login report: an envelope holding one record with a result number.
 * UserLoginLogModel names the envelope class when sending but reads neither Data nor Result.
 */
#pragma once
// The login log's answer: the envelope and its one record.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class UserLoginLogEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(UserLoginLogEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(UserLoginLogEntity)

class UserLoginLogResponse : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(UserLoginLogResponse, ResponeActiveObject)
public:
    std::shared_ptr<UserLoginLogEntity> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(UserLoginLogResponse)
