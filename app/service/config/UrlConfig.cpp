/*
 * Keeps a dictionary in the user defaults and copies it, key by key, into the shared UrlConfig.
 * seedUrlConfig fills the store from the bundle when it is empty and then loads it; loadUrlConfig
 * alone reads what is already stored.
 */
#include "app/service/config/UrlConfig.h"

#include <cctype>

#include "app/service/config/AppConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"

std::shared_ptr<UrlConfig> UrlConfig::sharedInstance() {
    return pf::sharedSingleton<UrlConfig>([] { return std::make_shared<UrlConfig>(); });
}

void UrlConfig::resetForTests() { *sharedInstance() = UrlConfig(); }

bool UrlConfig::hasUrlConfigCash() { return pf::UserDefaults::standard().object(kStoreKey).has_value(); }

void UrlConfig::loadUrlConfig() {
    auto stored = pf::UserDefaults::standard().dictionary(kStoreKey);
    if (!stored) return;
    auto config = sharedInstance();
    for (const auto& [key, value] : *stored) {
        // An empty key would leave the colon at index 3, where the code below expects the key's
        // first letter.
        if (key.empty()) continue;
        std::string setter = "set" + key + ":";
        // Only the first letter is raised: "projectId" and "ProjectId" both become
        // "setProjectId:". Keys without a matching setter are skipped.
        setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
        if (!config->respondsToSetter(setter)) continue;
        // Stored addresses on the shipped servers are read on the servers chosen at start-up.
        pf::Value read = value.isText() ? pf::Value(AppConfig::shareInstance().followChosenServer(*value.text())) : value;
        config->performSetter(setter, pf::fw::Object(std::move(read)));
    }
}

void UrlConfig::seedUrlConfig() {
    if (!hasUrlConfigCash()) {
        auto plist = pf::Bundle::main().propertyList(kBundleFile);
        if (plist && plist->isObject()) {
            pf::UserDefaults::standard().set(kStoreKey, *plist);
            pf::UserDefaults::standard().synchronize();
        }
    }
    // Asked again because the bundle file may be absent or not a dictionary, in which case nothing
    // was stored.
    if (hasUrlConfigCash()) loadUrlConfig();
}

std::optional<std::string> UrlConfig::getProjectStyle() const {
    if (ProjectStyle == "red") return "R-RED";
    if (ProjectStyle == "blue") return "B-Blue";
    if (ProjectStyle == "green") return "G-GREEN";
    return ProjectStyle;
}

PF_DEFINE_CLASS(UrlConfig)
