// The player's hand-in, life cycle, notifications and the answers of its video requests.
#include "app/player/screen/VLCMovieViewCtrl.h"

#include "app/account/view/VisitConfig.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/player/model/LeftoverWatchTime.h"
#include "app/player/model/UnsentWatchTime.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using pf::media::PlayerState;

namespace {

// A missing key and an explicit null both become nullopt, so a caller can tell "not given" from an
// empty text.
std::optional<std::string> textOf(const pf::Value* value) {
    if (!value || value->isNull()) return std::nullopt;
    return value->toText();
}

std::optional<std::int64_t> numberOf(const pf::Value* value) {
    if (!value || value->isNull()) return std::nullopt;
    return value->toInt();
}

// Returns a copy. A missing, null or non-list value gives an empty list, so assigning the result
// also clears what a previous video left in the field.
pf::ValueList listOf(const pf::Value* value) {
    return value && value->listValue() ? *value->listValue() : pf::ValueList{};
}

}  // namespace

std::shared_ptr<VLCMovieViewCtrl> VLCMovieViewCtrl::create() { return pf::fw::makeBoard<VLCMovieViewCtrl>(); }

VLCMovieViewCtrl::VLCMovieViewCtrl()
    : aspectRatios_{"DEFAULT", "4:3", "16:9", "FULL_TO_SCREEN"},
      speedArr_{"1.0", "1.5", "2.0"},
      qualityArr_{"超清", "高清", "标清", "流畅", "极速"} {
    initSetting();
}

VLCMovieViewCtrl::~VLCMovieViewCtrl() {
    // The models are made in viewDidLoad, so both are still null if the screen goes before its
    // view was ever loaded.
    for (pf::fw::Model* model : std::initializer_list<pf::fw::Model*>{userVideoModel.get(), videoRecordModel.get()})
        if (model) model->removeObserver(this);
    for (const auto& report : myOfflineDataArray) report->removeObserver(this);
    // The reports on their way go to the offline queue as their models go; what was merged and
    // never flushed stays on the device, for the next sending of what no one holds.
    reportsOnTheirWay.clear();
    // Cleared before keepUnsent, which stores the offline list together with the flushed reports
    // on their way. Those have just gone to the queue, so only the list is left for it to store.
    unsentOnTheirWay.clear();
    keepUnsent();
    UnsentWatchTime::shared().abandon(this);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (idleTimer_) idleTimer_->invalidate();
    // The media player is shared by the whole process and may already serve another screen, so the
    // delegate is cleared only while it is still this one. The cast is needed because the delegate
    // is one of several base classes and the comparison is between pointers to that base.
    if (mediaPlayer_ && mediaPlayer_->delegate().get() == static_cast<pf::media::MediaPlayerDelegate*>(this))
        mediaPlayer_->setDelegate(nullptr);
}

void VLCMovieViewCtrl::initSetting() {
    curContentMode_ = 0;
    curMovieQuality_ = 0;
    curMovieSpeed_ = 0;
    curSubTitle_ = 0;
}

// Works only while a shared_ptr owns the screen, so it must not be called from the constructor or
// the destructor.
std::shared_ptr<VLCMovieViewCtrl> VLCMovieViewCtrl::self() {
    return std::static_pointer_cast<VLCMovieViewCtrl>(shared_from_this());
}

// The returned pointer shares ownership with the screen but points at its delegate base, so no
// second reference count arises for the same object.
std::shared_ptr<pf::media::MediaPlayerDelegate> VLCMovieViewCtrl::engineDelegate() {
    return std::shared_ptr<pf::media::MediaPlayerDelegate>(self(), static_cast<pf::media::MediaPlayerDelegate*>(this));
}

