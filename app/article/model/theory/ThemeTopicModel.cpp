/*
 * Requests one special topic and hands out the first decoded result. getSpecialTopic() writes the
 * id to the routine and posts; getDataFromUrl() adds no id itself, so it counts on that earlier
 * call.
 */
#include "app/article/model/theory/ThemeTopicModel.h"

#include "app/service/model/ModelSupport.h"

void GetSpecialTopicModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&GetSpecialTopicEntity::staticClass());
}

void GetSpecialTopicModel::getSpecialTopic(std::optional<std::int64_t> topicId) {
    if (mpApi) mpApi->addParam_key("specialTopicId", numberValue(topicId));
    getDataFromUrl();
}

void GetSpecialTopicModel::getDataFromUrl() { postWithUrl(projectPath("cms/getSpecialTopic")); }

std::shared_ptr<GetSpecialTopicEntity> GetSpecialTopicModel::topic() const {
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<GetSpecialTopicEntity>(resultArray.front());
}

PF_DEFINE_CLASS(GetSpecialTopicEntity)
