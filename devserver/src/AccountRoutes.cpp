// The "account" area: the organisation's account service under /v1/oauth/ and /v1/user/. Passwords
// arrive RSA-encrypted with the public half of devserver/data/account_private_key.pem as
// "<password>:<milliseconds>" and one zero byte; the sample accounts, the client, the token
// lifetime and the picture verify code are in devserver/data/account_service.json. A wrong password
// makes the account demand the picture code until it signs in. With a state folder the issued
// tokens are kept in its "account-tokens.json" (0600), read at their first use.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "devserver/src/DevServer.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"

namespace devserver {
namespace {

// These go out as the envelope's code. kPasswordExpired stands for every password form that
// decryptPassword refuses, be it unreadable or outside the time window, because that method gives
// the same empty answer for both.
constexpr std::int64_t kInvalidClient = 400;
constexpr std::int64_t kWrongPassword = 400002;
constexpr std::int64_t kVerifyCodeNeeded = 400041;
constexpr std::int64_t kPasswordExpired = 400043;
constexpr std::int64_t kUnknownGrant = 400050;
constexpr std::int64_t kInvalidRefreshToken = 400101;
constexpr std::int64_t kInvalidThirdToken = 400102;
constexpr std::int64_t kInvalidAccessToken = 401001;

// The record behind one access token, which is itself the key in byAccessToken. Both times are
// whole seconds. readKeptTokens and issueToken fill this by position, so a new or moved field has
// to be matched in both.
struct Issued {
    std::string userName;
    std::string refreshToken;
    std::int64_t created = 0;
    std::int64_t life = 0;
    std::int64_t clientId = 0;
};

// What the service remembers between requests; handlers run on the server's threads.
struct AccountState {
    // Public methods that touch this state take the mutex for their whole run, and the private
    // helpers count on it being held. It is not recursive: a helper that locked it again, or a
    // public method calling another, would hang the request.
    std::mutex mutex;
    // Tokens past their life stay here, because valid() tells a known but expired token from an
    // unknown one and the refresh grant needs the record for its user name.
    std::map<std::string, Issued> byAccessToken;
    // The way back from a refresh token to its access token. It has to change together with
    // byAccessToken: issueToken adds to both, refreshGrant removes from both.
    std::map<std::string, std::string> accessByRefresh;
    std::set<std::string> needsVerifyCode;        // user names
    // A session here survives a wrong code and goes once the right one is given, unlike those in
    // regSessions, which any attempt uses up.
    std::set<std::string> verifyCodeSessions;     // session ids issued with a picture
    // Laid over the passwords of the accounts, which currentPassword reads only when there is no
    // entry here. Like the registered accounts, it lives in memory alone: keepTokens writes
    // nothing but tokens.
    std::map<std::string, std::string> passwords; // user name -> changed password
    std::map<std::string, pf::Value> registered;  // user name -> account made by a registration
    std::set<std::string> regSessions;            // picture sessions of the registration form
    std::map<std::string, std::string> smsTokens; // SMS token -> mobile number
    bool keptTokensRead = false;
};

// The account fields a registration kind is looked up by.
const char* accountFieldOf(const std::string& kind) {
    if (kind == "CustomerMobile") return "Mobile";
    if (kind == "CustomerEmail") return "Email";
    if (kind == "CustomerIDCard") return "IDCard";
    return "UserName";
}

// Two characters a byte, high half first: the byte 0x3f becomes "3f", and randomHex(16) gives 32
// characters.
std::string randomHex(std::size_t bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : pf::secureRandomBytes(bytes)) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// A file that cannot be opened gives an empty text, not an error; rsaDecrypt tests for that, while
// the picture answers would carry an empty image.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The plain text of one PKCS#1 v1.5 block, or nothing.
std::optional<std::string> rsaDecrypt(const std::filesystem::path& keyFile, const std::string& base64) {
    auto cipher = pf::base64Decode(base64);
    const std::string pem = fileBytes(keyFile);
    if (!cipher || pem.empty()) return std::nullopt;
    // The BIO reads straight from pem's memory without copying it, so pem must stay alive and
    // unchanged until the key is parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr),
                                                            EVP_PKEY_free);
    if (!key) return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    // OpenSSL is asked twice: with no output buffer it only reports the largest size the text can
    // have, for example 256 bytes with a 2048-bit key, and the second call decrypts into a buffer
    // of that size.
    std::size_t length = 0;
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), nullptr, &length, cipher->data(), cipher->size()) != 1)
        return std::nullopt;
    std::string plain(length, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, cipher->data(),
                         cipher->size()) != 1)
        return std::nullopt;
    // The second call has set length to the bytes really written. Without the cut the text would
    // end in padding zeros, and decryptPassword, which expects exactly one zero byte at the end,
    // would misread the time and password.
    plain.resize(length);
    return plain;
}

