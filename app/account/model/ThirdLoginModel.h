#pragma once
// The staff-number sign-in of the organisation's other staff system: the training server checks
// the staff number and the password (encrypted against the server time) and answers with an
// access token of the account service. Its answer holds tokens, so it is never cached.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class ThirdLoginEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ThirdLoginEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> ClientId;
    std::optional<std::string> AccessToken;
    std::optional<std::string> RefreshToken;
    std::optional<std::int64_t> ExpireTime;
    std::optional<std::string> CreateTime;
    std::optional<std::string> Scope;
    std::optional<std::int64_t> UserId;
    std::optional<std::string> Message;
    std::optional<std::int64_t> HasCode;
    std::optional<std::string> SessionId;
    std::optional<std::string> VerifyCodeImgUrl;
    PF_FIELDS(ClientId, AccessToken, RefreshToken, ExpireTime, CreateTime, Scope, UserId, Message, HasCode, SessionId,
              VerifyCodeImgUrl)
};
PF_REGISTER_CLASS(ThirdLoginEntity)

class ThirdLoginModel : public PrjDataModel {
public:
    static constexpr const char* kPath = "%@/home/login";

    void load() override;
    // "v1/home/login": loginType, solutionCode, account, pwd (already encrypted), verifyCode and
    // sessionId; a missing value goes as empty text.
    void login_pwd_type_verifyCode_sessionId(const std::optional<std::string>& account,
                                             const std::optional<std::string>& pwd, int type,
                                             const std::optional<std::string>& verifyCode,
                                             const std::optional<std::string>& sessionId);
    // Tokens stay out of the answer cache.
    void saveCache() override {}
};
