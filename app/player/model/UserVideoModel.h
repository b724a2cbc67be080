#pragma once
// How much of a video the learner has watched and where the last viewing stopped
// ("v1/<project>/<course>/video/uservideo"). The answer is one object; it is cached per account,
// course and video, so one video in two courses keeps two entries.
#include <cstdint>
#include <optional>
#include <memory>
#include <string>

#include "app/player/model/VideoPrjModel.h"
#include "app/service/request/ZTDataEntity.h"

// One watched interval; the player keeps the entries as plain maps and does not read them.
class UserVideoEntityDetail : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(UserVideoEntityDetail, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> PlayedIntervalBegin;
    std::optional<std::int64_t> PlayedIntervalEnd;
    PF_FIELDS(PlayedIntervalBegin, PlayedIntervalEnd)
};
PF_REGISTER_CLASS(UserVideoEntityDetail)

class UserVideoEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserVideoEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Duration;             // seconds; 0 when the server does not know
    std::optional<std::int64_t> WatchedDuration;      // seconds watched so far: the seek limit
    std::optional<std::int64_t> CurrentPlayPosition;  // second where the last viewing stopped
    std::optional<pf::fw::ObjectList> PlayedInterval;
    PF_FIELDS(Duration, WatchedDuration, CurrentPlayPosition, PlayedInterval)
};
PF_REGISTER_CLASS(UserVideoEntity)

class UserVideoModel : public VideoPrjModel {
public:
    void load() override;
    void getUserVideoInfo(std::int64_t video, std::int64_t course) { request(video, course, "uservideo"); }
    // The first result, if any.
    std::shared_ptr<UserVideoEntity> entity() const { return first<UserVideoEntity>(); }
};
