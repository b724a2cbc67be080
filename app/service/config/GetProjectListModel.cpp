/*
 * Requests the project list and keeps the chosen project in the object store. Saving and loading
 * share projectEntityKey, which builds on getCacheKey.
 */
#include "app/service/config/GetProjectListModel.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

std::string appInfoCacheKey(const std::string& modelClass) {
    // The account is part of the key, so after a change of account another stored project is
    // found.
    return pf::md5Upper(pf::format("%@&%@&AppInfo", modelClass, lastLoginAccountText()));
}

void GetProjectListModel::load() {
    PrjDataModel::load();
    setResultClass2(&ProjectListEntity::staticClass());
}

void GetProjectListModel::getMyProList() { postWithUrl("/v1/app/getprojectlist"); }

std::string GetProjectListModel::getCacheKey() const { return appInfoCacheKey(modelClassName()); }

std::string GetProjectListModel::projectEntityKey() const { return pf::format("%@ProjectListEntity", getCacheKey()); }

void GetProjectListModel::saveProjectEntity(const std::shared_ptr<ProjectListEntity>& entity) {
    // Only the store is written; projectEntity changes when loadProjectEntity or setProjectEntity
    // is called.
    if (entity) pf::fw::ObjectStore::shared().save(*entity, projectEntityKey());
}

void GetProjectListModel::loadProjectEntity() {
    projectEntity = pf::fw::ObjectStore::shared().load<ProjectListEntity>(projectEntityKey());
}
