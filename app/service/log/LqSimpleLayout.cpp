/*
 * Lays out a record as a console line with the time since the last record of its key. Each keyed
 * record is measured against the two maps first and then becomes the new reference in them. A
 * record without a key shows 0 and leaves both maps alone.
 */
#include "app/service/log/LqSimpleLayout.h"

#include <filesystem>

#include "app/service/log/LqTraceFields.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"

std::int64_t LqSimpleLayout::timeSincePrevious(const std::string& key, const std::optional<std::string>& status,
                                               std::int64_t now) const {
    if (LqContains(status, "Load")) return 0;
    auto previousStatus = dictPreStatus_.find(key);
    if (previousStatus != dictPreStatus_.end() && previousStatus->second.find("DidAppear") != std::string::npos)
        return 0;
    auto stored = logDic_.find(key);
    // Records at 1000 and 1250 give 250; a first record, or one in the same millisecond, gives 0.
    return stored != logDic_.end() && stored->second < now ? now - stored->second : 0;
}

std::optional<std::string> LqSimpleLayout::format(pf::LogEvent& event) {
    const std::int64_t now = event.millisecondsSinceStart;
    LqTraceFields fields = LqTraceFields::parse(event.renderedText());
    std::int64_t useTime = 0;
    if (fields.key) {
        // Must run before the two writes below, or the record would be measured against itself.
        useTime = timeSincePrevious(*fields.key, fields.status, now);
        logDic_[*fields.key] = now;
        if (fields.status) dictPreStatus_[*fields.key] = *fields.status;
    }
    LqStoreTraceFields(event, fields, useTime);

    std::string clock = PubFunction::DateGetstrFromNSDate(event.timeStamp, "HH:mm:ss.SSS");
    std::string file = std::filesystem::path(event.fileName).filename().string();
    return pf::format("%8ldms\t%4ldms\t%@\t(%4d:%@) \t %@", now, useTime, clock, event.lineNumber,
                      PubFunction::strFill_SourceStr(pf::Value(file), pf::Value(" "), 20), event.renderedText());
}