// Answers the account requests from two sources: settings_, read once when the service is made and
// constant from then on, and state_, which changes under its mutex. Sign-ins of different kinds
// all end in issueToken, so tokens are looked up, refreshed and kept on disk the same way however
// they were obtained.
class AccountService {
public:
    explicit AccountService(DevServer& server)
        : server_(server), settings_(server.data("account_service.json").value_or(pf::Value())) {}

    void serverTime(Response& res) const {
        // The clock counts seconds and the answer milliseconds: 1.5 becomes "/Date(1500+0800)/".
        // The offset is only text; it is not added to the number.
        const auto ms = static_cast<long long>(std::llround(server_.now() * 1000));
        res.setEnvelope(pf::Value::object({{"Now", "/Date(" + std::to_string(ms) + "+0800)/"}}));
    }

    void valid(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        readKeptTokens();
        auto found = state_.byAccessToken.find(req.param("accessToken").value_or(""));
        if (found == state_.byAccessToken.end()) return res.setEnvelope(pf::Value(), kInvalidAccessToken, "access token invalid");
        // A token past its life is still known: the answer without Data asks for the refresh grant.
        if (expired(found->second)) return res.setEnvelope(pf::Value());
        res.setEnvelope(tokenData(found->first, found->second));
    }

    void verifyCode(const Request& req, Response& res) {
        // The client is checked before the lock is taken, as this reads only the constant
        // settings. The picture needs the lock because pictureData records a new session.
        if (req.param("appId").value_or("") != client("ClientId")) return res.setEnvelope(pf::Value(), kInvalidClient, "invalid client");
        std::lock_guard lock(state_.mutex);
        res.setEnvelope(pictureData());
    }

    // The user name of an access token still alive, for the other areas.
    std::optional<std::string> accountOf(const std::string& access) {
        // This takes the lock itself and is what the token resolver calls, so it must not be
        // reached from code that already holds the mutex.
        std::lock_guard lock(state_.mutex);
        readKeptTokens();
        auto found = state_.byAccessToken.find(access);
        if (found == state_.byAccessToken.end() || expired(found->second)) return std::nullopt;
        return found->second.userName;
    }

    void token(const Request& req, Response& res) {
        if (req.param("client_id").value_or("") != client("ClientId") ||
            req.param("client_secret").value_or("") != client("ClientSecret"))
            return res.setEnvelope(pf::Value(), kInvalidClient, "invalid client");
        const std::string grant = req.param("grant_type").value_or("");
        std::lock_guard lock(state_.mutex);
        // This has to come before the grants: a refresh token from before a restart is known only
        // once the file is read, and issuing rewrites the file from the map, so tokens not yet
        // read would be lost from it.
        readKeptTokens();
        if (grant == "password") return passwordGrant(req, res);
        if (grant == "thirdtoken") return thirdTokenGrant(req, res);
        if (grant == "refresh_token") return refreshGrant(req, res);
        res.setEnvelope(pf::Value(), kUnknownGrant, "unsupported grant type");
    }

