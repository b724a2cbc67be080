/*
 * Shows the courses of one training task, grouped by type, below a header with the task's title
 * and description. createViews builds the table and header, then requestApi shows the stored
 * groups and asks for new ones; a return to the screen or a pull-down runs requestApi again.
 * updateTaskDetail copies the model's parallel arrays and picks between list, empty panel and
 * loading view, with isRequest telling whether an answer has come. The table's methods read those
 * copies, sections from typeNames and rows from courseArray. A tap turns the record into a
 * CourseListEntity and pushes the course page.
 */
#include "app/plan/view/MyStudyDetailViewController.h"

#include <cmath>

#include "app/course/model/CourseListEntity.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/plan/cell/MyStudyDetailCell.h"
#include "app/plan/view/detail/MyStudyDetaiSectionlHead.h"
#include "app/plan/view/detail/MyStudyDetailFootCell.h"
#include "app/screen/extension/ViewAction.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Color;
using pf::ui::Rect;
using State = pf::fw::MessageState;

MyStudyDetailViewController::MyStudyDetailViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void MyStudyDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    // The first appearance follows the load that creating the views made.
    if (signal == pf::fw::ScreenSignal::WillAppear && detailModel && appeared_) requestApi();
    // Set after the first WillAppear, which therefore finds it false; a later return finds it true
    // and asks again.
    if (signal == pf::fw::ScreenSignal::DidAppear) appeared_ = true;
    if (signal == pf::fw::ScreenSignal::FreeData && detailModel) {
        detailModel->removeObserver(this);
        detailModel.reset();
    }
}

void MyStudyDetailViewController::createViews() {
    emptyView()->setEmptyImg(std::string("course_empty"), std::string("暂无在学课程"));
    emptyView()->setBackgroundColor(Color::whiteColor());
    detailModel = ZTDataModel::modelWithObserver<MyTaskDetailModel>(responderRef().lock());
    // No answer yet: while this is false and the network is up, an empty result shows the loading
    // view, not the empty panel.
    isRequest = false;
    view()->setBackgroundColor(Color::whiteColor());
    navigationView()->setTitle(std::string("学习任务"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);

    const auto bounds = view()->bounds();
    const double top = navigationView()->frame().size.height;
    // An elective task's bar lies along the bottom: the list ends above it.
    const double bar = TaskType == 2 ? kBarHeight : 0;
    mTableView = pf::ui::make<QLTableView>(Rect(0, top, bounds.size.width, bounds.size.height - top - bar));
    auto self = std::dynamic_pointer_cast<MyStudyDetailViewController>(shared_from_this());
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mTableView->setAutoRefreshHeader_footer(true, false);
    mTableView->separatorColor = Color::clear();
    view()->addSubview(mTableView);

    // The header comes after the table, which takes it as its header view, and before requestApi,
    // because updateTaskDetail uses line and line is made there.
    buildHeader();
    requestApi();
    const double header = headerView->frame().height();
    // The panel is a subview of the table and starts below the header. With a table of 536 and a
    // header of 143 its height is 536 - 286 - kBarHeight; the bar is subtracted whatever the
    // TaskType.
    emptyView()->setFrame(
        Rect(0, header, bounds.size.width, mTableView->frame().height() - 2 * header - kBarHeight));
    mTableView->addSubview(emptyView());
    if (TaskType == 2) buildFootBar();
    buildNoneView();
}

void MyStudyDetailViewController::buildHeader() {
    const double W = view()->bounds().size.width;
    detailLabel = pf::ui::make<MyStudyDetailHeadView>(Rect(0, 0, W, 0));
    detailLabel->title = myTitle;
    detailLabel->text = myDescription;
    detailLabel->reset();
    // Read only after reset, as the view was made with a height of 0 and everything below hangs on
    // h. With h at 100 the icon starts at 115, the line at 142.5, and the header ends at 143,
    // exactly under the line.
    const double h = detailLabel->frame().height();
    headerView = pf::ui::make<pf::ui::View>(Rect(0, 0, W, h + 43));
    headerView->setBackgroundColor(Color::whiteColor());
    headerView->addSubview(detailLabel);
    auto icon = pf::ui::make<pf::ui::ImageView>(Rect(15, h + 15, 13, 13));
    icon->setImage(pf::ui::Image::named("task_studing.png"));
    headerView->addSubview(icon);
    auto heading = pf::ui::make<pf::ui::Label>(Rect(31, h + 15, 100, 14));
    heading->setText("在学课程");
    heading->setFont(pf::ui::Font::systemFont(14));
    heading->textColor = Color::hex(0xB2B2B2);
    heading->setBackgroundColor(Color::clear());
    headerView->addSubview(heading);
    line = pf::ui::make<pf::ui::View>(Rect(0, h + 42.5, W, 0.5));
    line->setBackgroundColor(Color::hex(0xDBDBDB));
    headerView->addSubview(line);
    mTableView->setTableHeaderView(headerView);
}

void MyStudyDetailViewController::buildFootBar() {
    const auto bounds = view()->bounds();
    footView = pf::ui::make<pf::ui::View>(Rect(0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight));
    footView->setBackgroundColor(Color::rgb255(226, 62, 43));
    auto label = pf::ui::make<pf::ui::Label>(Rect(0, 0, bounds.size.width, kBarHeight));
    label->setText("发现更多课程");
    label->textColor = Color::whiteColor();
    label->setFont(pf::ui::Font::systemFont(17));
    label->textAlignment = pf::ui::TextAlignment::Center;
    footView->addSubview(label);
    // The clear button lies over the label and spans the bar, so a touch anywhere on the bar
    // counts; it must be added after the label to stay on top.
    auto button = pf::ui::make<pf::ui::Button>(Rect(0, 0, bounds.size.width, kBarHeight));
    button->setBackgroundColor(Color::clear());
    button->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { btnClick(); },
                      pf::ui::ControlEventTouchUpInside);
    footView->addSubview(button);
    view()->addSubview(footView);
}

