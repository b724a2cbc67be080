#pragma once
// The project choice ("学习历程"): the signed-in account's projects, one of which the learner
// picks and confirms ("确定"). After a sign-in there is no way back; from the personal centre
// the learner may go back. Confirming saves the project and replaces the whole stack with a new
// main screen working in it.
#include <memory>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/refresh/QLTableView_Delegate.h"

class GetProjectListModel;
class PrjApiRoutine;
class ProjectListEntity;

class ProjectViewController : public BaseViewController, public QLTableView_Delegate {
public:
    ProjectViewController();
    std::string className() const override { return "ProjectViewController"; }

    bool fromSetting = false;
    bool fromVisit = false;
    void setFromSetting(bool flag) { fromSetting = flag; }
    void setFromVisit(bool flag) { fromVisit = flag; }
    int selectRow = -1;
    int originalSelect = 0;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<GetProjectListModel> projectListModel;
    std::shared_ptr<ProjectListEntity> selectEntity;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void updateProjectInfoApi(PrjApiRoutine& routine);
    void settingSelectEntity();
    void confirm();
    void pushMainView();
    // MD5 of "ProjectViewController&<account>&AppInfo": the first-choice flag.
    std::string getCacheKey() const;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // QLTableView_Delegate
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

private:
    void createViews();
    std::shared_ptr<ProjectListEntity> projectAt(int row) const;
};
