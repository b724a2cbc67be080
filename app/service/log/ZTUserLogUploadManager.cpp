/*
 * Decides from online parameters which log lines go out as analytics events, and holds lines back
 * until those parameters arrive. startWithAppkey returns the shared instance to queueing; the
 * config notification then applies the parameters and replays the queue through the same
 * two-argument uploadUserLog that callers use. That overload checks the level, and the
 * one-argument overload builds and sends the event.
 */
#include "app/service/log/ZTUserLogUploadManager.h"


#include "app/service/util/PubFunction.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Utf8.h"
#include "platform/outside/AnalyticsClient.h"

namespace {

constexpr int kReportPolicy = 6;
// Counted in UTF-16 units, because the line is cut with utf16Cut.
constexpr std::size_t kLineLimit = 50;

std::int64_t integerOf(const pf::Value& object, std::string_view key) {
    const pf::Value* value = object.get(key);
    // A missing number reads as 0, which as a level mask lets no line through.
    return value ? value->toInt() : 0;
}

}  // namespace

ZTUserLogUploadManager& ZTUserLogUploadManager::sharedInstance() {
    return *pf::sharedSingleton<ZTUserLogUploadManager>([] { return new ZTUserLogUploadManager(); });
}

ZTUserLogUploadManager::ZTUserLogUploadManager() {
    pf::NotificationCenter::defaultCenter().addObserver(
        this, pf::outside::AnalyticsClient::onlineConfigNotification, nullptr,
        [this](const pf::Notification& n) { onlineConfigDidFinished(n.userInfo); });
}

void ZTUserLogUploadManager::resetForTests() {
    isUpdataOnlineConfig = false;
    userKey.reset();
    logLevel = 0;
    tmpUserLogArray.clear();
    dateStr.reset();
    auto& center = pf::NotificationCenter::defaultCenter();
    const char* name = pf::outside::AnalyticsClient::onlineConfigNotification;
    // Adds the observer only when it is missing, so a notification isn't delivered twice.
    if (!center.isObserving(this, name))
        center.addObserver(this, name, nullptr, [this](const pf::Notification& n) { onlineConfigDidFinished(n.userInfo); });
}

void ZTUserLogUploadManager::startWithAppkey(const std::string& appKey, const std::string& userKey) {
    auto& analytics = pf::outside::AnalyticsClient::shared();
    analytics.startWithAppkey(appKey, kReportPolicy, std::nullopt);
    analytics.updateOnlineConfig();
    ZTUserLogUploadManager& manager = sharedInstance();
    manager.userKey = pf::Value(userKey);
    manager.isUpdataOnlineConfig = false;
    // Fixed once per start, so the lines of one start share the same time part in their attribute
    // name.
    manager.dateStr = PubFunction::DateGetstrFromNSDate(std::nullopt, "MMdd_HHmmss");
    manager.tmpUserLogArray.clear();
}

void ZTUserLogUploadManager::uploadUserLog(const pf::Value& line, std::int64_t level) {
    ZTUserLogUploadManager& manager = sharedInstance();
    if (!manager.isUpdataOnlineConfig) {
        // The level is kept with the line because the mask to test it against isn't known yet.
        manager.tmpUserLogArray.push_back(pf::Value::object({{"Level", pf::Value(level)}, {"Log", line}}));
        return;
    }
    // Levels are bits: a mask of 5 passes levels 1 and 4 but not 2, and a line of level 0 never
    // passes.
    if (level & manager.logLevel) uploadUserLog(line);
}

void ZTUserLogUploadManager::uploadUserLog(const pf::Value& line) {
    ZTUserLogUploadManager& manager = sharedInstance();
    if (!line.isText() || !manager.userKey || !manager.userKey->isText()) return;
    std::string name = pf::format("%@_%@", *manager.userKey, manager.dateStr);
    pf::ValueObject attributes;
    attributes.set(std::move(name), pf::Value(pf::utf16Cut(*line.text(), kLineLimit)));
    event("UserLog", attributes);
}

void ZTUserLogUploadManager::event(const std::string& eventId, const pf::ValueObject& attributes) {
    pf::outside::AnalyticsClient::shared().event(eventId, attributes);
}

bool ZTUserLogUploadManager::isEqualCurrentUserKey(const pf::Value& key) const {
    if (!key.isText()) return false;
    // The user key must match exactly; only the hardware address below ignores letter case.
    if (userKey && key == *userKey) return true;
    std::optional<std::string> mac = PubFunction::macaddress();
    return mac && pf::toLower(*key.text()) == pf::toLower(*mac);
}

void ZTUserLogUploadManager::onlineConfigDidFinished(const pf::Value& userInfo) {
    // Only the first notification after a start counts; later ones change nothing until the next
    // start.
    if (isUpdataOnlineConfig) return;
    // Set before the replay below, or uploadUserLog would put every line back in the queue.
    isUpdataOnlineConfig = true;
    ZTLOG("%@", userInfo);
    const pf::Value* text = userInfo.get("UserLogUpload");
    std::optional<pf::Value> parameters = text && text->isText() ? pf::parseJson(*text->text()) : std::nullopt;
    // Runs before the replay, so queued lines are judged by the new mask and sent under the new
    // key. Absent or unreadable parameters are applied as an empty value.
    applyParameters(parameters ? *parameters : pf::Value());
    pf::ValueList queued = std::move(tmpUserLogArray);
    // A moved-from list has no promised content, so it is emptied explicitly.
    tmpUserLogArray.clear();
    for (const pf::Value& entry : queued) {
        const pf::Value* log = entry.get("Log");
        uploadUserLog(log ? *log : pf::Value(), integerOf(entry, "Level"));
    }
}

void ZTUserLogUploadManager::applyParameters(const pf::Value& parameters) {
    const std::int64_t allLevel = integerOf(parameters, "uploadAllUserLevel");
    const std::int64_t keyLevel = integerOf(parameters, "uploaduserKeyLevel");
    const pf::Value* list = parameters.get("uploadUserKeyArray");
    // Without a list of users, the level for all users applies.
    if (!list || !list->isList() || list->size() == 0) {
        logLevel = allLevel;
        return;
    }
    for (const pf::Value& entry : *list->listValue()) {
        if (entry.isObject()) {
            const pf::Value* key = entry.get("userKey");
            if (key && isEqualCurrentUserKey(*key)) {
                // Takes the key as the parameters spell it, so after a match by hardware address
                // the events carry that address as their user key.
                userKey = *key;
                const pf::Value* level = entry.get("level");
                // An entry's own level wins: with uploaduserKeyLevel 3, an entry with level 4
                // gives 4 and one without gives 3.
                logLevel = level ? level->toInt() : keyLevel;
                return;
            }
        } else if (entry.isText()) {
            if (isEqualCurrentUserKey(entry)) {
                userKey = entry;
                logLevel = keyLevel;
                return;
            }
        } else {
            // The scan goes on after an entry of another kind, so a later matching user still
            // replaces this level.
            logLevel = allLevel;
        }
    }
}