void MyStudyDetailViewController::buildNoneView() {
    // Takes the table's frame, so the table must have its final size by now; added last, it covers
    // the list when shown.
    noneView = pf::ui::make<EmptyView>(mTableView->frame());
    noneView->setEmptyImg(std::string("common_load_failed"), std::string("您查看的内容已不存在"), std::nullopt);
    noneView->textLab()->setFont(pf::ui::Font::systemFont(15));
    noneView->textLab()->textColor = Color::hex(0x555555);
    ViewAction::setTapActionWithBlock(noneView.get(), [this] { noneViewClick(); });
    view()->addSubview(noneView);
    noneView->setHidden(true);
}

// loadCache looks up the copy by taskId and then overwrites taskId with the stored id, or with
// nothing if there is no copy. It is therefore set before the load to find the right copy and
// again before the request; without the second assignment a task never stored would be asked for
// without its id.
void MyStudyDetailViewController::requestApi() {
    detailModel->taskId = taskId;
    detailModel->loadCache();
    updateTaskDetail();
    if (!PubFunction::isConnectNetWork()) return;
    detailModel->taskId = taskId;
    detailModel->getTaskDetail();
}

// Groups present: the list is shown. None, but an answer has come or the network is down: the
// empty panel, with the line hidden. None and an answer still awaited: the loading view.
void MyStudyDetailViewController::updateTaskDetail() {
    courseArray = detailModel->courseArray;
    typeNames = detailModel->typeNames;
    // cellConfig answers heights and foot rows by index path, so it needs the same course lists as
    // the table before the reload.
    cellConfig.setMArray(courseArray);
    if (!typeNames.empty()) {
        line->setHidden(false);
        emptyView()->setHidden(true);
        mTableView->reloadData();
    } else if (isRequest || !PubFunction::isConnectNetWork()) {
        emptyView()->setHidden(false);
        line->setHidden(true);
        loadingView()->setHidden(true);
    } else {
        loadingView()->setHidden(false);
        emptyView()->setHidden(true);
        line->setHidden(false);
    }
}

void MyStudyDetailViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // A send replaced by a newer one (a return or a pull-down while the courses load) has not failed.
    if (!detailModel || !detailModel->isSelfApi(routine) || routine.wasReplaced()) return;
    updateTaskDetailApi(routine);
    // Runs even when updateTaskDetailApi returned early for a task that is gone, so the pull-down
    // still ends.
    finishFresh(routine);
}

void MyStudyDetailViewController::updateTaskDetailApi(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded) {
        // The request itself succeeded, but the answer's own code says the content no longer
        // exists; noneView goes up and the arrays stay as they were.
        if (routine.resData1 && routine.resData1->getResponseCode() == kGoneCode) {
            noneView->setHidden(false);
            return;
        }
        loadingView()->setHidden(true);
        // Must precede updateTaskDetail: an answer without groups would otherwise bring the
        // loading view back.
        isRequest = true;
        updateTaskDetail();
    } else if (routine.state() == State::Failed) {
        loadingView()->setHidden(true);
        isRequest = true;
        presentFailureTips("获取数据失败");
    }
}

void MyStudyDetailViewController::finishFresh(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded || routine.state() == State::Failed) mTableView->finishReloadingData();
}

void MyStudyDetailViewController::QLTableViewDelegate_beginLoadData_Header() {
    // Offline no request is sent and so no answer would end the pull-down; it is ended here.
    if (PubFunction::isConnectNetWork()) requestApi();
    else mTableView->finishReloadingData();
}

void MyStudyDetailViewController::btnClick() {
    if (auto* navigation = navigationController())
        navigation->pushViewController(pf::fw::makeBoard<CourseCenterVCViewController>(), true);
}

int MyStudyDetailViewController::numberOfSectionsInTableView(pf::ui::TableView*) {
    return static_cast<int>(typeNames.size());
}

// tableView_viewForHeaderInSection calls this with a null table, so the table argument must stay
// unused; a section out of range has no rows.
int MyStudyDetailViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    if (section < 0 || section >= static_cast<int>(courseArray.size())) return 0;
    return static_cast<int>(courseArray[static_cast<std::size_t>(section)].size());
}

