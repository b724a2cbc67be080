#pragma once
// The social-share client's stand-in. It reaches no service: every call is recorded in order with
// its arguments (StandIn); the connections keep the order they were made in; answers come from a
// script:
//   {"handlesOpenURL": true|false,                 what handleOpenURL answers (false by default)
//    "shareOutcome": null | {"code", "description"}} null: a share succeeds; else it fails so
// and reach the share's completion on a later loop turn.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/outside/StandIn.h"

namespace pf::outside {

enum class ShareTarget { WeChatSession, WeChatTimeline, QZone, QQ, SMS };
const char* shareTargetName(ShareTarget target);

// One connection as made: the target, its ids, secrets or keys by name, and the client classes it
// names (the chat client; the QQ client and its authorisation class).
struct ShareConnection {
    std::string platform;
    ValueObject parameters;
};

struct LinkMessage {
    std::string text;
    std::string defaultText;
    std::string image;  // the image's address
    std::string title;
    std::string url;
    std::string description;
};

// The delegate handed over with an opened address (the chat client's responses).
class ShareDelegate {
public:
    virtual ~ShareDelegate() = default;
};

class ShareClient : public StandIn {
public:
    // Called once: no error for success, else the service's code and description.
    using ShareCompletion = std::function<void(const std::optional<OutsideError>& error)>;

    static ShareClient& shared();
    void resetForTests();

    bool loadScript(const Value& script) override;

    void registerApp(const std::string& appKey);
    void connectWeChat(const std::string& appId, const std::string& chatClient);
    void connectWeChat(const std::string& appId, const std::string& appSecret, const std::string& chatClient);
    void connectQZone(const std::string& appKey, const std::string& appSecret, const std::string& qqClient,
                      const std::string& authorisationClass);
    void connectQQ(const std::string& appId, const std::string& qqClient, const std::string& authorisationClass);
    void connectSMS();
    const std::vector<ShareConnection>& connections() const { return connections_; }

    bool handleOpenURL(const std::string& url, const std::string& sourceApplication, const Value& annotation,
                       std::weak_ptr<ShareDelegate> delegate);

    // A link message to the chat session, the chat timeline or the zone.
    void shareLink(ShareTarget target, const LinkMessage& message, bool statusBarTips, ShareCompletion completion);

private:
    ShareClient() = default;
    void connect(std::string platform, ValueObject parameters);

    std::vector<ShareConnection> connections_;
    bool handlesOpenURL_ = false;
    std::optional<OutsideError> shareError_;
};

}  // namespace pf::outside
