/*
 * Builds and runs the page of one course: a header, four tabs over a paged scroll view, a bar for
 * resuming the last resource, and hidden controls for an open resource. Screen signals drive it:
 * views are created first, then notifications and models are set up, and each appearance reloads
 * the catalogue and decides on the resume bar. Server answers update the shared course entity and
 * redraw the header, or raise the points alert. The first appearance also schedules a replay of
 * the offline queue, whose change notification restores the title and reloads the page.
 */
#include "app/course/view/CourseMainViewController.h"

#include "app/account/view/VisitConfig.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// The name goes through CommonData's mapping before the lookup, so the image loaded may have a
// different name from the one written at the call.
std::shared_ptr<pf::ui::Image> mapped(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

}  // namespace

CourseMainViewController::CourseMainViewController() = default;

// Observers first, then the models, so a released page hears nothing more.
CourseMainViewController::~CourseMainViewController() {
    stopIdleTimer();
    // The practice centre is a shared instance that outlives the page, so its delegate has to be
    // cleared and not just the pointer released.
    if (practiceCenter) practiceCenter->setDelegate(nullptr);
    practiceCenter.reset();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (tableViewCourseMain) tableViewCourseMain->removeModelObserver();
    // The models are created when data is loaded, so a page released before that still has null
    // pointers here.
    for (pf::fw::Model* model : std::initializer_list<pf::fw::Model*>{videoUrlModel.get(), documentUrlModel.get(),
                                                                     coursePointRemainModel.get(),
                                                                     courseHourGetModel.get()})
        if (model) model->removeObserver(this);
    coursePointRemainModel.reset();
    if (tableViewCourseMain) tableViewCourseMain->cellDelegate.reset();
    tableViewCourseMain.reset();
    videoUrlModel.reset();
    documentUrlModel.reset();
    qaCreateCtrl.reset();
    noteCreateCtrl.reset();
    myCtrl.reset();
    entity.reset();
    headerView.reset();
    preView.reset();
}

// Works only while a shared_ptr owns the page: shared_from_this throws in the constructor and in
// the destructor.
std::shared_ptr<CourseMainViewController> CourseMainViewController::self() {
    return std::static_pointer_cast<CourseMainViewController>(shared_from_this());
}

void CourseMainViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    // CreateViews has to come before the other signals, because didAppear uses the catalogue
    // table, the resume bar and the discussion screen without null checks.
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: buildViews(); break;
    case pf::fw::ScreenSignal::LoadData: loadModels(); break;
    case pf::fw::ScreenSignal::DidAppear: didAppear(); break;
    case pf::fw::ScreenSignal::FreeData: clearDownloadResourseModelArray(); break;
    default: break;
    }
}

// Until the header is loaded from its layout, the constant height stands in for the real one.
double CourseMainViewController::headerHeight() const {
    return headerView ? headerView->frame().size.height : CourseMainHeaderView::kHeight;
}

// From system 7.0 on the bar counts 20 points more, the same shift that the activity indicator and
// the close button get.
double CourseMainViewController::barHeight() const { return pf::ui::systemVersionAtLeast("7.0") ? 64 : 44; }

// ---- building ----

void CourseMainViewController::buildViews() {
    // The tab has to be chosen before buildTabs, which uses it both to select the segment and to
    // place the scroll view.
    curListTag = kCatalogue;
    practiceCenter = QuestionDataCenterManager::sharedInstance();
    buildNavigationBar();
    const double width = view()->bounds().size.width;
    if (!headerView) headerView = CourseMainHeaderView::loadFromLayout();
    // The header keeps the height from its layout and only its width follows the page; buildTabs
    // stacks the tab bar and the pages below this height.
    const double hh = headerView->frame().size.height;
    headerView->setFrame({0, 0, width, hh});
    // This form of shared_ptr shares the page's reference count but points at its delegate base.
    // The same form is used for the other delegates below.
    headerView->delegate = std::shared_ptr<CourseMainHeaderViewDelegate>(
        self(), static_cast<CourseMainHeaderViewDelegate*>(this));
    if (auto* name = headerView->courseName.get()) name->setText(entity && entity->CourseTitle ? *entity->CourseTitle : "");
    view()->addSubview(headerView);
    headerView->fillData(entity);
    buildTabs(hh);
    buildPages();
    buildPanelControls();
    buildContinueBar();
    if (navigationView()) view()->bringSubviewToFront(navigationView().get());
    navigationView()->setAlpha(0);
    // showContinueBarByRule reads this state, so it is set before the page first appears.
    displayType = kNormal;
    photos.clear();
}

