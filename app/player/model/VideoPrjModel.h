#pragma once
// The base of the video's project requests: one answer object of the entity class the subclass
// names, asked for one video of one course, and cached per account, course and video.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"

class VideoPrjModel : public PrjDataModel {
public:
    std::optional<std::int64_t> videoId;
    std::optional<std::int64_t> courseId;

    // Upper-case MD5 of "<model class>&<video>&<course>&<account>".
    std::string getCacheKey() const override;

protected:
    void loadEntityClass(const pf::fw::ClassInfo& entityClass);
    // Keeps the ids and posts "videoId" to "v1/<project>/<course>/video/<action>".
    void request(std::int64_t video, std::int64_t course, const std::string& action);
    template <class Entity>
    std::shared_ptr<Entity> first() const {
        return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<Entity>(resultArray.front());
    }
};
