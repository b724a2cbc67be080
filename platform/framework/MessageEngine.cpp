/*
 * Carries messages through their states on the main run loop. send queues a message, the prompt
 * task or a tick starts it, and an answer, a timeout or a cancel ends it through enter, which runs
 * the message's handler and then settles whether the message leaves the queue and what its
 * responder hears. Handlers and reports may send or cancel messages and so change queue_, which
 * makes an Entry pointer good only until the next call out; after that the entry is looked up
 * again with find. Timeouts and HTTP completions hold the message weakly and do nothing once it
 * has left Sending.
 */
#include "platform/framework/MessageEngine.h"

#include <algorithm>

namespace pf::fw {

namespace {

// Keeps a due time off the boundary that a clock advanced in whole steps lands on.
constexpr double kStepGrace = 1e-6;

bool isFinal(MessageState state) {
    return state == MessageState::Succeeded || state == MessageState::Failed || state == MessageState::Cancelled;
}

}  // namespace

MessageEngine& MessageEngine::shared() {
    // Never destroyed: loop items and HTTP completions may still name it during exit.
    static MessageEngine* engine = new MessageEngine();
    return *engine;
}

MessageEngine::Entry* MessageEngine::find(const Message& message) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.message.get() == &message; });
    return it == queue_.end() ? nullptr : &*it;
}

bool MessageEngine::contains(const Message& message) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.message.get() == &message; });
}

bool MessageEngine::send(const MessagePtr& message) {
    // A message waiting out a requested failure is still in the queue, so it is refused too.
    if (!message || find(*message)) return false;
    message->failRequested_ = false;
    // Has to be read before the push, after which the queue is not empty.
    bool idle = queue_.empty();
    queue_.push_back(Entry{message});
    // A request sent from a report of the previous one (a replay, a page after a page) would
    // otherwise wait for the rest of a tick armed long ago.
    if (idle && !promptTask_) promptTask_ = RunLoop::main().schedule(0, [this] {
        // Cleared first, so that a send made by a handler inside startQueued can arm a new prompt
        // task.
        promptTask_ = 0;
        startQueued();
    });
    ensureTicking();
    return true;
}

void MessageEngine::startQueued() {
    // Works on a copy because the handlers run by startSending may change queue_; each message is
    // looked up again before it starts.
    std::vector<MessagePtr> waiting;
    for (const auto& e : queue_)
        if (!e.sending && !e.message->failRequested_) waiting.push_back(e.message);
    for (const auto& m : waiting)
        if (Entry* e = find(*m); e && !e->sending) startSending(m);
}

void MessageEngine::ensureTicking() {
    if (tickTask_) return;
    // A hair under the interval: loop times summed from 0.01 s steps round either way, and a
    // clock advanced by n intervals must always reach the n-th tick.
    tickTask_ = RunLoop::main().schedule(kQueueInterval - 1e-9, [this] {
        tickTask_ = 0;
        tick();
    });
}

void MessageEngine::tick() {
    std::vector<MessagePtr> snapshot;
    snapshot.reserve(queue_.size());
    for (const auto& e : queue_) snapshot.push_back(e.message);
    for (const auto& m : snapshot) {
        Entry* e = find(*m);
        if (!e) continue;
        if (m->failRequested_) {
            // Only enter sets failAfter. In a fresh entry it is 0, so a fail() called outside a
            // handler does not wait out the extra interval.
            if (RunLoop::main().now() < e->failAfter) continue;
            m->failRequested_ = false;
            enter(m, MessageState::Failed);
        } else if (!e->sending) {
            startSending(m);
        }
    }
    if (!queue_.empty()) {
        ensureTicking();
        return;
    }
    // A handler may have sent a message during this tick, arming the next one, and then cancelled
    // it; an empty queue needs no tick.
    if (tickTask_) RunLoop::main().cancel(tickTask_);
    tickTask_ = 0;
}

void MessageEngine::startSending(MessagePtr m) {
    Entry* e = find(*m);
    // Set before the handler runs, so that a cancel from inside onSending is reported instead of
    // silently dropping the entry.
    e->sending = true;
    // A message may be sent again, and enter takes a non-zero code for one left by the handler: an
    // old -2 would fail the new round before its request went out.
    m->errorCode_ = 0;
    m->errorText_.clear();
    m->httpStatus_ = 0;
    m->answerHeaders_.clear();
    m->answerText_.reset();
    m->answerRead_ = {};
    std::weak_ptr<Message> weak = m;
    // The request has its whole ten seconds: an answer in the tenth second still counts.
    e->timeout = RunLoop::main().schedule(
        Message::kTimeoutSeconds + kStepGrace,
        [this, weak] {
            if (auto live = weak.lock()) onTimeout(live);
        },
        RunLoopMode::Common);
    enter(m, MessageState::Sending);
    // onSending may have cancelled the message, left an error code or called fail(); in each case
    // no request is made.
    if (find(*m) && m->state_ == MessageState::Sending && !m->failRequested_) startHttp(m);
}

void MessageEngine::startHttp(MessagePtr m) {
    auto client = pf::net::HttpClient::sharedPointer();
    std::weak_ptr<Message> weak = m;
    auto id = client->send(m->request_.toHttpRequest(), [this, weak](pf::net::HttpResult&& result) {
        if (auto live = weak.lock()) onAnswer(live, std::move(result));
    });
    // The answer may already have come inside send.
    Entry* e = find(*m);
    if (e && m->state_ == MessageState::Sending) {
        e->http = id;
        e->client = std::move(client);
    }
}

