// The account client's sign-ins, verify code and password change, and the delegate forms.
#include <cmath>

#include "app/account/StringValidate.h"
#include "app/account/WebManager.h"
#include "app/account/YOAVerifyCodeObject.h"
#include "app/account/ZAVIROAnswers.h"
#include "app/account/ZAVIROFlows.h"
#include "platform/foundation/RunLoop.h"

using namespace zaviro_answers;

namespace {

// Tests only that both were registered, not that they hold text. The sign-ins dereference both
// later and depend on this check having passed.
bool hasClientCredentials() {
    const ZAVIRO& client = ZAVIRO::sharedInstance();
    return client.appID && client.appSecret;
}

YOAError clientInvalid() { return YOAError::account(400, "Client id or client secret invalid."); }

// Encrypts with the service's time and sends the password grant; ends in `failure` on the way.
void sendPasswordGrant(const std::string& userName, const std::string& password, const ZAVIRO::Text& verifyCode,
                       const ZAVIRO::Text& solution, std::int64_t serverMilliseconds, const ZAVIRO::Success& success,
                       const ZAVIRO::Failure& failure) {
    // Remembered even if the steps below fail, so that rsaPasswordConvert, which takes no time,
    // works with the service's clock from now on.
    ZAVIROFlows::setLastServerTime(serverMilliseconds);
    // The encrypted text includes the time the service itself just gave, so an incorrect device
    // clock does not matter here.
    auto encrypted = ZAVIRO::rsaPasswordConvert_withServerTime(password, serverMilliseconds);
    if (!encrypted) {
        failure(passwordNotEncrypted());
        return;
    }
    WebManager& web = ZAVIROFlows::manager();
    if (!web.isConn()) {
        failure(notConnected());
        return;
    }
    const ZAVIRO& client = ZAVIRO::sharedInstance();
    // The session id is the one left by the last verify-code answer or refusal, and is empty when
    // there was none. The user's verify code goes with it, so the two must come from the same
    // picture.
    web.loginWithUsername(userName, *encrypted, verifyCode, solution, client.sessionID, "password", "token",
                          ZAVIROFlows::terminalCode(), *client.appID, *client.appSecret,
                          [success, failure](const auto& answer, const auto& error) {
                              ZAVIROFlows::onSignInAnswer(answer, error, success, failure);
                          });
}

ZAVIRO::Success successTo(const ZAVIRO::Delegate& delegate, int responseType) {
    // The closure shares ownership of the delegate, which keeps it alive while the request holds
    // the callback. The response type is fixed here, as the flows themselves know nothing of it. A
    // null delegate, or one that does not implement the operation, is passed over silently.
    return [delegate, responseType](const YOAInfo& info) {
        if (delegate && delegate->implementsDidReceiveSuccess())
            delegate->didReceiveSuccessWithResponseType_info(responseType, info);
    };
}

ZAVIRO::Failure failureTo(const ZAVIRO::Delegate& delegate, int responseType) {
    // The same for failures. It asks about its own operation, so a delegate may implement only one
    // of the two.
    return [delegate, responseType](const YOAError& error) {
        if (delegate && delegate->implementsDidReceiveFail())
            delegate->didReceiveFailWithResponseType_error(responseType, error);
    };
}

}  // namespace

void ZAVIRO::loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode, Success success,
                               Failure failure) {
    loginWithUserName(userName, password, verifyCode, std::nullopt, std::move(success), std::move(failure));
}

void ZAVIRO::loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode,
                               const Text& solution, Success success, Failure failure) {
    // The checks run in this order and the first that fails is the only one reported, before any
    // request is sent.
    if (!hasClientCredentials()) return failure(clientInvalid());
    if (!isNotBlank(userName)) return failure(YOAError::account(400001, "Username must not be empty."));
    if (!isNotBlank(password)) return failure(YOAError::account(400005, "Password must not be empty."));
    // Captures copies, because the parameters are references that may no longer be valid when the
    // answer arrives. Two requests follow each other: the server time first, then the password
    // grant from within this callback.
    ZAVIROFlows::manager().getServerTime([=](const auto& answer, const auto& error) {
        if (endedWithoutAnswer(answer, error, failure)) return;
        const Envelope envelope = envelopeOf(*answer);
        if (envelope.code != 0) return failure(refusal(envelope));
        // The time is expected as text with milliseconds in brackets. If "Data" or "Now" is
        // missing, or there is no number in the brackets, the sign-in ends here and no password is
        // sent.
        const pf::Value* now = envelope.data ? envelope.data->get("Now") : nullptr;
        auto date = now ? getLongTimeStr(now->textOr()) : std::nullopt;
        if (!date) return failure(unknownError());
        // The date holds whole seconds, so the last three digits are always zero: 1700000000123
        // from the service becomes 1700000000000.
        const auto milliseconds = static_cast<std::int64_t>(date->seconds) * 1000;
        // User name and password can be dereferenced because the blank checks above have passed
        // for these same copies.
        sendPasswordGrant(*userName, *password, verifyCode, solution, milliseconds, success, failure);
    });
}

void ZAVIRO::loginWithThirdToken(const Text& thirdToken, const Text& solution, Success success, Failure failure) {
    if (!hasClientCredentials()) return failure(clientInvalid());
    if (!isNotBlank(thirdToken)) return failure(YOAError::account(400040, "Third token must not be empty."));
    // The solution is required here, while the password sign-in lets it be absent.
    if (!isNotBlank(solution)) return failure(YOAError::account(400120, "Solution must not be empty."));
    WebManager& web = ZAVIROFlows::manager();
    if (!web.isConn()) return failure(notConnected());
    const ZAVIRO& client = sharedInstance();
    // No password is involved, so neither the server time nor the encryption is needed, and no
    // verify-code session is sent. The answer is handled just as for the password sign-in.
    web.loginWithThirdToken(*thirdToken, *solution, "thirdtoken", "token", ZAVIROFlows::terminalCode(),
                            *client.appID, *client.appSecret,
                            [success, failure](const auto& answer, const auto& error) {
                                ZAVIROFlows::onSignInAnswer(answer, error, success, failure);
                            });
}

