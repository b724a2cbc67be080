/*
 * Runs the main screen for a learner or a visitor, with isVisit choosing between them. createViews
 * stacks the header, the page dots and the bottom part and sends the first requests; answers
 * return as messages, which the handlers from the constructor pass to the model they belong to. A
 * plan answer refills the header through updatePlanList, while project information goes through
 * resetHeadView, which moves everything below the header. willAppear repeats the requests on each
 * appearance. freeData drops most of the models, which is why methods that a late callback can
 * reach test them for null.
 */
#include "app/shell/view/MainViewController.h"

#include "app/account/view/LoginLogConfig.h"
#include "app/article/model/GetrecommendarticlelistModel.h"
#include "app/plan/model/MyPlanListModel.h"
#include "app/player/model/LeftoverWatchTime.h"
#include "app/profile/model/UserInfoCompleteModel.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/profile/view/UserInfoAddViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ControllerExtensions.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/AppInfoModel.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/config/ServerTimeModel.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/util/PubFunction.h"
#include "app/settings/view/SettingViewController.h"
#include "app/shell/CommonData.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/notice/NoticeListModel.h"
#include "app/shell/view/ShortScreen.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "app/account/view/VisitConfig.h"
#include "app/signin/model/IsSignInModel.h"
#include "app/signin/view/SignInViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

bool smallScreen() { return isShortScreen(); }

// The server's message of an error envelope, else the request layer's text.
std::string failureText(const ApiRoutine& routine, const std::string& fallback) {
    // The cast gives null for any other kind of response, and an empty server message counts as
    // none, so the search goes on to the routine's own text and then to the fallback.
    if (auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine.respone); error && error->_m && !error->_m->empty())
        return *error->_m;
    return routine.errorMessage && !routine.errorMessage->empty() ? *routine.errorMessage : fallback;
}

std::shared_ptr<pf::ui::Button> barButton(const char* normal, const char* highlighted, double x) {
    auto button = pf::ui::make<pf::ui::Button>(Rect(x, 20, 44, 44));
    button->setImage(pf::ui::Image::named(normal));
    button->setImage(pf::ui::Image::named(highlighted), pf::ui::ControlStateHighlighted);
    return button;
}

}  // namespace

int& MainViewController::completenessFailures() {
    // One count for the whole process, not one per screen: a new main screen carries on from the
    // failures of the one before it.
    static int failures = 0;
    return failures;
}

MainViewController::MainViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    // These messages go on to the base class after the screen has dealt with them; the project
    // messages registered above are not passed on.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
        onApiRoutine(static_cast<ApiRoutine&>(m));
        BaseViewController::handleMessage(m);
    });
}

std::shared_ptr<pf::fw::Responder> MainViewController::observer() { return responderRef().lock(); }

std::weak_ptr<MainViewController> MainViewController::weakSelf() {
    // shared_from_this needs an existing shared owner, so this cannot be used in the constructor.
    // createViews and later code may call it.
    return std::dynamic_pointer_cast<MainViewController>(shared_from_this());
}

bool MainViewController::isVisit() const { return VisitConfig::sharedInstance().isVisit(); }

// From iOS 7 on the content reaches under the 20-point status bar, so the bar takes 20 + 44 = 64
// points.
double MainViewController::barOffset() const { return pf::ui::systemVersionAtLeast("7.0") ? 64 : 44; }

double MainViewController::headerHeight() const {
    // A visitor gets the tall header whatever mode is stored; for a learner only mode 0 is tall.
    const bool tall = isVisit() || pf::UserDefaults::standard().integer(GetProjectInfoModel::kHeaderModeKey) == 0;
    return tall ? (smallScreen() ? 184 : 234) : (smallScreen() ? 140 : 168);
}

void MainViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: createViews(); break;
    case ScreenSignal::WillAppear: willAppear(); break;
    case ScreenSignal::DidAppear:
        setLeftPanPopCtrlEnabled(false);
        if (!isVisit()) {
            checkUserInfoStatus();
            UMengPushManage::sharedInstance().learnerMainScreenDidAppear();
        }
        break;
    case ScreenSignal::FreeData: freeData(); break;
    default: break;
    }
}

