#pragma once
// The receiving side of messages: a per-object registry of named handlers. The engine reports a
// message to its responder through the handler named after the message's class followed by a
// colon ("ApiRoutine:", "PrjApiRoutine:"); a responder without that handler gets handleMessage.
// A responder registers a member for a routine class's reports with registerHandler(&Class::member):
// it is filed under that handler name, so calls by name still find it, and it is handed the routine
// as its own class (a message of another class under that name reaches handleMessage instead).
//
// Responders are held weakly by messages and models. Responder deliberately has no
// enable_shared_from_this, so that screens (views and controllers have their own) can be
// responders too; whoever sets a responder passes its weak pointer.
#include <cassert>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace pf::fw {

class Message;

class Responder {
public:
    using Handler = std::function<void(Message&)>;

    virtual ~Responder() = default;

    void registerHandler(std::string name, Handler handler);
    // Called in the responder's constructor (or later) with a member of its own class.
    template <class Self, class Routine>
    void registerHandler(void (Self::*member)(Routine&));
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

template <class Self, class Routine>
void Responder::registerHandler(void (Self::*member)(Routine&)) {
    static_assert(std::is_base_of_v<Responder, Self>, "the handler is a member of a responder class");
    Self* self = dynamic_cast<Self*>(this);
    assert(self && "registerHandler takes a member of the registering responder's own class");
    registerHandler(Routine::staticClass().name() + ":", [this, self, member](Message& message) {
        if (auto* routine = dynamic_cast<Routine*>(&message))
            (self->*member)(*routine);
        else
            handleMessage(message);
    });
}

}  // namespace pf::fw
