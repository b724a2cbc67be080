/*
 * Records analytics calls in memory and plays back scripted answers. Each operation goes through
 * one recording step that also notes whether a key was set at that moment; the refresh and the
 * update check go on only if it was. Their answers are copied at the time of the call and
 * delivered on a later main-loop turn, unless a reset has come in between. Refreshed parameters
 * become readable only once that delivery has run.
 */
#include "platform/outside/AnalyticsClient.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/outside/StandIn.h"

namespace pf::outside {

AnalyticsClient& AnalyticsClient::shared() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::resetForTests() {
    appKey_.reset();
    onlineParameters_ = {};
    updateAnswer_.reset();
    deliveredParameters_ = {};
    calls_.clear();
    ++generation_;
}

bool AnalyticsClient::loadScript(const Value& script) {
    const ValueObject* object = script.objectValue();
    if (!object) return false;
    const Value* parameters = object->find("onlineParameters");
    // Both members are checked before either is stored, so a script with good parameters and a bad
    // answer changes nothing.
    if (parameters && !parameters->isObject()) return false;
    const Value* answer = object->find("updateAnswer");
    if (answer && !answer->isNull() && !answer->isObject()) return false;
    if (parameters) onlineParameters_ = *parameters->objectValue();
    // Null and absent differ: null clears the answer, so the next check reports a failure, while
    // an absent member keeps the earlier answer.
    if (answer) updateAnswer_ = answer->isNull() ? std::nullopt : std::optional<Value>(*answer);
    return true;
}

bool AnalyticsClient::loadScriptFile(const std::filesystem::path& file) {
    std::optional<Value> script = StandIn::readScriptFile(file);
    return script && loadScript(*script);
}

AnalyticsCall& AnalyticsClient::record(AnalyticsCall::Kind kind, std::string text) {
    AnalyticsCall call{kind, std::move(text)};
    call.served = isStarted();
    calls_.push_back(std::move(call));
    // The reference points into the vector, so callers must fill in the entry before anything else
    // is recorded or cleared.
    return calls_.back();
}

void AnalyticsClient::startWithAppkey(const std::string& appKey, int reportPolicy,
                                      const std::optional<std::string>& channelId) {
    // The key is set before recording, so the start call itself counts as served.
    appKey_ = appKey;
    AnalyticsCall& call = record(AnalyticsCall::Kind::Start, appKey);
    call.reportPolicy = reportPolicy;
    call.channel = channelId;
}

void AnalyticsClient::event(const std::string& eventId) { record(AnalyticsCall::Kind::Event, eventId); }

void AnalyticsClient::event(const std::string& eventId, const ValueObject& attributes) {
    record(AnalyticsCall::Kind::Event, eventId).attributes = Value(attributes);
}

void AnalyticsClient::updateOnlineConfig() {
    if (!record(AnalyticsCall::Kind::RefreshOnlineConfig).served) return;
    // The copies fix the answer at the time of the call: parameters set between this call and the
    // delivery show up only after another refresh.
    unsigned generation = generation_;
    ValueObject parameters = onlineParameters_;
    dispatchAsyncMain([this, generation, parameters] {
        if (generation != generation_) return;
        // Stored before the notification goes out, so an observer that reads a parameter from its
        // handler already gets the new value.
        deliveredParameters_ = parameters;
        NotificationCenter::defaultCenter().post(onlineConfigNotification, this, Value(parameters));
    });
}

std::optional<std::string> AnalyticsClient::getConfigParams(const std::string& key) const {
    const Value* value = deliveredParameters_.find(key);
    // A parameter that is present but not a text, such as a number, reads as absent.
    if (!value || !value->isText()) return std::nullopt;
    return *value->text();
}

void AnalyticsClient::checkUpdate(UpdateCallback callback) {
    // The call is recorded even without a callback; only the answer is skipped.
    if (!record(AnalyticsCall::Kind::CheckUpdate).served || !callback) return;
    unsigned generation = generation_;
    std::optional<Value> answer = updateAnswer_;
    dispatchAsyncMain([this, generation, answer, callback = std::move(callback)] {
        if (generation == generation_) callback(answer);
    });
}

std::vector<std::string> AnalyticsClient::eventIds() const {
    std::vector<std::string> ids;
    for (const AnalyticsCall& call : calls_)
        if (call.kind == AnalyticsCall::Kind::Event && call.served) ids.push_back(call.text);
    return ids;
}

}  // namespace pf::outside
