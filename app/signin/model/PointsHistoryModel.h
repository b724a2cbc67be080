#pragma once
// One user's points history ("v1/<project>/point/getuserpointhistory"), page by page, stored
// under the project models' default key. Nothing is sent while no user is named.
#include <cstdint>
#include <optional>

#include "app/service/model/PrjDataModel.h"
#include "app/signin/model/PointsHistoryRecords.h"

class PointsHistoryModel : public PrjDataModel {
public:
    std::optional<std::int64_t> queryUserId;
    const std::optional<std::int64_t>& getQueryUserId() const { return queryUserId; }
    void setQueryUserId(std::optional<std::int64_t> id) { queryUserId = id; }

    void load() override;
    void getDataFromUrl() override;
};
