#pragma once
// The project configuration: project id and type from the bundle identifier, and every setting of
// "AppConfig.plist" read in two passes (the top level, then the project's section) at first use.
// Client secrets and service keys stay in this object; nothing copies them into user defaults or
// writes them to a log line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/service/config/AppConfigRecords.h"
#include "platform/foundation/Value.h"

// A found range of characters (UTF-16 units), as `filterType:andType:` passes it on.
struct AppConfigRange {
    std::size_t location = 0;
    std::size_t length = 0;
};

class AppConfig {
public:
    using Text = std::optional<std::string>;

    // The one configuration object, created and loaded by the first call.
    static AppConfig& shareInstance();
    // Drops the instance so that the next shareInstance() loads afresh (tests only).
    static void resetForTests();
    // Reads `--server URL` or `--server=URL`: that base address replaces the file's at load. Without
    // the option the environment variable TC_SERVER does the same; without either the file decides.
    static void configure(int argc, const char* const* argv);

    // Derived from "CFBundleIdentifier" at every call.
    std::string getProjectIdFromIdentifier() const;
    std::string getProjectTypeFromIdentifier() const;
    static AppConfigRange filterType(AppConfigRange found, const std::string& component);

    void loadConfig();
    // One pass over a dictionary; an absent or non-dictionary value is a pass over nothing.
    void loadConfigWithDictionary(const pf::Value* dictionary);
    // Rule E for one key: the dictionary's value unless absent or empty text, else the earlier value,
    // else empty text.
    std::string getValueWithKey_oldValue_fromDictionay(const std::string& key, const Text& oldValue,
                                                        const pf::Value* dictionary) const;

    // On Wi-Fi the configured quality, else the number 1.
    std::optional<pf::Value> videoQuality() const;
    void setProjectId(const std::string& projectId);
    void removeInfoFromTrainRemindData();

    // Raw lookup: the top level, overridden by the "Project<id>" section; a trailing " //" comment
    // is cut.
    static std::string getValueWithKey(const std::string& key);
    std::string chgHostsToIp(const std::string& address) const;
    // An address of the configuration on the chosen servers (ChosenServer::follow); every address
    // text of this object was read so at load.
    std::string followChosenServer(std::string_view address) const;
    bool resourceIsTaskinCourseId(const Text& courseId, const Text& catalogId, const Text& resourceId) const;
    bool resourceIsTask_ResourceId(const Text& resourceId) const;

    Text projectId;
    Text vistProjectId;
    Text projectType;
    Text platCode;
    Text umengKey;
    Text umengPushKey;
    Text clientID;
    Text clientSecret;
    Text CopyRight;
    Text website;
    std::optional<pf::Value> configuredVideoQuality;  // the "VideoQuality" key; read through videoQuality()
    fromr5wInfo Infor5w;
    fromTrainRemindTaskInfo infoFromTrainRemind;
    bool loginAppNameHidden = false;
    bool loginWebsiteHidden = false;
    bool isSupportThirdLogin = false;
    Text httpUrlBase;
    // The file's base address, before `--server` or TC_SERVER replaced it.
    Text shippedHttpUrlBase;
    bool YoaEnviIsDebug = false;
    Text accountTextFieldPlaceholder;
    bool acountIsCustomOr3rdPart = false;
    bool notRegister = false;
    Text yoaSolution;
    bool passwordCanModify = false;
    bool showVideoEnter = false;
    std::optional<pf::Value> rootDict;
    bool hiddenNote = false;
    bool hiddenCourseProgress = false;
    bool hasTingYun = false;
    bool DistriforAppstore = false;
    bool showWeatherAndRecommend = false;
    std::optional<pf::Value> ImgUrlScheme;
    Text sinaAppKey, sinaRedirectUrl;
    Text qqAppid, qqAppKey;
    Text socialShare2DimCode, socialShareURL, socialShareTitle, socialShareContent;
    Text aboutSoftWareWeiboURL, aboutSoftWareWeibo, aboutSoftWareWeixin;
    Text WeiXinAppID, WeiXinAppSecret;
    Text socialShareMobAppKey, socialShareMobAppSecret;
    Text ProjectTitle;
    Text mainApartment;
    Text PointRuleUrl;
    Text RankRuleUrl;
    Text PassWordUrl;

    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;

private:
    AppConfig() = default;
    friend struct std::default_delete<AppConfig>;
    ~AppConfig() = default;

    void applyText(const pf::Value* dictionary, const char* key, Text& property) const;
    void applyDeviceKeys(const pf::Value* dictionary);
    void applyBaseAddress(const pf::Value* dictionary);
    void applySwitches(const pf::Value* dictionary);
    void applyDefaultedSwitches(const pf::Value* dictionary);
    void applyPlainValues(const pf::Value* dictionary);
    void followChosenServers();
    const pf::Value* chosenSection() const;
    static std::optional<std::string> serverOverride();
};
