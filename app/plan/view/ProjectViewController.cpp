/*
 * Lists the projects, follows the tapped row and, on confirmation, saves the pick and moves to a
 * fresh main screen. `createViews` loads what is stored locally and then asks the network; the
 * answer arrives as a `PrjApiRoutine` message that redraws the table. `selectRow` and
 * `selectEntity` carry the choice from a tap, or from the saved project, to `confirm`, while
 * `originalSelect` tells whether it has changed. `fromSetting` has to be set before the views are
 * created, because it decides on the back button and the preselected row.
 */
#include "app/plan/view/ProjectViewController.h"

#include "app/plan/view/ProjectTableViewCell.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ShellScreens.h"
#include "app/screen/widget/ViewToast.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"

using State = pf::fw::MessageState;

ProjectViewController::ProjectViewController() {
    // The cast is unchecked, so only a `PrjApiRoutine` may be sent under this name.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void ProjectViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    // Without a back button the pan gesture must not pop the screen either, so it is switched off
    // at each appearance.
    if (signal == pf::fw::ScreenSignal::WillAppear && !fromSetting) setLeftPanPopCtrlEnabled(false);
    // From here on the model is null, a state that `projectAt`, the row count and
    // `onPrjApiRoutine` test for.
    if (signal == pf::fw::ScreenSignal::FreeData) projectListModel.reset();
}

void ProjectViewController::createViews() {
    selectRow = -1;
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("学习历程"), std::nullopt);
    navigationView()->setRightBtnTitle(std::string("确定"), std::nullopt, 2);
    if (fromSetting)
        navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    projectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(responderRef().lock());
    // The stored list and project must be loaded before `settingSelectEntity` below looks for one
    // in the other.
    projectListModel->loadCache();
    projectListModel->loadProjectEntity();
    if (PubFunction::isConnectNetWork()) projectListModel->getMyProList();
    const auto bounds = view()->bounds();
    const double top = navigationView()->frame().size.height;
    mTableView = pf::ui::make<QLTableView>(pf::ui::Rect(0, top, bounds.size.width, bounds.size.height - top));
    // `shared_from_this` needs an object already owned by a shared pointer, so the delegates are
    // set here and not in the constructor.
    auto self = std::dynamic_pointer_cast<ProjectViewController>(shared_from_this());
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mTableView->setAutoRefreshHeader_footer(true, false);
    mTableView->separatorColor = pf::ui::Color::clear();
    view()->addSubview(mTableView);
    // Done before the first reload so that the mark is drawn at once. After a sign-in no row is
    // marked, and `confirm` does nothing until one is tapped.
    if (fromSetting) settingSelectEntity();
    mTableView->reloadData();
}

// Gives null for a missing model, a row outside the list (such as the initial -1) or an entry of
// another type, so callers have to test the result.
std::shared_ptr<ProjectListEntity> ProjectViewController::projectAt(int row) const {
    if (!projectListModel || row < 0 || row >= static_cast<int>(projectListModel->resultArray.size())) return nullptr;
    return std::dynamic_pointer_cast<ProjectListEntity>(projectListModel->resultArray[row]);
}

// Finds the row of the saved project, or of the first one if none is saved. It compares Ids, so
// the saved object need not be the list's own. With Ids 7, 9, 4 and 9 saved, both `originalSelect`
// and `selectRow` become 1. A missing Id counts as 0, the last of several equal Ids wins, and
// without a match the selection stays as it was.
void ProjectViewController::settingSelectEntity() {
    auto current = projectListModel->projectEntity ? projectListModel->projectEntity : projectAt(0);
    if (!current) return;
    for (int row = 0; row < static_cast<int>(projectListModel->resultArray.size()); ++row) {
        auto project = projectAt(row);
        if (project && project->Id.value_or(0) == current->Id.value_or(0)) {
            originalSelect = row;
            selectEntity = project;
            selectRow = originalSelect;
        }
    }
}

void ProjectViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Routines that the model does not recognise as its own are ignored.
    if (projectListModel && projectListModel->isSelfApi(routine)) updateProjectInfoApi(routine);
}

