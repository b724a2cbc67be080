#pragma once
// The framework's message (a routine): one HTTP request with a life of states, handled first by
// the message's own state handler and then reported to its responder.
//
//   created --send--> queued --queue tick--> sending --status 200--> succeeded
//                                                    --other status--> failed (code 0)
//                                                    --no answer--> failed (code -1)
//                                                    --10 s--> failed (code -2, "timeout")
//                                                    --cancel--> cancelled
//
// Own handlers (onSending, onSucceeded, onFailed, onCancelled) run first at each change; then the
// responder hears the state. After a handler:
//   - a non-zero error code it left fails the message at once: the responder hears failed and the
//     failed handler does not run;
//   - fail() without a code: the responder hears nothing now; on the next queue tick the state
//     becomes failed, the failed handler runs and the responder hears failed.
// After a final state the message leaves the queue and may be sent again; its request persists.
//
// Subclasses declare themselves with PF_MESSAGE(Class, Base), which registers the class (its name
// names the responder's handler) and gives it the class operation cancel_ByClassName; follow the
// class with PF_REGISTER_CLASS(Class) so that it can be made from its name.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"
#include "platform/framework/MessageRequest.h"
#include "platform/framework/Responder.h"
#include "platform/framework/TextRef.h"
#include "platform/net/HttpClient.h"

// A message class: registered by name, with the class operation cancel_ByClassName of Class.
#define PF_MESSAGE(Class, Base)                                                           \
    PF_ACTIVE_OBJECT(Class, Base)                                                         \
    static bool cancel_ByClassName(const ::pf::fw::TextRef& name = {}) {                  \
        return ::pf::fw::cancelMessagesByClassName(staticClass(), name);                   \
    }

namespace pf::fw {

enum class MessageState { Created, Sending, Succeeded, Failed, Cancelled };

// The engine's cancel by class and tag (MessageEngine::cancelByClassName).
bool cancelMessagesByClassName(const ClassInfo& cls, const TextRef& name);

std::string_view messageStateName(MessageState state);

class Message : public ActiveObject {
    PF_MESSAGE(Message, ActiveObject)
    static constexpr int kNoAnswerCode = -1;
    static constexpr int kTimeoutCode = -2;
    static constexpr double kTimeoutSeconds = 10;

    Message() = default;
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    ~Message() override = default;

    // Creates a message of the class with its responder set.
    template <class T>
    static std::shared_ptr<T> routineWithResponder(std::weak_ptr<Responder> responder) {
        auto message = std::make_shared<T>();
        message->setResponder(std::move(responder));
        return message;
    }

    MessageState state() const { return state_; }
    bool isFinished() const;  // succeeded, failed or cancelled
    // Queued or sending, or waiting for a requested failure.
    bool isRunning() const;

    // Hands the message to the engine's queue; false when it is already queued or sending.
    bool send();
    // Does nothing while running; otherwise stores the tag and sends.
    Message& send_ChildClassName(TextRef name);
    // Queued: taken out without a report. Sending: cancelled (reported), its HTTP request
    // cancelled. Finished or never sent: nothing.
    void cancel();

    const TextRef& childClassName() const { return childClassName_; }
    void setChildClassName(TextRef name) { childClassName_ = std::move(name); }

    // The responder (weak) and the identity the engine cancels by when a responder goes away.
    void setResponder(std::weak_ptr<Responder> responder);
    std::shared_ptr<Responder> responder() const { return responder_.lock(); }
    const void* responderKey() const { return responderKey_; }

    MessageRequest& request() { return request_; }
    const MessageRequest& request() const { return request_; }
    void setRequest(MessageRequest request) { request_ = std::move(request); }

    int errorCode() const { return errorCode_; }
    void setErrorCode(int code) { errorCode_ = code; }
    const std::string& errorText() const { return errorText_; }
    void setErrorText(std::string text) { errorText_ = std::move(text); }
    // Asks to fail without a code (see the header comment).
    void fail() { failRequested_ = true; }
    bool failRequested() const { return failRequested_; }

    // The last answer: status (0 without one), headers, body text and its JSON value. The JSON is
    // read from the body on arrival by readAnswer.
    int httpStatus() const { return httpStatus_; }
    const pf::net::Pairs& answerHeaders() const { return answerHeaders_; }
    const std::optional<std::string>& answerText() const { return answerText_; }
    // An answer read as a document becomes a Value only here, when first asked for.
    const std::optional<pf::Value>& answerJson() const;
    void setAnswerJson(std::optional<pf::Value> json) { answerRead_ = {std::move(json), std::nullopt, nullptr}; }
    // Hands the JSON over to whoever decodes it, leaving none behind.
    std::optional<pf::Value> takeAnswerJson();
    // The answer as readAnswer kept it read, for a decoder that takes its values straight from
    // the parse; nullptr when it was read into a Value (or not at all).
    const std::shared_ptr<const pf::JsonDocument>& answerDocument() const { return answerRead_.document; }
    // Hands the document over, leaving no answer behind; an answer read into a Value stays.
    std::shared_ptr<const pf::JsonDocument> takeAnswerDocument() {
        if (!answerRead_.document) return nullptr;
        return std::exchange(answerRead_, {}).document;
    }
    // The byte length of answerJson()'s description, when readAnswer counted it.
    const std::optional<std::size_t>& answerDescribedLength() const { return answerRead_.describedLength; }
    bool hasAnswer() const { return answerText_.has_value(); }

    // Marks the state without running a handler or reporting (a model replaying its cache).
    void markState(MessageState state) { state_ = state; }

protected:
    // How an answer's body becomes answerJson(), once, on arrival. Plain JSON unless a routine
    // reads its answers its own way.
    struct AnswerRead {
        std::optional<pf::Value> json;
        // Counted by a routine whose log shows a long answer by the head of its description.
        std::optional<std::size_t> describedLength;
        // Instead of `json`: the answer kept read, made into `json` only when that is asked for.
        std::shared_ptr<const pf::JsonDocument> document;
    };
    virtual AnswerRead readAnswer(const std::string& body) const;

    // Own state handlers. onSending fills request() before the engine starts the HTTP request.
    virtual void onSending() {}
    virtual void onSucceeded() {}
    virtual void onFailed() {}
    virtual void onCancelled() {}

private:
    friend class MessageEngine;

    void runHandler(MessageState state);

    MessageState state_ = MessageState::Created;
    TextRef childClassName_;
    std::weak_ptr<Responder> responder_;
    const void* responderKey_ = nullptr;
    MessageRequest request_;
    int errorCode_ = 0;
    std::string errorText_;
    bool failRequested_ = false;
    int httpStatus_ = 0;
    pf::net::Pairs answerHeaders_;
    std::optional<std::string> answerText_;
    mutable AnswerRead answerRead_;
};

using MessagePtr = std::shared_ptr<Message>;

}  // namespace pf::fw