    void me(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        readKeptTokens();
        auto found = state_.byAccessToken.find(req.param("access_token").value_or(""));
        if (found == state_.byAccessToken.end() || expired(found->second))
            return res.setEnvelope(pf::Value(), kInvalidAccessToken, "access token invalid");
        pf::Value user = sampleUser(found->second.userName).value_or(pf::Value());
        // The account record also holds the password in plain text, so that field is taken out
        // before the record is answered.
        if (pf::ValueObject* fields = user.objectValue()) fields->remove("Password");
        res.setEnvelope(user);
    }

    void changePassword(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        readKeptTokens();
        auto found = state_.byAccessToken.find(req.param("access_token").value_or(""));
        if (found == state_.byAccessToken.end() || expired(found->second))
            return res.setEnvelope(pf::Value(), kInvalidAccessToken, "access token invalid");
        // This reference points into the token's map entry. It holds because the lock is kept and
        // nothing below removes or replaces that entry.
        const std::string& userName = found->second.userName;
        // Both passwords come in the same encrypted form, each with its own time, and both must
        // pass the time check before the old one is compared.
        auto oldPassword = decryptPassword(req.param("password").value_or(""));
        auto newPassword = decryptPassword(req.param("newPassword").value_or(""));
        if (!oldPassword || !newPassword) return res.setEnvelope(pf::Value(), kPasswordExpired, "password form invalid");
        if (*oldPassword != currentPassword(userName)) return res.setEnvelope(pf::Value(), kWrongPassword, "原密码错误");
        // The settings are constant, so the change is stored beside them. Tokens issued earlier
        // stay valid; the new password counts from the next password sign-in.
        state_.passwords[userName] = *newPassword;
        res.setEnvelope(pf::Value(), 0, "修改成功");
    }

    // Registration on the training server. An account is taken when a user of the service (sample
    // or registered) has it in the kind's field.
    void checkAccount(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        // Taken or free is told by the Code inside the data, 1 or 0, not by the envelope's own
        // code.
        const std::string account = req.param("account").value_or("");
        if (accountTaken(account, req.param("accountType").value_or("")))
            return res.setEnvelope(pf::Value::object({{"Code", 1}, {"Message", "该帐号已被注册"}}));
        res.setEnvelope(pf::Value::object({{"Code", 0}, {"Message", ""}}));
    }

    void registrationPicture(Response& res) {
        std::lock_guard lock(state_.mutex);
        // The picture is the same file every time and its code comes from the settings; only the
        // session differs, and it is what ties a later attempt to a picture that was really handed
        // out.
        const std::string session = randomHex(12);
        state_.regSessions.insert(session);
        const std::string picture = fileBytes(server_.dataDir() / "account_verifycode.png");
        res.setEnvelope(pf::Value::object({{"HasAuthCode", 1}, {"SessionId", session}, {"Image", pf::base64Encode(picture)}}));
    }

    void mobileToken(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        if (!pictureCodeAccepted(req))
            return res.setEnvelope(pf::Value::object({{"HasGetToken", "false"}, {"Token", ""}}), 0, "验证码不正确");
        // The token is bound to the mobile number it was asked for. sendSms and mobileRegister
        // both compare the two, so a token got for one number cannot register another.
        const std::string token = randomHex(16);
        state_.smsTokens[token] = req.param("mobile").value_or("");
        res.setEnvelope(pf::Value::object({{"HasGetToken", "true"}, {"Token", token}}));
    }