void MainViewController::createViews() {
    auto& defaults = pf::UserDefaults::standard();
    // Stores the tall mode as the default before setHeadView runs, because the header's height and
    // its pages are both chosen by this key.
    if (!defaults.object(GetProjectInfoModel::kHeaderModeKey)) {
        defaults.set(GetProjectInfoModel::kHeaderModeKey, pf::Value("0"));
        defaults.synchronize();
    }
    const Rect bounds = view()->bounds();
    const double B = barOffset();
    mainScrollView = pf::ui::make<pf::ui::ScrollView>(Rect(0, B, bounds.size.width, bounds.size.height - B));
    mainScrollView->bounces = false;
    view()->addSubview(mainScrollView);
    visitConfig = &VisitConfig::sharedInstance();
    // Comes before setTitle, which reads projectEntity, and before startProjectInformation, which
    // reads the project id from AppConfig.
    restoreCurrentProject();
    if (isVisit()) visitConfig->useVisitorProject();
    setHeadView();
    setTitle();
    const double W = bounds.size.width;
    // Needs the pageController that setHeadView has just made. With a header of 234 and dots of 35
    // points the bottom part starts at 269.
    scrollView = pf::ui::make<MainBottomScrollView>(Rect(0, pageController->frame().maxY(), W, 240));
    scrollView->setDelegate(std::weak_ptr<pf::ui::ScrollViewDelegate>(weakSelf().lock()));
    scrollView->setMdelegate(std::weak_ptr<MainBottomScrollViewDelegate>(weakSelf().lock()));
    mainScrollView->addSubview(scrollView);
    // The loading cover stays in front of a visitor's screen until visitConfigRefresh hides it,
    // which happens when the project information arrives and also when it fails.
    if (isVisit() && loadingView()) {
        loadingView()->setHidden(false);
        view()->bringSubviewToFront(loadingView().get());
    }
    // The callback below captures a bare this, so a weak token for the screen's lifetime is
    // registered along with it.
    std::weak_ptr<const void> alive = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(
        static_cast<const pf::fw::Board*>(this), MainHeadView::kReloadPlanNotification, nullptr,
        [this](const pf::Notification&) { requestPlanList(); }, alive);
    reach = &pf::net::Reachability::shared();
    reach->startNotifier();
    isSignInModel = pf::fw::Model::modelWithObserver<IsSignInModel>(observer());
    addRightNavButton();
    if (!modelTime) {
        modelTime = ZTDataModel::modelWithObserver<ServerTimeModel>(observer());
        modelTime->getDataFromUrl();
    }
    if (!appInfoModel) {
        appInfoModel = ZTDataModel::modelWithObserver<AppInfoModel>(observer());
        // App information is fetched only while the protocol is not marked as read; its answer
        // leads to showUserProtocol.
        if (!defaults.boolean(kProtocolReadKey)) appInfoModel->getDataFromUrl();
    }
    startProjectInformation();
    if (!isVisit()) LoginLogConfig::sharedInstance().invokeLog();
    centerConfig = std::make_unique<CenterViewConfig>();
    centerConfig->setVctrl(weakSelf());
    initGuideView();
}

void MainViewController::restoreCurrentProject() {
    projectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(observer());
    projectListModel->loadProjectEntity();
    projectListModel->loadCache();
    projectEntity = projectListModel->projectEntity;
    // A cached list with exactly one project decides the current project. With none or several,
    // the entity loaded by the model stays.
    if (projectListModel->resultArray.size() == 1)
        projectEntity = std::dynamic_pointer_cast<ProjectListEntity>(projectListModel->resultArray.front());
    // A missing id counts as 0, and in both cases the project id already in AppConfig is left
    // alone.
    if (projectEntity && projectEntity->Id.value_or(0) != 0)
        AppConfig::shareInstance().setProjectId(std::to_string(*projectEntity->Id));
}

