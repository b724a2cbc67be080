#pragma once
// The analytics client's stand-in: start with a key, events by id (with or without attributes),
// online parameters and the update check. It reaches no service: every call is recorded in order,
// and what the service would answer comes from a script that tests or configuration set.
//
// Answers arrive as the service's would, on a later turn of the main loop: refreshed online
// parameters as "OnlineConfigDidFinishedNotification" on the default notification centre (user
// information: the parameter dictionary), an update answer as one call of the check's callback
// with the scripted dictionary, or with nothing when the script says the check fails.
// Requests made before a start are recorded but not served: the client has no key to ask with.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf::outside {

struct AnalyticsCall {
    enum class Kind { Start, Event, RefreshOnlineConfig, CheckUpdate };
    Kind kind;
    // Start: the key; Event: the event id; otherwise empty.
    std::string text;
    // Start: the report policy; otherwise 0.
    int reportPolicy = 0;
    // Start: the channel id, absent for none. Event: absent.
    std::optional<std::string> channel;
    // Event: the attributes (an object), null for a plain event.
    Value attributes;
    // Whether the client was started when the call came.
    bool served = false;
};

class AnalyticsClient {
public:
    static constexpr const char* onlineConfigNotification = "OnlineConfigDidFinishedNotification";
    using UpdateCallback = std::function<void(const std::optional<Value>& answer)>;

    static AnalyticsClient& shared();
    // Forgets the key, the script and the record.
    void resetForTests();

    // The service's side, scripted. Online parameters: an object of texts by key. The update
    // answer: {"update", "update_log", "path", "version"}, or nothing for a failing check.
    void setOnlineParameters(ValueObject parameters) { onlineParameters_ = std::move(parameters); }
    const ValueObject& onlineParameters() const { return onlineParameters_; }
    void setUpdateAnswer(std::optional<Value> answer) { updateAnswer_ = std::move(answer); }
    // A script from configuration: {"onlineParameters": {...}, "updateAnswer": {...} or null}.
    // Members left out keep what was set. False, and nothing changed, when it is not such an object.
    bool loadScript(const Value& script);
    bool loadScriptFile(const std::filesystem::path& file);

    // The client's operations.
    void startWithAppkey(const std::string& appKey, int reportPolicy, const std::optional<std::string>& channelId);
    bool isStarted() const { return appKey_.has_value(); }
    const std::optional<std::string>& appKey() const { return appKey_; }
    void event(const std::string& eventId);
    void event(const std::string& eventId, const ValueObject& attributes);
    void updateOnlineConfig();
    // The parameter as the last refresh delivered it; nothing before one or for an unknown key.
    std::optional<std::string> getConfigParams(const std::string& key) const;
    void checkUpdate(UpdateCallback callback);

    // The record, in call order.
    const std::vector<AnalyticsCall>& calls() const { return calls_; }
    // The ids of the events recorded while started, in order.
    std::vector<std::string> eventIds() const;
    void clearCalls() { calls_.clear(); }

private:
    AnalyticsClient() = default;
    AnalyticsCall& record(AnalyticsCall::Kind kind, std::string text = {});

    std::optional<std::string> appKey_;
    ValueObject onlineParameters_;
    std::optional<Value> updateAnswer_;
    ValueObject deliveredParameters_;
    std::vector<AnalyticsCall> calls_;
    // Moves on at each reset so answers scheduled before it are dropped.
    unsigned generation_ = 0;
};

}  // namespace pf::outside