void ProjectViewController::updateProjectInfoApi(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded) {
        // The new list may hold the project at another row, so its index is looked up again before
        // the reload.
        if (fromSetting) settingSelectEntity();
        if (mTableView) {
            mTableView->reloadDataThenFinish();
        }
    } else if (routine.state() == State::Failed) {
        // A failure leaves the rows on screen as they are; only the refresh header still has to be
        // ended.
        ViewToast::makeTopSystemToast(view().get(), "获取项目列表失败");
        if (mTableView) mTableView->finishReloadingData();
    }
}

void ProjectViewController::QLTableViewDelegate_beginLoadData_Header() {
    // Offline there will be no reply to end the pull-down, so it is ended at once.
    if (PubFunction::isConnectNetWork()) projectListModel->getMyProList();
    else mTableView->finishReloadingData();
}

int ProjectViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return projectListModel ? static_cast<int>(projectListModel->resultArray.size()) : 0;
}

std::shared_ptr<pf::ui::TableViewCell> ProjectViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<ProjectTableViewCell>(
        table->dequeueReusableCellWithIdentifier(ProjectTableViewCell::kReuseIdentifier));
    if (!cell) cell = pf::ui::make<ProjectTableViewCell>();
    auto project = projectAt(path.row);
    cell->setTitle(project ? project->Title : std::nullopt);
    if (path.row == selectRow) cell->choose();
    else cell->disChoose();
    cell->reset();
    return cell;
}

std::optional<double> ProjectViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                const pf::ui::IndexPath&) {
    return ProjectTableViewCell::getMyheight();
}

// A tap only moves the mark; nothing is saved before `confirm`. The whole table is reloaded
// because the old row must lose its mark as the new one gains it.
void ProjectViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    selectEntity = projectAt(path.row);
    selectRow = path.row;
    table->reloadData();
}

void ProjectViewController::defaultMsgCenter(int command) {
    // 2 and 1 are the numbers given to the right and left title buttons in `createViews`; other
    // commands are dropped.
    if (command == 2) confirm();
    else if (command == 1) BaseViewController::defaultMsgCenter(command);
}

// The account is part of the key, so each account on a device has its own flag.
std::string ProjectViewController::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@&AppInfo", "ProjectViewController", lastLoginAccountText()));
}

void ProjectViewController::confirm() {
    if (!selectEntity) return;
    auto& defaults = pf::UserDefaults::standard();
    // The hint appears only for a changed choice and once per account. With `originalSelect` 1,
    // confirming row 1 goes straight on, while row 3 brings up the alert first if the flag is not
    // yet set.
    if (selectRow == originalSelect || defaults.object(getCacheKey())) {
        pushMainView();
        return;
    }
    // Written before the alert shows, so the hint does not return even if the app ends while it is
    // open.
    defaults.set(getCacheKey(), pf::Value("1"));
    defaults.synchronize();
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("选择成功!"), std::string("学习历程还可在设置中切换。"), alertDelegate(),
                                             std::nullopt, std::vector<std::optional<std::string>>{std::string("确 定")});
    alert->show();
}

// Index 0 is the alert's only button; it resumes the step that `confirm` held back.
void ProjectViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView&, int index) {
    if (index == 0) pushMainView();
}

void ProjectViewController::pushMainView() {
    // Saved before the main screen is made, so that the new screen starts with the new project.
    projectListModel->saveProjectEntity(selectEntity);
    auto main = ShellScreens::make(ShellScreens::mainScreen(), fromSetting);
    auto* navigation = navigationController();
    if (!navigation || !main) return;
    // The main screen is slipped in beneath this one without animation; the delayed pop then
    // slides this screen away to reveal it.
    navigation->setViewControllers({main, shared_from_this()}, false);
    // Keeps the screen alive through the delay, since the new stack may already have let go of it.
    // The navigation controller is fetched again then because it may be gone.
    auto keep = shared_from_this();
    pf::dispatchAfter(0.3, [keep] {
        if (auto* nav = keep->navigationController()) nav->popViewControllerAnimated(true);
    });
}
