/*
 * Gives screens their common setup and routes their button taps. viewDidLoad hides the platform's
 * bars, builds the screen's own bar and overlays and registers the observers before it calls the
 * board's viewDidLoad, so whatever the board starts from there finds them in place. Taps on the
 * bar come in through QLBackgroundViewBtnSelect and those on other buttons through receiveMsc, and
 * both end in the virtual defaultMsgCenter. unload releases the shared views, and the accessors
 * return null from then on.
 */
#include "app/screen/controller/BaseViewController.h"

#include "app/screen/util/StyledImage.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/log/ZtFormatLogRecord.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Mask.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

using pf::ui::InterfaceOrientation;
using pf::ui::Rect;

// During base construction className() still resolves to this class, so the "init" record names
// BaseViewController even for a derived screen.
BaseViewController::BaseViewController() { trace("init"); }

// The loading tip hangs on the topmost view, not on the screen's own, so it would stay visible
// after the screen is gone if it were not taken off here.
BaseViewController::~BaseViewController() { removeLoadingTip(); }

void BaseViewController::trace(const std::string& status) const {
    const std::string record = ZtFormatLogRecord(className(), this, status, 0, std::nullopt);
    // Masking comes last, over the whole formatted record, so it covers the status text too.
    pf::Logger::named(className())->log(pf::LogLevel::Debug, traceSourcePath(), __LINE__, "BaseViewController",
                                        pf::maskCredentials(record));
}

std::string BaseViewController::traceSourcePath() const { return ZtLogFileName(__FILE__); }

std::shared_ptr<pf::ui::AlertViewDelegate> BaseViewController::alertDelegate() {
    // The pointer shares ownership with the screen but points at its alert delegate part. Whoever
    // holds it keeps the whole screen alive.
    return {shared_from_this(), static_cast<pf::ui::AlertViewDelegate*>(this)};
}

void BaseViewController::loadView() {
    trace("start(LoadView)");
    Board::loadView();
}

void BaseViewController::viewDidLoad() {
    // A preset of 462 gives a bar and overlays 462 points wide; 0 falls back to the board's width.
    const double width = view_width != 0 ? view_width : boardWidth();
    setLeftPanPopCtrlEnabled(true);
    // A screen shown without a navigation or tab controller skips these steps and still gets its
    // own bar.
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    auto& application = pf::ui::Application::shared();
    application.setStatusBarHidden(false, pf::ui::StatusBarAnimation::None);
    application.setStatusBarStyle(pf::ui::StatusBarStyle::LightContent, false);
    if (auto* tabs = tabBarController()) tabs->tabBar().setHidden(true);
    buildBarAndOverlays(width);
    pf::fw::TipCenter::shared().setDefaultSuccessIcon(styledBundleImage("tip_success.png"));
    registerNotifications();
    Board::viewDidLoad();
    trace("DidLoadEND");
}

void BaseViewController::buildBarAndOverlays(double width) {
    const double barHeight = navigationBarHeight();
    auto root = view();
    navigationView_ = pf::ui::make<QLBackgroundView>(Rect(0, 0, width, barHeight));
    navigationView_->setM_delegate(this);
    navigationView_->setTitle(std::string(), std::nullopt);
    root->addSubview(navigationView_);

    // The overlays fill what the bar leaves: on a board 667 points high with a 64 point bar they
    // start at 64 and are 603 high.
    const Rect below(0, barHeight, width, boardHeight() - barHeight);
    loadingView_ = pf::ui::make<LoadDataView>(below);
    root->addSubview(loadingView_);
    loadingView_->setHidden(true);
    emptyView_ = pf::ui::make<EmptyView>(below);
    root->addSubview(emptyView_);
    emptyView_->setHidden(true);
}

void BaseViewController::registerNotifications() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    // Registered under the board's identity, which the board's teardown removes.
    const void* observer = static_cast<const pf::fw::Board*>(this);
    // The handlers capture a bare this. The weak handle passed with them can tell whether the
    // screen still exists without keeping it alive.
    std::weak_ptr<const void> alive = weak_from_this();
    centre.addObserver(observer, kDownloadNotification, nullptr,
                       [this](const pf::Notification& note) { downloadNotification(note); }, alive);
    centre.addObserver(observer, kReachabilityNotification, nullptr,
                       [this](const pf::Notification& note) { reachabilityChanged(note); }, alive);
}

