/*
 * Splits a record's text into key and status and copies them, with the measured time, into events
 * that can hold them.
 */
#include "app/service/log/LqTraceFields.h"

#include <vector>

#include "app/service/log/LqLogEvent.h"

LqTraceFields LqTraceFields::parse(const std::string& renderedText) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = renderedText.find('\t', start);
        // The last part runs to the end of the text, so "A \t 0x1f \t Load" gives the key " 0x1f "
        // and the status " Load".
        parts.push_back(renderedText.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    LqTraceFields fields;
    // Text without a tab is a single part and leaves both fields absent.
    if (parts.size() > 1) fields.key = parts[1];
    if (parts.size() > 2) fields.status = parts[2];
    return fields;
}

void LqStoreTraceFields(pf::LogEvent& event, const LqTraceFields& fields, std::int64_t useTime) {
    auto* traced = dynamic_cast<LqLogEvent*>(&event);
    if (!traced) return;
    traced->setKey(fields.key);
    traced->setStatus(fields.status);
    traced->useTime = useTime;
}