void MainViewController::setTitle() {
    auto& bar = *navigationView();
    auto& title = *bar.m_titleLabel();
    const double W = view()->bounds().size.width;
    Rect frame = title.frame();
    frame.origin.x = 15;
    if (isVisit()) {
        bar.setTitle(std::string(), std::nullopt);
        frame.size.width = W - 30;
        title.textAlignment = pf::ui::TextAlignment::Center;
        bar.setTitle(AppConfig::shareInstance().ProjectTitle.value_or(""), std::nullopt);
    } else {
        bar.setTitle(projectEntity ? projectEntity->Title.value_or("") : std::string(), std::nullopt);
        // Leaves room for the two bar buttons: the title runs from 15 to W - 95, and the sign-in
        // button starts at W - 85. At a width of 320 that is 225 against 235.
        frame.size.width = W - 110;
        title.textAlignment = pf::ui::TextAlignment::Left;
    }
    title.setFrame(frame);
}

void MainViewController::startProjectInformation() {
    getProjectInfoModel = ZTDataModel::modelWithObserver<GetProjectInfoModel>(observer());
    auto& config = AppConfig::shareInstance();
    getProjectInfoModel->setProId(isVisit() ? config.vistProjectId : config.projectId);
    getProjectInfoModel->loadCache();
    if (isVisit()) getProjectInfoModel->getVisitData();
    else getProjectInfoModel->getData();
}

void MainViewController::setHeadView() {
    // Both models must exist before the requests below, which return at once when their model is
    // null.
    userInfoModel = pf::fw::Model::modelWithObserver<UserInfoModel>(observer());
    myPlanListModel = ZTDataModel::modelWithObserver<MyPlanListModel>(observer());
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    headScrollView = pf::ui::make<MainHeadScrollView>();
    headScrollView->setFrame(Rect(0, 0, pf::ui::mainScreenBounds().size.width, headerHeight()));
    headScrollView->setDelegate(std::weak_ptr<pf::ui::ScrollViewDelegate>(weakSelf().lock()));
    // A visitor's header is the visitor header of the main screen's own parts; the header pages
    // are a learner's.
    if (isVisit()) {
        // For a visitor headScrollView is made but not added to the screen. Its frame still gives
        // visitView its height and the page dots their position, so it cannot be left out.
        const Rect header = headScrollView->frame();
        visitView = pf::ui::make<MainVisitHeadView>(Rect(0, header.origin.y, view()->bounds().size.width, header.size.height));
        visitView->delegate = std::weak_ptr<MainVisitHeadViewDelegate>(weakSelf().lock());
        mainScrollView->addSubview(visitView);
    } else {
        mainScrollView->addSubview(headScrollView);
        requestUserInfo();
        requestPlanList();
    }
    initPageController();
    initRefreshHeadView();
    // Shows whatever plans requestPlanList found in the cache, without waiting for the server. It
    // returns at once if pageController is missing, so initPageController has to run first.
    updatePlanList();
    initCenter();
    initTopSlider();
}

void MainViewController::initPageController() {
    if (pageController) pageController->removeFromSuperview();
    const double W = view()->bounds().size.width;
    pageController = pf::ui::make<pf::ui::PageControl>(Rect(0, headScrollView->frame().maxY(), W, smallScreen() ? 25 : 35));
    pageController->setBackgroundColor(pf::ui::Color::rgb255(226, 62, 43));
    pageController->currentPageIndicatorTintColor = pf::ui::Color::whiteColor();
    pageController->pageIndicatorTintColor = pf::ui::Color::white(1, 0.5);
    mainScrollView->addSubview(pageController);
}

// Called again from resetHeadView, when the header's height may have changed. The old view is
// removed first so that only one refresh view stays attached.
void MainViewController::initRefreshHeadView() {
    if (refreshHeaderView) refreshHeaderView->removeFromSuperview();
    refreshHeaderView = ZRBRefreshTableHeaderView::initWithScrollView(headScrollView, 2);
    refreshHeaderView->setDelegate(std::weak_ptr<ZRBRefreshTableHeaderDelegate>(weakSelf().lock()));
    refreshHeaderView->adjustPosition();
}

