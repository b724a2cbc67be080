#pragma once
// The receiving side of messages: a per-object registry of named handlers. The engine reports a
// message to its responder through the handler named after the message's class followed by a
// colon ("ApiRoutine:", "PrjApiRoutine:"); a responder without that handler gets handleMessage.
//
// Responders are held weakly by messages and models. Responder deliberately has no
// enable_shared_from_this, so that screens (views and controllers have their own) can be
// responders too; whoever sets a responder passes its weak pointer.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pf::fw {

class Message;

class Responder {
public:
    using Handler = std::function<void(Message&)>;

    virtual ~Responder() = default;

    void registerHandler(std::string name, Handler handler);
    void unregisterHandler(std::string_view name);
    bool respondsTo(std::string_view name) const;
    // Runs the named handler; false when there is none.
    bool perform(std::string_view name, Message& message);

    // A report of the engine: the handler named after the message's class, else handleMessage.
    // Models extend it to pass the report on to their observers.
    virtual void receive(Message& message);
    // Screens override it to hear messages they have no named handler for.
    virtual void handleMessage(Message&) {}

    // The handler name for a message: its class name and ":".
    static std::string handlerName(const Message& message);

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace pf::fw
