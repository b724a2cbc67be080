// The account client's state, settings, stored records and password form. The service flows are
// in ZAVIROFlows.cpp.
#include "app/account/ZAVIRO.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/account/StringValidate.h"
#include "app/account/WebManager.h"
#include "app/account/YOARecordReading.h"
#include "app/account/YOATokenObject.h"
#include "app/account/YOAUserObject.h"
#include "app/account/ZAVIROAnswers.h"
#include "app/account/ZAVIROFlows.h"
#include "app/account/ChosenServer.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr std::string_view kTokenKey = "tokenObject";
constexpr std::string_view kUserKey = "userObject";

// The settings of the bundle's YOAConfig.plist: server addresses and the service's public key.
pf::Value accountSettings() { return pf::Bundle::main().propertyList("YOAConfig.plist").value_or(pf::Value()); }

// The key's base64 lines, one under the other, between the public-key block's marker lines.
std::string publicKeyFromSettings() {
    // Kept in a local because get hands out a pointer, which is used until the last line has been
    // read.
    const pf::Value settings = accountSettings();
    const pf::Value* lines = settings.get("AccountPublicKeyLines");
    // Without any lines the result is empty text, not a pair of markers with nothing between them.
    if (!lines || !lines->listValue() || lines->listValue()->empty()) return "";
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    for (const pf::Value& line : *lines->listValue()) pem += line.textOr() + "\n";
    return pem + "-----END PUBLIC KEY-----\n";
}

// TC_ACCOUNT_SERVER replaces the configured address, as TC_SERVER does for the training server.
std::string accountServer(bool debug) {
    // The override wins for both values of `debug`; the two settings are read only when there is
    // none.
    if (auto chosen = ChosenServer::accountServerOverride()) return *chosen;
    const pf::Value settings = accountSettings();
    const pf::Value* address = settings.get(debug ? "AccountServerTest" : "AccountServer");
    return address ? address->textOr() : "";
}

// Nothing counts as 0. A token set without a lifetime therefore gets expireIn 0, which isDue takes
// as due at once.
std::int64_t integerOfText(const ZAVIRO::Text& text) {
    if (!text) return 0;
    const pf::Value value(*text);
    return yoa_reading::integerValue(&value);
}

}  // namespace

// The key is read once, when the state is created; later encryptions use this copy.
ZAVIRO::ZAVIRO() : publicKeyPem_(publicKeyFromSettings()) {}

ZAVIRO& ZAVIRO::sharedInstance() {
    return *pf::sharedSingleton<ZAVIRO>([] { return new ZAVIRO(); });
}

void ZAVIRO::resetForTests() {
    pf::resetSingleton<ZAVIRO>();
    WebManager::resetForTests();
}

void ZAVIRO::registerAppID(const std::string& appID, const std::string& appSecret, bool debug) {
    ZAVIRO& client = sharedInstance();
    client.appID = appID;
    client.appSecret = appSecret;
    client.isDebug = debug;
    // Replaces an address given earlier through setUserApiBaseUrl, so a caller that wants its own
    // address must set it after registering.
    client.baseUrlUserApi = accountServer(debug);
}

void ZAVIRO::setUserApiBaseUrl(const std::string& baseUrl) {
    // Shorter texts leave the address in force: "http" (4 characters) is ignored, "http:" (5) is
    // taken.
    if (baseUrl.size() <= 4) return;
    ZAVIRO& client = sharedInstance();
    client.baseUrlUserApi = baseUrl;
    WebManager::sharedManager(client.isDebug, baseUrl);
}

namespace {

// Every request asks for the token: the record as last decoded is kept while the stored bytes are
// those it came from.
const YOATokenObject* storedToken() {
    // One cache per thread, so no lock is needed. The store is still read on every call, which is
    // how a token replaced or removed elsewhere gets noticed; only the decoding is saved. The
    // pointer returned belongs to this cache and lasts until a later call on the same thread finds
    // other bytes, so callers use it at once or copy it.
    thread_local struct {
        pf::Bytes data;
        std::shared_ptr<YOATokenObject> token;
    } last;
    auto data = pf::SecureStore::standard().read(kTokenKey);
    if (!data || !last.token || *data != last.data) {
        // Emptied before decoding: if the record is gone or does not decode, no earlier token
        // stays behind, and the next call tries again.
        last = {};
        if (!data) return nullptr;
        auto token = pf::unarchive<YOATokenObject>(*data);
        if (!token) return nullptr;
        last = {std::move(*data), std::move(token)};
    }
    return last.token.get();
}

}  // namespace