// Every hand-in brings its own addresses: a video without a playable file must not play the
// previous one's.
void VLCMovieViewCtrl::setPlayInfo(const pf::Value& info) {
    urlArr.clear();
    fileName.reset();
    videoId = textOf(info.get("videoId"));
    fileTitle = textOf(info.get("fileTitle"));
    if (const pf::Value* urls = info.get("urlArr"); urls && urls->listValue()) {
        for (const auto& address : *urls->listValue()) urlArr.push_back(address.toText());
    }
    imgFileDir = textOf(info.get("imgFileDir")).value_or("");
    synFileArr = listOf(info.get("synFileArr"));
    serialId = textOf(info.get("serialId"));
    questionInfoArr = listOf(info.get("questionInfoArr"));
    answerArr = listOf(info.get("answerArr"));
    courseId = numberOf(info.get("courseId"));
    catalogId = numberOf(info.get("catalogId"));
    // Unlike the ids and lists around it, the catalogue title keeps its earlier value when the
    // record brings none.
    if (auto title = textOf(info.get("catalogTitle"))) catalogTitle = *title;
    unitId = numberOf(info.get("unitId"));
    // Every hand-in starts at its first address, with a fresh count of switches.
    curUrlIndex_ = 0;
    addressSwitchCount() = 0;
    // Comes last, so that setMovieFileArray runs with this hand-in's ids and address index already
    // in place. A record without "Files" does not call it at all.
    if (const pf::Value* files = info.get("Files")) setMovieFileArray(listOf(files));
}

// ---- life cycle ----

void VLCMovieViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::WillAppear:
        // Runs at every appearance, including the return from an editor. appearance() tells the
        // cases apart by isPopBack_.
        loadData();
        hiddenNoteBtn();
        break;
    case pf::fw::ScreenSignal::WillDisappear: unLoadData(); break;
    default: break;
    }
}

void VLCMovieViewCtrl::viewDidLoad() {
    BaseViewController::viewDidLoad();
    myOfflineDataArray.clear();
    if (!VisitConfig::sharedInstance().isVisit()) LeftoverWatchTime::shared()->send();
    setupNotification();
    loadUI();
    setupLectures();
    if (navigationView()) navigationView()->setHidden(true);
    movieBgImgView_ = pf::ui::make<pf::ui::ImageView>(pf::ui::Rect{});
    auto observer = std::static_pointer_cast<pf::fw::Responder>(self());
    // Both handlers are registered before loadLearnerRecords sends its request, so an answer
    // cannot arrive while nothing handles it.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
    userVideoModel = ZTDataModel::modelWithObserver<UserVideoModel>(observer);
    videoRecordModel = ZTDataModel::modelWithObserver<VideoRecordModel>(observer);
    loadLearnerRecords();
}

// The learner's watched part and viewing record of the video handed in: the cached ones at once,
// the watched part asked for again, since it bounds the resume point and every seek.
void VLCMovieViewCtrl::loadLearnerRecords() {
    // Without a video id the models get 0 as their video.
    const std::int64_t video = videoId ? pf::Value(*videoId).toInt() : 0;
    userVideoModel->videoId = video;
    userVideoModel->courseId = courseId;
    videoRecordModel->videoId = video;
    videoRecordModel->courseId = courseId;
    // A visitor's models get their ids but neither read the cache nor ask the server.
    if (VisitConfig::sharedInstance().isVisit()) return;
    userVideoModel->loadCache();
    userVideoModel->getUserVideoInfo(video, courseId.value_or(0));
    videoRecordModel->loadCache();
}

void VLCMovieViewCtrl::loadUI() {
    view()->setBackgroundColor(pf::ui::Color::black());
    view()->userInteractionEnabled = true;
    createMovieView();
    createSubTitleView();
    createMutilScrenView();
    createHeaderView();
    createBottomView();
    createCommonView();
    createForwardView();
    setupUserInteraction();
}

// Also the handler of kBackToQAList, and the way in when the app becomes active before a player
// was set up.
void VLCMovieViewCtrl::loadData() { appearance(false); }

// The records of the previous video must not bound or mark the next one.
void VLCMovieViewCtrl::NextVideoloadData() {
    // The order matters: the old records go first, then the new ones are requested and the
    // position state is cleared. appearance() comes last because it works out the new start
    // position.
    userVideoEntity.reset();
    videoRecordEntity.reset();
    loadLearnerRecords();
    resetVideoState();
    appearance(true);
}

// A reused screen would keep the previous video's question marks, spent history tip, slides
// layout and last played second (which would open a report up to the previous video's end); the
// next video takes its own from its first time change and buffering on.
void VLCMovieViewCtrl::resetVideoState() {
    curPosition_ = 0;
    isStudyPointShow_ = 0;
    isShowHistoryPositionTip_ = false;
    curLectureIndex_ = 0;
    setupLectures();
    refreshOrientationUI();
}

