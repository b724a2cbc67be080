/*
 * Stands in for three sharing clients that share one script and one call record. Each operation
 * records its arguments first and then answers from the script, with fixed defaults for members it
 * lacks. The QQ and microblog keys are kept separately, and the sends put the key or the
 * registration state into the record, so a test can see whether set-up came first. Only the
 * handling of a microblog address leads to a later callback.
 */
#include "platform/outside/OpenPlatform.h"

namespace pf::outside {

namespace {
bool isBoolOrAbsent(const Value* v) { return !v || v->isBool(); }
bool isListOrAbsent(const Value* v) { return !v || v->isList(); }
}  // namespace

OpenPlatform& OpenPlatform::shared() {
    static OpenPlatform platform;
    return platform;
}

void OpenPlatform::resetForTests() {
    resetStandIn();
    qqAppId_.reset();
    weiboKey_.reset();
    script_ = Value::object({});
}

bool OpenPlatform::loadScript(const Value& script) {
    if (!script.isObject()) return false;
    // All known members are checked before any is merged, so a single wrong type rejects the
    // script with nothing changed.
    for (const char* key : {"weChatInstalled", "qqInstalled", "qqHandlesOpenURL", "weiboHandlesOpenURL"})
        if (!isBoolOrAbsent(script.get(key))) return false;
    for (const char* key : {"weiboResponses", "weiboRequests"})
        if (!isListOrAbsent(script.get(key))) return false;
    // The result code may be left out, but if given it must be an integer.
    if (const Value* code = script.get("qqSendResult"); code && !code->isInt()) return false;
    // Merges member by member: what the new script leaves out stays as it was, and a list given
    // again replaces the earlier list rather than adding to it.
    for (const auto& [key, value] : *script.objectValue()) script_[key] = value;
    return true;
}

bool OpenPlatform::isWeChatInstalled() {
    record("isWeChatInstalled");
    const Value* v = script_.get("weChatInstalled");
    // Without a scripted value the application counts as not installed.
    return v && v->toBool();
}

bool OpenPlatform::isQQInstalled() {
    record("isQQInstalled");
    const Value* v = script_.get("qqInstalled");
    return v && v->toBool();
}

void OpenPlatform::setUpQQ(const std::string& appId) {
    qqAppId_ = appId;
    record("setUpQQ", Value::object({{"appId", appId}}));
}

int OpenPlatform::sendQQNews(const QQNewsMessage& message) {
    // The id is null in the record when the send came before the set-up; the send is answered all
    // the same.
    record("sendQQNews", Value::object({{"appId", qqAppId_ ? Value(*qqAppId_) : Value()},
                                        {"url", message.url},
                                        {"title", message.title},
                                        {"description", message.description},
                                        {"previewImageUrl", message.previewImageUrl}}));
    const Value* code = script_.get("qqSendResult");
    // Without a scripted code the send reports 0, which is success.
    return code ? static_cast<int>(code->toInt()) : 0;
}

bool OpenPlatform::handleQQOpenURL(const std::string& url) {
    record("handleQQOpenURL", Value::object({{"url", url}}));
    const Value* v = script_.get("qqHandlesOpenURL");
    return v && v->toBool();
}

bool OpenPlatform::registerWeiboApp(const std::string& appKey) {
    record("registerWeiboApp", Value::object({{"appKey", appKey}}));
    // A client without a key cannot speak for the application.
    if (appKey.empty()) return false;
    weiboKey_ = appKey;
    return true;
}

void OpenPlatform::enableWeiboDebugMode(bool enabled) {
    record("enableWeiboDebugMode", Value::object({{"enabled", enabled}}));
}

bool OpenPlatform::handleWeiboOpenURL(const std::string& url, std::weak_ptr<WeiboDelegate> delegate) {
    // The record holds only whether the delegate was still alive at the call, not the delegate
    // itself.
    record("handleWeiboOpenURL", Value::object({{"url", url}, {"delegate", !delegate.expired()}}));
    const Value* v = script_.get("weiboHandlesOpenURL");
    // An address the client does not handle gives the delegate nothing, even if responses or
    // requests are scripted.
    if (!v || !v->toBool()) return false;
    // Copied now, so a script loaded before the delivery does not change what this address brings;
    // a missing list counts as empty.
    Value responses = script_.get("weiboResponses") ? *script_.get("weiboResponses") : Value(ValueList{});
    Value requests = script_.get("weiboRequests") ? *script_.get("weiboRequests") : Value(ValueList{});
    // The delegate is held weakly until the turn runs, so a pending delivery does not keep it
    // alive; if it is gone, the answers are dropped. Otherwise all responses come before the first
    // request.
    later([delegate, responses, requests] {
        auto d = delegate.lock();
        if (!d) return;
        for (const Value& response : *responses.listValue()) d->didReceiveWeiboResponse(response);
        for (const Value& request : *requests.listValue()) d->didReceiveWeiboRequest(request);
    });
    return true;
}

void OpenPlatform::sendWeiboRequest(const WeiboMessage& message) {
    // Stays null when the message asks for no authorisation, so the record tells that case from a
    // request with empty fields.
    Value authorisation;
    if (message.authorisation)
        authorisation = Value::object({{"redirectURI", message.authorisation->redirectURI},
                                       {"scope", message.authorisation->scope}});
    // Registration is noted but not required: a message sent without a key is still recorded, with
    // "registered" false. Nothing is called back from here.
    record("sendWeiboRequest", Value::object({{"registered", isWeiboRegistered()},
                                              {"text", message.text},
                                              {"imageData", message.imageData},
                                              {"authorisation", authorisation},
                                              {"accessToken", message.accessToken ? Value(*message.accessToken) : Value()},
                                              {"userInfo", message.userInfo}}));
}

}  // namespace pf::outside
