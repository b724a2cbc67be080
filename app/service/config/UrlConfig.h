#pragma once
// The project's description from the bundle's "UrlConfig.plist": title, domain, colour style,
// page texts, account-service options and rule pages. The file is copied once into the standard
// user defaults under "URLConfigDiction" (account options from the server may be merged in there
// later); UrlConfig is the in-memory view of that stored dictionary, empty at every launch until
// loadUrlConfig copies it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class UrlConfig : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(UrlConfig, pf::fw::ActiveObject)
public:
    static constexpr const char* kStoreKey = "URLConfigDiction";
    static constexpr const char* kBundleFile = "UrlConfig.plist";

    std::optional<std::int64_t> ProjectId;
    std::optional<std::string> ProjectTitle;
    std::optional<std::int64_t> ClientId;
    std::optional<std::string> ClientSecret;
    std::optional<std::string> YoaSolution;
    std::optional<std::string> AccountType;
    std::optional<std::string> AccountTips;
    std::optional<std::int64_t> AutoFillUserInfo;
    std::optional<std::string> PassWordUrl;
    std::optional<std::string> PointRuleUrl;
    std::optional<std::string> RankRuleUrl;
    std::optional<std::string> ProjectDomain;
    // The stored style as it stands; readers take getProjectStyle().
    std::optional<std::string> ProjectStyle;
    std::optional<std::string> IndexBottomTitle;
    std::optional<std::string> IndexBottomDesc;
    std::optional<std::string> AboutBottomTitle;
    std::optional<std::string> AboutBottomDesc;
    std::optional<std::string> AboutText;
    std::optional<std::int64_t> CanRegister;
    PF_FIELDS(ProjectId, ProjectTitle, ClientId, ClientSecret, YoaSolution, AccountType, AccountTips,
              AutoFillUserInfo, PassWordUrl, PointRuleUrl, RankRuleUrl, ProjectDomain, ProjectStyle,
              IndexBottomTitle, IndexBottomDesc, AboutBottomTitle, AboutBottomDesc, AboutText, CanRegister)

    // Made empty, once, on first use.
    static std::shared_ptr<UrlConfig> sharedInstance();
    // Empties every field of the shared instance, as a new launch does (tests only).
    static void resetForTests();

    // Whether the standard user defaults hold "URLConfigDiction".
    static bool hasUrlConfigCash();
    // Every key of the stored dictionary that names a field sets it; other fields keep their values.
    static void loadUrlConfig();
    // The launch's seeding: the bundle's "UrlConfig.plist" is stored only while nothing is stored
    // (so later builds keep the first copy), then loaded when stored.
    static void seedUrlConfig();

    // "red" → "R-RED", "blue" → "B-Blue", "green" → "G-GREEN"; anything else (absent too) unchanged.
    std::optional<std::string> getProjectStyle() const;
    void setProjectStyle(const std::optional<std::string>& style) { ProjectStyle = style; }
    bool canRegister() const { return CanRegister.value_or(0) != 0; }
};
PF_REGISTER_CLASS(UrlConfig)