// The appearance handling; the next video of a reused screen skips the layout work.
void VLCMovieViewCtrl::appearance(bool nextVideo) {
    // Takes one of two ways. Coming back with isPopBack_ set, it revives the engine that
    // unLoadData left alive, at curPosition_, and returns. Otherwise it prepares the video from
    // the start: title, download state, address, network check, start position and subtitles.
    auto& app = pf::ui::Application::shared();
    app.setStatusBarHidden(!isShowStateBar);
    if (isPopBack_ && !nextVideo) {
        isPopBack_ = false;
        resetIdleTimer();
        if (mediaPlayer_) {
            const PlayerState state = mediaPlayer_->state();
            // An engine in one of these four states can go on as it is; in any other state, such
            // as stopped or failed, it is stopped and started afresh before the seek.
            if (state != PlayerState::Opening && state != PlayerState::Buffering && state != PlayerState::Playing &&
                state != PlayerState::Paused) {
                stopPlayback();
                startPlayback();
            }
            // The pointer is checked again because the restart above may have changed it.
            // Positions are kept in seconds while the engine takes milliseconds: 12.5 becomes
            // 12500.
            if (mediaPlayer_) mediaPlayer_->setTime(static_cast<std::int64_t>(curPosition_ * 1000));
            // The editor's button paused the lesson: coming back resumes it.
            if (mediaPlayer_ && mediaPlayer_->state() == PlayerState::Paused) mediaPlayer_->play();
            isPlayerPause_ = false;
        } else {
            resetPlay();
        }
        return;
    }
    if (!nextVideo) {
        refreshOrientationUI();
        updateInterfaceOrientationDisplay();
    }
    // This is the application's idle timer, which lets the device dim and lock, not the study
    // timer in idleTimer_. It stays disabled so the screen does not go dark during a video.
    app.setIdleTimerDisabled(true);
    setMovieTitle(fileTitle.value_or(""));
    if (videoId)
        if (auto info = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(*videoId))
            setDownloadBtnStatus(info->status);
    url = getVideoUrl();
    // A video without any address counts as not local, so it takes the network branches below.
    const bool local = url && !isRemoteUrl(*url);
    // A local file plays without any network, and Wi-Fi plays everything. On another connection
    // the learner is asked first, and with no connection an alert is shown.
    if (local || isConnectWifi()) {
        // Playback is reset only when there is no player or it still stands at 0, and never while
        // it is paused, so reappearing in the middle of a lesson does not throw the learner back.
        if (playerState() != PlayerState::Paused && (!mediaPlayer_ || mediaPlayer_->time() == 0)) resetPlay();
    } else if (isConnectNetwork()) {
        showNetworkConnetAlertView();
    } else {
        showNetworkUnConnetableAlertView();
    }
    // The position is cut to whole seconds before it is limited to the watched part: 83.7 is
    // checked as 83. Both start fields then hold the same second.
    firstStartPosition_ = withinWatchedPart(static_cast<std::int64_t>(getVideoCurrentPosition()));
    startPosition_ = static_cast<double>(firstStartPosition_);
    lastBufferTimeInterval_ = 0;
    lastTouchTime_ = 0;
    curSubTitle_ = 0;
    requestSubtitles();
    if (nextVideo) return;
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    // Looks at the orientation again half a second later, and does nothing if it has not changed.
    // The weak pointer lets the screen go in the meantime.
    pf::dispatchAfter(0.5, [weak] {
        if (auto screen = weak.lock()) screen->updateInterfaceOrientationDisplay();
    });
}

void VLCMovieViewCtrl::unLoadData() {
    // Reported before the lines below move the start position up to curPosition_ and stop the
    // engine, since both would alter the interval still to be reported.
    reportOpenInterval(true);
    startPosition_ = curPosition_;
    firstStartPosition_ = static_cast<std::int64_t>(curPosition_);
    // With isPopBack_ set the engine is kept, so that appearance() can resume it when the learner
    // returns.
    if (!isPopBack_) stopPlayback();
    stopIdleTimer();
    auto& app = pf::ui::Application::shared();
    app.setStatusBarHidden(false);
    app.setStatusBarStyle(pf::ui::StatusBarStyle::LightContent);
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    pf::dispatchAfter(0.1, [weak] {
        if (auto screen = weak.lock()) screen->setIdleTimerEnabled();
    });
}

