#pragma once
// The description of one special topic ("v1/<project>/cms/getSpecialTopic"): its title, head
// picture and introduction for the topic's header. One object, no paging.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class GetSpecialTopicEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetSpecialTopicEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    // May hold "&nbsp;" for a blank.
    std::optional<std::string> Introduce;
    std::optional<std::int64_t> ArticleCount;
    std::optional<std::string> PicUrl;
    // Kept as the server writes them: nothing reads the two times.
    std::optional<std::string> CreateTime;
    std::optional<std::string> UpdateTime;
    PF_FIELDS(Id, Title, Introduce, ArticleCount, PicUrl, CreateTime, UpdateTime)
};
PF_REGISTER_CLASS(GetSpecialTopicEntity)

class GetSpecialTopicModel : public PrjDataModel {
public:
    void load() override;
    // Asks for the topic; its id stays a parameter of the routine for later sends.
    void getSpecialTopic(std::optional<std::int64_t> topicId);
    void getDataFromUrl() override;

    // The topic of the last answer, or none.
    std::shared_ptr<GetSpecialTopicEntity> topic() const;
};
