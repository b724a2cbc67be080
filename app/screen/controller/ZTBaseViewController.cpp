/*
 * Lays out a board's content between the navigation bar and the tab bar and reacts to its
 * messages, taps and cached values. init() builds the content view and its overlays once the board
 * is held by a shared pointer; each viewWillAppear() then applies the stored bar visibility and
 * measures the content area again from the bars' actual state. The table variant extends both
 * steps with a refreshable list, moves the empty view into it, and ends the refresh when data or a
 * routine reports back.
 */
#include "app/screen/controller/ZTBaseViewController.h"


#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Message.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

using pf::ui::InterfaceOrientation;

ZTBaseViewControllerParam& ZTBaseViewControllerParam::shareInstance() {
    return *pf::sharedSingleton<ZTBaseViewControllerParam>([] { return new ZTBaseViewControllerParam(); });
}

// Runs from both init() and viewDidLoad(); it assigns fixed values, so the repeat changes nothing.
// Systems before 7.0 keep their defaults.
void ZTBaseViewController::applyLayoutSettings() {
    if (!pf::ui::systemVersionAtLeast("7.0")) return;
    automaticallyAdjustsScrollViewInsets = true;
    edgesForExtendedLayout = pf::ui::EdgeAll;
}

// Must run after construction: weak_from_this() yields an empty pointer until a shared pointer
// owns the board, and the tap below would then never reach it. create() keeps this order.
void ZTBaseViewController::init() {
    applyLayoutSettings();
    std::shared_ptr<pf::ui::View> root = view();
    contentView = std::make_shared<pf::ui::View>(root->frame());
    root->addSubview(contentView);
    // Counts only the bars present and visible at this moment; viewWillAppear() measures again for
    // the content view.
    const pf::ui::Rect overlay{0, 0, boardWidth(), getHeightContent()};

    emptyView = std::make_shared<EmptyView>(overlay);
    emptyView->setBackgroundColor(pf::ui::Color::gray());
    emptyView->setHidden(true);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The closure holds the board weakly, since the board owns the view that carries the
    // recognizer; a strong pointer would form a cycle. The call is virtual, so a subclass handles
    // the tap by overriding emtpyViewClick().
    auto tap = std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer&) {
        if (auto board = std::dynamic_pointer_cast<ZTBaseViewController>(weak.lock())) board->emtpyViewClick();
    });
    root->userInteractionEnabled = true;
    emptyView->userInteractionEnabled = true;
    emptyView->addGestureRecognizer(tap);
    contentView->addSubview(emptyView);

    loadingView = std::make_shared<LoadDataView>(overlay);
    loadingView->setBackgroundColor(pf::ui::Color::gray());
    loadingView->setHidden(true);
    // Added after the empty view, so it lies on top when both are visible.
    contentView->addSubview(loadingView);
}

void ZTBaseViewController::viewDidLoad() {
    pf::fw::Board::viewDidLoad();
    applyLayoutSettings();
}

