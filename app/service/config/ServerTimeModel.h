#pragma once
// The server time request: "v1/common/servertime" with the project models' standard parameters.
// Its answer fills the shared timeInfo; it keeps no result list and writes no cache.
#include "app/service/model/PrjDataModel.h"

class ServerTimeModel : public PrjDataModel {
public:
    void load() override;
    void getDataFromUrl() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    // The answer is the shared timeInfo's, not a cache of this model.
    void saveCache() override {}

    // Would send three sample parameters; the number 0 is refused, so nothing is ever sent.
    void apiChangeServerRealTime();
    // Kept for callers of the old course-list entry; it asks nothing.
    void apiGetCourseListWithCourseID(const std::optional<std::string>&) {}
};
