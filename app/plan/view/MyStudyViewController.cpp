/*
 * Drives the plan screen as a table fed from one snapshot, tableArray, which updateTaskList
 * rebuilds from the task model and the table callbacks read. With the plan's values at hand,
 * createViews requests the tasks at once. From a notice it first fetches the plan, and
 * updatePlanInfoApi starts the task request when that answer arrives. Answers of both models come
 * in through onPrjApiRoutine, which sorts them by the model that owns the routine. isRequest
 * records whether a task request has ended, and so decides between the loading view and the empty
 * view.
 */
#include "app/plan/view/MyStudyViewController.h"

#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/plan/model/GetPlanInfoModel.h"
#include "app/plan/view/MyStudyDetailViewController.h"
#include "app/plan/view/task/MyStudyContineTableViewCell.h"
#include "app/plan/view/task/MyStudyFinishTableViewCell.h"
#include "app/plan/view/task/MyStudyHeadView.h"
#include "app/rank/view/RankViewController.h"
#include "app/screen/extension/ViewAction.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/service/util/StringExtension.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// A missing number stays missing instead of turning into "0", so the cell can tell the two apart.
std::optional<std::string> numberText(const std::optional<double>& value) {
    if (!value) return std::nullopt;
    return StringExtension::isRemainInt(pf::Value(*value).toText(), true, true, 1);
}

// Assigns each of these fields even for a null task, because a reused cell still holds the values
// of the row it showed before. The call to reset comes last, once the new values are in place.
// Progress differs from the other numbers: when missing it becomes 0, not an absent value.
void fill(MySutdyTableViewCell& cell, const MyTaskListEntity* task) {
    cell.title = task ? task->Title.value_or("") : "";
    cell.hour = task ? numberText(task->CourseHourCount) : std::nullopt;
    cell.course = task && task->CourseCount ? std::optional(pf::Value(*task->CourseCount).toText()) : std::nullopt;
    cell.process = pf::Value(task ? task->FinishPencent.value_or(0) : 0.0).toText();
    cell.TaskType = task ? task->TaskType : std::nullopt;
    cell.ExamStatus = task ? task->ExamStatus : std::nullopt;
    cell.ExamBeginTime = task ? task->ExamBeginTime : std::nullopt;
    cell.ExamEndTime = task ? task->ExamEndTime : std::nullopt;
    cell.reset();
}

// The cast gives null both when the table has no cell to reuse and when the cell is of another
// class, and either way a new one is made.
template <class Cell>
std::shared_ptr<Cell> reusedCell(pf::ui::TableView* table) {
    auto cell = std::dynamic_pointer_cast<Cell>(table->dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    return cell ? cell : pf::ui::make<Cell>();
}

}  // namespace

MyStudyViewController::MyStudyViewController() {
    // The static_cast is unchecked, so messages under this name must be PrjApiRoutine objects.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void MyStudyViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    // Redraws from the stored snapshot and sends no request; the check covers an appearance before
    // the views exist.
    if (signal == pf::fw::ScreenSignal::WillAppear && mTableView) mTableView->reloadData();
    if (signal == pf::fw::ScreenSignal::FreeData) {
        // Stop observing before letting go of the models; onPrjApiRoutine tests both pointers, so
        // a later answer finds no owner and is dropped.
        if (myTaskListModel) myTaskListModel->removeObserver(this);
        if (getPlanInfo) getPlanInfo->removeObserver(this);
        myTaskListModel.reset();
        getPlanInfo.reset();
    }
}

