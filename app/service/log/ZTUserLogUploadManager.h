#pragma once
// Sends trace lines of chosen users to the analytics service as "UserLog" events. The analytics
// service's online parameter "UserLogUpload" (a JSON text) names the users and the kinds of lines:
// level bits 1 application delegate, 2 screens, 4 request routines. Until the parameters arrive
// after a start, lines wait in order in `tmpUserLogArray`.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class ZTUserLogUploadManager {
public:
    static ZTUserLogUploadManager& sharedInstance();

    // Starts the analytics client with the key, asks for its online parameters and starts queueing.
    static void startWithAppkey(const std::string& appKey, const std::string& userKey);
    // Sends the line now when the parameters allow its level, queues it before they arrive.
    static void uploadUserLog(const pf::Value& line, std::int64_t level);
    // The event {"<userKey>_<dateStr>": first 50 characters of the line}; nothing without a user key.
    static void uploadUserLog(const pf::Value& line);
    static void event(const std::string& eventId, const pf::ValueObject& attributes);

    // The start's user key, or the device's hardware address in any letter case.
    bool isEqualCurrentUserKey(const pf::Value& key) const;

    bool isUpdataOnlineConfig = false;
    std::optional<pf::Value> userKey;
    std::int64_t logLevel = 0;
    pf::ValueList tmpUserLogArray;
    std::optional<std::string> dateStr;

    // Back to the state of a new instance (still observing).
    void resetForTests();

    ZTUserLogUploadManager(const ZTUserLogUploadManager&) = delete;
    ZTUserLogUploadManager& operator=(const ZTUserLogUploadManager&) = delete;

private:
    ZTUserLogUploadManager();
    void onlineConfigDidFinished(const pf::Value& userInfo);
    void applyParameters(const pf::Value& parameters);
};
