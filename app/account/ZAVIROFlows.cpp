// The account client's token check, renewal and user record.
#include "app/account/ZAVIROFlows.h"

#include <cmath>
#include <utility>

#include "app/account/WebManager.h"
#include "app/account/YOARecordReading.h"
#include "app/account/YOATokenObject.h"
#include "app/account/YOAUserObject.h"
#include "app/account/ZAVIROAnswers.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"

using namespace zaviro_answers;

bool ZAVIROFlows::isDue(const YOATokenObject& token) {
    // Cut to whole seconds, to be compared with the record's whole-number creation time.
    const auto now = static_cast<std::int64_t>(std::floor(pf::WallClock::now()));
    const std::int64_t age = now - token.createTimestamp;
    const std::int64_t life = token.expireIn;
    if (life <= 0 || age >= life) return true;
    // Three quarters in whole numbers, without rounding. For a life of 7200 seconds the token is
    // due from age 5400 on (21600 >= 21600), but not at 5399 (21596).
    return 4 * age >= 3 * life;
}

WebManager& ZAVIROFlows::manager() {
    const ZAVIRO& client = ZAVIRO::sharedInstance();
    // Flag and address go along on every call, since any of them may be the one that creates the
    // session.
    return WebManager::sharedManager(client.isDebug, client.baseUrlUserApi);
}

std::string ZAVIROFlows::terminalCode() { return pf::Device::current().isTablet() ? "2002" : "2001"; }

void ZAVIROFlows::setLastServerTime(std::int64_t milliseconds) { ZAVIRO::sharedInstance().lastServerTimeMs_ = milliseconds; }

void ZAVIROFlows::renewDue(ZAVIRO::Success success, ZAVIRO::Failure failure) {
    auto& waiters = ZAVIRO::sharedInstance().renewalWaiters_;
    waiters.push_back({std::move(success), std::move(failure)});
    // The first caller finds only itself in the list and goes on to start the renewal. Later ones
    // find more than one entry and merely wait, so a refresh token is not sent twice by checks
    // that overlap.
    if (waiters.size() > 1) return;
    auto token = ZAVIRO::yoaTokenObj();
    // The list is emptied before any waiter is called. A callback that asks for a renewal again
    // then starts a new one, and does not add to the list being walked. The state is looked up
    // when the outcome arrives, not held by reference from the start.
    auto takeWaiters = [] { return std::exchange(ZAVIRO::sharedInstance().renewalWaiters_, {}); };
    ZAVIRO::refreshToken(
        token ? token->refreshToken : std::nullopt,
        [takeWaiters](const YOAInfo& info) {
            for (auto& waiter : takeWaiters()) waiter.success(info);
        },
        [takeWaiters](const YOAError& error) {
            for (auto& waiter : takeWaiters()) waiter.failure(error);
        });
}

void ZAVIROFlows::storeTokenThenReadUser(const pf::Value* data, const ZAVIRO::Success& success,
                                         const ZAVIRO::Failure& failure) {
    // Nothing has been stored yet at this point, so the earlier token record stays as it was.
    if (!data || !data->objectValue()) {
        failure(unknownError());
        return;
    }
    auto token = YOATokenObject::fromData(*data->objectValue());
    // Must come before the user request: queryUserInfoWithToken compares the stored token with the
    // one it asked for, and would end in signInChanged if the new one were not in the store.
    storeTokenRecord(*token);
    ZAVIRO::queryUserInfoWithToken(token->accessToken, success, failure);
}

void ZAVIROFlows::onRenewalAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                                  const ZAVIRO::Success& success, const ZAVIRO::Failure& failure) {
    if (endedWithoutAnswer(answer, error, failure)) return;
    const Envelope envelope = envelopeOf(*answer);
    // A refused renewal leaves the stored token alone; each waiting check gets the refusal.
    if (envelope.code != 0) {
        failure(refusal(envelope));
        return;
    }
    storeTokenThenReadUser(envelope.data, success, failure);
}

void ZAVIROFlows::onValidationAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                                     const ZAVIRO::Success& success, const ZAVIRO::Failure& failure) {
    // Lets the next loginWithSuccess ask the service again instead of settling for the local
    // check. It has to precede the next line, which returns on an error.
    if (error) ZAVIRO::sharedInstance().isValid4Server = false;
    if (endedWithoutAnswer(answer, error, failure)) return;
    const Envelope envelope = envelopeOf(*answer);
    if (envelope.code != 0) {
        failure(refusal(envelope));
    } else if (envelope.data && envelope.data->objectValue()) {
        // The data is a new token. No user request follows: the success carries the user record
        // already stored, or none.
        storeTokenRecord(*YOATokenObject::fromData(*envelope.data->objectValue()));
        success(userInfoResult());
    } else if (!envelope.data || envelope.data->isNull()) {
        // A success without data brings no token, so the stored refresh token is used to get one,
        // together with any other check already waiting.
        renewDue(success, failure);
    } else {
        failure(unknownError());
    }
}