void CourseMainViewController::buildNavigationBar() {
    auto bar = navigationView();
    bar->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar->setTitle(entity && entity->CourseTitle ? entity->CourseTitle : std::optional<std::string>(""), std::nullopt);
    indicatorView = CMActivityIndicatorView::initWithActivityIndicatorStyle(mapped("common_top_loadingWhite"));
    // The indicator is created hidden; it is shown only while the offline queue is being replayed.
    indicatorView->setCenter(pf::ui::systemVersionAtLeast("7.0") ? pf::ui::Point{15, 42} : pf::ui::Point{15, 22});
    indicatorView->setHidden(true);
    bar->addSubview(indicatorView);
}

void CourseMainViewController::buildTabs(double hh) {
    const double width = view()->bounds().size.width;
    segmentView = pf::ui::make<QLSegmentView>(
        Rect{0, hh, width, kTabBarHeight}, 1, std::nullopt, Color::hex(0xF8F8F8), std::nullopt, std::nullopt,
        ColorScheme::sharedInstance().CourseSegmentBgColor, pf::ui::Size{45, 2}, Color::hex(0x777777), std::nullopt,
        std::nullopt, 0, pf::ui::Size{width / 4, 30}, pf::ui::Point{0, 0}, pf::ui::Point{32, 38});
    segmentView->setBackgroundColor(Color::clear());
    segmentView->setIsCourseSegment(true);
    segmentView->setSegmentSelectDelegate(std::shared_ptr<QLSegmentDelegate>(self(), static_cast<QLSegmentDelegate*>(this)));
    view()->addSubview(segmentView);
    // The titles are introduction, catalogue, discussion and notes. Their order must match the
    // left-to-right order of the views in buildPages, since tab and page are tied by position.
    segmentView->setBtnMsgArray({CBank(201, std::string("简介")), CBank(202, std::string("目录")),
                                 CBank(203, std::string("讨论")), CBank(204, std::string("笔记"))});
    segmentView->showQLSegment();
    // Segment ids are the tab number plus a fixed offset, so the ids above and kItemOffset have to
    // change together.
    segmentView->setBtnSelect(curListTag + kItemOffset);

    const double height = view()->bounds().size.height;
    scrollView = pf::ui::make<pf::ui::ScrollView>(Rect{0, hh + kTabBarHeight, width, height - hh - kTabBarHeight});
    scrollView->pagingEnabled = true;
    scrollView->bounces = false;
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->setContentSize({width * 4, scrollView->frame().size.height});
    // Tabs count from 1 and pages from 0: on a view 320 wide, tab 2 gives an offset of 320, which
    // is where buildPages puts the catalogue.
    scrollView->setContentOffset({width * static_cast<double>(curListTag - 1), 0});
    scrollView->setDelegate(std::shared_ptr<pf::ui::ScrollViewDelegate>(self(), static_cast<pf::ui::ScrollViewDelegate*>(this)));
    view()->addSubview(scrollView);
    view()->setBackgroundColor(Color::whiteColor());

    segmentSeparator = pf::ui::make<pf::ui::View>(Rect{0, hh + kTabBarHeight, width, 0.5});
    segmentSeparator->setBackgroundColor(Color::white(0.8));
    view()->addSubview(segmentSeparator);
}

