#pragma once
// The logging framework's event with the trace-record fields the layouts fill in: the record's
// object key and status, and the milliseconds since the previous record of that key.
// Install it with pf::Logger::setEventFactory(LqLogEvent::factory()) so every event carries them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

class LqLogEvent : public pf::LogEvent {
public:
    static pf::Logger::EventFactory factory();

    // The texts are read and written under a lock: an event may be formatted by appenders on
    // several loggers.
    std::optional<std::string> key() const;
    void setKey(std::optional<std::string> key);
    std::optional<std::string> status() const;
    void setStatus(std::optional<std::string> status);

    std::int64_t useTime = 0;
    // A free slot; nothing in the client sets it.
    std::optional<pf::Value> userInfo;

private:
    mutable std::mutex mutex_;
    std::optional<std::string> key_;
    std::optional<std::string> status_;
};