    void sendSms(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        const std::string mobile = req.param("mobile").value_or("");
        auto found = state_.smsTokens.find(req.param("token").value_or(""));
        if (found == state_.smsTokens.end() || found->second != mobile)
            return res.setEnvelope(pf::Value::object({{"Result", 0}, {"SmsSendCode", 400117}, {"Message", "短信发送失败"}}));
        // No message is sent. The code is printed on the server's error output, where whoever runs
        // the demo can read it, and it is the same configured code for every number.
        std::fprintf(stderr, "devserver: SMS code for %s: %s\n", mobile.c_str(), registrationSetting("SmsCode").c_str());
        res.setEnvelope(pf::Value::object({{"Result", 1}, {"SmsSendCode", 0}, {"Message", ""}}));
    }

    void mobileRegister(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        const std::string mobile = req.param("mobile").value_or("");
        auto found = state_.smsTokens.find(req.param("token").value_or(""));
        if (found == state_.smsTokens.end() || found->second != mobile ||
            req.param("smsAuthCode").value_or("") != registrationSetting("SmsCode"))
            return refuse(res, "短信验证码不正确");
        auto password = decryptPassword(req.param("password").value_or(""));
        if (!password) return refuse(res, "密码无法识别");
        if (accountTaken(mobile, "CustomerMobile")) return refuse(res, "该帐号已被注册");
        // The token is used up only here, after the last check. A wrong code, an unreadable
        // password or a taken number leaves it valid, so the user can try again without asking for
        // a new one.
        state_.smsTokens.erase(found);
        addAccount(mobile, "CustomerMobile", *password);
        res.setEnvelope(pf::Value::object({{"IsSuccess", 1}, {"RegCode", "0"}, {"Message", ""}}));
    }

    void otherRegister(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        const std::string account = req.param("account").value_or(""), kind = req.param("accountType").value_or("");
        // This check uses up the picture session whatever its outcome, so each refusal from here
        // on, even for an unreadable password, means fetching a new picture before the next try.
        if (!pictureCodeAccepted(req)) return refuse(res, "验证码不正确");
        auto password = decryptPassword(req.param("password").value_or(""));
        if (!password) return refuse(res, "密码无法识别");
        if (account.empty() || accountTaken(account, kind)) return refuse(res, "该帐号已被注册");
        addAccount(account, kind, *password);
        res.setEnvelope(pf::Value::object({{"IsSuccess", 1}, {"RegCode", "0"}, {"Message", ""}}));
    }

    // The other staff system's sign-in: its staff numbers stand for accounts of this service.
    void staffLogin(const Request& req, Response& res) {
        std::lock_guard lock(state_.mutex);
        const pf::Value* staff = setting("StaffAccounts");
        // The staff number leads to an entry with a password of its own and the UserName it stands
        // for. The password is compared with that entry, not with the account's, so changePassword
        // has no effect on this sign-in.
        const pf::Value* entry = staff ? staff->get(req.param("account").value_or("")) : nullptr;
        auto password = decryptPassword(req.param("pwd").value_or(""));
        if (!entry || !password || !entry->get("Password") || *password != entry->get("Password")->toText())
            return res.setEnvelope(pf::Value::object({{"Message", "工号或密码错误"}}));
        const std::string userName = entry->get("UserName") ? entry->get("UserName")->toText() : std::string();
        const std::string access = issueToken(userName);
        const Issued& issued = state_.byAccessToken[access];
        // The same token record as tokenData gives, under other field names, and with the creation
        // time as text instead of a number.
        res.setEnvelope(pf::Value::object({{"ClientId", issued.clientId},
                                           {"AccessToken", access},
                                           {"RefreshToken", issued.refreshToken},
                                           {"ExpireTime", issued.life},
                                           {"CreateTime", std::to_string(issued.created)},
                                           {"Scope", "all"},
                                           {"UserId", userIdOf(userName)}}));
    }

private:
    const pf::Value* setting(std::string_view key) const { return settings_.get(key); }
    std::string client(const char* key) const {
        const pf::Value* value = setting("Client") ? setting("Client")->get(key) : nullptr;
        return value ? value->toText() : "";
    }
    std::string registrationSetting(const char* key) const {
        const pf::Value* registration = setting("Registration");
        const pf::Value* value = registration ? registration->get(key) : nullptr;
        return value ? value->toText() : "";
    }