void CourseMainViewController::buildPages() {
    // The scroll view made by buildTabs must exist already, as every page takes its size. The
    // pages sit side by side at 0, 1, 2 and 3 times that width, matching the content width of four
    // pages.
    const Rect page{0, 0, scrollView->frame().size.width, scrollView->frame().size.height};
    const double ws = page.size.width;
    courseBriefView = CourseBriefView::initWithFrame(page);
    courseBriefView->cellDelegate = std::shared_ptr<CourseBriefViewDelegate>(self(), static_cast<CourseBriefViewDelegate*>(this));
    courseBriefView->loadBriefView(entity ? entity->Summary : std::nullopt);
    scrollView->addSubview(courseBriefView);

    tableViewCourseMain = CourseMainTableView::initWithFrame({ws, 0, ws, page.size.height});
    tableViewCourseMain->setBackgroundColor(Color::hex(0xFFFFFF));
    tableViewCourseMain->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    tableViewCourseMain->cellDelegate =
        std::shared_ptr<CourseMainTableViewDelegate>(self(), static_cast<CourseMainTableViewDelegate*>(this));
    tableViewCourseMain->setEntity(entity);
    scrollView->addSubview(tableViewCourseMain);

    // Without an entity or a course id, the discussion list is opened for course 0.
    questionctrl = DiscussListViewController::initWithFromCourseId_andCatalogId(
        entity ? entity->CourseId.value_or(0) : 0, catalogId);
    questionctrl->delegate = std::shared_ptr<DiscussListViewControllerDelegate>(
        self(), static_cast<DiscussListViewControllerDelegate*>(this));
    auto discussion = questionctrl->view();
    discussion->setFrame({2 * ws, 0, ws, page.size.height});
    // The list frame is relative to the discussion view, so its x is 0 although that view itself
    // starts two page widths to the right.
    const Rect listFrame{0, discussion->frame().origin.y, ws, page.size.height};
    questionctrl->mTableView->setFrame(listFrame);
    if (questionctrl->emptyView()) questionctrl->emptyView()->setFrame({0, listFrame.origin.y, ws, page.size.height - 70});
    if (questionctrl->loadingView()) questionctrl->loadingView()->setFrame(listFrame);
    scrollView->addSubview(discussion);

    noteView = CourseNoteView::initWithFrame({3 * ws, 0, ws, page.size.height});
    noteView->delegate = std::shared_ptr<CourseNoteViewDelegate>(self(), static_cast<CourseNoteViewDelegate*>(this));
    // The note page's course id is left unset when the course is unknown, instead of being given 0
    // as the discussion is.
    if (entity && entity->CourseId) noteView->courseId = std::to_string(*entity->CourseId);
    scrollView->addSubview(noteView);
}

void CourseMainViewController::buildPanelControls() {
    const double width = view()->bounds().size.width;
    // The black strip and the close button are added after the pages, so they lie above them, and
    // both start hidden.
    statusBgView = pf::ui::make<pf::ui::Button>(Rect{0, 0, width, 20});
    statusBgView->setBackgroundColor(Color::black());
    statusBgView->setHidden(true);
    view()->addSubview(statusBgView);
    closeBtn = pf::ui::make<pf::ui::Button>(
        pf::ui::systemVersionAtLeast("7.0") ? Rect{-5, 20, 50, 50} : Rect{-5, 0, 50, 50});
    closeBtn->setImage(mapped("video_portrait_close"));
    closeBtn->setImage(mapped("video_portrait_close_hover"), pf::ui::ControlStateHighlighted);
    closeBtn->setHidden(true);
    // The handler uses the raw page pointer, so it first checks through the weak pointer that the
    // page still exists. The notification handlers follow the same rule.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    closeBtn->addTarget(this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) closeBtnPress();
    }, pf::ui::ControlEventTouchUpInside);
    view()->addSubview(closeBtn);
}

