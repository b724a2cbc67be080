#pragma once
// The registration requests: the check that an account is free, the picture code, the SMS token
// and the SMS code of a mobile number, and the two submits (a mobile number with its SMS code,
// every other kind with the picture code). Each sends a form POST under "v1/<project>/user/",
// first cancelling its own kind's unfinished request, so only the newest answer of a kind is
// reported. Values that are absent are left out of the form. Passwords reach the submit models
// already encrypted and are sent as they are.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/account/model/RegRecords.h"
#include "app/service/model/BaseModel.h"
#include "app/service/model/SinglePageModel.h"
#include "platform/ui/Image.h"

using RegText = std::optional<std::string>;

class RegCheckAccountModel : public BaseModel {
public:
    std::shared_ptr<RegCheckAccountData> dataLevel;
    std::shared_ptr<RegCheckAccountEntity> entity;

    void load() override;
    // "account", "accountType" (the kind's key) and "solutionCode".
    void verifyAccount_withType(const RegText& account, const RegText& accountType);
    void onApiRoutine(ApiRoutine& routine) override;
};

class RegGetAuthModel : public SinglePageModel {
public:
    std::shared_ptr<RegGetAuthEntity> entity;
    // The answer's picture; empty when it is missing, not Base64 or no picture.
    std::shared_ptr<pf::ui::Image> authImage;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;
    RegText sessionId() const { return entity ? entity->SessionId : std::nullopt; }
};

class RegMobileTokenModel : public BaseModel {
public:
    std::shared_ptr<RegMobileTokenData> dataLevel;
    std::shared_ptr<RegMobileTokenEntity> entity;

    void load() override;
    // "solutionCode", "mobile", "sessionId" (of the picture) and "authCode" (the picture's code).
    void getMobileToken_sessionId_authCode(const RegText& mobile, const RegText& sessionId, const RegText& authCode);
    // A failed answer replaces the record too (by an empty one when nothing was decoded).
    void onApiRoutine(ApiRoutine& routine) override;
};

class RegSendAuthCodeModel : public BaseModel {
public:
    std::shared_ptr<RegSendAuthCodeData> dataLevel;
    std::shared_ptr<RegSendAuthCodeEntity> entity;

    void load() override;
    // "solutionCode", "mobile" and "token".
    void sendSmsAuthCode_token(const RegText& mobile, const RegText& token);
    void onApiRoutine(ApiRoutine& routine) override;
};

// The common base of the two submits. `regType` is set by the screens and never sent.
class RegSubmitModel : public SinglePageModel {
public:
    std::shared_ptr<RegSubmitEntity> entity;
    std::int64_t regType = 0;

    void load() override;
    bool succeeded() const { return entity && entity->succeeded(); }

protected:
    void send(const std::string& path, const std::initializer_list<std::pair<const char*, RegText>>& fields);
    void takeAnswer(ApiRoutine& routine, bool alsoOnFailure);
};

class RegMobileSubmitModel : public RegSubmitModel {
public:
    RegText mobile, password, smsAuthCode, token;

    // "v1/<project>/user/mobilereg": mobile, password, smsAuthCode, token.
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;
};

class RegOtherSubmitModel : public RegSubmitModel {
public:
    RegText account, accountType, password, authCode, sessionId;

    // "v1/<project>/user/reg": account, password, accountType, authCode, sessionId.
    void firstPage() override;
    // A failed answer replaces the record too, so `IsSuccess` then reads false.
    void onApiRoutine(ApiRoutine& routine) override;
};

// Stops `observer` hearing the models, cancels their unfinished requests and drops them.
template <class... Models>
void dropRegModels(const pf::fw::Responder* observer, std::shared_ptr<Models>&... models) {
    auto drop = [observer](auto& model) {
        if (!model) return;
        model->removeObserver(observer);
        ApiRoutine::cancel_ByClassName(model->entityClassLevel1);
        model.reset();
    };
    (drop(models), ...);
}
