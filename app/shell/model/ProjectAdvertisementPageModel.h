#pragma once
// The project's launch pictures ("v1/<project>/projecttemplatesplash/getlist"), cached per project
// for every account.
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/shell/model/ProjectAdvertisementPageEntity.h"

class ProjectAdvertisementPageModel : public PrjDataModel {
public:
    void load() override;
    void getDataFromURL();
    // MD5 of "ProjectAdvertisementPageModel&<project>".
    std::string getCacheKey() const override;
};
