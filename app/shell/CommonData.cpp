/*
 * Gathers small pieces of application state and passes most of them straight to their stores: the
 * user defaults, the object store and the URL configuration. What belongs to a learner is keyed by
 * the last login account, read anew at each call, so a change of account switches the data without
 * a reset. Only the study information and the login log marks are also held in memory. Image names
 * are adapted to the project's style by probing the main bundle.
 */
#include "app/shell/CommonData.h"

#include <algorithm>
#include <memory>

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/UrlConfig.h"
#include "app/shell/ContinueStudyInfo.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

namespace {

constexpr std::string_view kLastLoginAccount = "lastLoginAccount";

// A missing account reads as empty text, so the keys built from it are still valid but shared by
// everyone without an account.
std::string currentAccount() { return pf::UserDefaults::standard().string(kLastLoginAccount).value_or(""); }

bool hasAccount() {
    auto account = pf::UserDefaults::standard().string(kLastLoginAccount);
    return account && !account->empty();
}

}  // namespace

// Loads the stored study information at once, so continueStudyInfo can be read before any getter
// is called.
CommonData::CommonData() { getUserContinueStudyInfo(); }

CommonData& CommonData::sharedInstance() {
    return *pf::sharedSingleton<CommonData>([] { return new CommonData(); });
}

void CommonData::resetForTests() { pf::resetSingleton<CommonData>(); }

std::optional<std::string> CommonData::projectStyle() { return UrlConfig::sharedInstance()->getProjectStyle(); }

void CommonData::setProjectStyle(std::optional<std::string> style) {
    UrlConfig::sharedInstance()->setProjectStyle(style);
}

std::string CommonData::chgResourceName(std::string_view imageName) {
    const auto style = projectStyle();
    if (!style || style->empty() || (*style)[0] == 'B') return std::string(imageName);
    const std::string letter(1, (*style)[0]);
    const auto firstDot = imageName.find('.');
    const std::string base(imageName.substr(0, firstDot));
    // Assumed for names without a dot: "back" is tried first as "Rback.png".
    std::string extension = ".png";
    if (firstDot != std::string_view::npos) {
        const auto rest = imageName.substr(firstDot + 1);
        extension = "." + std::string(rest.substr(0, rest.find('.')));
    }
    for (const std::string& candidate :
         {letter + base + extension, letter + base + "@2x", letter + base + "@2x" + extension}) {
        if (resourceIsExists(candidate)) return candidate;
    }
    return std::string(imageName);
}

bool CommonData::resourceIsExists(std::string_view fileName) { return pf::Bundle::main().resourceExists(fileName); }

bool CommonData::hasUserLogin() const { return pf::UserDefaults::standard().boolean("userLogin"); }

std::shared_ptr<YOAUserObject> CommonData::getUserInfo() const { return ZAVIRO::userInfo(); }

bool CommonData::isDownloadInAllNetwork() const {
    return pf::UserDefaults::standard().integer("kDownloadNoWifi_Key") != 0;
}

void CommonData::setIsDownloadInAllNetwork(bool allNetworks) {
    // Written as 1 or 0 because the getter reads an integer and compares it with zero.
    pf::UserDefaults::standard().set("kDownloadNoWifi_Key", pf::Value(allNetworks ? 1 : 0));
}

// The text around the account differs from that in getLastStudyTargetIdKey, which keeps one
// account's two keys apart. Changing either text would orphan what is already saved.
std::string CommonData::getSaveUserContinueStudyInfoKey() const {
    return pf::md5Upper("ContinueStudyInfo&" + currentAccount());
}

// Reads the store at every call and replaces the member, so after a change of account the previous
// learner's information is dropped here.
std::shared_ptr<ContinueStudyInfo> CommonData::getUserContinueStudyInfo() {
    const std::string key = getSaveUserContinueStudyInfoKey();
    continueStudyInfo = pf::fw::ObjectStore::shared().load<ContinueStudyInfo>(std::string_view(key));
    return continueStudyInfo;
}

// Null clears both the member and the current account's stored copy; otherwise the next load would
// bring the old one back.
void CommonData::setUserContinueStudyInfo(std::shared_ptr<ContinueStudyInfo> info) {
    continueStudyInfo = std::move(info);
    const std::string key = getSaveUserContinueStudyInfoKey();
    if (continueStudyInfo)
        pf::fw::ObjectStore::shared().save(*continueStudyInfo, std::string_view(key));
    else
        pf::fw::ObjectStore::shared().remove(ContinueStudyInfo::staticClass(), std::string_view(key));
}

std::string CommonData::getLastStudyTargetIdKey() const { return pf::md5Upper(currentAccount() + "&lastUserTrain"); }

std::optional<std::string> CommonData::getLastStudyTargetId() const {
    return pf::UserDefaults::standard().string(getLastStudyTargetIdKey());
}

void CommonData::setLastStudyTargetId(const std::optional<std::string>& targetId) {
    auto& defaults = pf::UserDefaults::standard();
    if (targetId)
        defaults.set(getLastStudyTargetIdKey(), pf::Value(*targetId));
    else
        defaults.remove(getLastStudyTargetIdKey());
}

// The presence of the entry is what counts, not its value: setNoFirstRunApp stores false, and that
// already ends the first run.
bool CommonData::isFirstRunApp() const { return !pf::UserDefaults::standard().object("FirstRunApp").has_value(); }

void CommonData::setNoFirstRunApp() { pf::UserDefaults::standard().set("FirstRunApp", pf::Value(false)); }

// Six characters are enough to hold "https:", and a shorter address is simply taken whole.
// "~/img/a.png" becomes the base followed by "/img/a.png"; an empty address gives the base alone.
std::string CommonData::getFullQAUserLogo(std::string_view address) const {
    // Whole addresses come as "http:" or "https:" in any case; only a relative one gets the base.
    std::string scheme = pf::toLower(address.substr(0, 6));
    if (scheme.starts_with("http:") || scheme.starts_with("https:")) return std::string(address);
    std::string path(address);
    path.erase(std::remove(path.begin(), path.end(), '~'), path.end());
    return AppConfig::shareInstance().httpUrlBase.value_or("") + path;
}

// The marks live only in memory, so after a restart each account counts as not yet logged. Using
// find keeps a mere question from adding an entry.
bool CommonData::isUserAddLoginLogSuccess() const {
    auto found = addUserLoginLogDic.find(currentAccount());
    return found != addUserLoginLogDic.end() && found->second;
}

void CommonData::saveUserAddLoginLogSuccess() {
    // Without an account nothing is marked, so a log sent before login does not count for the
    // empty name.
    if (hasAccount()) addUserLoginLogDic[currentAccount()] = true;
}

std::string CommonData::getImgUrlSchemeName(std::string_view key) const {
    const auto& scheme = AppConfig::shareInstance().ImgUrlScheme;
    // A missing scheme table and a missing key both end as empty text.
    const pf::Value* entry = scheme ? scheme->get(key) : nullptr;
    return entry ? entry->toText() : std::string();
}
