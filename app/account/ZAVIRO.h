#pragma once
// The client of the organisation's account service. Callers use it only through its class
// operations; one hidden per-process state holds the client id and secret, the base address, the
// verify-code session and the once-per-launch validation flag. Records are keyed archives: the user
// record under "userObject" in the standard user-defaults store, the token record under
// "tokenObject" in the protected store, since it holds the tokens.
//
// Completions and delegate calls come on the main loop. Results that need no answer of the service
// (failed argument checks, code 0, -1005, a local check that finds the token not due) are reported
// before the operation returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/YOAError.h"
#include "platform/foundation/Value.h"

class YOATokenObject;
class YOAUserObject;
class YOAVerifyCodeObject;

// The info of a success: "user_info" (sign-ins, token check, renewal, user record), "verify_code"
// (verify code), "code" and "message" (password change, each only when the answer carried it).
struct YOAInfo {
    std::shared_ptr<YOAUserObject> user_info;
    std::shared_ptr<YOAVerifyCodeObject> verify_code;
    std::optional<pf::Value> code;
    std::optional<pf::Value> message;
};

// Results of the account client; both operations are optional. Response types: 0 sign-in, token
// check, renewal and user record; 2 verify code; 3 password change.
class YOAHttpRequestDelegate {
public:
    virtual ~YOAHttpRequestDelegate() = default;
    virtual bool implementsDidReceiveSuccess() const { return false; }
    virtual bool implementsDidReceiveFail() const { return false; }
    virtual void didReceiveSuccessWithResponseType_info(int /*responseType*/, const YOAInfo& /*info*/) {}
    virtual void didReceiveFailWithResponseType_error(int /*responseType*/, const YOAError& /*error*/) {}
};

class ZAVIRO {
public:
    using Success = std::function<void(const YOAInfo&)>;
    using Failure = std::function<void(const YOAError&)>;
    using Delegate = std::shared_ptr<YOAHttpRequestDelegate>;
    using Text = std::optional<std::string>;

    // The per-process state, created on first use.
    static ZAVIRO& sharedInstance();
    // Drops the state (flags, session, server time, waiting renewals) and the HTTP session (tests).
    static void resetForTests();

    // Stores the three; the base address becomes the test account server's with `debug`, else the
    // account server's (both settings of the bundle's YOAConfig.plist). Sends nothing.
    static void registerAppID(const std::string& appID, const std::string& appSecret, bool debug);
    // A base address longer than 4 characters replaces the current one and creates the HTTP session
    // with it when none exists yet.
    static void setUserApiBaseUrl(const std::string& baseUrl);

    static std::shared_ptr<YOATokenObject> yoaTokenObj();
    // The stored token record's access token, or nothing when none is stored.
    static std::optional<std::string> accessToken();
    // True when no token is stored or the stored one is due (75 % of its lifetime gone).
    static bool accessTokenHasExpire();
    // With an access token: writes the five values into the stored record (keeping its user id) and
    // flushes; without one nothing changes. Answers true.
    static bool setAccessToken(const Text& accessToken, const Text& refreshToken, const Text& createTime,
                               const Text& expireIn, const Text& clientId);
    // The stored user record, or nothing when no user is stored.
    static std::shared_ptr<YOAUserObject> userInfo();
    static void removeUserInfo();

    // Base64 (one line) of RSA PKCS#1 v1.5 over "<password>:<milliseconds>" and one zero byte;
    // nothing when the key is unusable or the text does not fit one block.
    static std::optional<std::string> rsaPasswordConvert(const std::string& password);
    static std::optional<std::string> rsaPasswordConvert_withServerTime(const std::string& password,
                                                                        std::int64_t milliseconds);
    // The date at the whole second of "...(<milliseconds>...)...": nothing without digits there.
    static std::optional<pf::Date> getLongTimeStr(const std::string& text);
    // "" for nothing, null or a blank text; the value otherwise.
    static pf::Value retString(const std::optional<pf::Value>& value);
    // The last known server time in milliseconds; 0 until first set.
    static std::int64_t lastServerTime();

    static void loginWithSuccess(Success success, Failure failure);
    static void validTokenWithSuccess(Success success, Failure failure);
    static void refreshToken(const Text& refreshToken, Success success, Failure failure);
    static void loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode,
                                  Success success, Failure failure);
    static void loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode,
                                  const Text& solution, Success success, Failure failure);
    static void loginWithThirdToken(const Text& thirdToken, const Text& solution, Success success, Failure failure);
    static void queryUserInfoWithToken(const Text& accessToken, Success success, Failure failure);
    static void verifycodeWithSuccess(Success success, Failure failure);
    static void changePassword(const Text& oldPassword, const Text& newPassword, const Text& solution,
                               Success success, Failure failure);

    // Delegate forms: the delegate is held until its answer is delivered.
    static void loginWithDelegate(const Delegate& delegate);
    static void refreshToken(const Text& refreshToken, const Delegate& delegate);
    static void loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode,
                                  const Delegate& delegate);
    static void loginWithUserName(const Text& userName, const Text& password, const Text& verifyCode,
                                  const Text& solution, const Delegate& delegate);
    static void loginWithThirdToken(const Text& thirdToken, const Text& solution, const Delegate& delegate);
    static void queryUserInfoWithToken(const Text& accessToken, const Delegate& delegate);
    static void verifycode(const Delegate& delegate);
    static void changePassword(const Text& oldPassword, const Text& newPassword, const Text& solution,
                               const Delegate& delegate);

    bool isValid4Server = false;
    bool isDebug = false;
    std::optional<std::string> appID;
    std::optional<std::string> appSecret;
    std::string sessionID;
    std::string baseUrlUserApi;

    ZAVIRO(const ZAVIRO&) = delete;
    ZAVIRO& operator=(const ZAVIRO&) = delete;

private:
    struct Waiter {
        Success success;
        Failure failure;
    };

    ZAVIRO();
    friend struct std::default_delete<ZAVIRO>;
    ~ZAVIRO() = default;

    std::string publicKeyPem_;
    std::int64_t lastServerTimeMs_ = 0;
    // Checks that found the token due while its renewal is out: all get that renewal's outcome.
    std::vector<Waiter> renewalWaiters_;

    friend struct ZAVIROFlows;
};
