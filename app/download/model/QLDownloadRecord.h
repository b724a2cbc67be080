#pragma once
// The stored row of a download task. `urls` holds the address list as a JSON array text. `kind`
// (1 for an exercise package) and `groupIndex` (its next id group) let a restart continue a
// package where it stopped.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/ActiveRecord.h"

class QLDownloadRecord : public pf::fw::ActiveRecord {
    PF_ACTIVE_OBJECT(QLDownloadRecord, pf::fw::ActiveRecord)
public:
    std::optional<std::string> key;
    std::optional<std::int64_t> onlySeneque;
    std::optional<std::string> fileName;
    std::optional<std::string> url;
    std::optional<std::string> localPath;
    std::optional<std::string> downTempPath;
    std::optional<std::int64_t> fileSize;
    std::optional<std::int64_t> downSize;
    std::optional<std::string> urls;
    std::optional<std::string> script1;
    std::optional<std::string> script2;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> kind;
    std::optional<std::int64_t> groupIndex;
    PF_FIELDS(key, onlySeneque, fileName, url, localPath, downTempPath, fileSize, downSize, urls, script1, script2,
              status, courseId, kind, groupIndex)

    static std::shared_ptr<QLDownloadRecord> findByKey(const std::string& key);
    bool save();
};
PF_REGISTER_CLASS(QLDownloadRecord)
