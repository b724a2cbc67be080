#pragma once
// The answers of the registration dialogue with the training server: one envelope per request
// kind (Code, Message and a `Data` dictionary) and the record made from its `Data`. Every field may
// be missing; a missing number reads as 0 or false.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class RegCheckAccountData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(RegCheckAccountData, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(RegCheckAccountData)

class RegGetAuthData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(RegGetAuthData, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(RegGetAuthData)

class RegMobileTokenData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(RegMobileTokenData, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(RegMobileTokenData)

class RegSendAuthCodeData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(RegSendAuthCodeData, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(RegSendAuthCodeData)

class RegSubmitData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(RegSubmitData, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(RegSubmitData)

// Code 0: the account is free.
class RegCheckAccountEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(RegCheckAccountEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Code;
    std::optional<std::string> Message;
    PF_FIELDS(Code, Message)
};
PF_REGISTER_CLASS(RegCheckAccountEntity)

// The picture (Base64) and the session it belongs to.
class RegGetAuthEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(RegGetAuthEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> HasAuthCode;
    std::optional<std::string> Image;
    std::optional<std::string> SessionId;
    std::optional<std::string> Message;
    PF_FIELDS(HasAuthCode, Image, SessionId, Message)
};
PF_REGISTER_CLASS(RegGetAuthEntity)

class RegMobileTokenEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(RegMobileTokenEntity, pf::fw::ActiveObject)
public:
    std::optional<std::string> HasGetToken;
    std::optional<std::string> Token;
    std::optional<std::int64_t> HasAuthCode;
    std::optional<std::string> Image;
    std::optional<std::string> SessionId;
    PF_FIELDS(HasGetToken, Token, HasAuthCode, Image, SessionId)

    // `HasGetToken` read as the platform reads a text as a truth value ("true", "YES", "1").
    bool hasToken() const;
};
PF_REGISTER_CLASS(RegMobileTokenEntity)

class RegSendAuthCodeEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(RegSendAuthCodeEntity, pf::fw::ActiveObject)
public:
    static constexpr std::int64_t kAlreadySent = 400118;
    std::optional<std::int64_t> Result;
    std::optional<std::int64_t> SmsSendCode;
    std::optional<std::string> Message;
    PF_FIELDS(Result, SmsSendCode, Message)

    // Sent, or already sent a moment ago: the code is on its way either way.
    bool codeOnItsWay() const { return Result.value_or(0) != 0 || SmsSendCode == kAlreadySent; }
};
PF_REGISTER_CLASS(RegSendAuthCodeEntity)

class RegSubmitEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(RegSubmitEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> IsSuccess;
    std::optional<std::string> RegCode;
    std::optional<std::string> Message;
    std::optional<std::int64_t> HasCode;
    std::optional<std::string> Image;
    std::optional<std::string> SessionId;
    PF_FIELDS(IsSuccess, RegCode, Message, HasCode, Image, SessionId)

    bool succeeded() const { return IsSuccess.value_or(0) != 0; }
};
PF_REGISTER_CLASS(RegSubmitEntity)