void MainViewController::addRightNavButton() {
    const double screenWidth = pf::ui::mainScreenBounds().size.width;
    signBtn = barButton("main_sign_normal", "main_sign_click", screenWidth - 85);
    signImgView = pf::ui::make<pf::ui::ImageView>(Rect(26, 8, 10, 10));
    signImgView->setImage(pf::ui::Image::named(CommonData::chgResourceName("main_sign_remind_circle")));
    // The dot lies on top of the button and must let touches through to it.
    signImgView->userInteractionEnabled = false;
    signBtn->addSubview(signImgView);
    navigationView()->addSubview(signBtn);
    // The screen owns the buttons and the buttons own these handlers, so a strong reference to the
    // screen would form a cycle.
    auto weak = weakSelf();
    signBtn->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) self->signBtnClick();
    }, pf::ui::ControlEventTouchUpInside);
    settingSigninBtn();
    settingBtn = barButton("main_setting_normal", "main_setting_click", screenWidth - 50);
    // The settings button is made for a visitor too but not added, while the sign-in button is
    // added and then hidden in willAppear.
    if (!isVisit()) navigationView()->addSubview(settingBtn);
    settingBtn->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) self->settingBtnClick();
    }, pf::ui::ControlEventTouchUpInside);
}

void MainViewController::settingSigninBtn() {
    // A missing model or record counts as not checked in, so the reminder dot shows until a record
    // says otherwise.
    const bool checked = isSignInModel && isSignInModel->signInInfo && isSignInModel->signInInfo->hasChecked();
    if (signImgView) signImgView->setHidden(checked);
}

void MainViewController::signBtnClick() {
    UMengAnalysisManager::sharedInstance().analysisEvent(2001);
    auto screen = pf::fw::makeBoard<SignInViewController>();
    screen->setIsAlreadySignIn(isSignInModel && isSignInModel->signInInfo && isSignInModel->signInInfo->hasChecked());
    ViewControllerExtension::addPushAnimation(screen, navigationController());
}

void MainViewController::settingBtnClick() {
    if (auto* navigation = navigationController())
        navigation->pushViewController(pf::fw::makeBoard<SettingViewController>(), true);
}

void MainViewController::requestUserInfo() {
    if (isVisit() || !userInfoModel) return;
    // The cached profile is taken over first, so userEntity can be filled without a network.
    // updateUserInfoApi replaces it when the request succeeds.
    userInfoModel->loadCache();
    userEntity = userInfoModel->userInfo;
    if (PubFunction::isConnectNetWork()) userInfoModel->firstPage();
}

// Serves the first load, the pull to refresh, a tap on the failure page and the delayed repeat in
// resetHeadView. The server's answer arrives in updatePlanListApi; without a network only the
// cache is loaded.
void MainViewController::requestPlanList() {
    if (isVisit() || !myPlanListModel) return;
    myPlanListModel->loadCache();
    if (PubFunction::isConnectNetWork()) myPlanListModel->getMyPlanInfo();
}

void MainViewController::requestSignInInfo() {
    if (!isSignInModel) return;
    isSignInModel->loadCache();
    // Sets the dot from the cached record at once; updateSignInApi sets it again when the server
    // has answered.
    settingSigninBtn();
    if (PubFunction::isConnectNetWork()) isSignInModel->firstPage();
}

void MainViewController::checkUserInfoStatus() {
    if (!userInfoCompleteModel) userInfoCompleteModel = ZTDataModel::modelWithObserver<UserInfoCompleteModel>(observer());
    userInfoCompleteModel->checkUserInfo();
}

void MainViewController::onApiRoutine(ApiRoutine& routine) {
    // An answer is matched by the class name of its response, so the two models need different
    // entity classes; with equal names the user information would take both.
    if (userInfoModel && routine.resClassName.str() == userInfoModel->entityClassLevel1.str()) updateUserInfoApi(routine);
    else if (isSignInModel && routine.resClassName.str() == isSignInModel->entityClassLevel1.str()) updateSignInApi(routine);
}