void ZAVIRO::verifycodeWithSuccess(Success success, Failure failure) {
    const ZAVIRO& client = sharedInstance();
    // Only the id is needed; the secret is not sent with this request.
    if (!client.appID) return failure(YOAError::account(400, "Client id invalid."));
    WebManager& web = ZAVIROFlows::manager();
    if (!web.isConn()) return failure(notConnected());
    web.verifyCodeWithAppID(*client.appID, [success, failure](const auto& answer, const auto& error) {
        if (endedWithoutAnswer(answer, error, failure)) return;
        const Envelope envelope = envelopeOf(*answer);
        if (envelope.code != 0) return failure(refusal(envelope));
        // Used when "Data" is missing or not an object: the record then has no picture and no
        // session id, but the request still counts as a success.
        const pf::ValueObject empty;
        const pf::ValueObject* data = envelope.data ? envelope.data->objectValue() : nullptr;
        auto record = YOAVerifyCodeObject::fromAnswer(envelope.message, data ? *data : empty);
        // The password sign-in sends this id later, so the code must be fetched before it. A blank
        // id leaves the earlier session in place.
        if (isNotBlank(record->sessionID)) sharedInstance().sessionID = *record->sessionID;
        YOAInfo info;
        info.verify_code = record;
        success(info);
    });
}

void ZAVIRO::changePassword(const Text& oldPassword, const Text& newPassword, const Text& solution,
                            Success success, Failure failure) {
    if (!hasClientCredentials()) return failure(clientInvalid());
    // The codes 400001 and 400005 are also those of the empty user name and password at sign-in; a
    // shared error handler needs the text to tell them apart.
    if (!isNotBlank(oldPassword)) return failure(YOAError::account(400001, "old password must not be empty."));
    if (!isNotBlank(newPassword)) return failure(YOAError::account(400005, "new password must not be empty."));
    // Taken from the device clock, without asking the service and without changing the last known
    // server time.
    const auto milliseconds = static_cast<std::int64_t>(std::floor(pf::WallClock::now())) * 1000;
    // Both passwords are encrypted with the same time, so the two forms sent together agree.
    auto oldForm = rsaPasswordConvert_withServerTime(*oldPassword, milliseconds);
    auto newForm = rsaPasswordConvert_withServerTime(*newPassword, milliseconds);
    if (!oldForm || !newForm) return failure(passwordNotEncrypted());
    WebManager& web = ZAVIROFlows::manager();
    if (!web.isConn()) return failure(notConnected());
    // With no token stored, an empty text is sent and the decision is left to the service.
    web.changePwdWithToken(accessToken().value_or(""), *oldForm, *newForm, solution,
                           [success, failure](const auto& answer, const auto& error) {
                               if (endedWithoutAnswer(answer, error, failure)) return;
                               YOAInfo info;
                               // The code is not examined here. Any answer counts as a success, a
                               // refusal included, so the caller must read the code and message
                               // before telling the user that the password has changed.
                               if (const pf::Value* code = answer->get("Code")) info.code = *code;
                               if (const pf::Value* message = answer->get("Message")) info.message = *message;
                               success(info);
                           });
}

void ZAVIRO::loginWithDelegate(const Delegate& delegate) {
    // Each delegate form wraps the delegate in two callbacks and calls the callback form, so both
    // take the same path and make the same checks.
    loginWithSuccess(successTo(delegate, 0), failureTo(delegate, 0));
}

void ZAVIRO::refreshToken(const Text& refreshToken, const Delegate& delegate) {
    // The class name is needed because the parameter of the same name hides the method.
    ZAVIRO::refreshToken(refreshToken, successTo(delegate, 0), failureTo(delegate, 0));
}

void ZAVIRO::loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode,
                               const Delegate& delegate) {
    loginWithUserName(userName, password, verifyCode, std::nullopt, successTo(delegate, 0), failureTo(delegate, 0));
}

void ZAVIRO::loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode,
                               const Text& solution, const Delegate& delegate) {
    loginWithUserName(userName, password, verifyCode, solution, successTo(delegate, 0), failureTo(delegate, 0));
}

void ZAVIRO::loginWithThirdToken(const Text& thirdToken, const Text& solution, const Delegate& delegate) {
    loginWithThirdToken(thirdToken, solution, successTo(delegate, 0), failureTo(delegate, 0));
}

void ZAVIRO::queryUserInfoWithToken(const Text& accessToken, const Delegate& delegate) {
    queryUserInfoWithToken(accessToken, successTo(delegate, 0), failureTo(delegate, 0));
}

// Type 2 lets a delegate that serves several requests know that the info holds a verify-code
// record and no user.
void ZAVIRO::verifycode(const Delegate& delegate) { verifycodeWithSuccess(successTo(delegate, 2), failureTo(delegate, 2)); }

void ZAVIRO::changePassword(const Text& oldPassword, const Text& newPassword, const Text& solution,
                            const Delegate& delegate) {
    // Type 3 marks an info that holds only the service's code and message.
    changePassword(oldPassword, newPassword, solution, successTo(delegate, 3), failureTo(delegate, 3));
}