    // The picture code of an issued registration session; a session serves one attempt.
    bool pictureCodeAccepted(const Request& req) {
        const std::string session = req.param("sessionId").value_or("");
        // erase answers how many sessions it removed, 0 for one never issued or already used.
        // Removing it before the code is compared is what limits a session to one attempt, right
        // or wrong.
        if (!state_.regSessions.erase(session)) return false;
        return req.param("authCode").value_or("") == registrationSetting("PictureCode");
    }

    bool accountTaken(const std::string& account, const std::string& kind) const {
        // An account is compared both with the user names and with the kind's own field. Someone
        // registered by mobile number has that number as UserName too, so it counts as taken for
        // every kind. An unknown kind falls back to UserName.
        const char* field = accountFieldOf(kind);
        auto holds = [&](const pf::Value& user) { return user.get(field) && user.get(field)->toText() == account; };
        for (const auto& [name, user] : state_.registered)
            if (name == account || holds(user)) return true;
        const pf::Value* users = setting("Users");
        if (!users || !users->listValue()) return false;
        for (const pf::Value& user : *users->listValue())
            if (holds(user) || (user.get("UserName") && user.get("UserName")->toText() == account)) return true;
        return false;
    }

    void addAccount(const std::string& account, const std::string& kind, const std::string& password) {
        // The size is read before the account is added, so the first one gets UserId 5000 and the
        // next 5001. Numbers do not repeat, as accounts are never removed and callers refuse a
        // taken name first.
        pf::Value user = pf::Value::object({{"UserName", account},
                                            {"Password", password},
                                            {"UserId", 5000 + static_cast<std::int64_t>(state_.registered.size())},
                                            {"HasPassword", true},
                                            {"IsCanModifyPwd", true}});
        // This is the field accountTaken searches for the same kind later; for a kind
        // accountFieldOf does not know, it just sets UserName again.
        user.set(accountFieldOf(kind), pf::Value(account));
        state_.registered[account] = user;
    }

    static void refuse(Response& res, const std::string& message) {
        res.setEnvelope(pf::Value::object({{"IsSuccess", 0}, {"Message", message}}));
    }
    std::int64_t now() const { return static_cast<std::int64_t>(std::floor(server_.now())); }
    // The end of the life is already outside it: a token created at 1000 with a life of 7200 works
    // at 8199 and has expired at 8200.
    bool expired(const Issued& issued) const { return now() >= issued.created + issued.life; }

    std::optional<pf::Value> sampleUser(const std::string& userName) const {
        // Registered accounts come first, then the sample list, so callers need not know where a
        // user comes from.
        if (auto made = state_.registered.find(userName); made != state_.registered.end()) return made->second;
        const pf::Value* users = setting("Users");
        if (!users || !users->listValue()) return std::nullopt;
        for (const pf::Value& user : *users->listValue())
            if (user.get("UserName") && user.get("UserName")->toText() == userName) return user;
        return std::nullopt;
    }

    std::string currentPassword(const std::string& userName) const {
        // A changed password wins over the one in the account record. An unknown user gives an
        // empty text, which could equal an empty password, so passwordGrant also asks sampleUser
        // whether the user exists.
        if (auto changed = state_.passwords.find(userName); changed != state_.passwords.end()) return changed->second;
        auto user = sampleUser(userName);
        return user && user->get("Password") ? user->get("Password")->toText() : std::string();
    }

