/*
 * Puts a message's own operations on top of the engine: sending, cancelling and the running test
 * all go to the one MessageEngine, whose queue decides whether a message runs. The engine in turn
 * calls readAnswer when an answer arrives and runHandler at a change of state. An answer kept as a
 * document becomes a Value only when answerJson or takeAnswerJson asks for it.
 */
#include "platform/framework/Message.h"

#include "platform/foundation/JsonDocument.h"
#include "platform/framework/MessageEngine.h"

PF_REGISTER_CLASS(pf::fw::Message)

namespace pf::fw {

std::string_view messageStateName(MessageState state) {
    switch (state) {
    case MessageState::Created: return "created";
    case MessageState::Sending: return "sending";
    case MessageState::Succeeded: return "succeeded";
    case MessageState::Failed: return "failed";
    case MessageState::Cancelled: return "cancelled";
    }
    return "?";
}

bool cancelMessagesByClassName(const ClassInfo& cls, const TextRef& name) {
    return MessageEngine::shared().cancelByClassName(cls, name);
}

bool Message::isFinished() const {
    // The state alone is not enough: a message sent again shows its old final state until it
    // starts sending, and one whose handler called fail() in a final state is still queued for a
    // tick.
    return !isRunning() &&
           (state_ == MessageState::Succeeded || state_ == MessageState::Failed || state_ == MessageState::Cancelled);
}

bool Message::isRunning() const { return MessageEngine::shared().contains(*this); }

bool Message::send() { return MessageEngine::shared().send(std::static_pointer_cast<Message>(shared_from_this())); }

Message& Message::send_ChildClassName(TextRef name) {
    if (isRunning()) return *this;
    childClassName_ = std::move(name);
    send();
    return *this;
}

void Message::cancel() { MessageEngine::shared().cancel(*this); }

void Message::setResponder(std::weak_ptr<Responder> responder) {
    // Taken before the move empties the argument. The raw address is only compared, so
    // cancelAllOfResponder can still match it after the responder is gone.
    responderKey_ = responder.lock().get();
    responder_ = std::move(responder);
}

Message::AnswerRead Message::readAnswer(const std::string& body) const { return {pf::parseJson(body), std::nullopt}; }

const std::optional<pf::Value>& Message::answerJson() const {
    if (answerRead_.document && !answerRead_.json) answerRead_.json = pf::jsonValue(answerRead_.document->root());
    return answerRead_.json;
}

std::optional<pf::Value> Message::takeAnswerJson() {
    answerJson();
    // Resets the whole record, so the document and the counted length go along with the value.
    return std::exchange(answerRead_, {}).json;
}

void Message::runHandler(MessageState state) {
    switch (state) {
    case MessageState::Sending: onSending(); break;
    case MessageState::Succeeded: onSucceeded(); break;
    case MessageState::Failed: onFailed(); break;
    case MessageState::Cancelled: onCancelled(); break;
    case MessageState::Created: break;
    }
}

}  // namespace pf::fw

PF_DEFINE_CLASS(pf::fw::Message)