// A copy of the caller's own.
std::shared_ptr<YOATokenObject> ZAVIRO::yoaTokenObj() {
    // The copy outlives a refresh of the cache, and setAccessToken can change its fields without
    // altering the cached record.
    const YOATokenObject* token = storedToken();
    return token ? std::make_shared<YOATokenObject>(*token) : nullptr;
}

std::optional<std::string> ZAVIRO::accessToken() {
    const YOATokenObject* token = storedToken();
    return token ? token->accessToken : std::nullopt;
}

bool ZAVIRO::accessTokenHasExpire() {
    const YOATokenObject* token = storedToken();
    return !token || ZAVIROFlows::isDue(*token);
}

bool ZAVIRO::setAccessToken(const Text& accessToken, const Text& refreshToken, const Text& createTime,
                            const Text& expireIn, const Text& clientId) {
    if (!accessToken) return true;
    auto token = yoaTokenObj();
    // Starting from the stored record keeps the fields that have no parameter here. Those that
    // have one are overwritten even when it is absent: the refresh token with nothing, the numbers
    // with 0.
    if (!token) token = std::make_shared<YOATokenObject>();
    token->accessToken = accessToken;
    token->refreshToken = refreshToken;
    token->createTimestamp = integerOfText(createTime);
    token->expireIn = integerOfText(expireIn);
    token->clientID = integerOfText(clientId);
    zaviro_answers::storeTokenRecord(*token);
    return true;
}

std::shared_ptr<YOAUserObject> ZAVIRO::userInfo() {
    // Decoded anew on each call, so every caller gets a record of its own.
    auto data = pf::UserDefaults::standard().data(kUserKey);
    return data ? pf::unarchive<YOAUserObject>(*data) : nullptr;
}

void ZAVIRO::removeUserInfo() {
    auto& defaults = pf::UserDefaults::standard();
    // Only the user record goes; the token record stays in the protected store, and accessToken
    // still answers from it.
    defaults.remove(kUserKey);
    defaults.synchronize();
}

std::optional<std::string> ZAVIRO::rsaPasswordConvert(const std::string& password) {
    ZAVIRO& client = sharedInstance();
    // The device clock stands in only while no server time is known. The value is then kept, so
    // later calls encrypt with the same time until a password sign-in sets the service's.
    if (client.lastServerTimeMs_ == 0)
        client.lastServerTimeMs_ = static_cast<std::int64_t>(std::floor(pf::WallClock::now())) * 1000;
    return rsaPasswordConvert_withServerTime(password, client.lastServerTimeMs_);
}

std::optional<std::string> ZAVIRO::rsaPasswordConvert_withServerTime(const std::string& password,
                                                                     std::int64_t milliseconds) {
    // For the password "pw" and 1700000000000 the plain text is "pw:1700000000000" and a zero
    // byte: 2 + 1 + 13 + 1 = 17 bytes.
    std::string plain = password + ":" + std::to_string(milliseconds);
    plain.push_back('\0');
    auto cipher = pf::rsaEncryptPkcs1(plain, sharedInstance().publicKeyPem_);
    if (!cipher) return std::nullopt;
    return pf::base64Encode(*cipher);
}

std::optional<pf::Date> ZAVIRO::getLongTimeStr(const std::string& text) {
    const auto open = text.find('(');
    if (open == std::string::npos) return std::nullopt;
    const auto close = text.find(')', open + 1);
    // Without a closing bracket the rest of the text is taken. From "(1700000000123+0800)" this
    // gives "1700000000123+0800"; the number parse stops at the plus sign, and the division below
    // leaves 1700000000 seconds.
    const std::string_view inside = std::string_view(text).substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    std::int64_t milliseconds = 0;
    const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), milliseconds);
    // A number too large for 64 bits ends here too, as well as a text that does not start with a
    // number.
    if (error != std::errc() || end == inside.data()) return std::nullopt;
    return pf::Date{static_cast<double>(milliseconds / 1000)};
}

pf::Value ZAVIRO::retString(const std::optional<pf::Value>& value) {
    if (!value || value->isNull()) return pf::Value("");
    // Only text can be blank; a number such as 0 or a false is passed on unchanged.
    if (value->text() && !isNotBlank(std::string_view(*value->text()))) return pf::Value("");
    return *value;
}

std::int64_t ZAVIRO::lastServerTime() { return sharedInstance().lastServerTimeMs_; }