void MessageEngine::onAnswer(MessagePtr m, pf::net::HttpResult&& result) {
    Entry* e = find(*m);
    if (!e || !e->sending || m->state_ != MessageState::Sending) return;
    // The request is over, so leaveQueue must find no id to cancel.
    e->http = 0;
    e->client.reset();
    if (result.transportError) {
        m->errorCode_ = Message::kNoAnswerCode;
        m->errorText_ = result.errorText;
        enter(m, MessageState::Failed);
        return;
    }
    m->httpStatus_ = result.response.status;
    m->answerHeaders_ = std::move(result.response.headers);
    m->answerText_ = std::move(result.response.body);
    // Read before enter and for every status, so that onFailed can look at the answer as well as
    // onSucceeded.
    m->answerRead_ = m->readAnswer(*m->answerText_);
    // Only 200 counts as success: a 201 fails with code 0 and the text "HTTP status 201".
    bool ok = result.response.status == 200;
    if (!ok) m->errorText_ = "HTTP status " + std::to_string(result.response.status);
    enter(m, ok ? MessageState::Succeeded : MessageState::Failed);
}

void MessageEngine::onTimeout(MessagePtr m) {
    Entry* e = find(*m);
    if (!e || m->state_ != MessageState::Sending) return;
    // This task has already fired, so leaveQueue has nothing to cancel.
    e->timeout = 0;
    stopHttp(*e);
    m->errorCode_ = Message::kTimeoutCode;
    m->errorText_ = "timeout";
    enter(m, MessageState::Failed);
}

// Takes its own share of the message, because leaving the queue may drop the queue's share before
// the report is made.
void MessageEngine::enter(MessagePtr m, MessageState state) {
    m->state_ = state;
    m->runHandler(state);
    if (state == MessageState::Failed) {
        m->failRequested_ = false;
    } else if (m->errorCode_ != 0) {
        // If onSucceeded sets code 7, the responder hears failed once, with code 7, and never
        // succeeded.
        finishFailedAtOnce(m);
        return;
    } else if (m->failRequested_) {
        // Heard by nobody now: a tick fails the message, one whole interval on, as when every
        // handler ran inside a tick.
        if (Entry* e = find(*m)) {
            // With fail() called at loop time 5.0 this is 5.010001: a tick at 5.005 passes the
            // message by, one at 5.02 fails it.
            e->failAfter = RunLoop::main().now() + kQueueInterval + kStepGrace;
            // The entry stays queued for that tick, but a final state needs neither request nor
            // timeout. After onSending the timeout stays armed until the message leaves the queue.
            if (isFinal(state)) {
                stopHttp(*e);
                if (e->timeout) RunLoop::main().cancel(e->timeout);
                e->timeout = 0;
            }
        }
        return;
    }
    // Leaves before the report, since send refuses a queued message and the responder may want to
    // send this one again from its handler.
    if (isFinal(state)) leaveQueue(*m);
    report(*m);
}

void MessageEngine::finishFailedAtOnce(MessagePtr m) {
    m->state_ = MessageState::Failed;
    m->failRequested_ = false;
    leaveQueue(*m);
    report(*m);
}

void MessageEngine::leaveQueue(const Message& message) {
    Entry* e = find(message);
    if (!e) return;
    stopHttp(*e);
    if (e->timeout) RunLoop::main().cancel(e->timeout);
    // find points into the vector, so the distance from data() is the index to erase.
    queue_.erase(queue_.begin() + (e - queue_.data()));
}

void MessageEngine::stopHttp(Entry& entry) {
    if (entry.http && entry.client) entry.client->cancel(entry.http);
    entry.http = 0;
    entry.client.reset();
}

void MessageEngine::report(Message& message) {
    if (auto responder = message.responder_.lock()) responder->receive(message);
}

void MessageEngine::cancel(Message& message) {
    Entry* e = find(message);
    if (!e) return;
    // Keeps the message alive through this call, as erasing its entry may drop the last other
    // share.
    MessagePtr m = e->message;
    if (!e->sending) {
        queue_.erase(queue_.begin() + (e - queue_.data()));
        return;
    }
    stopHttp(*e);
    if (e->timeout) RunLoop::main().cancel(e->timeout);
    e->timeout = 0;
    // The cancel overrides a failure asked for earlier. Left set, the flag would make enter wait
    // for a tick and the responder would not hear cancelled.
    m->failRequested_ = false;
    enter(m, MessageState::Cancelled);
}

bool MessageEngine::cancelByClassName(const ClassInfo& cls, const TextRef& name) {
    // Collected first because cancel erases entries. A message that an earlier one's handler has
    // already removed is passed over by cancel itself.
    std::vector<MessagePtr> matching;
    for (const auto& e : queue_) {
        const Message& m = *e.message;
        if (!m.isKindOf(cls)) continue;
        if (!name || !m.childClassName_ || m.childClassName_.same(name)) matching.push_back(e.message);
    }
    for (const auto& m : matching) cancel(*m);
    return false;
}

void MessageEngine::cancelAllOfResponder(const void* responderKey) {
    if (!responderKey) return;
    std::vector<MessagePtr> matching;
    for (const auto& e : queue_)
        if (e.message->responderKey_ == responderKey) matching.push_back(e.message);
    for (const auto& m : matching) cancel(*m);
}

void MessageEngine::resetForTests() {
    for (auto& e : queue_) {
        stopHttp(e);
        if (e.timeout) RunLoop::main().cancel(e.timeout);
    }
    queue_.clear();
    if (tickTask_) RunLoop::main().cancel(tickTask_);
    tickTask_ = 0;
    if (promptTask_) RunLoop::main().cancel(promptTask_);
    promptTask_ = 0;
}

}  // namespace pf::fw