    // "<password>:<ms>" and one zero byte, with the time inside the accepted window.
    std::optional<std::string> decryptPassword(const std::string& form) const {
        auto plain = rsaDecrypt(server_.dataDir() / "account_private_key.pem", form);
        if (!plain || plain->empty() || plain->back() != '\0') return std::nullopt;
        plain->pop_back();
        // The last colon separates the time, so the password may contain colons itself:
        // "a:b:1700000000000" gives the password "a:b".
        const auto colon = plain->rfind(':');
        if (colon == std::string::npos) return std::nullopt;
        // Text without leading digits gives 0, a time in 1970, which the window below then
        // refuses.
        const long long ms = std::atoll(plain->c_str() + colon + 1);
        const pf::Value* window = setting("PasswordTimeWindow");
        // The window is in seconds and reaches both ways, so a client clock may run ahead or
        // behind. With 600, a form stamped 1700000000000 is accepted while the server's clock is
        // at 1700000600 and refused a second later.
        const double allowed = window ? window->toDouble() : 600;
        if (std::fabs(static_cast<double>(ms) / 1000 - server_.now()) > allowed) return std::nullopt;
        return plain->substr(0, colon);
    }

    pf::Value pictureData() {
        const std::string session = randomHex(12);
        // The session must be stored before the answer goes out, since verifyCodeAccepted takes
        // only sessions it finds here. The caller holds the lock.
        state_.verifyCodeSessions.insert(session);
        const std::string picture = fileBytes(server_.dataDir() / "account_verifycode.png");
        return pf::Value::object({{"HasCode", true}, {"SessionId", session}, {"Image", pf::base64Encode(picture)}});
    }

    bool verifyCodeAccepted(const Request& req) {
        const std::string session = req.param("session_id").value_or("");
        const pf::Value* code = setting("VerifyCode");
        // A request without a verifycode compares unequal to any code and is refused. The session
        // is left in place on a wrong code, so the same picture can be answered again.
        if (!state_.verifyCodeSessions.count(session) || !code || req.param("verifycode") != code->toText()) return false;
        state_.verifyCodeSessions.erase(session);
        return true;
    }

    void passwordGrant(const Request& req, Response& res) {
        const std::string userName = req.param("username").value_or("");
        // A marked user gets a new picture before the password is even looked at. So a wrong
        // password answers kWrongPassword, the next try without a code answers kVerifyCodeNeeded
        // with a picture, and a try with session, code and the right password signs in and clears
        // the mark.
        if (state_.needsVerifyCode.count(userName) && !verifyCodeAccepted(req))
            return res.setEnvelope(pictureData(), kVerifyCodeNeeded, "请输入正确的验证码");
        auto password = decryptPassword(req.param("password").value_or(""));
        // An unreadable or outdated form does not mark the user, as it says nothing about whether
        // the password was right.
        if (!password) return res.setEnvelope(pf::Value(), kPasswordExpired, "密码已过期，请重新登录");
        if (!sampleUser(userName) || *password != currentPassword(userName)) {
            state_.needsVerifyCode.insert(userName);
            return res.setEnvelope(pf::Value(), kWrongPassword, "用户名或密码错误");
        }
        state_.needsVerifyCode.erase(userName);
        issue(userName, res);
    }

    void thirdTokenGrant(const Request& req, Response& res) {
        const pf::Value* tokens = setting("ThirdTokens");
        // The settings map each third token straight to a user name, so no password is involved;
        // the request must also name the configured solution.
        const pf::Value* userName = tokens ? tokens->get(req.param("third_token").value_or("")) : nullptr;
        const pf::Value* solution = setting("Solution");
        if (!userName || !solution || req.param("solution") != solution->toText())
            return res.setEnvelope(pf::Value(), kInvalidThirdToken, "third token invalid");
        issue(userName->toText(), res);
    }

    void refreshGrant(const Request& req, Response& res) {
        auto found = state_.accessByRefresh.find(req.param("refresh_token").value_or(""));
        if (found == state_.accessByRefresh.end())
            return res.setEnvelope(pf::Value(), kInvalidRefreshToken, "refresh token invalid");
        // The name has to be copied, not referenced, because the next line destroys the record it
        // sits in. The expiry is not checked: renewing a token past its life is what this grant is
        // for.
        const std::string userName = state_.byAccessToken[found->second].userName;
        // The access token goes first, while found still holds its name. With both entries gone a
        // refresh token works once, and the file that issue() then writes no longer has the old
        // pair.
        state_.byAccessToken.erase(found->second);
        state_.accessByRefresh.erase(found);
        issue(userName, res);
    }

