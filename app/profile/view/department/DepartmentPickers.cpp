/*
 * Lists one level of departments and either opens the next level or posts the chosen leaf.
 * CreateViews makes the model, sends the request and builds the table; the answer comes back
 * through onPrjApiRoutine, which fills departmentArray and reloads. The field kind in
 * ProjectFiledType travels from level to level, so the posted choice still names the form field
 * that asked.
 */
#include "app/profile/view/department/DepartmentPickers.h"

#include "app/profile/view/LoadFailureView.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/framework/Board.h"
#include "platform/ui/NavigationController.h"

using State = pf::fw::MessageState;

DepartmentLevelViewController::DepartmentLevelViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void DepartmentLevelViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::FreeData) departmentModel.reset();
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    dressScreen(title(), std::nullopt);
    departmentModel = ZTDataModel::modelWithObserver<UserDepartmentModel>(responderRef().lock());
    departmentModel->getDeparmentById(levelId());
    auto table = pf::ui::make<QLTableView>();
    table->separatorStyle = pf::ui::TableViewCellSeparatorStyle::SingleLine;
    placeTable(table, view()->bounds().size.height - top());
    // Comes after placeTable, because the failure view takes its frame from tableView.
    buildFailureView();
}

void DepartmentLevelViewController::buildFailureView() {
    buildLoadFailureView(*this, tableView->frame(), "获取组织结构信息失败,点击重新加载", [this] { emptyViewTap(); });
    emptyView()->userInteractionEnabled = true;
}

void DepartmentLevelViewController::emptyViewTap() {
    emptyView()->setHidden(true);
    departmentModel->getDeparmentById(levelId());
}

void DepartmentLevelViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Answers that belong to another model, or arrive after FreeData dropped this one, are
    // ignored.
    if (!departmentModel || !departmentModel->isSelfApi(routine)) return;
    loadingView()->setHidden(routine.state() != State::Sending);
    if (routine.state() == State::Succeeded) {
        // The row methods read departmentArray, so it is replaced before the reload asks for rows.
        departmentArray = departmentModel->deparmentsData;
        tableView->reloadData();
    } else if (routine.state() == State::Failed) {
        emptyView()->setHidden(false);
    }
}

void DepartmentLevelViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (path.row < 0 || path.row >= rowCount()) return;
    auto department = departmentArray[path.row];
    if (department->hasChildren()) {
        auto next = pf::fw::makeBoard<DepartmentListViewController>();
        next->setProjectFiledType(ProjectFiledType);
        next->departmentId = department->Id.value_or(0);
        next->departmentName = department->Name;
        if (auto* navigation = navigationController()) navigation->pushViewController(next, true);
        return;
    }
    // A leaf is only announced, not stored here; a missing name goes out as a default value and a
    // missing Id as 0.
    postResult(kNotification, pf::Value::object({{"name", department->Name ? pf::Value(*department->Name) : pf::Value()},
                                                 {"Id", pf::Value(department->Id.value_or(0))},
                                                 {"type", pf::Value(ProjectFiledType)}}));
}
