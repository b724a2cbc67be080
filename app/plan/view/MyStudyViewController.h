#pragma once
// The tasks of one training plan ("学习计划"): the plan header, then the tasks in progress and the
// finished ones ("进行中", "已完成"). A course task opens its courses, an exam task the exam's
// information; the bar's right button opens the project's ranks. Opened from the plan list and the
// main screen's header with the plan's values, or from a push notice with only the plan's id, when
// the screen asks for the plan's values itself.
//
// Stored tasks show at once, but only when they were fetched for this plan: the store keeps one
// plan's tasks per account, and another plan's must not appear under this plan's header.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plan/model/MyTaskListModel.h"
#include "app/plan/view/task/MyStudyTableHeadView.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/refresh/QLTableView_Delegate.h"

class GetPlanInfoModel;
class PrjApiRoutine;

class MyStudyViewController : public BaseViewController, public QLTableView_Delegate {
public:
    static constexpr std::int64_t kGoneCode = 500000;

    MyStudyViewController();
    std::string className() const override { return "MyStudyViewController"; }

    std::optional<std::int64_t> planId;
    std::optional<std::string> planDescription;
    std::optional<std::string> planTitle;
    std::optional<std::string> planBeginTime;
    std::optional<std::string> planEndTime;
    bool isFromNotice = false;
    void setPlanId(std::optional<std::int64_t> id) { planId = id; }
    void setPlanDescription(std::optional<std::string> text) { planDescription = std::move(text); }
    void setPlanTitle(std::optional<std::string> text) { planTitle = std::move(text); }
    void setPlanBeginTime(std::optional<std::string> text) { planBeginTime = std::move(text); }
    void setPlanEndTime(std::optional<std::string> text) { planEndTime = std::move(text); }
    void setIsFromNotice(bool fromNotice) { isFromNotice = fromNotice; }

    struct Section {
        bool finished = false;
        MyTaskListModel::Tasks tasks;
    };
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<MyTaskListModel> myTaskListModel;
    // The model's lists as last shown, one per section.
    std::vector<Section> tableArray;
    bool isRequest = false;
    std::shared_ptr<MyStudyTableHeadView> tableHeadView;
    std::shared_ptr<GetPlanInfoModel> getPlanInfo;
    std::shared_ptr<EmptyView> noneView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void requestApi();
    void updateTaskList();
    void updateTaskListApi(PrjApiRoutine& routine);
    void updatePlanInfoApi(PrjApiRoutine& routine);
    void settingTableViewHeader();
    void emptyViewClick() { QLTableViewDelegate_beginLoadData_Header(); }
    void noneViewClick() {}

    // QLTableView_Delegate
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    int numberOfSectionsInTableView(pf::ui::TableView*) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int section) override;
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int section) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

private:
    void createViews();
    void buildNoneView(double top);
    void setHeader(std::optional<std::string> description, std::optional<std::string> title,
                   std::optional<std::string> begin, std::optional<std::string> end);
    void openRanks();
    std::shared_ptr<MyTaskListEntity> taskAt(const pf::ui::IndexPath& path) const;
};
