/*
 * Offers each outside service's shared client the script file of its fixed name, and sorts the
 * names by whether the client took the file.
 */
#include "app/client/OutsideScripts.h"

#include <functional>
#include <utility>

#include "platform/outside/AnalyticsClient.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/ShareClient.h"

OutsideScriptsResult loadOutsideScripts(const std::filesystem::path& folder) {
    using pf::outside::StandIn;
    // The order here is the order of the names in both result lists.
    const std::pair<const char*, std::function<bool(const std::filesystem::path&)>> scripts[] = {
        {"analytics.json", [](const auto& file) { return pf::outside::AnalyticsClient::shared().loadScriptFile(file); }},
        {"feedback.json", [](const auto& file) { return pf::outside::FeedbackClient::shared().loadScriptFile(file); }},
        {"push.json", [](const auto& file) { return pf::outside::PushClient::shared().loadScriptFile(file); }},
        {"share.json", [](const auto& file) { return pf::outside::ShareClient::shared().loadScriptFile(file); }},
        {"open_platform.json", [](const auto& file) { return pf::outside::OpenPlatform::shared().loadScriptFile(file); }},
    };
    OutsideScriptsResult result;
    for (const auto& [name, load] : scripts) {
        const auto file = folder / name;
        std::error_code error;
        // The error code keeps a missing folder from throwing. An absent file lands in neither
        // list: a folder holding only a push.json that fails to load gives an empty `loaded` and
        // push.json in `refused`.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        (load(file) ? result.loaded : result.refused).push_back(name);
    }
    return result;
}
