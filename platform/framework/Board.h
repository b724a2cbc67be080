#pragma once
// The framework's board: a view controller that turns its life into named screen signals, all
// delivered to one handler, handleScreenSignal. Over a life they come in this order:
//
//   CreateViews, LayoutViews, LoadData   from view load (create and load once each, until the
//                                        views are deleted or the data freed); LayoutViews again
//                                        at every layout of the view
//   WillAppear, DidAppear                each time the board comes on screen
//   WillDisappear, DidDisappear          each time it leaves
//   FreeData, DeleteViews                at teardown
//
// A board is the responder of the messages it sends (handleMessage hears those without a handler).
//
// Teardown runs once, before the board is destroyed, for boards made with makeBoard (or by an
// explicit teardown() call): the board's unfinished messages are cancelled and the registered
// teardown hooks run, the board leaves the notification centre, FreeData and DeleteViews are sent
// (for what was loaded and built), and then the unload hook runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Responder.h"
#include "platform/ui/ViewController.h"

namespace pf::fw {

enum class ScreenSignal {
    CreateViews,
    LayoutViews,
    LoadData,
    WillAppear,
    DidAppear,
    WillDisappear,
    DidDisappear,
    FreeData,
    DeleteViews,
};

// The signal's name, as traces print it ("createViews", "willAppear", ...).
const char* screenSignalName(ScreenSignal signal);

class Board : public ui::ViewController, public fw::Responder {
public:
    Board();
    ~Board() override;

    std::string className() const override { return "Board"; }

    // The board as the responder messages hold (weakly).
    std::weak_ptr<fw::Responder> responderRef();

    // The one handler. Overrides call the base (or defaultHandleScreenSignal) first.
    virtual void handleScreenSignal(ScreenSignal signal);
    // The default handling: keeps the built/loaded flags.
    void defaultHandleScreenSignal(ScreenSignal signal);
    // Signals as sent, for tests and traces.
    const std::vector<ScreenSignal>& signalLog() const { return signalLog_; }
    void clearSignalLog() { signalLog_.clear(); }

    bool viewsBuilt() const { return viewsBuilt_; }
    bool dataLoaded() const { return dataLoaded_; }

    // The usable size of the screen in the current orientation: the main screen's size turned to
    // the orientation, less the status bar on systems before 7.0 where views start below it.
    double boardWidth() const;
    double boardHeight() const;

    // Frees the data and deletes the views now, and sends the signals; the next view load builds
    // and loads again.
    void freeData();
    void deleteViews();

    // The framework's tips on this board: on its window, recorded with the board's view as host.
    // Screens replace them with their own.
    virtual void presentMessageTips(const std::string& text);
    virtual void presentSuccessTips(const std::string& text);
    virtual void presentFailureTips(const std::string& text);
    virtual void presentLoadingTips(const std::string& text);
    virtual void dismissTips();

    // Idempotent; see above.
    void teardown();
    bool isTornDown() const { return tornDown_; }
    // Runs last at teardown: release what the board holds.
    virtual void unload() {}

    // Hooks run at every board's teardown, in the order registered, after its messages are
    // cancelled. Answers a handle for removal.
    using TeardownHook = std::function<void(Board&)>;
    static int addTeardownHook(TeardownHook hook);
    static void removeTeardownHook(int handle);

    // ViewController
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

protected:
    void sendSignal(ScreenSignal signal);

private:
    bool viewsBuilt_ = false;
    bool dataLoaded_ = false;
    bool tornDown_ = false;
    std::vector<ScreenSignal> signalLog_;
};

// Makes a board whose teardown runs when the last owner lets go.
template <typename T, typename... Args>
std::shared_ptr<T> makeBoard(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T* board) {
        board->teardown();
        delete board;
    });
}

}  // namespace pf::fw
