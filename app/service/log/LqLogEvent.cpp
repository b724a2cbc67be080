/*
 * Makes events with trace fields and guards key and status with one mutex; the getters return
 * copies, so no caller holds a reference into a text that another thread may replace.
 */
#include "app/service/log/LqLogEvent.h"

pf::Logger::EventFactory LqLogEvent::factory() {
    return [] { return std::make_unique<LqLogEvent>(); };
}

std::optional<std::string> LqLogEvent::key() const {
    std::lock_guard lock(mutex_);
    return key_;
}

void LqLogEvent::setKey(std::optional<std::string> key) {
    std::lock_guard lock(mutex_);
    key_ = std::move(key);
}

std::optional<std::string> LqLogEvent::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void LqLogEvent::setStatus(std::optional<std::string> status) {
    std::lock_guard lock(mutex_);
    status_ = std::move(status);
}
