#pragma once
// What the trace layouts read from an event's rendered text: a trace record split at every tab
// gives its object key as part 1 and its status as part 2, surrounding spaces kept.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"

struct LqTraceFields {
    std::optional<std::string> key;
    std::optional<std::string> status;

    static LqTraceFields parse(const std::string& renderedText);
};

// Writes key, status and use time into the event when it is an LqLogEvent; other events carry
// no such fields and are laid out all the same.
void LqStoreTraceFields(pf::LogEvent& event, const LqTraceFields& fields, std::int64_t useTime);

inline bool LqContains(const std::optional<std::string>& text, const char* part) {
    return text && text->find(part) != std::string::npos;
}
