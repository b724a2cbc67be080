#pragma once
// The project information ("v1/<project>/app/getnewprojectinfo"), cached per project (not per
// account), and the main screen's header mode that it decides ("isUserEntire").
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/shell/model/GetProjectInfoEntity.h"

class GetProjectInfoModel : public PrjDataModel {
public:
    static constexpr const char* kHeaderModeKey = "isUserEntire";

    // The project of the last request.
    std::optional<std::string> proId;
    void setProId(std::optional<std::string> id) { proId = std::move(id); }

    void load() override;
    // The configured project, or the visitor project.
    void getData();
    void getVisitData();
    void postMyUrl(const std::string& projectId);

    // MD5 of "GetProjectInfoModel&<proId>".
    std::string getCacheKey() const override;
    // Stores the header mode of the first result: 1 slogans only, 2 weather only, else 0.
    void judgeCenterPartShow() const;
    static int headerMode(const GetProjectInfoEntity* entity);

    std::shared_ptr<GetProjectInfoEntity> firstResult() const;
};
