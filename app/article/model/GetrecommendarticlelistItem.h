#pragma once
// One recommended article: its id, title and cover picture address (the server spells the key
// "ConverImgUrl"; it may be missing or empty).
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class GetrecommendarticlelistItem : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetrecommendarticlelistItem, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> ConverImgUrl;
    PF_FIELDS(Id, Title, ConverImgUrl)
};
PF_REGISTER_CLASS(GetrecommendarticlelistItem)
