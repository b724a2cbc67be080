/*
 * Funnels the per-platform connect calls into one private connect, which both logs the call and
 * keeps the connection, while the other operations only log themselves through StandIn::record.
 * Two members set by loadScript decide the answers: handlesOpenURL_ is returned at once by
 * handleOpenURL, and shareError_ reaches a share's completion through StandIn::later. A script
 * therefore has to be loaded before the call it is meant to steer. The one shared instance carries
 * all this state from test to test until resetForTests clears it.
 */
#include "platform/outside/ShareClient.h"

namespace pf::outside {

const char* shareTargetName(ShareTarget target) {
    switch (target) {
    case ShareTarget::WeChatSession: return "WeChatSession";
    case ShareTarget::WeChatTimeline: return "WeChatTimeline";
    case ShareTarget::QZone: return "QZone";
    case ShareTarget::QQ: return "QQ";
    case ShareTarget::SMS: return "SMS";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new target lacks its name.
    return "";
}

ShareClient& ShareClient::shared() {
    static ShareClient client;
    return client;
}

void ShareClient::resetForTests() {
    // Also drops the completions still queued, so a share made before the reset never reports back
    // after it.
    resetStandIn();
    connections_.clear();
    handlesOpenURL_ = false;
    shareError_.reset();
}

bool ShareClient::loadScript(const Value& script) {
    if (!script.isObject()) return false;
    const Value* handles = script.get("handlesOpenURL");
    const Value* outcome = script.get("shareOutcome");
    // Both members are checked before either is stored, so a bad one leaves the other untouched
    // too.
    if ((handles && !handles->isBool()) || (outcome && !outcome->isNull() && !outcome->isObject())) return false;
    if (handles) handlesOpenURL_ = handles->toBool();
    // A null outcome comes back from errorFrom as no error, so {"shareOutcome": null} clears an
    // earlier failure, while leaving the member out keeps it.
    if (outcome) shareError_ = errorFrom(outcome);
    return true;
}

void ShareClient::registerApp(const std::string& appKey) { record("registerApp", Value::object({{"appKey", appKey}})); }

void ShareClient::connect(std::string platform, ValueObject parameters) {
    Value arguments = Value::object({{"platform", platform}});
    // The parameters are copied beside the platform into one flat object; both originals are still
    // needed for the stored connection, so they are moved only at the end.
    for (const auto& [key, value] : parameters) arguments[key] = value;
    record("connect", std::move(arguments));
    connections_.push_back({std::move(platform), std::move(parameters)});
}

void ShareClient::connectWeChat(const std::string& appId, const std::string& chatClient) {
    connect("WeChat", ValueObject({{"appId", appId}, {"client", chatClient}}));
}

void ShareClient::connectWeChat(const std::string& appId, const std::string& appSecret, const std::string& chatClient) {
    connect("WeChat", ValueObject({{"appId", appId}, {"appSecret", appSecret}, {"client", chatClient}}));
}

void ShareClient::connectQZone(const std::string& appKey, const std::string& appSecret, const std::string& qqClient,
                               const std::string& authorisationClass) {
    connect("QZone", ValueObject({{"appKey", appKey}, {"appSecret", appSecret}, {"client", qqClient},
                                  {"authorisationClass", authorisationClass}}));
}

void ShareClient::connectQQ(const std::string& appId, const std::string& qqClient,
                            const std::string& authorisationClass) {
    connect("QQ", ValueObject({{"appId", appId}, {"client", qqClient}, {"authorisationClass", authorisationClass}}));
}

void ShareClient::connectSMS() { connect("SMS", ValueObject()); }

bool ShareClient::handleOpenURL(const std::string& url, const std::string& sourceApplication, const Value& annotation,
                                std::weak_ptr<ShareDelegate> delegate) {
    // Only whether the delegate is still alive is recorded; the pointer itself is not kept.
    record("handleOpenURL", Value::object({{"url", url},
                                           {"sourceApplication", sourceApplication},
                                           {"annotation", annotation},
                                           {"delegate", !delegate.expired()}}));
    return handlesOpenURL_;
}

void ShareClient::shareLink(ShareTarget target, const LinkMessage& message, bool statusBarTips,
                            ShareCompletion completion) {
    record("shareLink", Value::object({{"target", shareTargetName(target)},
                                       {"text", message.text},
                                       {"defaultText", message.defaultText},
                                       {"image", message.image},
                                       {"title", message.title},
                                       {"url", message.url},
                                       {"description", message.description},
                                       {"statusBarTips", statusBarTips}}));
    // Copied now, so a script loaded before the completion runs changes later shares and not this
    // one.
    std::optional<OutsideError> error = shareError_;
    later([error, completion = std::move(completion)] {
        if (completion) completion(error);
    });
}

}  // namespace pf::outside
