#pragma once
// The record token of the current viewing ("v1/<project>/<course>/video/recordVideo"), which every
// watch-time report carries. The token is cached per account, course and video: a token fetched
// for one video is never offered from the cache for another. A caller that reads the cache first
// sets the ids before loadCache.
#include <cstdint>
#include <optional>
#include <string>

#include "app/player/model/VideoPrjModel.h"
#include "app/service/request/ZTDataEntity.h"

class VideoRecordEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(VideoRecordEntity, PrjDataEntity)
public:
    std::optional<std::string> Record;
    PF_FIELDS(Record)
};
PF_REGISTER_CLASS(VideoRecordEntity)

class VideoRecordModel : public VideoPrjModel {
public:
    void load() override;
    void getVideoRecord(std::int64_t video, std::int64_t course) { request(video, course, "recordVideo"); }
    // The first result's token, if any.
    std::optional<std::string> record() const;
};