void ZAVIROFlows::onSignInAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                                 const ZAVIRO::Success& success, const ZAVIRO::Failure& failure) {
    if (endedWithoutAnswer(answer, error, failure)) return;
    const Envelope envelope = envelopeOf(*answer);
    ZAVIRO& client = ZAVIRO::sharedInstance();
    if (envelope.code == 0) {
        // The verify-code session ends with the sign-in; the next password sign-in must not send
        // it again.
        client.sessionID = "";
        storeTokenThenReadUser(envelope.data, success, failure);
        return;
    }
    YOAError refused = refusal(envelope);
    if (envelope.data && envelope.data->objectValue()) {
        const pf::ValueObject& data = *envelope.data->objectValue();
        // A refusal with a data object starts with an empty picture; only a true "HasCode" fills
        // it.
        refused.verifyCodeImg = std::shared_ptr<pf::ui::Image>();
        if (yoa_reading::truthValue(data.find("HasCode"))) {
            refused.verifyCodeImg = verifyCodePicture(data.find("Image"));
            // Kept for the next password sign-in, which sends it with the code the user typed. A
            // missing id clears an older one, which would not belong to this picture.
            client.sessionID = yoa_reading::textValue(data.find("SessionId")).value_or("");
        }
    }
    failure(refused);
}

void ZAVIRO::loginWithSuccess(Success success, Failure failure) {
    auto token = accessToken();
    if (!token || token->empty()) {
        failure(YOAError::account(0, "There have no valid access token."));
        return;
    }
    ZAVIRO& client = sharedInstance();
    // Once the service has been asked, further calls only look at the token's age and renew it
    // when due.
    if (client.isValid4Server) {
        validTokenWithSuccess(std::move(success), std::move(failure));
        return;
    }
    WebManager& web = ZAVIROFlows::manager();
    if (!web.isConn()) {
        failure(notConnected());
        return;
    }
    // Set before the request goes out, so a second call made while it is on its way takes the
    // local check instead of sending another.
    client.isValid4Server = true;
    // The callback keeps the token it was started with. If the stored one differs when the answer
    // comes, the answer is dropped before onValidationAnswer can overwrite the newer token.
    web.validToken(*token, [success, failure, startedFrom = token](const auto& answer, const auto& error) {
        if (accessToken() != startedFrom) return failure(signInChanged());
        ZAVIROFlows::onValidationAnswer(answer, error, success, failure);
    });
}

void ZAVIRO::validTokenWithSuccess(Success success, Failure failure) {
    auto token = yoaTokenObj();
    if (!token) {
        failure(YOAError::account(0, "There have no valid access token."));
        return;
    }
    if (ZAVIROFlows::isDue(*token))
        ZAVIROFlows::renewDue(std::move(success), std::move(failure));
    else
        success(userInfoResult());
}

void ZAVIRO::refreshToken(const Text& refreshToken, Success success, Failure failure) {
    const ZAVIRO& client = sharedInstance();
    ZAVIROFlows::manager().refreshToken(
        refreshToken.value_or(""), "refresh_token", "token", ZAVIROFlows::terminalCode(), client.appID.value_or(""),
        client.appSecret.value_or(""),
        [success, failure, startedFrom = accessToken()](const auto& answer, const auto& error) {
            if (accessToken() != startedFrom) return failure(signInChanged());
            ZAVIROFlows::onRenewalAnswer(answer, error, success, failure);
        });
}

// An answer for a token no longer stored (signed out, or another account signed in, while it was
// on its way) stores nothing: it would bring the account it was asked for back.
void ZAVIRO::queryUserInfoWithToken(const Text& accessToken, Success success, Failure failure) {
    ZAVIROFlows::manager().userInfoWithToken(accessToken.value_or(""), [success, failure, accessToken](
                                                                          const auto& answer, const auto& error) {
        // The class name is needed because the captured parameter hides the method. The request's
        // token must be the stored one, so a caller with a new token stores it first.
        if (ZAVIRO::accessToken() != accessToken) return failure(signInChanged());
        if (endedWithoutAnswer(answer, error, failure)) return;
        const Envelope envelope = envelopeOf(*answer);
        if (envelope.code != 0) {
            failure(refusal(envelope));
            return;
        }
        // Stands in when "Data" is missing or not an object; the user record is then built from no
        // fields and stored like any other. It is a named local because fromData takes it by
        // reference in the choice below.
        const pf::ValueObject empty;
        const pf::ValueObject* data = envelope.data ? envelope.data->objectValue() : nullptr;
        auto user = YOAUserObject::fromData(data ? *data : empty);
        storeUserRecord(*user);
        YOAInfo info;
        info.user_info = user;
        success(info);
    });
}