std::optional<std::int64_t> BaseViewController::downloadCommand(const pf::Notification& notification) {
    const pf::Value* command = notification.userInfo.get("MsgCenter_Key");
    // A notification without the key gives nullopt, which a caller can tell apart from a command
    // of 0.
    if (!command) return std::nullopt;
    return command->toInt();
}

void BaseViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    defaultHandleScreenSignal(signal);
    trace(pf::fw::screenSignalName(signal));
    // The gesture setting belongs to the navigation controller, which several screens share, so it
    // is turned on again at each appearance in case another screen left it off.
    if (signal == pf::fw::ScreenSignal::WillAppear) setLeftPanPopCtrlEnabled(true);
}

void BaseViewController::viewDidAppear(bool animated) {
    Board::viewDidAppear(animated);
    trace("DidAppear");
}

void BaseViewController::unload() {
    // The tip goes first because it sits outside the screen's view; the resets below only drop
    // this screen's references to the views.
    removeLoadingTip();
    navigationView_.reset();
    loadingView_.reset();
    emptyView_.reset();
    routine_.reset();
}

void BaseViewController::defaultMsgCenter(int command) {
    if (command != 1) return;
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void BaseViewController::QLBackgroundViewBtnSelect(int tag) { defaultMsgCenter(tag); }

void BaseViewController::receiveMsc(pf::ui::Control& sender) { defaultMsgCenter(sender.tag); }

void BaseViewController::setLeftPanPopCtrlEnabled(bool enabled) {
    if (auto* navigation = navigationController()) navigation->setLeftPanPopEnabled(enabled);
}

void BaseViewController::showSensitiveWordAlert(const std::optional<std::string>& message) {
    auto alert = pf::ui::make<ZTUIAlertView>(std::nullopt, message, alertDelegate(), std::string("确定"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
}

bool BaseViewController::handleSensitiveWord(const ApiRoutine* routine) {
    // A null routine counts as an ordinary answer, so callers can pass the result of a failed cast
    // directly.
    if (!routine || routine->errorMsgCode != kSensitiveWordCode) return false;
    showSensitiveWordAlert(routine->errorMessage);
    return true;
}

bool BaseViewController::handleSensitiveWordWithPrj(const ZTApiRoutine* routine) {
    // Here the code and the message both come from resData1, so a reply without it is never taken
    // for a sensitive word.
    if (!routine || !routine->resData1 || routine->resData1->getResponseCode() != kSensitiveWordCode) return false;
    showSensitiveWordAlert(routine->resData1->getResponseMsg());
    return true;
}

std::string BaseViewController::getProjectIdFromIdentifier() const {
    const std::string identifier = pf::Bundle::main().identifier();
    const auto lastDot = identifier.rfind('.');
    // An identifier without a dot is used whole, so "p5" gives "5", while "com.x.app" gives ""
    // because its last part does not start with "p".
    const std::string last = lastDot == std::string::npos ? identifier : identifier.substr(lastDot + 1);
    return last.starts_with('p') ? last.substr(1) : std::string();
}

void BaseViewController::touchesBegan(const pf::ui::TouchSet&, const pf::ui::Event&) {
    // viewIfLoaded keeps a touch from loading the view just to close the keyboard.
    if (auto root = viewIfLoaded()) pf::ui::endEditing(*root);
}

unsigned BaseViewController::supportedInterfaceOrientations() const {
    return pf::ui::deviceIsTablet() ? pf::ui::MaskLandscapeLeft : pf::ui::MaskPortrait;
}

bool BaseViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    if (pf::ui::deviceIsTablet())
        return orientation == InterfaceOrientation::LandscapeRight || orientation == InterfaceOrientation::LandscapeLeft;
    return orientation == InterfaceOrientation::Portrait;
}
