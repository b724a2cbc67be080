/*
 * Shows the plans of a MyPlanListModel in a table. Creating the views builds the table, then the
 * model, then loads the stored plans and, when online, asks for new ones. An answer reaches
 * onPrjApiRoutine, which has the model's planListArray copied into mArray; the table's methods
 * read their rows from mArray alone. The empty panel is decided once an answer has succeeded or
 * failed. Deleting the views ends the observation and drops the model.
 */
#include "app/plan/view/MyPlanViewController.h"

#include "app/account/view/VisitConfig.h"
#include "app/plan/view/MyStudyViewController.h"
#include "app/screen/extension/ViewAction.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

MyPlanViewController::MyPlanViewController(Rect frame) : rect(frame) {
    // The cast relies on messages of this name being PrjApiRoutine objects.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void MyPlanViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    if (signal == pf::fw::ScreenSignal::DeleteViews && myPlanListModel) {
        myPlanListModel->removeObserver(this);
        myPlanListModel.reset();
    }
}

void MyPlanViewController::createViews() {
    view()->setFrame(rect);
    navigationView()->setHidden(true);
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    selectIndexPath = {0, kNoRow};
    mTableView = pf::ui::make<QLTableView>(Rect(0, 0, rect.width(), view()->bounds().size.height));
    // shared_from_this needs an owning shared_ptr, which does not exist yet during construction;
    // the table is therefore wired here and not in the constructor.
    auto self = std::dynamic_pointer_cast<MyPlanViewController>(shared_from_this());
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mTableView->setAutoRefreshHeader_footer(true, false);
    mTableView->separatorColor = pf::ui::Color::clear();
    mTableView->setBackgroundColor(pf::ui::Color::hex(0xEDEDED));
    view()->addSubview(mTableView);
    myPlanListModel = ZTDataModel::modelWithObserver<MyPlanListModel>(responderRef().lock());
    // The stored plans are measured by the configurer at once, and offline no answer measures them again.
    cellConfiger.set();
    requestPlans();
    buildEmptyView();
}

void MyPlanViewController::buildEmptyView() {
    emptyView()->setFrame(Rect(0, 0, rect.width(), rect.height()));
    auto panel = emptyView()->centerView()->center();
    // The panel's centre moves to a third of the height: 200 in a rect 600 high.
    panel.y = rect.height() / 3;
    emptyView()->centerView()->setCenter(panel);
    emptyView()->setEmptyImg(std::string("plan_noplan_nullplan"), std::string("暂无计划"), std::nullopt);
    emptyView()->textLab()->setFont(pf::ui::Font::systemFont(15));
    emptyView()->textLab()->textColor = pf::ui::Color::hex(0x555555);
    // Stays hidden even with no stored plans, since an answer may still bring some.
    emptyView()->setHidden(true);
    ViewAction::setTapActionWithBlock(emptyView().get(), [this] { myPlanListModel->getMyPlanInfo(); });
}

void MyPlanViewController::requestPlans() {
    if (VisitConfig::sharedInstance().isVisit()) return;
    myPlanListModel->loadCache();
    mArray = myPlanListModel->planListArray;
    mTableView->reloadData();
    if (PubFunction::isConnectNetWork()) myPlanListModel->getMyPlanInfo();
}

// Clears the highlight of the row opened last, then resets the path so that a later appearance
// does nothing. The table check covers a call made before the views exist.
void MyPlanViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (selectIndexPath.row == kNoRow || !mTableView) return;
    mTableView->deselectRowAtIndexPath(selectIndexPath, true);
    selectIndexPath = {0, kNoRow};
}

// The model is gone once the views are deleted, so a late answer is ignored.
void MyPlanViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (myPlanListModel && myPlanListModel->isSelfApi(routine)) updatePlanListApi(routine);
}

void MyPlanViewController::updatePlanListApi(PrjApiRoutine& routine) {
    if (routine.wasReplaced()) return;  // a pull-down while the plans load has not failed
    if (routine.state() == State::Succeeded) {
        mArray = myPlanListModel->planListArray;
        mTableView->reloadDataThenFinish();
    } else if (routine.state() == State::Failed) {
        // mArray is left alone, so plans already shown stay after a failure; the empty panel
        // appears only if there were none.
        mTableView->finishReloadingData();
    } else {
        // Any other state is no final answer and must not decide on the empty panel.
        return;
    }
    emptyView()->setHidden(!mArray.empty());
}

void MyPlanViewController::QLTableViewDelegate_beginLoadData_Header() { myPlanListModel->getMyPlanInfo(); }

std::shared_ptr<MyPlanListEntity> MyPlanViewController::planAt(int row) const {
    if (row < 0 || row >= static_cast<int>(mArray.size())) return nullptr;
    return mArray[static_cast<std::size_t>(row)];
}

int MyPlanViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(mArray.size());
}

std::shared_ptr<pf::ui::TableViewCell> MyPlanViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MyPlanTableViewCell>(
        table->dequeueReusableCellWithIdentifier(MyPlanTableViewCell::kReuseIdentifier));
    if (!cell) cell = pf::ui::make<MyPlanTableViewCell>();
    cell->setEntity(planAt(path.row));
    cell->reset();
    return cell;
}

std::optional<double> MyPlanViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                               const pf::ui::IndexPath& path) {
    // One configurer measures all rows, so the entity must be set before each measurement.
    cellConfiger.setEntity(planAt(path.row));
    cellConfiger.reset();
    return cellConfiger.getCellHeight();
}

void MyPlanViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    auto plan = planAt(path.row);
    if (!plan) return;
    // Remembered for viewDidAppear, which removes the highlight on return.
    selectIndexPath = path;
    auto tasks = pf::fw::makeBoard<MyStudyViewController>();
    tasks->setPlanId(plan->PlanId);
    tasks->setPlanDescription(plan->Description);
    tasks->setPlanTitle(plan->Title);
    tasks->setPlanBeginTime(plan->BeginTime);
    tasks->setPlanEndTime(plan->EndTime);
    // navCtrl is weak; if the stack is gone, the tap opens nothing.
    if (auto navigation = navCtrl.lock()) navigation->pushViewController(tasks, true);
}