// The bars are switched first because the height methods below read their hidden state. With a
// 568-point board on system 7.0 and both bars visible, the content view gets y = 64 and height
// 455; with both hidden, y = 20 and height 548.
void ZTBaseViewController::viewWillAppear(bool animated) {
    pf::fw::Board::viewWillAppear(animated);
    if (pf::ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(hiddenNavi);
    if (pf::ui::TabBarController* tabs = tabBarController()) tabs->tabBar().setHidden(hiddenTabbar);
    // Null until init() has run.
    if (!contentView) return;
    pf::ui::Rect frame = contentView->frame();
    frame.origin.y = getHeightTopNavi();
    frame.size.height = getHeightContent();
    contentView->setFrame(frame);
}

// Drops the board's own references, so code that can run after an unload must test these pointers
// before using them.
void ZTBaseViewController::unload() {
    loadingView.reset();
    emptyView.reset();
    routine.reset();
}

void ZTBaseViewController::handleMessage(pf::fw::Message& message) {
    // Messages sent on behalf of another responder must not change this board's tips.
    if (message.responder().get() != static_cast<pf::fw::Responder*>(this)) return;
    if (message.state() == pf::fw::MessageState::Sending) {
        presentLoadingTips(kLoadingText);
        return;
    }
    // Every state other than Sending first takes the loading tip down; only Failed then puts up a
    // new one, so success and the remaining states end without a tip.
    dismissTips();
    if (message.state() == pf::fw::MessageState::Failed) presentFailureTips(kFailureText);
}

// A missing name removes the button. Otherwise the new item replaces the old one, and its press
// goes to the virtual navigationRightBtn_Click().
void ZTBaseViewController::setNavigationRightBtnWithImageName(const std::optional<std::string>& imageName) {
    if (!imageName) {
        navigationItem().rightBarButtonItem.reset();
        return;
    }
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The board's navigation item owns this button, so the action captures the board weakly and
    // does nothing once the board is gone.
    navigationItem().rightBarButtonItem = std::make_shared<pf::ui::BarButtonItem>(
        pf::ui::Image::named(*imageName), pf::ui::BarButtonItemStyle::Done,
        [weak] {
            if (auto board = std::dynamic_pointer_cast<ZTBaseViewController>(weak.lock()))
                board->navigationRightBtn_Click();
        },
        "navigationRightBtn_Click");
}

// Works like the right button's setter, including removal on a missing name, but its press reaches
// navigationLeftBtn_Click(), which pops the board unless overridden.
void ZTBaseViewController::setNavigationLeftBtnWithImageName(const std::optional<std::string>& imageName) {
    if (!imageName) {
        navigationItem().leftBarButtonItem.reset();
        return;
    }
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    navigationItem().leftBarButtonItem = std::make_shared<pf::ui::BarButtonItem>(
        pf::ui::Image::named(*imageName), pf::ui::BarButtonItemStyle::Plain,
        [weak] {
            if (auto board = std::dynamic_pointer_cast<ZTBaseViewController>(weak.lock()))
                board->navigationLeftBtn_Click();
        },
        "navigationLeftBtn_Click");
}

void ZTBaseViewController::setNaviHidden(bool naviHidden, bool tabBarHidden) {
    hiddenNavi = naviHidden;
    hiddenTabbar = tabBarHidden;
}

void ZTBaseViewController::navigationLeftBtn_Click() {
    ZTLOG("navigationLeftBtn_Click");
    if (pf::ui::NavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZTBaseViewController::navigationRightBtn_Click() { ZTLOG("navigationRightBtn_Click"); }

void ZTBaseViewController::emtpyViewClick() { ZTLOG("emtpyViewClick"); }

// Visits only the root view's direct children; a text field nested deeper keeps its focus here.
// touchesBegan() covers any depth by starting from the focused input instead.
void ZTBaseViewController::hiddenKeyboard() {
    if (!isViewLoaded()) return;
    for (const auto& subview : view()->subviews())
        if (auto field = std::dynamic_pointer_cast<pf::ui::TextField>(subview)) field->resignFirstResponder();
}

void ZTBaseViewController::btnClickQuit() {
    hiddenKeyboard();
    // A board inside a navigation controller was pushed and is popped; without one it is dismissed
    // as a presented screen.
    if (pf::ui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void ZTBaseViewController::touchesBegan(const pf::ui::TouchSet&, const pf::ui::Event&) {
    if (!isViewLoaded()) return;
    pf::ui::TextInput* input = pf::ui::Keyboard::shared().focusedInput();
    // The focused input may belong to a view outside this board, so it gives up focus only when it
    // sits under this board's root view.
    if (input && input->inputView().isDescendantOf(view().get())) input->resignFirstResponder();
}

// typeid(*this) gives the dynamic class, so key "list" becomes "MyBoard.list" on a MyBoard.
// Different classes can reuse a key without clashing, while all boards of one class share the
// entry. Renaming a class loses sight of its stored values.
std::string ZTBaseViewController::cacheKey(const std::string& key) const {
    return modelClassName(typeid(*this)) + "." + key;
}

void ZTBaseViewController::cacheSaveWithKey(const std::string& key, const pf::Value& value) {
    pf::UserDefaults::standard().set(cacheKey(key), value);
}

std::optional<pf::Value> ZTBaseViewController::cacheGetForKey(const std::string& key) const {
    return pf::UserDefaults::standard().object(cacheKey(key));
}

void ZTBaseViewController::cacheRemoveWithKey(const std::string& key) { pf::UserDefaults::standard().remove(cacheKey(key)); }

// Gives 64 on system 7.0 with a visible navigation bar (20 + 44) and 20 with a hidden or absent
// one; before 7.0, 44 and 0.
double ZTBaseViewController::getHeightTopNavi() const {
    double height = pf::ui::systemVersionAtLeast("7.0") ? kStatusBarHeight : 0;
    pf::ui::NavigationController* navigation = navigationController();
    if (navigation && !navigation->isNavigationBarHidden()) height += kNavigationBarHeight;
    return height;
}

double ZTBaseViewController::getHeightBotTabBar() const {
    pf::ui::TabBarController* tabs = tabBarController();
    return tabs && !tabs->tabBar().hidden() ? kTabBarHeight : 0;
}

// For a 568-point board with 64 points on top and a visible tab bar: 568 - 64 - 49 = 455.
double ZTBaseViewController::getHeightContent() const {
    return boardHeight() - getHeightTopNavi() - getHeightBotTabBar();
}

bool ZTBaseViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    if (pf::ui::deviceIsTablet())
        return orientation == InterfaceOrientation::LandscapeRight || orientation == InterfaceOrientation::LandscapeLeft;
    return orientation == InterfaceOrientation::Portrait;
}

ZTBaseViewController_MainTableView::ZTBaseViewController_MainTableView() {
    // The pointer names a virtual method, so a subclass that overrides onZTApiRoutine() receives
    // the routine without registering again.
    registerHandler(&ZTBaseViewController_MainTableView::onZTApiRoutine);
}

void ZTBaseViewController_MainTableView::init() {
    // The base step comes first because it creates the content view and the empty view used below.
    ZTBaseViewController::init();
    const double top = getHeightTopNavi();
    mainTableView = std::make_shared<QLTableView>(
        pf::ui::Rect{0, top, boardWidth(), boardHeight() - top - getHeightBotTabBar()});
    auto self = std::dynamic_pointer_cast<ZTBaseViewController_MainTableView>(shared_from_this());
    // The board itself fills all three roles, so a subclass supplies rows and refresh handling by
    // overriding methods.
    mainTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mainTableView->setAutoRefreshHeader_footer(true, true);
    contentView->addSubview(mainTableView);
    // Moves the empty view from the content view into the table, so that it belongs to the list
    // and moves with it.
    emptyView->removeFromSuperview();
    mainTableView->addSubview(emptyView);
    emptyView->setHidden(true);
}

void ZTBaseViewController_MainTableView::viewWillAppear(bool animated) {
    ZTBaseViewController::viewWillAppear(animated);
    if (!mainTableView) return;
    pf::ui::Rect frame = mainTableView->frame();
    frame.size.height = getHeightContent() - frame.origin.y;
    mainTableView->setFrame(frame);
    // The empty view may already be gone after unload(), while the table is kept.
    if (emptyView) emptyView->setFrame(frame);
}

void ZTBaseViewController_MainTableView::ZTDataRefresh_Type(int type, const std::vector<pf::fw::ActiveObjectPtr>*) {
    if (!mainTableView) return;
    if (type == ZTDataRefreshType_Success || type == ZTDataRefreshType_Cache) mainTableView->reloadData();
    // Runs for every type, so a failed refresh also ends the table's loading state; only fresh or
    // cached data redraws the rows.
    mainTableView->finishReloadingData();
}

// Success redraws the rows and ends the refresh, failure only ends it, and any other state, such
// as Sending, leaves the table as it is.
void ZTBaseViewController_MainTableView::onZTApiRoutine(ZTApiRoutine& routine) {
    if (!mainTableView) return;
    const pf::fw::MessageState state = routine.state();
    if (state == pf::fw::MessageState::Succeeded) mainTableView->reloadData();
    if (state == pf::fw::MessageState::Succeeded || state == pf::fw::MessageState::Failed)
        mainTableView->finishReloadingData();
}
