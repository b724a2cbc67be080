/*
 * Keeps handlers in a map by name and runs the one that matches a message. receive() derives the
 * name from the message's class and falls back to handleMessage() when perform() finds nothing.
 */
#include "platform/framework/Responder.h"

#include "platform/framework/Message.h"

namespace pf::fw {

// Registering a name again replaces its earlier handler, so each name has one at most.
void Responder::registerHandler(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }

void Responder::unregisterHandler(std::string_view name) {
    auto it = handlers_.find(name);
    if (it != handlers_.end()) handlers_.erase(it);
}

bool Responder::respondsTo(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

bool Responder::perform(std::string_view name, Message& message) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    // A copy: the handler may replace itself while it runs.
    Handler handler = it->second;
    handler(message);
    return true;
}

void Responder::receive(Message& message) {
    if (!perform(handlerName(message), message)) handleMessage(message);
}

std::string Responder::handlerName(const Message& message) { return message.className() + ":"; }

}  // namespace pf::fw