    std::optional<std::filesystem::path> keptTokensFile() const {
        // Without a state folder there is no file, and both reading and keeping do nothing.
        const auto& folder = server_.stateFolder();
        return folder ? std::optional(*folder / "account-tokens.json") : std::nullopt;
    }

    // Once, with the state's lock held. A file that does not read as the tokens is moved aside
    // (and said so), never written over.
    void readKeptTokens() {
        if (state_.keptTokensRead) return;
        // Set before the file is opened, so a missing or unreadable file is not tried again on
        // every request, and a later read cannot put back tokens that were refreshed since.
        state_.keptTokensRead = true;
        const auto file = keptTokensFile();
        const auto text = file ? pf::FileManager::read(*file) : std::nullopt;
        if (!text) return;
        const auto kept = pf::parseJson(*text);
        const pf::Value* tokens = kept ? kept->get("Tokens") : nullptr;
        if (!tokens || !tokens->listValue()) {
            std::string error;
            auto aside = pf::FileManager::moveAside(*file, "unreadable", error);
            std::fprintf(stderr, "devserver: %s is no list of tokens; moved to %s%s\n", file->c_str(),
                         aside ? aside->c_str() : "nowhere: ", aside ? "" : error.c_str());
            return;
        }
        for (const pf::Value& t : *tokens->listValue()) {
            // A missing field reads as a null value instead of failing, so one damaged entry is
            // dropped by the check below while the rest of the list still loads.
            auto field = [&t](const char* key) { return t.get(key) ? *t.get(key) : pf::Value(); };
            const std::string access = field("AccessToken").textOr();
            Issued issued{field("UserName").textOr(), field("RefreshToken").textOr(), field("Created").toInt(),
                          field("Life").toInt(), field("ClientId").toInt()};
            if (access.empty() || issued.userName.empty()) continue;
            // This line needs issued.refreshToken, so it must stay ahead of the move below, which
            // empties the record.
            state_.accessByRefresh[issued.refreshToken] = access;
            state_.byAccessToken[access] = std::move(issued);
        }
    }

    void keepTokens() const {
        const auto file = keptTokensFile();
        if (!file) return;
        // The whole map is written each time, expired tokens included. The refresh index is not,
        // as readKeptTokens rebuilds it from the same records.
        pf::Value tokens = pf::Value::list({});
        for (const auto& [access, issued] : state_.byAccessToken)
            tokens.append(pf::Value::object({{"AccessToken", access}, {"UserName", issued.userName},
                                             {"RefreshToken", issued.refreshToken}, {"Created", issued.created},
                                             {"Life", issued.life}, {"ClientId", issued.clientId}}));
        // A folder that cannot be made is not reported here, because the write that follows then
        // fails and says so. A failed write is only logged: the sign-in goes on, and the token
        // works until the server stops.
        std::error_code ignored;
        std::filesystem::create_directories(file->parent_path(), ignored);
        auto written = pf::FileManager::writeAtomically(*file, pf::writeJson(pf::Value::object({{"Tokens", tokens}})), 0600);
        if (!written) std::fprintf(stderr, "devserver: the tokens were not kept in %s: %s\n", file->c_str(), written.error.c_str());
    }