// Builds the views, then starts loading. The table must exist before requestApi or setHeader runs,
// since both use it. This work can't move to the constructor, because shared_from_this needs an
// object already held by a shared_ptr.
void MyStudyViewController::createViews() {
    emptyView()->setEmptyImg(std::string("course_empty"), std::string("暂无学习任务"));
    emptyView()->setBackgroundColor(pf::ui::Color::whiteColor());
    emptyView()->setHidden(true);
    ViewAction::setTapActionWithBlock(emptyView().get(), [this] { emptyViewClick(); });
    isRequest = false;
    myTaskListModel = ZTDataModel::modelWithObserver<MyTaskListModel>(responderRef().lock());
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("学习计划"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setRightBtnTitle(std::string(""), std::string("rank_rightbtnEnter.png"), 2);

    const auto bounds = view()->bounds();
    const double top = navigationView()->frame().size.height;
    mTableView = pf::ui::make<QLTableView>(Rect(0, top, bounds.size.width, bounds.size.height - top));
    auto self = std::dynamic_pointer_cast<MyStudyViewController>(shared_from_this());
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mTableView->setAutoRefreshHeader_footer(true, false);
    mTableView->separatorColor = pf::ui::Color::clear();
    view()->addSubview(mTableView);

    // getPlanInfo and noneView exist on this path alone. The method returns without a header or a
    // task request, as both wait for the plan's answer.
    if (isFromNotice) {
        getPlanInfo = ZTDataModel::modelWithObserver<GetPlanInfoModel>(responderRef().lock());
        getPlanInfo->planId = planId;
        getPlanInfo->getPlanInfo();
        buildNoneView(top);
        return;
    }
    requestApi();
    setHeader(planDescription, planTitle, planBeginTime, planEndTime);
}

// Covers the same area as the table: with a 667-point view and a 64-point bar it starts at 64 and
// is 603 high. It is added last, so it lies above the table, and stays hidden until
// updatePlanInfoApi finds the plan gone.
void MyStudyViewController::buildNoneView(double top) {
    const auto bounds = view()->bounds();
    noneView = pf::ui::make<EmptyView>(Rect(0, top, bounds.size.width, bounds.size.height - top));
    ViewAction::setTapActionWithBlock(noneView.get(), [this] { noneViewClick(); });
    noneView->setEmptyImg(std::string("common_load_failed"), std::string("您查看的内容已不存在"), std::nullopt);
    noneView->textLab()->setFont(pf::ui::Font::systemFont(15));
    noneView->textLab()->textColor = pf::ui::Color::rgb255(85, 85, 85);
    view()->addSubview(noneView);
    noneView->setHidden(true);
}

// Makes a new header view on each call. It starts with height 0, and its height is read only after
// reset has run with the texts set. The empty view is then placed below it: a 667-point view with
// a 64-point bar and a 100-point header leaves it at 164 with height 503, so the plan's header
// stays visible above it.
void MyStudyViewController::setHeader(std::optional<std::string> description, std::optional<std::string> title,
                                      std::optional<std::string> begin, std::optional<std::string> end) {
    const auto bounds = view()->bounds();
    tableHeadView = pf::ui::make<MyStudyTableHeadView>(Rect(0, 0, bounds.size.width, 0));
    tableHeadView->content = std::move(description);
    tableHeadView->title = std::move(title);
    tableHeadView->beginTime = std::move(begin);
    tableHeadView->endTime = std::move(end);
    tableHeadView->reset();
    mTableView->setTableHeaderView(tableHeadView);
    const double top = navigationView()->frame().size.height;
    const double header = tableHeadView->frame().height();
    emptyView()->setFrame(Rect(0, top + header, bounds.size.width, bounds.size.height - top - header));
}

// Shows the stored tasks first, then asks the server. Offline it stops after the stored ones, and
// no answer will follow to end a pull-down.
void MyStudyViewController::requestApi() {
    myTaskListModel->loadCacheOfPlan(planId);
    updateTaskList();
    if (!PubFunction::isConnectNetWork()) return;
    myTaskListModel->planId = planId;
    myTaskListModel->getMyTaskList();
}

// Turns the model's lists into sections: a count of 2 gives unfinished, then finished; a count of
// 1 gives the one list fullFinish points to; other counts give no section.
void MyStudyViewController::updateTaskList() {
    tableArray.clear();
    if (myTaskListModel->count == 2) {
        tableArray.push_back({false, myTaskListModel->unfinishedTasks()});
        tableArray.push_back({true, myTaskListModel->finishedTasks()});
    } else if (myTaskListModel->count == 1) {
        const bool finished = myTaskListModel->fullFinish;
        tableArray.push_back({finished, finished ? myTaskListModel->finishedTasks() : myTaskListModel->unfinishedTasks()});
    }
    if (!tableArray.empty()) {
        emptyView()->setHidden(true);
    } else if (isRequest || !PubFunction::isConnectNetWork()) {
        emptyView()->setHidden(false);
        loadingView()->setHidden(true);
    } else {
        loadingView()->setHidden(false);
        emptyView()->setHidden(true);
    }
    mTableView->reloadData();
}

void MyStudyViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (myTaskListModel && myTaskListModel->isSelfApi(routine)) updateTaskListApi(routine);
    else if (getPlanInfo && getPlanInfo->isSelfApi(routine)) updatePlanInfoApi(routine);
}

void MyStudyViewController::updateTaskListApi(PrjApiRoutine& routine) {
    if (routine.wasReplaced()) return;  // a pull-down while the tasks load has not failed
    if (routine.state() == State::Succeeded) {
        loadingView()->setHidden(true);
        // Must be set before updateTaskList, or an empty answer would bring the loading view back.
        isRequest = true;
        updateTaskList();
    } else if (routine.state() == State::Failed) {
        loadingView()->setHidden(true);
        // The list isn't rebuilt on failure, so stored tasks stay on screen under the tip.
        isRequest = true;
        presentFailureTips("获取数据失败");
    } else {
        // Other states mean the request is still running, so the pull-down must not be ended yet.
        return;
    }
    mTableView->finishReloadingData();
}

