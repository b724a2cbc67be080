// The account service's endpoints over WebManager's two sending forms.
#include "app/account/StringValidate.h"
#include "app/account/WebManager.h"

// Signs in with a name and password. The grant and response types are passed on as the caller
// gives them, and the order of the fields here does not matter because request4PostAction sorts
// them.
void WebManager::loginWithUsername(const std::string& username, const std::string& password,
                                   const std::optional<std::string>& verifyCode,
                                   const std::optional<std::string>& solution, const std::string& sessionID,
                                   const std::string& grantType, const std::string& responseType,
                                   const std::string& terminalCode, const std::string& appID,
                                   const std::string& appSecret, Block block) {
    pf::net::Pairs params{{"grant_type", grantType},       {"username", username},
                          {"password", password},          {"response_type", responseType},
                          {"client_id", appID},            {"client_secret", appSecret},
                          {"terminal_code", terminalCode}};
    // A blank solution is left out of the form altogether rather than sent empty. isNotBlank also
    // proves that the optional holds a value, which the dereference needs.
    if (isNotBlank(solution)) params.emplace_back("solution", *solution);
    // The session id travels only together with a verification code: with a blank code neither
    // field is sent, and sessionID is ignored.
    if (isNotBlank(verifyCode)) {
        params.emplace_back("session_id", sessionID);
        params.emplace_back("verifycode", *verifyCode);
    }
    request4PostAction("/v1/oauth/token", std::move(params), std::move(block));
}

// Posts to the same path as the password sign-in, with third_token in place of username and
// password. Unlike there, solution is a plain string and is sent even when blank.
void WebManager::loginWithThirdToken(const std::string& thirdToken, const std::string& solution,
                                     const std::string& grantType, const std::string& responseType,
                                     const std::string& terminalCode, const std::string& appID,
                                     const std::string& appSecret, Block block) {
    request4PostAction("/v1/oauth/token",
                       {{"grant_type", grantType},
                        {"third_token", thirdToken},
                        {"solution", solution},
                        {"response_type", responseType},
                        {"client_id", appID},
                        {"client_secret", appSecret},
                        {"terminal_code", terminalCode}},
                       std::move(block));
}

// Trades a refresh token at the path the sign-ins use; there is no solution field in this form.
void WebManager::refreshToken(const std::string& refreshToken, const std::string& grantType,
                              const std::string& responseType, const std::string& terminalCode,
                              const std::string& appID, const std::string& appSecret, Block block) {
    request4PostAction("/v1/oauth/token",
                       {{"grant_type", grantType},
                        {"refresh_token", refreshToken},
                        {"response_type", responseType},
                        {"client_id", appID},
                        {"client_secret", appSecret},
                        {"terminal_code", terminalCode}},
                       std::move(block));
}

// The token goes out as a request field, not as a header.
void WebManager::userInfoWithToken(const std::string& accessToken, Block block) {
    request4GetAction("/v1/user/me", {{"access_token", accessToken}}, std::move(block));
}

// The field is spelled "accessToken" here but "access_token" in userInfoWithToken; the two
// endpoints take different names, so keep each as it is.
void WebManager::validToken(const std::string& accessToken, Block block) {
    request4GetAction("/v1/oauth/valid", {{"accessToken", accessToken}}, std::move(block));
}

// Here the application id is named "appId", while the token forms send it as "client_id".
void WebManager::verifyCodeWithAppID(const std::string& appID, Block block) {
    request4GetAction("/v1/oauth/token/verifycode", {{"appId", appID}}, std::move(block));
}

// Changes a password at one of two paths, chosen by whether a solution is given. The form has the
// same four fields either way, with the old password under "password" and the new one under
// "newPassword".
void WebManager::changePwdWithToken(const std::string& accessToken, const std::string& oldPwd,
                                    const std::string& newPwd, const std::optional<std::string>& solution,
                                    Block block) {
    // Only an absent or empty solution counts as none. This is a narrower test than the isNotBlank
    // of loginWithUsername: a solution of one space selects the custom path here.
    const bool noSolution = !solution || solution->empty();
    request4PostAction(noSolution ? "/v1/user/yoapassword/edit" : "/v1/user/solution/custom/password/edit",
                       {{"access_token", accessToken},
                        {"password", oldPwd},
                        {"newPassword", newPwd},
                        {"solution", solution.value_or("")}},
                       std::move(block));
}

// Needs no token and sends no fields.
void WebManager::getServerTime(Block block) { request4GetAction("/v1/oauth/servertime", {}, std::move(block)); }
