/*
 * Translates view controller callbacks into screen signals and takes a board apart in a fixed
 * order. Callbacks go through sendSignal, which updates the built and loaded flags, logs the
 * signal and then calls the virtual handler. Those flags decide whether a later view load, layout,
 * freeData or deleteViews sends anything. Teardown uses the same path, so it must run while the
 * subclass is still whole; makeBoard's deleter sees to that.
 */
#include "platform/framework/Board.h"

#include <algorithm>
#include <map>

#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/MessageEngine.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"

namespace pf::fw {

namespace {
// Built on first call, so a hook may be registered from another file's static initialiser. The map
// is ordered by handle, and handles only grow, which gives registration order.
std::map<int, Board::TeardownHook>& teardownHooks() {
    static std::map<int, Board::TeardownHook> hooks;
    return hooks;
}
}  // namespace

const char* screenSignalName(ScreenSignal signal) {
    switch (signal) {
        case ScreenSignal::CreateViews: return "createViews";
        case ScreenSignal::LayoutViews: return "layoutViews";
        case ScreenSignal::LoadData: return "loadData";
        case ScreenSignal::WillAppear: return "willAppear";
        case ScreenSignal::DidAppear: return "didAppear";
        case ScreenSignal::WillDisappear: return "willDisappear";
        case ScreenSignal::DidDisappear: return "didDisappear";
        case ScreenSignal::FreeData: return "freeData";
        case ScreenSignal::DeleteViews: return "deleteViews";
    }
    return "";
}

Board::Board() = default;

Board::~Board() {
    // A board not made with makeBoard still leaves the centre; its signals cannot reach a subclass here.
    if (!tornDown_) {
        NotificationCenter::defaultCenter().removeObserver(this);
        NotificationCenter::defaultCenter().removeObserver(dynamic_cast<const void*>(this));
    }
}

// The pointer shares the board's ownership count but points at its Responder part, and being weak
// it does not keep the board alive. The board must already be owned by a shared_ptr, so this
// cannot be called from a constructor.
std::weak_ptr<fw::Responder> Board::responderRef() {
    return std::shared_ptr<fw::Responder>(shared_from_this(), static_cast<fw::Responder*>(this));
}

// The flags change before the handler runs and outside it. An override that skips the base still
// leaves them right, and a handler that calls freeData during FreeData does not send the signal
// twice.
void Board::sendSignal(ScreenSignal signal) {
    switch (signal) {
        case ScreenSignal::CreateViews: viewsBuilt_ = true; break;
        case ScreenSignal::DeleteViews: viewsBuilt_ = false; break;
        case ScreenSignal::LoadData: dataLoaded_ = true; break;
        case ScreenSignal::FreeData: dataLoaded_ = false; break;
        default: break;
    }
    signalLog_.push_back(signal);
    handleScreenSignal(signal);
}

void Board::handleScreenSignal(ScreenSignal signal) { defaultHandleScreenSignal(signal); }

void Board::defaultHandleScreenSignal(ScreenSignal signal) {
    // Deleting the views empties the board's view so the next create-views builds afresh.
    if (signal != ScreenSignal::DeleteViews) return;
    // Reads the list afresh on each pass because removal shortens it. A view that was never loaded
    // is not loaded just to be emptied.
    if (auto v = viewIfLoaded())
        while (!v->subviews().empty()) v->subviews().back()->removeFromSuperview();
}

// Takes the screen bounds as upright and swaps the sides in landscape: a 320 by 480 screen is 320
// wide in portrait and 480 in landscape.
double Board::boardWidth() const {
    auto screen = ui::mainScreenBounds();
    return ui::isLandscape(interfaceOrientation()) ? screen.height() : screen.width();
}

double Board::boardHeight() const {
    auto screen = ui::mainScreenBounds();
    double h = ui::isLandscape(interfaceOrientation()) ? screen.width() : screen.height();
    bool belowStatusBar = !ui::systemVersionAtLeast("7.0") && !ui::Application::shared().statusBar().hidden;
    return belowStatusBar ? h - ui::StatusBar::height : h;
}

// The flags outlast the view, so a repeated load sends nothing until deleteViews or freeData has
// cleared the matching one.
void Board::viewDidLoad() {
    ViewController::viewDidLoad();
    if (!viewsBuilt_) {
        sendSignal(ScreenSignal::CreateViews);
        sendSignal(ScreenSignal::LayoutViews);
    }
    if (!dataLoaded_) sendSignal(ScreenSignal::LoadData);
}

void Board::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    // Skipped before CreateViews and after DeleteViews, so a layout handler can count on its views
    // having been created.
    if (viewsBuilt_) sendSignal(ScreenSignal::LayoutViews);
}

void Board::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    sendSignal(ScreenSignal::WillAppear);
}

void Board::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    sendSignal(ScreenSignal::DidAppear);
}

void Board::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    sendSignal(ScreenSignal::WillDisappear);
}

void Board::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    sendSignal(ScreenSignal::DidDisappear);
}

void Board::freeData() {
    if (dataLoaded_) sendSignal(ScreenSignal::FreeData);
}

void Board::deleteViews() {
    if (viewsBuilt_) sendSignal(ScreenSignal::DeleteViews);
}

void Board::presentMessageTips(const std::string& text) {
    TipCenter::shared().presentMessageTips(text, view().get());
}

void Board::presentSuccessTips(const std::string& text) {
    TipCenter::shared().presentSuccessTips(text, view().get());
}

void Board::presentFailureTips(const std::string& text) {
    TipCenter::shared().presentFailureTips(text, view().get());
}

void Board::presentLoadingTips(const std::string& text) {
    TipCenter::shared().presentLoadingTips(text, view().get());
}

void Board::dismissTips() { TipCenter::shared().dismissTips(viewIfLoaded().get()); }

void Board::teardown() {
    if (tornDown_) return;
    // Set first, so a hook or handler that calls teardown again returns at once.
    tornDown_ = true;
    MessageEngine::shared().cancelAllOfResponder(static_cast<const fw::Responder*>(this));
    // Runs over a copy, so a hook may add or remove hooks. One removed meanwhile still runs for
    // this board, and one added waits for the next teardown.
    auto hooks = teardownHooks();
    for (auto& [handle, hook] : hooks) hook(*this);
    NotificationCenter::defaultCenter().removeObserver(this);
    // This is the address of the complete object, which differs from the Board address when a
    // subclass has another base placed before Board.
    NotificationCenter::defaultCenter().removeObserver(dynamic_cast<const void*>(this));
    freeData();
    deleteViews();
    unload();
}

// Handles count up from 1 and are not reused, so 0 never names a hook.
int Board::addTeardownHook(TeardownHook hook) {
    static int next = 1;
    teardownHooks()[next] = std::move(hook);
    return next++;
}

void Board::removeTeardownHook(int handle) { teardownHooks().erase(handle); }

}  // namespace pf::fw