void MainViewController::updateUserInfoApi(ApiRoutine& routine) {
    if (routine.state() == State::Succeeded) userEntity = userInfoModel->userInfo;
    else if (routine.state() == State::Failed) presentFailureTips(failureText(routine, ""));
}

void MainViewController::updateSignInApi(ApiRoutine& routine) {
    if (routine.state() == State::Succeeded) settingSigninBtn();
    else if (routine.state() == State::Failed) presentFailureTips(failureText(routine, "获取签到信息失败"));
}

void MainViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Stands outside the chain below, so an article answer is still offered to the other models.
    if (getrecommendarticlelistModel && getrecommendarticlelistModel->isSelfApi(routine)) getrecommendarticlelist(routine);
    if (myPlanListModel && myPlanListModel->isSelfApi(routine)) {
        // A success and a failure both end the pull to refresh, so this runs before the state is
        // looked at.
        doneLoadingTableViewData();
        updatePlanListApi(routine);
    } else if (appInfoModel && appInfoModel->isSelfApi(routine)) {
        showUserProtocol();
    } else if (getProjectInfoModel && getProjectInfoModel->isSelfApi(routine)) {
        processGetProjectInfoModel(routine);
    } else if (userInfoCompleteModel && userInfoCompleteModel->isSelfApi(routine)) {
        processCheckUserInfoModel(routine);
    }
}

void MainViewController::updatePlanListApi(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded) {
        if (headScrollView) headScrollView->hideFailData();
        updatePlanList();
    } else if (routine.state() == State::Failed) {
        // Plans already at hand, from the cache or an earlier answer, stay on display after a
        // failure. The failure page appears only when there are none.
        if (!myPlanListModel->planListArray.empty()) updatePlanList();
        else showPlanFailView();
    }
}

void MainViewController::updatePlanList() {
    if (!pageController || !headScrollView) return;
    auto plans = myPlanListModel ? myPlanListModel->planListArray : std::vector<std::shared_ptr<MyPlanListEntity>>{};
    // Cuts a local copy, so the model keeps its full list while the header and the dots both stop
    // at kMaxPlanPages.
    if (plans.size() > kMaxPlanPages) plans.resize(kMaxPlanPages);
    pageController->setNumberOfPages(isVisit() ? 0 : static_cast<int>(plans.size()));
    // The dots only follow the scrolling; taps on them do not turn pages.
    pageController->userInteractionEnabled = false;
    headScrollView->totalHour = myPlanListModel ? myPlanListModel->TotalHours : std::nullopt;
    headScrollView->totalScore = myPlanListModel ? myPlanListModel->TotalPoint : std::nullopt;
    headScrollView->setPlanArray(plans);
    headScrollView->reloadUIData();
    headScrollView->pagingEnabled = true;
}

void MainViewController::showPlanFailView() {
    if (headScrollView) headScrollView->loadFailData();
    if (pageController) pageController->setNumberOfPages(0);
}

void MainViewController::processGetProjectInfoModel(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        // isFromSetting marks a project switch, which shows progress and success tips. A routine
        // reload of the project stays silent.
        if (isFromSetting) presentLoadingTips("切换中");
        return;
    }
    if (routine.state() == State::Failed) {
        dismissTips();
        visitConfigRefresh();
        resetHeadView();
        return;
    }
    if (routine.state() != State::Succeeded) return;
    dismissTips();
    getProjectInfoModel->judgeCenterPartShow();
    if (showTopSlider() && wheelCollectionViewController && getrecommendarticlelistModel) {
        wheelCollectionViewController->view()->setHidden(false);
        getrecommendarticlelistModel->getDataFromUrl();
    }
    // Must be set before visitConfigRefresh, which takes the visitor's title from it.
    getProjectInfoEntity = getProjectInfoModel->firstResult();
    resetHeadView();
    visitConfigRefresh();
    if (isFromSetting) {
        presentSuccessTips("切换成功");
        isFromSetting = false;
    }
}

