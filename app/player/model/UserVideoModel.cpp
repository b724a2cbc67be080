/*
 * Binds UserVideoEntity as the result class once the base load has run.
 */
#include "app/player/model/UserVideoModel.h"

void UserVideoModel::load() {
    PrjDataModel::load();
    loadEntityClass(UserVideoEntity::staticClass());
}

PF_DEFINE_CLASS(UserVideoEntityDetail)
PF_DEFINE_CLASS(UserVideoEntity)