// Online the open interval is reported; offline it is merged (a cut) or the stored list is sent
// (a disappearance, a leave, a resign).
void VLCMovieViewCtrl::reportOpenInterval(bool offlineFlush) {
    if (PubFunction::isConnectNetWork()) return updateStudyProgress();
    offlineFlush ? saveMyOfflineData() : makeMyOfflineData();
}

void VLCMovieViewCtrl::popViewCtrl() {
    // The page is told first, while the player is still in place; the report and the stop follow
    // before the screen is taken down.
    postCommand(kPopResourceCtrl);
    // From here on an answer about the watched part no longer reaches the leaving screen.
    if (userVideoModel) userVideoModel->removeObserver(this);
    reportOpenInterval(true);
    stopPlayback();
    // Posted after the report was handed over, so listeners hear of the change only once the last
    // interval has been dealt with.
    pf::NotificationCenter::defaultCenter().post(kCourseProcessChange);
    // A player inside a navigation stack is popped; one that was presented full screen has no
    // stack and is dismissed instead.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    else if (presentingViewController()) dismissViewControllerAnimated(true);
}

bool VLCMovieViewCtrl::shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const {
    return pf::ui::isLandscape(orientation);
}

unsigned VLCMovieViewCtrl::supportedInterfaceOrientations() const { return pf::ui::MaskLandscape; }

void VLCMovieViewCtrl::postCommand(const char* command, pf::Value extra) {
    // The command is written into the caller's own copy of the extra values, so an entry already
    // under this key is replaced.
    extra.set(kMsgCenterKey, pf::Value(command));
    // The player names itself as the sender, so only the page that holds it obeys.
    pf::NotificationCenter::defaultCenter().post(kMsgCenter, this, std::move(extra));
}

// ---- orientation and title ----

void VLCMovieViewCtrl::setPortraitDisplayMode(bool portrait) {
    // While a portrait question panel is open the layout stays portrait whatever is asked: a call
    // with false still stores true.
    isPortraitDisplayMode_ = (portraitQuizView_ && quizView) ? true : portrait;
    refreshOrientationUI();
}

bool VLCMovieViewCtrl::deviceOrientationIsPortrait() {
    // Reads the status bar, not the motion sensor, and takes every orientation that is not
    // landscape as portrait.
    return !pf::ui::isLandscape(pf::ui::Application::shared().statusBar().orientation);
}

void VLCMovieViewCtrl::updateInterfaceOrientationDisplay() {
    const bool portrait = deviceOrientationIsPortrait();
    // Lets the delayed and repeated calls pass without laying the views out again.
    if (portrait == isPortraitDisplayMode_) return;
    isPortraitDisplayMode_ = portrait;
    refreshOrientationUI();
}

void VLCMovieViewCtrl::setMovieTitle(const std::string& title) {
    if (titleLab) titleLab->setText(title);
}

// ---- notifications ----

void VLCMovieViewCtrl::setupNotification() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // The callbacks hold the screen weakly, so being registered does not keep it alive, and a
    // notification arriving after its end is dropped.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    auto on = [&](const char* name, void (VLCMovieViewCtrl::*handler)()) {
        center.addObserver(this, name, nullptr, [weak, this, handler](const pf::Notification&) {
            if (weak.lock()) (this->*handler)();
        }, weak);
    };
    on(pf::ui::Application::willResignActiveNotification, &VLCMovieViewCtrl::applicationWillResignActive);
    on(pf::ui::Application::didBecomeActiveNotification, &VLCMovieViewCtrl::applicationDidBecomeActive);
    on(QLDownloadManage::kArrayChange, &VLCMovieViewCtrl::downloadArrayChangeNotification);
    on(kBackToQAList, &VLCMovieViewCtrl::loadData);
    // Registered apart from the others because its handler needs the notification itself, while
    // the helper above takes only handlers without arguments.
    center.addObserver(this, kQuizViewNotification, nullptr, [weak, this](const pf::Notification& notification) {
        if (weak.lock()) quizViewNotification(notification);
    }, weak);
}