void CourseMainViewController::buildContinueBar() {
    const Rect bounds = view()->bounds();
    continueStudyView = pf::ui::make<pf::ui::View>(
        Rect{0, bounds.size.height - kContinueBarHeight, bounds.size.width, kContinueBarHeight});
    continueStudyView->setBackgroundColor(ColorScheme::sharedInstance().CourseContinueBtnBgColor);
    // The label and the button share the width: on a bar 320 wide the title runs from 10 to 240
    // and the button from 240 to 320.
    continueTitleLabel = pf::ui::make<pf::ui::Label>(Rect{10, 5, bounds.size.width - 90, 30});
    continueTitleLabel->textColor = Color::whiteColor();
    continueTitleLabel->setFont(pf::ui::Font::systemFont(14));
    continueStudyView->addSubview(continueTitleLabel);
    auto button = pf::ui::make<pf::ui::Button>(Rect{bounds.size.width - 80, 5, 80, 30});
    button->setTitle(std::string("继续"));
    button->setTitleColor(Color::whiteColor());
    auto arrow = pf::ui::make<pf::ui::ImageView>(Rect{55, 5, 20, 20});
    arrow->setImage(pf::ui::Image::named("course_continue_arrow"));
    button->addSubview(arrow);
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    button->addTarget(this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) continueStudying();
    }, pf::ui::ControlEventTouchUpInside);
    continueStudyView->addSubview(button);
    // The bar stays hidden until showContinueBarByRule finds a stored resource to resume.
    continueStudyView->setHidden(true);
    view()->addSubview(continueStudyView);
}

// ---- loading ----

void CourseMainViewController::setupNotification() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Dropping the earlier registrations first makes this method repeatable; without it a second
    // call could have each notification handled twice. It also removes the observers of
    // observeResourceScreens, which is why that method is called again below.
    center.removeObserver(this);
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    center.addObserver(this, kProcessChange, nullptr, [weak, this](const pf::Notification&) {
        if (weak.lock()) loadData_FromUrl();
    }, weak);
    center.addObserver(this, OfflineDataManage::kArrayChangeNotification, nullptr, [weak, this](const pf::Notification&) {
        if (weak.lock()) offlineDataChange();
    }, weak);
    center.addObserver(this, VLCMovieViewCtrl::kMsgCenter, nullptr, [weak, this](const pf::Notification& notification) {
        if (weak.lock()) videoCtrlNotification(notification);
    }, weak);
    center.addObserver(this, QLDownloadManage::kArrayChange, nullptr, [weak, this](const pf::Notification&) {
        if (weak.lock()) downloadArrayChangeNotification();
    }, weak);
    observeResourceScreens();
    pf::net::Reachability::shared().startNotifier();
    reach = true;
}

// What the readers, the answering screen and the result screen say back to the page.
void CourseMainViewController::observeResourceScreens() {
    auto& center = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    center.addObserver(this, kDocumentMsgCenter, nullptr, [weak, this](const pf::Notification& notification) {
        if (weak.lock()) documentCtrlNotification(notification);
    }, weak);
    center.addObserver(this, kBackToPlayDocumentMini, nullptr, [weak, this](const pf::Notification&) {
        if (weak.lock()) playCurrentDocuemnt();
    }, weak);
    center.addObserver(this, kAnswerMsgCenter, nullptr, [weak, this](const pf::Notification& notification) {
        if (weak.lock()) answerViewNotification(notification);
    }, weak);
    center.addObserver(this, kPracticeFinished, nullptr, [weak, this](const pf::Notification&) {
        if (weak.lock()) refreshPracticeState();
    }, weak);
}