    // A new access token of the user; answers it.
    std::string issueToken(const std::string& userName) {
        const pf::Value* life = setting("TokenLifetime");
        // Without a configured lifetime a token lives 7200 seconds, two hours.
        Issued issued{userName, randomHex(16), now(), life ? life->toInt() : 7200, std::atoll(client("ClientId").c_str())};
        const std::string access = randomHex(16);
        // Both maps are filled before keepTokens, which writes from byAccessToken; called earlier,
        // it would leave the new token out of the file.
        state_.accessByRefresh[issued.refreshToken] = access;
        state_.byAccessToken[access] = issued;
        keepTokens();
        return access;
    }

    pf::Value userIdOf(const std::string& userName) const {
        const auto user = sampleUser(userName);
        const pf::Value* userId = user ? user->get("UserId") : nullptr;
        // A user without an id, or no longer known, gets 0, so the answer still has the field.
        return userId ? *userId : pf::Value(0);
    }

    void issue(const std::string& userName, Response& res) {
        const std::string access = issueToken(userName);
        // The common end of the three grants. user_id is added here and not in tokenData because
        // valid() answers with tokenData as well, without that field.
        pf::Value data = tokenData(access, state_.byAccessToken[access]);
        data.set("user_id", userIdOf(userName));
        res.setEnvelope(data);
    }

    static pf::Value tokenData(const std::string& access, const Issued& issued) {
        return pf::Value::object({{"client_id", issued.clientId},
                                  {"access_token", access},
                                  {"refresh_token", issued.refreshToken},
                                  {"expire_in", issued.life},
                                  {"create_timestamp", issued.created}});
    }

    // Only a reference: the server must outlive the service, whose handlers use it for the clock,
    // the folders and the key file.
    DevServer& server_;
    const pf::Value settings_;
    AccountState state_;
};

void installAccountRoutes(DevServer& server) {
    // The resolver and the routes share this one service, so a token issued by a route is at once
    // known to the other areas. Each of them holds a share in it, which keeps it alive after this
    // function returns.
    auto service = std::make_shared<AccountService>(server);
    server.setTokenResolver([service](const std::string& token) { return service->accountOf(token); });
    server.route("GET", "/v1/oauth/servertime", [service](const Request&, Response& res) { service->serverTime(res); });
    server.route("GET", "/v1/oauth/valid", [service](const Request& req, Response& res) { service->valid(req, res); });
    server.route("GET", "/v1/oauth/token/verifycode",
                 [service](const Request& req, Response& res) { service->verifyCode(req, res); });
    server.route("POST", "/v1/oauth/token", [service](const Request& req, Response& res) { service->token(req, res); });
    server.route("GET", "/v1/user/me", [service](const Request& req, Response& res) { service->me(req, res); });
    for (const char* path : {"/v1/user/yoapassword/edit", "/v1/user/solution/custom/password/edit"})
        server.route("POST", path, [service](const Request& req, Response& res) { service->changePassword(req, res); });
    // The middle segment may be any text without a slash, so "/v1/abc/user/reg" reaches the
    // registration whatever stands in that place.
    const std::string user = "/v1/[^/]+/user/";
    server.route("POST", user + "checkaccountisexist", [service](const Request& req, Response& res) { service->checkAccount(req, res); });
    server.route("POST", user + "getregauthcode", [service](const Request&, Response& res) { service->registrationPicture(res); });
    server.route("POST", user + "getmobiletoken", [service](const Request& req, Response& res) { service->mobileToken(req, res); });
    server.route("POST", user + "sendsmsauthcode", [service](const Request& req, Response& res) { service->sendSms(req, res); });
    server.route("POST", user + "mobilereg", [service](const Request& req, Response& res) { service->mobileRegister(req, res); });
    server.route("POST", user + "reg", [service](const Request& req, Response& res) { service->otherRegister(req, res); });
    server.route("POST", "/v1/home/login", [service](const Request& req, Response& res) { service->staffLogin(req, res); });
}

// Nothing here calls installAccountRoutes directly; this object hands it over under the area's
// name when the program's globals are set up.
const RouteArea accountRoutesArea("account", &installAccountRoutes);

}  // namespace
}  // namespace devserver
