#include "app/player/model/UserVideoModel.h"

void UserVideoModel::load() {
    PrjDataModel::load();
    loadEntityClass(UserVideoEntity::staticClass());
}