void CourseMainViewController::setReceiveNotification(bool receive) {
    if (receive) return setupNotification();
    // This removes every notification registration of the page, including those for the readers
    // and the answering screen; passing true sets all of them up again.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void CourseMainViewController::loadModels() {
    setupNotification();
    auto observer = std::static_pointer_cast<pf::fw::Responder>(self());
    // The handlers are registered before getCourseHour sends the first request, so its answer
    // finds one. The message name decides the type, which is what the static_cast relies on.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
    videoUrlModel = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(observer);
    documentUrlModel = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(observer);
    // Only the model is made here; unlike the hours, the points are not requested while loading.
    coursePointRemainModel = ZTDataModel::modelWithObserver<CoursePointRemainModel>(observer);
    lastStudyRecord = std::make_shared<CourseLastStudyRecord>();
    // The stored resource is read now so that showContinueBarByRule has an id and a name to work
    // with when the page appears.
    lastStudyRecord->getCourseLastStudyResource(entity ? entity->CourseId : std::nullopt);
    courseHourGetModel = ZTDataModel::modelWithObserver<CourseHourGetModel>(observer);
    courseHourGetModel->getCourseHour(entity ? entity->CourseId : std::nullopt);
}

void CourseMainViewController::loadData_FromUrl() {
    // A progress change asks only for the hours again; the header is redrawn when hoursAnswered
    // receives them.
    if (courseHourGetModel) courseHourGetModel->getCourseHour(entity ? entity->CourseId : std::nullopt);
}

void CourseMainViewController::didAppear() {
    pf::ui::Application::shared().setStatusBarHidden(false);
    tableViewCourseMain->loadData(entity ? entity->CourseId.value_or(0) : 0);
    showContinueBarByRule();
    // The status bar was shown above for the normal page, so it has to be hidden again when the
    // page reappears with myCtrl open as the current resource at full size.
    if (currentResourseScreen && currentResourseScreen == myCtrl && !isMiniShowMode)
        pf::ui::Application::shared().setStatusBarHidden(true);
    if (isFisrtOpen) {
        // The flag is cleared before the delayed call is queued, so later appearances do not start
        // another replay this way.
        isFisrtOpen = false;
        // The strong reference keeps the page alive until the delayed call has run, even if the
        // user leaves in the meantime.
        auto keep = self();
        pf::dispatchAfter(kReplayDelay, [keep] { keep->offlineDataSynchronous(); });
    }
    questionctrl->deSelectAnimation();
}

void CourseMainViewController::showContinueBarByRule() {
    // A missing record and a missing id both count as 0, and an id below 1 means there is nothing
    // to resume. The bar also needs the catalogue tab, no open panel and a user who is not a
    // visitor: id 57 on the notes tab stays hidden.
    const std::int64_t stored = lastStudyRecord ? lastStudyRecord->resourseId.value_or(0) : 0;
    const bool show = stored >= 1 && curListTag == kCatalogue && displayType != kPanelOpen &&
                      !VisitConfig::sharedInstance().isVisit();
    if (show) continueTitleLabel->setText(lastStudyRecord->resourseName.value_or(""));
    continueStudyView->setHidden(!show);
}

// ---- answers ----

void CourseMainViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Answers are matched to the model that sent the request, so project answers belonging to
    // neither of these two models are ignored here.
    if (courseHourGetModel && courseHourGetModel->isSelfApi(routine)) return hoursAnswered(routine);
    if (coursePointRemainModel && coursePointRemainModel->isSelfApi(routine)) pointsAnswered(routine);
}

void CourseMainViewController::hoursAnswered(const PrjApiRoutine& routine) {
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto hour = courseHourGetModel->hour();
    if (!hour) return;
    // A page opened without an entity gets one here and then takes its course id from the answer.
    if (!entity) entity = std::make_shared<CourseListEntity>();
    // The page stays on the course it was opened for; the catalogue and every request name it.
    if (!entity->CourseId) entity->CourseId = hour->CourseId;
    // Only values present in the answer are copied, so a missing field leaves the earlier value in
    // place instead of blanking it.
    if (hour->CourseHour) entity->CourseHour = hour->CourseHour;
    if (hour->UserHour) entity->UserHour = hour->UserHour;
    if (hour->IsRequired) entity->IsRequired = hour->IsRequired;
    headerView->fillData(entity);
}