void VLCMovieViewCtrl::dismissNotification() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void VLCMovieViewCtrl::applicationWillResignActive() { reportOpenInterval(true); }

void VLCMovieViewCtrl::applicationDidBecomeActive() {
    // An open question panel keeps the video waiting, and a screen that is not on display must not
    // start to play in the background.
    if (quizView || !isCurrentViewControllerVisible(*this)) return;
    // Closed before alertStands() looks at the subviews below, since an alert still on view would
    // keep the video from resuming.
    if (isConnectWifi() && connectAlertView_) closeAlertAtOnce(connectAlertView_);
    if (!playerIsSetup_) return loadData();
    bufferView->showBuffer_percent_hasTip(false, 0, false);
    const PlayerState state = playerState();
    // The engine survived the time in the background, so it only needs to play on, unless an alert
    // or the question panel is waiting for an answer.
    if (state == PlayerState::Playing || state == PlayerState::Paused) {
        if (!alertStands()) mediaPlayer_->play();
        return;
    }
    stopPlayback();
    startPlayback();
    // The restarted engine has lost its place, so the position saved under this video's key is
    // used, in whole seconds, or 0 when none was saved.
    curPosition_ = static_cast<double>(
        pf::UserDefaults::standard().object(getSaveHistoryPositionKey()).value_or(pf::Value(0)).toInt());
    if (mediaPlayer_) mediaPlayer_->setTime(static_cast<std::int64_t>(curPosition_ * 1000));
    isPlayerPause_ = false;
}

// An alert or the question panel waits for the learner, who resumes the video from there.
bool VLCMovieViewCtrl::alertStands() {
    // Looks only at direct subviews and recognises them by class name. A new kind of alert, or a
    // changed className(), must be entered here, or the video will resume beneath it.
    for (const auto& child : view()->subviews())
        if (child->className() == "VMAlertView" || child->className() == "VMPortraitAlertView" ||
            child->className() == "QuizView")
            return true;
    return false;
}

bool VLCMovieViewCtrl::isCurrentViewControllerVisible(pf::ui::ViewController& screen) {
    return screen.isViewLoaded() && screen.view()->window() != nullptr;
}

void VLCMovieViewCtrl::downloadArrayChangeNotification() {
    if (!videoId) return;
    if (auto info = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(*videoId))
        setDownloadBtnStatus(info->status);
}

// Status 2 is taken as Wi-Fi and 0 as no connection. A status of 1 therefore makes
// isConnectNetwork true and isConnectWifi false, which leads appearance() to the mobile-data
// question.
bool VLCMovieViewCtrl::isConnectWifi() { return pf::net::Reachability::shared().currentReachabilityStatus() == 2; }

bool VLCMovieViewCtrl::isConnectNetwork() { return pf::net::Reachability::shared().currentReachabilityStatus() != 0; }

void VLCMovieViewCtrl::onPrjApiRoutine(PrjApiRoutine& routine) {
    const bool succeeded = routine.state() == pf::fw::MessageState::Succeeded;
    if (userVideoModel && userVideoModel->isSelfApi(routine)) {
        // A learner keeps the earlier record when the request fails, so the limit on seeking stays
        // in force; only a visitor's record is dropped. Other states change nothing.
        if (succeeded) userVideoEntity = userVideoModel->entity();
        else if (routine.state() == pf::fw::MessageState::Failed && VisitConfig::sharedInstance().isVisit())
            userVideoEntity.reset();
        return;
    }
    // Only the first result is used. An empty answer leaves the present record alone, while a
    // first entry of another type sets it to null.
    if (videoRecordModel && videoRecordModel->isSelfApi(routine) && succeeded && !videoRecordModel->resultArray.empty())
        videoRecordEntity = std::dynamic_pointer_cast<VideoRecordEntity>(videoRecordModel->resultArray.front());
}

void VLCMovieViewCtrl::onApiRoutine(ApiRoutine& routine) {
    // Answers are told apart by the exact name of their response class, so the spelling here has
    // to match the one in the request; any other name is ignored.
    if (routine.resClassName.str() == "SaveVideoStatRespone") saveVideoStatApi(routine);
    if (routine.resClassName.str() == "VideoSubtitleRespone") subtitleListApi(routine);
}
