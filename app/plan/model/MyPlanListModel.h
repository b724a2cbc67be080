#pragma once
// The learner's plan summary ("v1/<project>/plan/myplaninfo"): totals and plans, kept per account.
// The main screen's header pages and the plan list each own one. "plan/myplanlist" gives the plan
// records alone, kept in resultArray only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plan/model/MyPlanListEntity.h"
#include "app/service/model/PrjDataModel.h"

class MyPlanListModel : public PrjDataModel {
public:
    std::optional<double> TotalHours;
    std::optional<double> TotalPoint;
    std::vector<std::shared_ptr<MyPlanListEntity>> planListArray;

    void load() override;
    void getMyPlanInfo();
    void getMyPlanList();
    void onPrjApiRoutine(PrjApiRoutine& routine) override;

    // MD5 of "MyPlanListModel&<account>".
    std::string getCacheKey() const override;
    // Stores the summary records; an answer of plan records is never stored, so it cannot take
    // the summary's place.
    void saveCache() override;
    // Restores the stored summary at once, without telling the observer; nothing stored keeps the
    // totals and leaves no plans.
    void loadCache(int dataType) override;
    using PrjDataModel::loadCache;

private:
    // The plans and totals of the summary records now in resultArray.
    void rebuildPlans();
    // The last request was the summary (the plan records are never stored).
    bool askedForSummary_ = true;
};
