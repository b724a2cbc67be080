/*
 * Builds the one configuration object. The bundle identifier yields project id and type, which
 * pick a section of the property list; the list is read top level first and section second, so the
 * section's values can replace the general ones. Each pass goes through small apply functions that
 * differ in how they treat missing and empty values. Afterwards a server given at start may
 * replace the base address, and the texts in kPlainTexts are passed through ChosenServer. A server
 * option must be configured before the first shareInstance call to affect httpUrlBase, which is
 * replaced only during loading.
 */
#include "app/service/config/AppConfig.h"

#include <cstdlib>
#include <vector>

#include "app/account/ChosenServer.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf8.h"
#include "platform/net/Reachability.h"

namespace {

// The result has at least one element: an empty text gives one empty part, so callers may use
// back() unchecked.
std::vector<std::string> splitAtDots(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        // For the last part dot is npos; the length npos - start is then larger than what is left,
        // and substr stops at the end of the text.
        parts.push_back(text.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// The range of `word` in `component`, in UTF-16 units; length 0 when absent.
AppConfigRange rangeOf(const std::string& component, const std::string& word) {
    std::size_t at = component.find(word);
    if (at == std::string::npos) return {};
    return {pf::utf16Length(component.substr(0, at)), pf::utf16Length(word)};
}

// Accepts a null dictionary, which lets a pass over nothing run through the same code as a real
// one.
const pf::Value* member(const pf::Value* dictionary, const std::string& key) {
    return dictionary ? dictionary->get(key) : nullptr;
}

std::string valueText(const pf::Value& value) { return value.isText() ? *value.text() : value.toText(); }

// Integer reading of an id text as the phone reads it ("12abc" is 12, "abc" is 0).
long long numberOf(const std::optional<std::string>& text) { return text ? std::atoll(text->c_str()) : 0; }

}  // namespace

AppConfig& AppConfig::shareInstance() {
    return *pf::sharedSingleton<AppConfig>([] { return new AppConfig(); }, [](AppConfig& config) { config.loadConfig(); });
}

namespace {

// Kept outside the AppConfig object because configure stores it before that object exists.
std::optional<std::string>& serverOption() {
    static std::optional<std::string> server;
    return server;
}

}  // namespace

void AppConfig::resetForTests() {
    pf::resetSingleton<AppConfig>();
    // Without this a server from an earlier configure call would steer the next load too.
    serverOption().reset();
}

void AppConfig::configure(int argc, const char* const* argv) {
    if (auto server = pf::commandLineOption(argc, argv, "--server")) serverOption() = *server;
}

// The command line wins over the environment. An empty TC_SERVER counts as unset.
std::optional<std::string> AppConfig::serverOverride() {
    if (serverOption()) return serverOption();
    if (const char* server = std::getenv("TC_SERVER"); server && *server) return std::string(server);
    return std::nullopt;
}

// Uses the last part of the identifier. "123" gives "123", "p45" reads as number 0 and gives "45"
// through the second branch, and "abc" gives an empty id. A part such as "12abc" is kept whole,
// because only its leading number is tested.
std::string AppConfig::getProjectIdFromIdentifier() const {
    std::string last = splitAtDots(pf::Bundle::main().identifier()).back();
    std::string id;
    if (std::atoll(last.c_str()) != 0) {
        id = last;
    } else if (!last.empty() && last.front() == 'p') {
        id = last.substr(1);
    }
    ZTLOG("ProjectId = %@ (从 Bundle Identifier .? 中读取)", id);
    return id;
}

std::string AppConfig::getProjectTypeFromIdentifier() const {
    auto parts = splitAtDots(pf::Bundle::main().identifier());
    // The type comes from the part before the last; an identifier without a dot has none and gives
    // an empty type.
    std::string component = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    AppConfigRange found = filterType(rangeOf(component, "Orvella"), component);
    // Cuts off as many units as the found word has: a word of 7 at the front of an 11-unit part
    // leaves the last 4. When neither word is found the length is 0 and the whole part is
    // returned.
    return pf::utf16Substr(component, found.length);
}

AppConfigRange AppConfig::filterType(AppConfigRange found, const std::string& component) {
    return found.length != 0 ? found : rangeOf(component, "lerncamp");
}

void AppConfig::loadConfig() {
    // Id and type must be set before the passes, since chosenSection builds its key from them.
    projectId = getProjectIdFromIdentifier();
    vistProjectId = projectId;
    projectType = getProjectTypeFromIdentifier();
    if (auto path = pf::Bundle::main().pathForResource("AppConfig.plist")) {
        rootDict = pf::readPropertyList(*path);
        loadConfigWithDictionary(rootDict ? &*rootDict : nullptr);
        // This pass runs even when no section is found. It then leaves most settings alone, but
        // applyDefaultedSwitches still puts its six switches back to their defaults.
        loadConfigWithDictionary(chosenSection());
    }
    // Must be taken before the override below, because followChosenServers compares against the
    // address the file gave.
    shippedHttpUrlBase = httpUrlBase;
    if (auto server = serverOverride()) httpUrlBase = *server;
    followChosenServers();
    Infor5w = fromr5wInfo{};
    infoFromTrainRemind = fromTrainRemindTaskInfo{};
}

// A plain "Project" entry wins over a numbered one. Otherwise id "12" looks up "Project12", or
// "Project12_kids" when the type is "kids". The pointer leads into rootDict, so rootDict must not
// be replaced while it is in use.
const pf::Value* AppConfig::chosenSection() const {
    if (!rootDict) return nullptr;
    if (const pf::Value* project = rootDict->get("Project")) return project;
    std::string id = projectId.value_or("");
    std::string type = projectType.value_or("");
    return rootDict->get(type.empty() ? "Project" + id : "Project" + id + "_" + type);
}

void AppConfig::loadConfigWithDictionary(const pf::Value* dictionary) {
    // Anything but a dictionary is treated as absent, so the apply functions below need to handle
    // only null or an object.
    if (dictionary && !dictionary->isObject()) dictionary = nullptr;
    applyText(dictionary, "PlatCode", platCode);
    applyText(dictionary, "UmengKey", umengKey);
    applyText(dictionary, "UmengPushKey", umengPushKey);
    // Comes after the general keys so that a device's own key wins within one pass. In the next
    // pass a general "PlatCode" of the section still replaces a device value from the top level.
    applyDeviceKeys(dictionary);
    applyText(dictionary, "ClientID", clientID);
    applyText(dictionary, "ClientSecret", clientSecret);
    applyText(dictionary, "CopyRight", CopyRight);
    applyText(dictionary, "Website", website);
    applySwitches(dictionary);
    applyText(dictionary, "yoaSolution", yoaSolution);
    applyDefaultedSwitches(dictionary);
    applyPlainValues(dictionary);
}

std::string AppConfig::getValueWithKey_oldValue_fromDictionay(const std::string& key, const Text& oldValue,
                                                               const pf::Value* dictionary) const {
    if (const pf::Value* value = member(dictionary, key)) {
        std::string text = valueText(*value);
        // An empty entry cannot clear a value from the earlier pass; it falls through to the old
        // one.
        if (!text.empty()) return text;
    }
    return oldValue.value_or("");
}

void AppConfig::applyText(const pf::Value* dictionary, const char* key, Text& property) const {
    // After one pass the property is set, at least to empty text, even if the key was never
    // present.
    property = getValueWithKey_oldValue_fromDictionay(key, property, dictionary);
}

void AppConfig::applyDeviceKeys(const pf::Value* dictionary) {
    std::string device = pf::Device::current().isTablet() ? "iPad" : "iPhone";
    applyText(dictionary, ("PlatCodeFor" + device).c_str(), platCode);
    applyText(dictionary, ("UmengKeyFor" + device).c_str(), umengKey);
}

namespace {

// Rule S: when present its truth value is taken, else the switch stays.
void applySwitch(const pf::Value* dictionary, const char* key, bool& property) {
    if (const pf::Value* value = member(dictionary, key)) property = value->toBool();
}

// Rule O: when present the value is taken unchanged, else it stays.
void applyValue(const pf::Value* dictionary, const char* key, std::optional<pf::Value>& property) {
    if (const pf::Value* value = member(dictionary, key)) property = *value;
}

// Unlike applyText, this lets a present but empty value replace the earlier one, and an absent key
// leaves the property unset.
void applyValueText(const pf::Value* dictionary, const char* key, std::optional<std::string>& property) {
    if (const pf::Value* value = member(dictionary, key)) property = valueText(*value);
}

}  // namespace

void AppConfig::applySwitches(const pf::Value* dictionary) {
    applySwitch(dictionary, "DistriforAppstore", DistriforAppstore);
    applyValue(dictionary, "ImgUrlScheme", ImgUrlScheme);
    applyValue(dictionary, "VideoQuality", configuredVideoQuality);
    applySwitch(dictionary, "LoginAppNameHidden", loginAppNameHidden);
    applySwitch(dictionary, "LoginWebsiteHidden", loginWebsiteHidden);
    applySwitch(dictionary, "acountIsCustomOr3rdPart", acountIsCustomOr3rdPart);
    applyBaseAddress(dictionary);
    applySwitch(dictionary, "YoaEnviIsDebug", YoaEnviIsDebug);
    applyText(dictionary, "accountTextFieldPlaceholder", accountTextFieldPlaceholder);
    applySwitch(dictionary, "isSupportThirdLogin", isSupportThirdLogin);
    // Depends on acountIsCustomOr3rdPart having been read above. If that switch turns on only in
    // the second pass, a notRegister value taken in the first pass remains.
    if (!acountIsCustomOr3rdPart) applySwitch(dictionary, "notRegister", notRegister);
}

// The test flag is looked up in this pass's dictionary alone. If the top level sets "ReleaseTest"
// and the section does not, the section is read for "HTTP_Url_Base", and a value there replaces
// the test address.
void AppConfig::applyBaseAddress(const pf::Value* dictionary) {
    const pf::Value* releaseTest = member(dictionary, "ReleaseTest");
    bool test = releaseTest && releaseTest->toBool();
    applyText(dictionary, test ? "HTTP_Url_Base_Test" : "HTTP_Url_Base", httpUrlBase);
}

// Rule R: these six start from their defaults in every pass, so only the last pass counts.
void AppConfig::applyDefaultedSwitches(const pf::Value* dictionary) {
    struct Defaulted {
        const char* key;
        bool AppConfig::*property;
        bool initial;
    };
    static const Defaulted table[] = {
    {"PasswordCanModify", &AppConfig::passwordCanModify, true},
    {"showWeatherAndRecommend", &AppConfig::showWeatherAndRecommend, false},
    {"showVideoEnter", &AppConfig::showVideoEnter, false},
    {"HiddenNote", &AppConfig::hiddenNote, false},
    {"HiddenCourseProgress", &AppConfig::hiddenCourseProgress, false},
    {"HasTingYun", &AppConfig::hasTingYun, false},
    };
    for (const auto& entry : table) {
        // The reset precedes the lookup, so an absent key means the table's default and not the
        // earlier pass's value. Without a property list no pass runs and the header's initial
        // values stand, which for passwordCanModify is false instead of true.
        this->*entry.property = entry.initial;
        applySwitch(dictionary, entry.key, this->*entry.property);
    }
}

namespace {

struct PlainText {
    const char* key;
    AppConfig::Text AppConfig::*property;
};

// Serves both applyPlainValues and followChosenServers, so a text added here is read from the list
// and also passed through ChosenServer::follow.
const PlainText kPlainTexts[] = {
    {"sinaAppKey", &AppConfig::sinaAppKey},
    {"sinaRedirectUrl", &AppConfig::sinaRedirectUrl},
    {"qqAppid", &AppConfig::qqAppid},
    {"qqAppKey", &AppConfig::qqAppKey},
    {"socialShare2DimCode", &AppConfig::socialShare2DimCode},
    {"socialShareURL", &AppConfig::socialShareURL},
    {"socialShareTitle", &AppConfig::socialShareTitle},
    {"socialShareContent", &AppConfig::socialShareContent},
    {"aboutSoftWareWeiboURL", &AppConfig::aboutSoftWareWeiboURL},
    {"aboutSoftWareWeibo", &AppConfig::aboutSoftWareWeibo},
    {"aboutSoftWareWeixin", &AppConfig::aboutSoftWareWeixin},
    {"WeiXinAppID", &AppConfig::WeiXinAppID},
    {"WeiXinAppSecret", &AppConfig::WeiXinAppSecret},
    {"socialShareMobAppKey", &AppConfig::socialShareMobAppKey},
    {"socialShareMobAppSecret", &AppConfig::socialShareMobAppSecret},
    {"mainApartment", &AppConfig::mainApartment},
    {"ProjectTitle", &AppConfig::ProjectTitle},
    {"PointRuleUrl", &AppConfig::PointRuleUrl},
    {"RankRuleUrl", &AppConfig::RankRuleUrl},
    {"PassWordUrl", &AppConfig::PassWordUrl},
};

}  // namespace

void AppConfig::applyPlainValues(const pf::Value* dictionary) {
    for (const auto& entry : kPlainTexts) applyValueText(dictionary, entry.key, this->*entry.property);
}

void AppConfig::followChosenServers() {
    for (const auto& entry : kPlainTexts)
        if (Text& text = this->*entry.property)
            text = ChosenServer::follow(*text, shippedHttpUrlBase.value_or(""), serverOverride());
}

std::string AppConfig::followChosenServer(std::string_view address) const {
    return ChosenServer::follow(address, shippedHttpUrlBase.value_or(""), serverOverride());
}

std::optional<pf::Value> AppConfig::videoQuality() const {
    // The result may be absent on Wi-Fi, when the file has no "VideoQuality"; on other connections
    // it is a number.
    if (pf::net::Reachability::shared().currentReachabilityStatus() == pf::net::ReachableViaWiFi) return configuredVideoQuality;
    return pf::Value(1);
}

// Settings already loaded and vistProjectId stay as they are; only later getValueWithKey calls
// look in the new project's section.
void AppConfig::setProjectId(const std::string& id) { projectId = id; }

void AppConfig::removeInfoFromTrainRemindData() {
    infoFromTrainRemind = fromTrainRemindTaskInfo{};
    // Differs from the state after loading, where both ids are unset instead of "0".
    infoFromTrainRemind.sid = "0";
    infoFromTrainRemind.uid = "0";
}

std::string AppConfig::getValueWithKey(const std::string& key) {
    const AppConfig& config = shareInstance();
    const pf::Value* root = config.rootDict ? &*config.rootDict : nullptr;
    const pf::Value* value = member(root, key);
    const pf::Value* section = member(root, "Project" + config.projectId.value_or(""));
    // The section wins by mere presence, so an empty value there hides the top level's, unlike in
    // the two passes.
    if (const pf::Value* overriding = member(section, key)) value = overriding;
    if (!value) {
        ZTLOG("未配置参数 %@", key);
        return "";
    }
    std::string text = valueText(*value);
    std::size_t comment = text.find(" //");
    if (comment != std::string::npos && pf::utf16Length(text.substr(0, comment)) < 100) return text.substr(0, comment);
    return text;
}

namespace {

// The deployment's production addresses and their test-network counterparts.
struct HostSwap {
    const char* production;
    const char* test;
};
// A match needs the scheme and the closing slash, and the path after it carries over unchanged.
constexpr HostSwap kHostSwaps[] = {
    {"https://yoa.corvane.com/", "https://test.corvane.com/yoa/"},
    {"https://customer.corvane.com/", "https://test.corvane.com/customer/"},
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again and the
    // loop ends even if it contained the searched text.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string AppConfig::chgHostsToIp(const std::string& address) const {
    if (!YoaEnviIsDebug) return address;
    std::string result = address;
    for (const auto& swap : kHostSwaps) replaceAll(result, swap.production, swap.test);
    return result;
}

bool AppConfig::resourceIsTaskinCourseId(const Text& courseId, const Text& catalogId, const Text& resourceId) const {
    // A recorded id that is absent or reads as 0 matches any given id; otherwise the numbers are
    // compared, so "12" equals "012".
    auto zeroOrSame = [](const Text& recorded, const Text& given) {
        return numberOf(recorded) == 0 || numberOf(recorded) == numberOf(given);
    };
    // A record counts only if it names a task and belongs to the account that logged in last.
    if (!Infor5w.uid || Infor5w.uid != pf::UserDefaults::standard().string("lastLoginAccount") || !Infor5w.taskId) return false;
    if (!zeroOrSame(Infor5w.courseId, courseId)) return false;
    // A caller without a catalogue id skips this comparison, while an absent course or resource id
    // is compared as 0.
    if (catalogId && !zeroOrSame(Infor5w.catalogId, catalogId)) return false;
    return zeroOrSame(Infor5w.resourceId, resourceId);
}

bool AppConfig::resourceIsTask_ResourceId(const Text& resourceId) const {
    // Here 0 is no wildcard: a recorded 0 matches only an id that also reads as 0.
    return numberOf(Infor5w.resourceId) == numberOf(resourceId);
}