// A successful routine can still carry kGoneCode as its response code. In that case noneView
// covers the table and no tasks are requested.
void MyStudyViewController::updatePlanInfoApi(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded) {
        if (routine.resData1 && routine.resData1->getResponseCode() == kGoneCode) {
            noneView->setHidden(false);
            return;
        }
        requestApi();
        settingTableViewHeader();
    } else if (routine.state() == State::Failed) {
        loadingView()->setHidden(true);
        presentFailureTips("获取数据失败");
    }
}

// Without a plan the header is still built, with its texts absent, so the empty view gets its
// frame either way.
void MyStudyViewController::settingTableViewHeader() {
    auto plan = getPlanInfo->planInfo();
    if (plan) setHeader(plan->Description, plan->Title, plan->BeginTime, plan->EndTime);
    else setHeader(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    mTableView->reloadData();
}

// Also serves a tap on the empty view. Offline the refresh is ended here, because without a
// request updateTaskListApi never runs to do it.
void MyStudyViewController::QLTableViewDelegate_beginLoadData_Header() {
    if (PubFunction::isConnectNetWork()) requestApi();
    else mTableView->finishReloadingData();
}

int MyStudyViewController::numberOfSectionsInTableView(pf::ui::TableView*) { return static_cast<int>(tableArray.size()); }

int MyStudyViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    if (section < 0 || section >= static_cast<int>(tableArray.size())) return 0;
    return static_cast<int>(tableArray[static_cast<std::size_t>(section)].tasks.size());
}

// Returns null for a path outside the snapshot; fill then blanks the cell and a tap does nothing.
std::shared_ptr<MyTaskListEntity> MyStudyViewController::taskAt(const pf::ui::IndexPath& path) const {
    if (path.section < 0 || path.section >= static_cast<int>(tableArray.size())) return nullptr;
    const auto& tasks = tableArray[static_cast<std::size_t>(path.section)].tasks;
    if (path.row < 0 || path.row >= static_cast<int>(tasks.size())) return nullptr;
    return tasks[static_cast<std::size_t>(path.row)];
}

std::shared_ptr<pf::ui::TableViewCell> MyStudyViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    // The section's flag picks the cell class, not the task itself. Both classes share the base
    // that fill works on.
    const bool finished = path.section < static_cast<int>(tableArray.size()) &&
                          tableArray[static_cast<std::size_t>(path.section)].finished;
    std::shared_ptr<MySutdyTableViewCell> cell;
    if (finished) cell = reusedCell<MyStudyFinishTableViewCell>(table);
    else cell = reusedCell<MyStudyContineTableViewCell>(table);
    fill(*cell, taskAt(path).get());
    return cell;
}

std::optional<double> MyStudyViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                const pf::ui::IndexPath&) {
    return MySutdyTableViewCell::getMyheight();
}

std::optional<double> MyStudyViewController::tableView_heightForHeaderInSection(pf::ui::TableView*, int) {
    return tableArray.empty() ? 0 : MyStudyHeadView::getMyheight();
}

std::shared_ptr<pf::ui::View> MyStudyViewController::tableView_viewForHeaderInSection(pf::ui::TableView*, int section) {
    if (tableArray.empty() || section >= static_cast<int>(tableArray.size())) return nullptr;
    const auto& part = tableArray[static_cast<std::size_t>(section)];
    auto head = pf::ui::make<MyStudyHeadView>(Rect(0, 0, view()->bounds().size.width, MyStudyHeadView::getMyheight()));
    head->leftLabel->setText(part.finished ? "已完成" : "进行中");
    // The number comes from the same snapshot as the row count, so the two agree.
    head->rightLabel->setText(pf::format("%d条", static_cast<int>(part.tasks.size())));
    return head;
}

void MyStudyViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    table->deselectRowAtIndexPath(path, true);
    auto task = taskAt(path);
    auto* navigation = navigationController();
    if (!task || !navigation) return;
    // The type is optional, and an absent one equals none of these numbers, so such a task opens
    // nothing. Types 0 and 2 share the course page, and only 2 is passed on; for 0 the page's
    // TaskType stays unset.
    const auto type = task->TaskType;
    if (type == 0 || type == 2) {
        auto detail = pf::fw::makeBoard<MyStudyDetailViewController>();
        detail->setTaskId(task->TaskId);
        detail->setMyTitle(task->Title);
        detail->setMyDescription(task->Description);
        if (type == 2) detail->setTaskType(2);
        navigation->pushViewController(detail, true);
    } else if (type == 1) {
        auto exam = ExamOnlineInfoViewController::create();
        exam->setExamId(task->ExamId);
        navigation->pushViewController(exam, true);
    }
}

// Commands 1 and 2 are the numbers given to the left and right bar buttons in createViews.
void MyStudyViewController::defaultMsgCenter(int command) {
    if (command == 1) {
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
    } else if (command == 2) {
        openRanks();
    }
}

void MyStudyViewController::openRanks() {
    auto screen = pf::fw::makeBoard<RankViewController>();
    screen->setRanks(RankViewController::storedProjectRanks());
    if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}
