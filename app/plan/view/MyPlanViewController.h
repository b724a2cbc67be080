#pragma once
// The learner's training plans, the first page of the course centre: each plan's hours earned
// against those required and its period; a tap opens its tasks on the embedding screen's
// navigation stack. No bar of its own; pulled down it asks again. A visitor has no plans, so
// nothing is asked for one. The stored plans show at once, before the first answer.
#include <memory>
#include <string>
#include <vector>

#include "app/plan/model/MyPlanListModel.h"
#include "app/plan/view/planlist/MyPlanTableViewCellConfiger.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/refresh/QLTableView_Delegate.h"
#include "platform/ui/IndexPath.h"

namespace pf::ui {
class NavigationController;
}
class PrjApiRoutine;

class MyPlanViewController : public BaseViewController, public QLTableView_Delegate {
public:
    static constexpr int kNoRow = -100;

    explicit MyPlanViewController(pf::ui::Rect frame = {});
    std::string className() const override { return "MyPlanViewController"; }

    // The embedding screen's stack, held weakly.
    std::weak_ptr<pf::ui::NavigationController> navCtrl;
    void setNavCtrl(const std::shared_ptr<pf::ui::NavigationController>& navigation) { navCtrl = navigation; }
    pf::ui::Rect rect;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<MyPlanListModel> myPlanListModel;
    std::vector<std::shared_ptr<MyPlanListEntity>> mArray;
    MyPlanTableViewCellConfiger cellConfiger;
    pf::ui::IndexPath selectIndexPath{0, kNoRow};

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // The embedding screen calls it after each of its own appearances.
    void viewDidAppear(bool animated) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void updatePlanListApi(PrjApiRoutine& routine);
    void requestPlans();

    // QLTableView_Delegate
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

private:
    void createViews();
    void buildEmptyView();
    std::shared_ptr<MyPlanListEntity> planAt(int row) const;
};
