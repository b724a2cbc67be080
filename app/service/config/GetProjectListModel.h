#pragma once
// The user's training projects ("/v1/app/getprojectlist"), and the project the user chose, kept
// per account in the framework's object store across launches.
#include <memory>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/service/config/ProjectListEntity.h"

// MD5 (upper-case hex) of "<model class>&<account>&AppInfo": the cache key of both models here.
std::string appInfoCacheKey(const std::string& modelClass);

class GetProjectListModel : public PrjDataModel {
public:
    // The chosen project of the current account, as last read by loadProjectEntity.
    std::shared_ptr<ProjectListEntity> projectEntity;

    void load() override;
    void getMyProList();
    std::string getCacheKey() const override;

    // Stores the entity as the current account's chosen project; nothing leaves the stored one.
    void saveProjectEntity(const std::shared_ptr<ProjectListEntity>& entity);
    void loadProjectEntity();
    const std::shared_ptr<ProjectListEntity>& getProjectEntity() const { return projectEntity; }
    void setProjectEntity(std::shared_ptr<ProjectListEntity> entity) { projectEntity = std::move(entity); }

private:
    std::string projectEntityKey() const;
};