void MainViewController::resetHeadView() {
    if (!headScrollView || !pageController) return;
    Rect header = headScrollView->frame();
    // The project's answer can change the header mode, so the height is worked out again and the
    // parts below follow from top to bottom. Going from tall to compact on a regular screen moves
    // the dots from 234 to 168.
    header.size.height = headerHeight();
    headScrollView->setFrame(header);
    Rect dots = pageController->frame();
    dots.origin.y = header.maxY();
    pageController->setFrame(dots);
    initCenter();
    const double W = view()->bounds().size.width;
    const bool carousel = showTopSlider() && pf::UserDefaults::standard().integer(GetProjectInfoModel::kHeaderModeKey) == 0;
    // The bottom part starts under the dots plus the centre part. If the carousel is shown, its
    // lower edge replaces that value.
    double barTop = dots.maxY() + (centerConfig ? centerConfig->centerHeight() : 0);
    if (carousel && wheelCollectionViewController) {
        wheelCollectionViewController->view()->setHidden(false);
        barTop = wheelCollectionViewController->view()->frame().maxY();
    }
    // The bottom part is as high as the visible area under the bar: 568 - 64 = 504 points on a
    // 568-point-high view.
    scrollView->setFrame(Rect(0, barTop, W, view()->bounds().size.height - barOffset()));
    if (!isVisit()) setBottomScrollView();
    // Reads the bottom part's frame, so it has to stay after the lines that place it.
    mainScrollView->setContentSize({W, scrollView->frame().maxY()});
    updatePlanList();
    initRefreshHeadView();
    headScrollView->reloadUIData();
    auto weak = weakSelf();
    pf::dispatchAfter(kReRequestDelay, [weak] {
        auto self = weak.lock();
        // The lock shows only that the object still exists. A screen that is torn down but held
        // elsewhere must not send new requests, hence the second test.
        if (!self || self->isTornDown()) return;
        self->requestUserInfo();
        self->requestPlanList();
    });
}

void MainViewController::visitConfigRefresh() {
    if (!isVisit()) return;
    // If the first request failed there is no entity yet, and the title is left blank.
    navigationView()->setTitle(getProjectInfoEntity ? getProjectInfoEntity->Title.value_or("") : std::string(), std::nullopt);
    scrollView->setIsVisit(true);
    setBottomScrollView();
    if (loadingView()) loadingView()->setHidden(true);
}

// Returns true after putting up the visitor alert; for a learner it does nothing and returns
// false.
bool MainViewController::visitOpen() {
    if (!isVisit()) return false;
    VisitConfig::sharedInstance().showAlertView(alertDelegate());
    return true;
}

void MainViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    // Alerts are told apart by tag. The completeness alert has a single button, so its index does
    // not matter and the form opens; for other alerts only index 1 leaves the screen.
    if (alert.tag == kCompletenessAlertTag) {
        if (auto* navigation = navigationController())
            navigation->pushViewController(pf::fw::makeBoard<UserInfoAddViewController>(), true);
        return;
    }
    if (index == 1) ViewControllerExtension::addPopAnimation(navigationController());
}

void MainViewController::processCheckUserInfoModel(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded) {
        auto result = userInfoCompleteModel->result();
        // A missing Result counts as 0 and brings up the alert just as 0 does. Any other value, or
        // no result at all, ends here.
        if (!result || result->Result.value_or(0) != 0) return;
        auto alert = pf::ui::make<ZTUIAlertView>(std::string("请先完善个人信息"), std::nullopt, alertDelegate(),
                                                 std::nullopt, std::vector<std::optional<std::string>>{std::string("确定")});
        // alertView_clickedButtonAtIndex relies on this tag; without it a tap at index 0 would do
        // nothing.
        alert->setTag(kCompletenessAlertTag);
        alert->show();
    } else if (routine.state() == State::Failed) {
        // The failure is counted before the comparison, so with a limit of 3, for example, the
        // first three failures send the check again and the fourth does not. Later appearances of
        // the screen still check once each.
        if (++completenessFailures() <= kMaxCompletenessRetries) checkUserInfoStatus();
    }
}

