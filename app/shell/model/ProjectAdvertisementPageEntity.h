#pragma once
// One launch picture of the project: its priority (higher wins, below 0 never shown), the
// picture's address and the link a tap opens.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class ProjectAdvertisementPageEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ProjectAdvertisementPageEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::int64_t> ProjectId;
    std::optional<std::int64_t> Level;
    std::optional<std::string> Url;
    std::optional<std::string> PicUrl;
    PF_FIELDS(Id, ProjectId, Level, Url, PicUrl)
};
PF_REGISTER_CLASS(ProjectAdvertisementPageEntity)
