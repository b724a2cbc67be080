#pragma once
// The application information ("v1/app/getappinfo", id 1, terminal type 2), above all the user
// agreement. The answer is kept in `appInfo` only: no result list, no cache.
#include <memory>

#include "app/service/config/AppInfo.h"
#include "app/service/model/PrjDataModel.h"

class AppInfoModel : public PrjDataModel {
public:
    std::shared_ptr<AppInfo> appInfo;

    void load() override;
    void getDataFromUrl() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    std::string getCacheKey() const override;
    // The information lives as long as the model; nothing is cached.
    void saveCache() override {}

    const std::shared_ptr<AppInfo>& getAppInfo() const { return appInfo; }
    void setAppInfo(std::shared_ptr<AppInfo> info) { appInfo = std::move(info); }
};