void MainViewController::willAppear() {
    if (getrecommendarticlelistModel) getrecommendarticlelistModel->getDataFromUrl();
    if (signBtn) signBtn->setHidden(isVisit());
    if (!isVisit()) {
        requestUserInfo();
        getUnreadNotice();
        requestSignInInfo();
    }
    // The answer runs through resetHeadView, so each return to the screen also picks up a changed
    // header mode.
    if (getProjectInfoModel) getProjectInfoModel->getData();
}

void MainViewController::freeData() {
    userInfoModel.reset();
    myPlanListModel.reset();
    projectListModel.reset();
    isSignInModel.reset();
    getProjectInfoModel.reset();
    getrecommendarticlelistModel.reset();
    if (noticeModel) noticeModel->removeObserver(this);
    noticeModel.reset();
}

void MainViewController::getUnreadNotice() {
    // Only the first call creates the model and loads its cache; later calls just ask for the
    // count again.
    if (noticeModel) return noticeModel->getUnreadCount();
    noticeModel = ZTDataModel::modelWithObserver<NoticeListModel>(observer());
    noticeModel->getUnreadCount();
    noticeModel->loadCache();
}

// Can run twice for one refresh, from the plan answer and from the timer below.
void MainViewController::doneLoadingTableViewData() {
    reloading = false;
    if (refreshHeaderView && headScrollView) refreshHeaderView->zrbRefreshScrollViewDataSourceDidFinishedLoading(headScrollView.get());
}

void MainViewController::zrbRefreshTableHeaderDidTriggerRefresh(ZRBRefreshTableHeaderView*) {
    reloading = true;
    requestPlanList();
    auto weak = weakSelf();
    // Ends the refresh after a fixed time even if no answer comes, as happens without a network,
    // where requestPlanList sends nothing.
    pf::RunLoop::main().schedule(kRefreshEnd, [weak] {
        if (auto self = weak.lock()) self->doneLoadingTableViewData();
    });
}

std::optional<bool> MainViewController::zrbRefreshTableHeaderDataSourceIsLoading(ZRBRefreshTableHeaderView*) {
    return reloading;
}

void MainViewController::scrollViewDidScroll(pf::ui::ScrollView* scroll) {
    // The bottom part has the same delegate, and its scrolling must not move the page dots.
    if (scroll != headScrollView.get()) return;
    // Rounding the width down keeps a fractional width from holding the quotient just below a
    // whole page.
    const double width = std::floor(headScrollView->frame().size.width);
    // The cast cuts off the fraction, so the dot changes only when the next page is fully reached:
    // at a width of 320, offset 319 gives page 0 and 320 gives page 1.
    if (width > 0) pageController->setCurrentPage(static_cast<int>(headScrollView->contentOffset().x / width));
    if (refreshHeaderView) refreshHeaderView->zrbRefreshScrollViewDidScroll(scroll);
}

void MainViewController::scrollViewWillBeginDragging(pf::ui::ScrollView* scroll) {
    if (refreshHeaderView) refreshHeaderView->zrbRefreshScrollViewWillBeginScroll(scroll);
}

void MainViewController::scrollViewDidEndDragging(pf::ui::ScrollView* scroll, bool) {
    UMengAnalysisManager::sharedInstance().analysisEvent(2003);
    if (refreshHeaderView) refreshHeaderView->zrbRefreshScrollViewDidEndDragging(scroll);
}

void MainViewController::reachabilityChanged(const pf::Notification&) {
    if (reach && reach->currentReachabilityStatus() != pf::net::NotReachable) offlineDataSynchronous();
}

void MainViewController::offlineDataSynchronous() {
    // Watch time that a killed run left on the device goes out with the rest once the network is back.
    if (PubFunction::isConnectNetWork() && !VisitConfig::sharedInstance().isVisit()) LeftoverWatchTime::shared()->send();
    auto queue = OfflineDataManage::sharedInstance();
    // Starts the queue only with a network and stored entries, and leaves it alone while its
    // status is 1, so repeated network changes do not start it again in that state.
    if (PubFunction::isConnectNetWork() && queue->getOfflineDataCount() > 0 && queue->status != 1)
        queue->startSynchronousOfflineData();
}

