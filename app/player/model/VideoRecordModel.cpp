/*
 * Binds the record answer class after the base load and reads the token from the first result.
 */
#include "app/player/model/VideoRecordModel.h"

void VideoRecordModel::load() {
    PrjDataModel::load();
    loadEntityClass(VideoRecordEntity::staticClass());
}

std::optional<std::string> VideoRecordModel::record() const {
    auto entity = first<VideoRecordEntity>();
    // No result, or a first result of another class, gives no token, just as an entity without one
    // does.
    return entity ? entity->Record : std::nullopt;
}

PF_DEFINE_CLASS(VideoRecordEntity)