std::optional<double> MyStudyDetailViewController::tableView_heightForHeaderInSection(pf::ui::TableView*, int) {
    return MyStudyDetaiSectionlHead::getMyHeight();
}

std::shared_ptr<pf::ui::View> MyStudyDetailViewController::tableView_viewForHeaderInSection(pf::ui::TableView*,
                                                                                            int section) {
    auto head = MyStudyDetaiSectionlHead::creatSelf();
    if (section >= 0 && section < static_cast<int>(typeNames.size())) head->headTitle = typeNames[static_cast<std::size_t>(section)];
    head->hiddenLine = tableView_numberOfRowsInSection(nullptr, section) > 0;
    head->reset();
    return head;
}

std::optional<double> MyStudyDetailViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                      const pf::ui::IndexPath& path) {
    return cellConfig.getCellHeight(path);
}

std::shared_ptr<MyTaskDetailInCourseEntity> MyStudyDetailViewController::courseAt(const pf::ui::IndexPath& path) const {
    if (path.section < 0 || path.section >= static_cast<int>(courseArray.size())) return nullptr;
    const auto& courses = courseArray[static_cast<std::size_t>(path.section)];
    if (path.row < 0 || path.row >= static_cast<int>(courses.size())) return nullptr;
    return courses[static_cast<std::size_t>(path.row)];
}

// showFoot decides both the reuse identifier and the class created, and the two choices must
// agree: a dequeued cell is returned without checking which of the two kinds it is.
std::shared_ptr<MyStudyDetailCell> MyStudyDetailViewController::getMyStudyDetailCell(pf::ui::TableView* table,
                                                                                     const pf::ui::IndexPath& path) {
    const char* identifier = cellConfig.showFoot(path) ? MyStudyDetailFootCell::kReuseIdentifier
                                                       : MyStudyDetailCell::kReuseIdentifier;
    auto cell = std::dynamic_pointer_cast<MyStudyDetailCell>(table->dequeueReusableCellWithIdentifier(identifier));
    if (cell) return cell;
    if (cellConfig.showFoot(path)) return pf::ui::make<MyStudyDetailFootCell>();
    return pf::ui::make<MyStudyDetailCell>();
}

std::shared_ptr<pf::ui::TableViewCell> MyStudyDetailViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = getMyStudyDetailCell(table, path);
    setttingMyStudyDetailCell(*cell, path);
    return cell;
}

// Whole percent, cut and not rounded: 1.5 of 4 hours is 37.5 and gives "37". There is no upper
// limit, so 5 of 4 hours gives "125". An absent, zero or negative value gives "0", which also
// keeps the division from a zero divisor.
std::string MyStudyDetailViewController::progressText(const MyTaskDetailInCourseEntity& course) {
    const double user = course.UserHour.value_or(0), hours = course.CourseHour.value_or(0);
    if (user <= 0 || hours <= 0) return "0";
    const float percent = static_cast<float>(user) / static_cast<float>(hours) * 100.0f;
    return pf::Value(static_cast<std::int64_t>(std::trunc(percent))).toText();
}

void MyStudyDetailViewController::setttingMyStudyDetailCell(MyStudyDetailCell& cell, const pf::ui::IndexPath& path) const {
    auto course = courseAt(path);
    if (!course) return;
    cell.myTitile = course->CourseTitle;
    cell.progress = progressText(*course);
    cell.isNec = course->IsRequired.value_or(0) != 0;
    cell.study = pf::Value(course->CourseHour.value_or(0)).toText();
    cell.people = pf::Value(course->StudyCount.value_or(0)).toText();
    cell.logoUrl = course->LogoUrl;
    // points.reset() empties that one field, so a reused cell keeps no earlier value; cell.reset()
    // is the cell's own method and comes after all fields are set.
    cell.points.reset();
    cell.reset();
}

// Copies the record into a new object, so changes made by the course page do not reach
// courseArray. CatalogId is not carried over.
std::shared_ptr<CourseListEntity> MyStudyDetailViewController::getCourseListEntity(const pf::ui::IndexPath& path) const {
    auto course = courseAt(path);
    if (!course) return nullptr;
    auto entity = std::make_shared<CourseListEntity>();
    entity->CourseId = course->CourseId;
    entity->CourseTitle = course->CourseTitle;
    entity->LogoUrl = course->LogoUrl;
    entity->CourseHour = course->CourseHour;
    entity->UserHour = course->UserHour;
    entity->StudyCount = course->StudyCount;
    entity->IsRequired = course->IsRequired;
    return entity;
}

void MyStudyDetailViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table,
                                                                    const pf::ui::IndexPath& path) {
    // Done before the checks, so the highlight goes even when no page opens.
    table->deselectRowAtIndexPath(path, true);
    auto entity = getCourseListEntity(path);
    auto* navigation = navigationController();
    if (!entity || !navigation) return;
    auto page = pf::fw::makeBoard<CourseMainViewController>();
    page->setEntity(entity);
    navigation->pushViewController(page, true);
}
