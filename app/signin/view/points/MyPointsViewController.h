/*
 * Declares a screen that is at once the controller and the delegate, data source and refresh
 * target of its list. The user id goes in from outside, the model's answers fill historyDataArr
 * and totalCount, and the table overrides read only that array. Both refresh ends are declared as
 * implemented, and each one turns into a page request to the model.
 */
#pragma once
// "我的积分": a learner's points total in a red header and the points history below, page by
// page with both refresh ends; the bar's rules button opens the points rules page. The stored
// pages show at once, before the first answer.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/signin/model/PointsHistoryModel.h"

class PrjApiRoutine;

class MyPointsViewController : public BaseViewController, public QLTableView_Delegate {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr double kHeaderHeight = 140;
    static constexpr const char* kEmptyText = "暂无积分明细";

    MyPointsViewController();
    std::string className() const override { return "MyPointsViewController"; }

    // Handed to the model once, in loadData, so it must be set before the LoadData signal; a later
    // change does not reach a model already made.
    std::optional<std::int64_t> queryUserId;
    void setQueryUserId(std::optional<std::int64_t> id) { queryUserId = id; }
    std::shared_ptr<pf::ui::Label> totalCountLabel;
    std::shared_ptr<QLTableView> historyList;
    std::shared_ptr<PointsHistoryModel> historyModel;
    // The items of all loaded pages in one flat run, where the index is the table row. Cleared and
    // refilled on each success.
    std::vector<std::shared_ptr<PointsHistoryItem>> historyDataArr;
    // The total the answer reports, not the number of rows loaded; the difference decides whether
    // the footer can ask for more.
    std::uint64_t totalCount = 0;
    std::shared_ptr<EmptyView> listEmptyView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // 1 back; 2 the rules page.
    void defaultMsgCenter(int command) override;
    void processHistoryModel(PrjApiRoutine& routine);
    void organizeHistoryData(const PointsHistorySet& page);

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(historyDataArr.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;

private:
    void createViews();
    void addHeader(double top);
    void addList(double top);
    void loadData();
    void freeData();
    void onPrjApiRoutine(PrjApiRoutine& routine);
    std::weak_ptr<QLTableView_Delegate> controllerRef();
};
