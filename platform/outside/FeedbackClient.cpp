/*
 * Plays a feedback service and its client in one object. Two conversations are kept apart: the
 * service's, which scripts and successful posts change, and the client's, which only a fetch
 * without error replaces with a copy of the service's. A post therefore shows up in the client's
 * list only after the next fetch. Fetch completions and the delegate are called on a later loop
 * turn.
 */
#include "platform/outside/FeedbackClient.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ViewController.h"

namespace pf::outside {

FeedbackClient& FeedbackClient::shared() {
    static FeedbackClient client;
    return client;
}

void FeedbackClient::resetForTests() {
    resetStandIn();
    appKey_.reset();
    delegate_.reset();
    feedbackScreen_.reset();
    aliasType_ = defaultAliasType;
    serviceConversation_.clear();
    conversation_.clear();
    fetchError_.reset();
    postError_.reset();
    postCount_ = 0;
}

namespace {

// Entries that give "minutesAgo" in place of "created_at" are stamped that long before now, so a
// demo script holds replies of today and of earlier days whenever it is read.
ValueList stampedEntries(ValueList entries) {
    // Read once, so all entries of one script are stamped relative to the same moment and keep
    // their distances exactly.
    const double now = WallClock::now();
    for (auto& entry : entries) {
        const Value* ago = entry.isObject() ? entry.get("minutesAgo") : nullptr;
        // An entry that already has a creation time keeps it, and one without a numeric age is
        // left as it is.
        if (!ago || !ago->isNumber() || entry.get("created_at")) continue;
        // The clock counts seconds and the entry milliseconds: with now at 10000 and 5 minutes
        // ago, (10000 - 300) * 1000 gives 9700000.
        entry.set("created_at", Value(static_cast<std::int64_t>(std::llround((now - ago->toDouble() * 60) * 1000))));
    }
    return entries;
}

}  // namespace

bool FeedbackClient::loadScript(const Value& script) {
    if (!script.isObject()) return false;
    const Value* alias = script.get("aliasType");
    const Value* conversation = script.get("conversation");
    const Value* fetchError = script.get("fetchError");
    const Value* postError = script.get("postError");
    // An error member may be absent, which keeps the earlier setting, or null, which makes the
    // operation work again.
    auto errorOrNull = [](const Value* v) { return !v || v->isNull() || v->isObject(); };
    // Everything is checked before the first assignment, so a malformed member leaves the whole
    // earlier script in force.
    if ((alias && !alias->isText()) || (conversation && !conversation->isList()) || !errorOrNull(fetchError) ||
        !errorOrNull(postError))
        return false;
    if (alias) aliasType_ = *alias->text();
    // Replaces the service's side, posted entries included; the client's list stays the same until
    // the next fetch.
    if (conversation) serviceConversation_ = stampedEntries(*conversation->listValue());
    if (fetchError) fetchError_ = errorFrom(fetchError);
    if (postError) postError_ = errorFrom(postError);
    return true;
}

void FeedbackClient::setAppkey(const std::string& appKey) {
    appKey_ = appKey;
    record("setAppkey", Value::object({{"appKey", appKey}}));
}

void FeedbackClient::setAppkey(const std::string& appKey, std::weak_ptr<FeedbackDelegate> delegate) {
    // The variant without a delegate leaves an earlier delegate in place; this one replaces it.
    appKey_ = appKey;
    delegate_ = std::move(delegate);
    record("setAppkeyWithDelegate", Value::object({{"appKey", appKey}}));
}

void FeedbackClient::setLaunchRemoteNotification(const Value& payload) {
    record("setLaunchRemoteNotification", Value::object({{"payload", payload}}));
}

void FeedbackClient::didReceiveRemoteNotification(const Value& payload) {
    record("didReceiveRemoteNotification", Value::object({{"payload", payload}}));
}

std::string FeedbackClient::aliasType() {
    record("aliasType");
    return aliasType_;
}

void FeedbackClient::setFeedbackViewController(std::shared_ptr<ui::ViewController> controller, bool shouldPush) {
    // Recorded before the move below, since the class name is read from the controller; without
    // one the name is empty.
    record("setFeedbackViewController",
           Value::object({{"controller", controller ? controller->className() : std::string()}, {"shouldPush", shouldPush}}));
    feedbackScreen_ = std::move(controller);
}

void FeedbackClient::get(FetchCompletion completion) {
    record("get");
    later([this, completion = std::move(completion)] {
        // Error and conversation are read when the turn runs, not when the fetch was asked for, so
        // a post made in between is included. On an error the client keeps its previous list.
        if (!fetchError_) conversation_ = serviceConversation_;
        if (completion) completion(fetchError_);
    });
}

void FeedbackClient::post(const Value& message) {
    record("post", Value::object({{"message", message}}));
    // Taken at the time of the call, so the delegate hears the outcome that decided whether the
    // entry was added, even if a script changes the error before the turn.
    std::optional<OutsideError> error = postError_;
    if (!error) {
        // Only the content enters the conversation; a contact in the message is kept in the call
        // record alone.
        const Value* content = message.get("content");
        auto now = static_cast<std::int64_t>(std::llround(WallClock::now() * 1000));
        // Only posts that work use up a number: the first gets "R1", and a failed one after it
        // leaves "R2" for the next success.
        serviceConversation_.push_back(Value::object({{"content", content ? content->textOr() : std::string()},
                                                      {"created_at", now},
                                                      {"type", "user_reply"},
                                                      {"is_failed", false},
                                                      {"reply_id", "R" + std::to_string(++postCount_)}}));
    }
    later([this, error] {
        // Looked up when the turn runs: a delegate that is gone by then is skipped, and one set
        // after the post is the one told.
        if (auto d = delegate_.lock()) d->postFinishedWithError(error);
    });
}

}  // namespace pf::outside
