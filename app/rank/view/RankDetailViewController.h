#pragma once
// One plan rank page of one training plan: the learner's place among all learners of the plan
// (0), within the learner's organisation (1) or the organisation's place among organisations (2),
// by study completion and exam pass rates, above the ranked list. A plan change (reloadData)
// replaces both requests and shows the new plan's stored rows at once; a pull-down replaces only
// the list.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/rank/model/PlanRankModels.h"
#include "app/rank/view/RankPageController.h"

class RankDetailViewController : public RankPageController {
public:
    RankDetailViewController(pf::ui::Rect frame, std::optional<std::int64_t> plan, std::int64_t kind)
        : RankPageController(frame, kind), planId(plan) {}
    static std::shared_ptr<RankDetailViewController> initWithFrame(pf::ui::Rect frame, std::optional<std::int64_t> planId,
                                                                   std::int64_t rankPlanTag);
    std::string className() const override { return "RankDetailViewController"; }

    std::optional<std::int64_t> planId;
    std::shared_ptr<UserPlanPersonalRankModel> personalRankModel;
    std::shared_ptr<UserPlanPersonalRankListModel> personalRankListModel;
    std::shared_ptr<UserPlanPersonalIndepRankModel> inIndepRankModel;
    std::shared_ptr<UserPlanPersonalIndepRankListModel> inIndepRankListModel;
    std::shared_ptr<UserPlanDepartmentRankModel> departRankModel;
    std::shared_ptr<UserPlanDepartmentRankListModel> departRankListModel;

    void reloadData(std::optional<std::int64_t> plan);
    void loadData() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    void QLTableViewDelegate_beginLoadData_Header() override;

protected:
    double headerHeight() const override { return rankTag == 2 ? 105 : 112; }
    const char* reuseIdentifier() const override { return "rankListCellID"; }
    double sectionHeight() const override { return rankTag == 2 ? 39 : 25; }
    std::shared_ptr<pf::ui::View> sectionHeader() const override;
    RankListModel* listModel() const override;

private:
    void makeListModel();
    void procPositionModel(PrjApiRoutine& routine, const RankRequest& model);
    void procListModel(PrjApiRoutine& routine, const PlanRankListModel& model);
};
