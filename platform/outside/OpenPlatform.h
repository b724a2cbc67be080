#pragma once
// The stand-ins of the chat, QQ and microblog open-platform clients, in one per process. They reach
// no other application: every call is recorded in order with its arguments (StandIn) and the
// answers come from a script:
//   {"weChatInstalled": bool, "qqInstalled": bool,           "installed" (both false by default)
//    "qqHandlesOpenURL": bool, "weiboHandlesOpenURL": bool,  what handling an address answers
//    "qqSendResult": n,                                       the QQ send's result code (0: sent)
//    "weiboResponses": [{...}], "weiboRequests": [{...}]}     delivered to the microblog delegate
// The microblog delegate hears the scripted responses and requests on a later loop turn after it
// was handed over with an opened address that the client handles.
#include <memory>
#include <optional>
#include <string>

#include "platform/outside/StandIn.h"

namespace pf::outside {

struct QQNewsMessage {
    std::string url;
    std::string title;
    std::string description;
    std::string previewImageUrl;
};

struct WeiboAuthorisationRequest {
    std::string redirectURI;
    std::string scope;  // "all"
};

struct WeiboMessage {
    std::string text;
    Bytes imageData;  // empty without an image
    std::optional<WeiboAuthorisationRequest> authorisation;
    std::optional<std::string> accessToken;
    Value userInfo;
};

class WeiboDelegate {
public:
    virtual ~WeiboDelegate() = default;
    virtual void didReceiveWeiboResponse(const Value& /*response*/) {}
    virtual void didReceiveWeiboRequest(const Value& /*request*/) {}
};

class OpenPlatform : public StandIn {
public:
    static OpenPlatform& shared();
    void resetForTests();

    bool loadScript(const Value& script) override;

    // The chat client.
    bool isWeChatInstalled();
    // The QQ client: set up with the application id, then news messages; its authorisation
    // handler takes opened addresses.
    bool isQQInstalled();
    void setUpQQ(const std::string& appId);
    int sendQQNews(const QQNewsMessage& message);
    bool handleQQOpenURL(const std::string& url);
    // The microblog client.
    bool registerWeiboApp(const std::string& appKey);
    bool isWeiboRegistered() const { return weiboKey_.has_value(); }
    void enableWeiboDebugMode(bool enabled);
    bool handleWeiboOpenURL(const std::string& url, std::weak_ptr<WeiboDelegate> delegate);
    void sendWeiboRequest(const WeiboMessage& message);

private:
    OpenPlatform() = default;

    std::optional<std::string> qqAppId_;
    std::optional<std::string> weiboKey_;
    Value script_ = Value::object({});
};

}  // namespace pf::outside
