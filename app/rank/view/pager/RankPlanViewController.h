#pragma once
// The plan side of the rank entry: a bar naming the chosen training plan that drops down the
// plans having a rank, a tab per enabled board (ids 200 on) and a paged area of plan rank pages,
// each made the first time its position comes into view and then kept. Every page follows the
// chosen plan. The plan list is asked for once; its stored answer comes back before any view
// exists (so only the plan, not the bar, takes it), and every answer chooses its first plan. No
// plans at all shows "暂无排行信息" over the side for good.
#include <memory>
#include <optional>
#include <vector>

#include "app/rank/model/PlanRankModels.h"
#include "app/rank/view/RankDetailViewController.h"
#include "app/rank/view/pager/RankPagerParts.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/TableView.h"

class QLBackgroundView;

class RankPlanViewController : public BaseViewController,
                               public QLSegmentDelegate,
                               public pf::ui::TableViewDataSource,
                               public pf::ui::TableViewDelegate {
public:
    static constexpr std::int64_t kFirstTabId = 200;
    static constexpr double kPlanBarHeight = 30;
    static constexpr double kMoveDuration = 0.5;

    explicit RankPlanViewController(const rank_pager::Boards& boards);
    static std::shared_ptr<RankPlanViewController> initWithRanks(const rank_pager::Boards& boards);
    std::string className() const override { return "RankPlanViewController"; }

    rank_pager::Boards ranks;
    std::weak_ptr<QLBackgroundView> superNaviView;
    void setSuperNaviView(const std::shared_ptr<QLBackgroundView>& bar) { superNaviView = bar; }
    std::shared_ptr<GetRankPlanlListModel> getRankPlanListModel;
    std::vector<std::shared_ptr<GetRankPlanlListResp>> planList;
    std::shared_ptr<GetRankPlanlListResp> planEntity;
    std::shared_ptr<pf::ui::View> planListView;
    std::shared_ptr<pf::ui::Label> planLabel;
    std::shared_ptr<pf::ui::Button> planBtn;
    std::shared_ptr<pf::ui::ImageView> arrowImgView;
    bool planListIsDown = false;
    std::shared_ptr<pf::ui::View> bgView;
    std::shared_ptr<pf::ui::TableView> planTable;
    std::shared_ptr<QLSegmentView> segmentView;
    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::shared_ptr<RankDetailViewController> personalCtrl, inIndpartCtrl, indpartCtrl;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void planBtnPress();
    void planListMoveDown();
    void planListMoveUp();
    void procGetRankPlanListModel(PrjApiRoutine& routine);
    void qlSegmentSelectBtn(std::int64_t bankId) override;
    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;
    void showPersonalCtrl(long page) { showPage(personalCtrl, page, 0); }
    void showInIndpartCtrl(long page) { showPage(inIndpartCtrl, page, 1); }
    void showIndpartCtrl(long page) { showPage(indpartCtrl, page, 2); }

    // The plan list.
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(planList.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    // 64 pt for a title that needs a second line, else 44.
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

private:
    void createViews();
    void buildPlanBar(double width);
    void buildPlanList(pf::ui::Size screen);
    void showPage(std::shared_ptr<RankDetailViewController>& slot, long page, std::int64_t kind);
    // The plan on the bar and on every page made so far.
    void choosePlan(const std::shared_ptr<GetRankPlanlListResp>& plan);
    void placePlanTable();
};