void CourseMainViewController::pointsAnswered(PrjApiRoutine& routine) {
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto point = coursePointRemainModel->point();
    if (!point) return;
    // The alert needs HasGetPoint "1" and HasReminded "0". A missing value equals neither text, so
    // an incomplete answer shows no alert; the two log lines say that no credit was earned and
    // that the reminder was already given.
    if (point->HasGetPoint != std::optional<std::string>("1")) return (void)ZTLOG("该课程未获得学分");
    if (point->HasReminded != std::optional<std::string>("0")) return (void)ZTLOG("该课程已提醒过");
    // The controller is kept in a member because only its view is added to the page; a local
    // pointer would release the controller when this method ends.
    cAlert = pf::fw::makeBoard<CourseAlertController>();
    if (entity && entity->CourseId) cAlert->courseId = std::to_string(*entity->CourseId);
    cAlert->point = point->Point;
    auto alertView = cAlert->view();
    // The view is added by hand rather than presented, so the appearance calls are made explicitly
    // around addSubview and have to stay paired.
    cAlert->beginAppearanceTransition(true, false);
    view()->addSubview(alertView);
    cAlert->endAppearanceTransition();
}

void CourseMainViewController::reloadData() {
    headerView->fillData(entity);
    // The table is given the entity before it loads, so the reload works with the current course
    // data.
    tableViewCourseMain->setEntity(entity);
    tableViewCourseMain->loadData(entity ? entity->CourseId.value_or(0) : 0);
    if (lastStudyRecord) lastStudyRecord->getCourseLastStudyResource(entity ? entity->CourseId : std::nullopt);
    reloadContinueBtn();
}

// ---- offline queue ----

void CourseMainViewController::offlineDataSynchronous() {
    if (!PubFunction::isConnectNetWork()) return;
    auto queue = OfflineDataManage::sharedInstance();
    // The count is stored even when no replay starts. An empty queue, or one that is already
    // replaying, leaves the title and the indicator as they are.
    notSynchroNums = queue->getOfflineDataCount();
    if (notSynchroNums == 0 || queue->status == OfflineDataManage::kReplaying) return;
    queue->startSynchronousOfflineData();
    indicatorView->setHidden(false);
    indicatorView->startAnimating();
    // The title shows the sync text during the replay; offlineDataChange puts the course title
    // back.
    navigationView()->setTitle(std::string(kSyncTitle), std::nullopt);
}

void CourseMainViewController::offlineDataChange() {
    if (!PubFunction::isConnectNetWork()) return;
    indicatorView->stopAnimating();
    indicatorView->setHidden(true);
    navigationView()->setTitle(entity && entity->CourseTitle ? entity->CourseTitle : std::optional<std::string>(""),
                               std::nullopt);
    // Replayed records may have changed the learner's progress, so header, catalogue and resume
    // bar are all refreshed.
    reloadData();
}

void CourseMainViewController::clearDownloadResourseModelArray() {
    // Clearing the list only drops this page's references. A model held elsewhere would go on
    // reporting to the page, so the observer is removed first.
    for (const auto& model : downloadResourseModelArray) model->removeObserver(this);
    downloadResourseModelArray.clear();
}

std::shared_ptr<pf::ui::View> CourseMainViewController::getCurrentStudyResource() const {
    // A resource shown as a plain view takes precedence over one shown by its own screen; the
    // result is null when neither is open.
    if (currentResourseView) return currentResourseView;
    return currentResourseScreen ? currentResourseScreen->view() : nullptr;
}

void CourseMainViewController::courseMainHeaderView_returnBtnPress(CourseMainHeaderView&, pf::ui::Control&) {
    defaultMsgCenter(1);
}
