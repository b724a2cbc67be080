/*
 * Shows the stored courses of a type first, then asks the server for the first page and redraws
 * from its answer. CreateViews builds the table, its overlays and the model; the model's requests
 * report back through the "PrjApiRoutine:" handler, which moves the screen between loading, empty
 * and filled. A pull-down or a tap on the empty view asks for the first page again, while the base
 * class supplies the rows and asks for further pages. FreeData lets the model go, and the handler
 * then ignores whatever still arrives.
 */
#include "app/course/view/list/CourseListViewController.h"

#include "app/screen/controller/ScreenBar.h"
#include "app/screen/extension/ViewAction.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// Only the space character counts as blank: no text, "" and "  " are blank, a lone tab is not.
bool blank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(' ') == std::string::npos;
}

}  // namespace

CourseListViewController::CourseListViewController(Rect frame) : rect(frame) {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void CourseListViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    CourseRowsScreen::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    if (signal == pf::fw::ScreenSignal::FreeData) dropRequest();
}

// A missing type and a type without an id both give 0, the number the cache is then read under;
// requestFirstPage sends no id at all in those cases.
std::int64_t CourseListViewController::typeNumber() const {
    return courseTypeEntity ? courseTypeEntity->TypeId.value_or(0) : 0;
}

void CourseListViewController::createViews() {
    ScreenBar::showTitleWithBack(*this, typeTitle.value_or(""));
    // From system 7.0 the view also runs under the 20-point status bar, so the 44-point bar ends
    // at 64.
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    const auto bounds = view()->bounds();
    const Rect area(0, top, bounds.size.width, bounds.size.height - top);
    courseTypeTableView = pf::ui::make<QLTableView>(area);
    courseTypeTableView->setBackgroundColor(pf::ui::Color::clear());
    courseTypeTableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    auto self = std::dynamic_pointer_cast<CourseListViewController>(shared_from_this());
    courseTypeTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, refreshCtrlRef());
    courseTypeTableView->setAutoRefreshHeader_footer(true, false);
    view()->addSubview(courseTypeTableView);
    // Added after the table so that the overlays lie above it, and before showCachedCourses, which
    // uses the empty view.
    buildOverlays(area);

    // showCachedCourses and requestFirstPage use the model without checking it, so it must be made
    // before either runs.
    courseListModel = ZTDataModel::modelWithObserver<CourseListModel>(responderRef().lock());
    courseListModel->loadCache(static_cast<int>(typeNumber()));
    showCachedCourses();
    courseListModel->setGetDataType(static_cast<int>(typeNumber()));
    requestFirstPage();
    setRefreshTableView(courseTypeTableView);

    // Read once here, so the flag and rect must be set before the views are created. The table
    // moves up to 0 because no bar is shown; the empty view was laid out below the bar, and
    // MyCourseViewController::viewWillAppear lifts it.
    if (isFromLearningCenter) {
        navigationView()->setHidden(true);
        view()->setFrame(rect);
        courseTypeTableView->setFrame(Rect(0, 0, rect.width(), rect.height()));
    }
}

// An overlay already held is taken off first, so that building again does not leave two in the
// view.
void CourseListViewController::buildOverlays(const Rect& area) {
    if (emptyView()) emptyView()->removeFromSuperview();
    auto empty = pf::ui::make<EmptyView>(area);
    empty->setEmptyImg(std::string("course_empty"), std::string(kEmptyText), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    empty->setHidden(true);
    ViewAction::setTapActionWithBlock(empty.get(), [this] { emptyViewTap(); });
    view()->addSubview(empty);
    setEmptyView(empty);

    if (loadingView()) loadingView()->removeFromSuperview();
    auto loading = pf::ui::make<LoadDataView>(area);
    loading->setHidden(true);
    view()->addSubview(loading);
    setLoadingView(loading);
}

// The stored pages, as the model would have built them from an answer.
void CourseListViewController::showCachedCourses() {
    courseListModel->rebuildCourses();
    courseTypeTableView->reloadData();
    emptyView()->setHidden(true);
    // A blank type name leaves the title that createViews set from typeTitle.
    if (!courseListModel->courseArray.empty() && !blank(courseListModel->courseArray.front()->CourseTypeName))
        navigationView()->setTitle(courseListModel->courseArray.front()->CourseTypeName, std::nullopt);
}

void CourseListViewController::requestFirstPage() {
    std::optional<std::int64_t> type;
    if (courseTypeEntity) type = courseTypeEntity->TypeId;
    courseListModel->getCourseListWithCourseTypeId(type, std::nullopt, 0, 10);
}

void CourseListViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Routines of other requests can reach this handler too; only those of the current model may
    // change the screen.
    if (!courseListModel || !courseListModel->isSelfApi(routine)) return;
    switch (routine.state()) {
    case State::Sending:
        if (courseListModel->resultArray.empty()) loadingView()->setHidden(false);
        break;
    case State::Succeeded:
        loadingView()->setHidden(true);
        courseTypeTableView->finishReloadingData();
        if (courseListModel->courseArray.empty()) {
            emptyView()->setEmptyImg(std::string("course_empty"), std::string(kNoCourseText), std::nullopt);
            emptyView()->setHidden(false);
            break;
        }
        emptyView()->setHidden(true);
        if (auto name = courseListModel->courseArray.front()->CourseTypeName) navigationView()->setTitle(name, std::nullopt);
        courseTypeTableView->reloadData();
        newRefreshRequestSuc();
        break;
    case State::Failed:
        courseTypeTableView->finishReloadingData();
        // Courses already listed stay after a failure. Only an empty list gives way to the empty
        // view, whose tap asks again.
        if (courseListModel->courseArray.empty()) {
            loadingView()->setHidden(true);
            emptyView()->setHidden(false);
        }
        break;
    default: break;
    }
}

void CourseListViewController::emptyViewTap() { requestFirstPage(); }

void CourseListViewController::defaultMsgCenter(int command) {
    // Without a stack to pop, as when embedded, command 1 goes to the base like the other
    // commands.
    if (command == 1 && navigationController()) {
        navigationController()->popViewControllerAnimated(true);
        return;
    }
    CourseRowsScreen::defaultMsgCenter(command);
}

void CourseListViewController::QLTableViewDelegate_beginLoadData_Header() { requestFirstPage(); }

std::shared_ptr<pf::ui::NavigationController> CourseListViewController::courseNavigation() {
    // navCtrl is weak: once the host's stack is gone this gives null, and openCoursePage then does
    // nothing.
    return isFromLearningCenter ? navCtrl.lock() : CourseRowsScreen::courseNavigation();
}
