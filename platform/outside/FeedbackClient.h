#pragma once
// The user-feedback client's stand-in. It reaches no service: every call is recorded in order with
// its arguments (StandIn), and the service's side is a script:
//   {"aliasType": "<text>",                    the alias type its messages go out under
//    "conversation": [{...}, ...],             what the service holds before any post (an entry
//                                              may give "minutesAgo" for "created_at": it is
//                                              stamped that many minutes before the load)
//    "fetchError": {"code", "description"},    a fetch fails (null: it works)
//    "postError": {"code", "description"}}     a post fails (null: it works)
// A fetch answers on a later loop turn: without error the client's conversation becomes what the
// service holds. A post that works joins the service's conversation as the learner's entry at
// once, so the next fetch shows it; the delegate hears post-finished on a later turn.
#include <memory>
#include <optional>
#include <string>

#include "platform/outside/StandIn.h"

namespace pf::ui {
class ViewController;
}

namespace pf::outside {

class FeedbackDelegate {
public:
    virtual ~FeedbackDelegate() = default;
    virtual void postFinishedWithError(const std::optional<OutsideError>& /*error*/) {}
};

class FeedbackClient : public StandIn {
public:
    using FetchCompletion = std::function<void(const std::optional<OutsideError>& error)>;
    static constexpr const char* defaultAliasType = "UMENG_FEEDBACK";

    static FeedbackClient& shared();
    void resetForTests();

    // Members left out keep what was set; false, and nothing changed, when the script is malformed.
    bool loadScript(const Value& script) override;

    void setAppkey(const std::string& appKey);
    // The form's variant: the key and a delegate (held weakly) told when a post has finished.
    void setAppkey(const std::string& appKey, std::weak_ptr<FeedbackDelegate> delegate);
    const std::optional<std::string>& appKey() const { return appKey_; }
    // The remote-notification payload that started the process; null when none did.
    void setLaunchRemoteNotification(const Value& payload);
    void didReceiveRemoteNotification(const Value& payload);
    std::string aliasType();
    // The screen the client pushes for its own feedback notifications; held strongly.
    void setFeedbackViewController(std::shared_ptr<ui::ViewController> controller, bool shouldPush);
    const std::shared_ptr<ui::ViewController>& feedbackViewController() const { return feedbackScreen_; }

    // The conversation.
    void get(FetchCompletion completion);
    // The entries as the last fetch without error left them, in time order: "content",
    // "created_at" (milliseconds), "type" ("dev_reply" or "user_reply"), "is_failed", "reply_id".
    const ValueList& topicAndReplies() const { return conversation_; }
    // {"content": …} or {"content": …, "contact": {"plain": …}}.
    void post(const Value& message);

private:
    FeedbackClient() = default;

    std::optional<std::string> appKey_;
    std::weak_ptr<FeedbackDelegate> delegate_;
    std::shared_ptr<ui::ViewController> feedbackScreen_;
    std::string aliasType_ = defaultAliasType;
    ValueList serviceConversation_;
    ValueList conversation_;
    std::optional<OutsideError> fetchError_;
    std::optional<OutsideError> postError_;
    long postCount_ = 0;
};

}  // namespace pf::outside
