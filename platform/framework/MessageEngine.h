#pragma once
// The queue of messages: a message sent to an idle engine starts sending at the next turn of the
// main run loop; after that a 0.01 s repeating timer moves queued messages to sending, starts their HTTP requests through pf::net::HttpClient::shared(), times them out after
// 10 s, turns answers into final states and reports every change (see Message.h for the rules).
// The timer runs only while the queue holds something.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/framework/Message.h"
#include "platform/framework/TextRef.h"
#include "platform/net/HttpClient.h"

namespace pf::fw {

class MessageEngine {
public:
    static constexpr double kQueueInterval = 0.01;

    static MessageEngine& shared();

    // False when the message is already queued or sending.
    bool send(const MessagePtr& message);
    void cancel(Message& message);
    // Cancels every queued or sending message that is of `cls` or a subclass and whose tag is
    // absent, or matches `name` by object, or when `name` is absent. Always answers false.
    bool cancelByClassName(const ClassInfo& cls, const TextRef& name);
    // Cancels the unfinished messages of a responder (a model going away).
    void cancelAllOfResponder(const void* responderKey);

    bool contains(const Message& message) const;
    std::size_t queuedCount() const { return queue_.size(); }

    // Drops the queue and the timer without reports (between tests).
    void resetForTests();

    MessageEngine(const MessageEngine&) = delete;
    MessageEngine& operator=(const MessageEngine&) = delete;

private:
    MessageEngine() = default;

    struct Entry {
        MessagePtr message;
        bool sending = false;
        pf::net::HttpClient::RequestId http = 0;
        std::shared_ptr<pf::net::HttpClient> client;  // the client that carries `http`
        RunLoop::TaskId timeout = 0;
        double failAfter = 0;  // loop time from which a tick carries out a requested failure
    };

    Entry* find(const Message& message);
    void tick();
    void startQueued();
    void ensureTicking();
    void startSending(MessagePtr message);
    void startHttp(MessagePtr message);
    void onAnswer(MessagePtr message, pf::net::HttpResult&& result);
    void onTimeout(MessagePtr message);
    // Moves to a state, runs its handler and settles the outcome (the rules of Message.h).
    void enter(MessagePtr message, MessageState state);
    void finishFailedAtOnce(MessagePtr message);
    void leaveQueue(const Message& message);
    void stopHttp(Entry& entry);
    void report(Message& message);

    std::vector<Entry> queue_;
    RunLoop::TaskId tickTask_ = 0;  // the pending tick, or 0 when the queue went idle
    RunLoop::TaskId promptTask_ = 0;  // the start at the next turn of a message sent to an idle engine
};

}  // namespace pf::fw
