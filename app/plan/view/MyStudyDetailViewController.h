#pragma once
// The learning task of the course kind ("学习任务"): its title and description, then its courses
// grouped by course type, each opening its course page. An elective task (type 2) adds the bar
// "发现更多课程" to the learning centre; the list keeps room for it, so the last course stays
// above it. Opened from the plan's task list and by push routing with the task's id, title and
// description. The courses load again on every appearance, so progress made on a course page
// shows on the way back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plan/model/MyTaskDetailModel.h"
#include "app/plan/view/detail/MyStudyDetailCellConfig.h"
#include "app/plan/view/detail/MyStudyDetailHeadView.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/refresh/QLTableView_Delegate.h"

class CourseListEntity;
class MyStudyDetailCell;
class PrjApiRoutine;

class MyStudyDetailViewController : public BaseViewController, public QLTableView_Delegate {
public:
    static constexpr std::int64_t kGoneCode = 500000;
    static constexpr double kBarHeight = 44;

    MyStudyDetailViewController();
    std::string className() const override { return "MyStudyDetailViewController"; }

    std::optional<std::int64_t> taskId;
    std::optional<std::string> myTitle;
    std::optional<std::string> myDescription;
    // Set only for the second kind of task, to 2.
    std::optional<std::int64_t> TaskType;
    void setTaskId(std::optional<std::int64_t> id) { taskId = id; }
    void setMyTitle(std::optional<std::string> text) { myTitle = std::move(text); }
    void setMyDescription(std::optional<std::string> text) { myDescription = std::move(text); }
    void setTaskType(std::optional<std::int64_t> type) { TaskType = type; }

    std::shared_ptr<MyTaskDetailModel> detailModel;
    std::vector<std::string> typeNames;
    std::vector<MyTaskDetailModel::Courses> courseArray;
    bool isRequest = false;
    std::shared_ptr<QLTableView> mTableView;
    MyStudyDetailCellConfig cellConfig;
    std::shared_ptr<MyStudyDetailHeadView> detailLabel;
    std::shared_ptr<pf::ui::View> headerView;
    std::shared_ptr<pf::ui::View> line;
    std::shared_ptr<pf::ui::View> footView;
    std::shared_ptr<EmptyView> noneView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void requestApi();
    void updateTaskDetail();
    void updateTaskDetailApi(PrjApiRoutine& routine);
    void finishFresh(PrjApiRoutine& routine);
    void btnClick();
    void noneViewClick() {}

    std::shared_ptr<MyStudyDetailCell> getMyStudyDetailCell(pf::ui::TableView* table, const pf::ui::IndexPath& path);
    void setttingMyStudyDetailCell(MyStudyDetailCell& cell, const pf::ui::IndexPath& path) const;
    std::shared_ptr<CourseListEntity> getCourseListEntity(const pf::ui::IndexPath& path) const;
    // The course page's progress of a course: "0" without hours, else the whole percentage.
    static std::string progressText(const MyTaskDetailInCourseEntity& course);

    // QLTableView_Delegate
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    int numberOfSectionsInTableView(pf::ui::TableView*) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int section) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

private:
    void createViews();
    void buildHeader();
    void buildFootBar();
    void buildNoneView();
    std::shared_ptr<MyTaskDetailInCourseEntity> courseAt(const pf::ui::IndexPath& path) const;

    bool appeared_ = false;
};
