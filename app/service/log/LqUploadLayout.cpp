/*
 * Turns a log event into an upload line, with a time taken from the earlier record of its key and
 * a level taken from its source file name. The timing in logDic_ is settled first, then the fields
 * are stored in the event, and last the line is built, uploaded and returned. The level steers the
 * upload alone; the returned line doesn't depend on it.
 */
#include "app/service/log/LqUploadLayout.h"

#include "app/service/log/LqTraceFields.h"
#include "app/service/util/PubFunction.h"
#include "app/service/log/ZTUserLogUploadManager.h"
#include "platform/foundation/Format.h"

std::optional<std::string> LqUploadLayout::tagForFile(const std::string& fileName) {
    std::optional<std::string> tag;
    if (fileName.find("AppDelegate") != std::string::npos) tag = "App";
    if (fileName.find("ViewController") != std::string::npos) tag = "VC";
    if (fileName.find("ApiRoutine") != std::string::npos) tag = "Api";
    return tag;
}

int LqUploadLayout::levelForTag(const std::optional<std::string>& tag) {
    if (!tag) return 0;
    if (*tag == "App") return 1;
    if (*tag == "VC") return 2;
    if (*tag == "Api") return 4;
    return 0;
}

std::optional<std::string> LqUploadLayout::format(pf::LogEvent& event) {
    const std::int64_t now = event.millisecondsSinceStart;
    LqTraceFields fields = LqTraceFields::parse(event.renderedText());
    std::int64_t useTime = 0;
    if (fields.status) {
        // Tested first, so a status that holds both "start" and "finish" counts as a start. The
        // match is case-sensitive.
        if (LqContains(fields.status, "start") || LqContains(fields.status, "init")) {
            if (fields.key) logDic_[*fields.key] = now;
        } else if (fields.key) {
            auto stored = logDic_.find(*fields.key);
            const bool ends = LqContains(fields.status, "finish") || LqContains(fields.status, "DidAppear");
            if (stored != logDic_.end() && stored->second < now) {
                // With a start at 100, a record at 160 shows 60 and becomes the reference, and a
                // "finish" at 200 shows 40 and drops the key.
                useTime = now - stored->second;
                stored->second = now;
                if (ends) logDic_.erase(stored);
            } else if (LqContains(fields.status, "DidAppear")) {
                // The event still gets its fields here, since this path leaves before the common
                // store below.
                LqStoreTraceFields(event, fields, useTime);
                return std::nullopt;
            }
        }
    }
    LqStoreTraceFields(event, fields, useTime);

    std::optional<std::string> tag = tagForFile(event.fileName);
    std::optional<std::string> tagField;
    if (tag) tagField = PubFunction::strFill_SourceStr(pf::Value(*tag), pf::Value(" "), 5);
    // The empty text keeps the clock column, so the tabs stand where they do in the console form.
    std::string line = pf::format("%8ldms\t%4ldms\t%@\t(%4d:%@) \t %@", now, useTime, "", event.lineNumber, tagField,
                                  event.renderedText());
    ZTUserLogUploadManager::uploadUserLog(line, levelForTag(tag));
    return line;
}
