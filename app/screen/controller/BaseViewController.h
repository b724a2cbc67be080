#pragma once
// The base of every screen. At view load, before the board sends create-views and load-data, it
// builds the screen's own navigation bar (the platform's bar is hidden) and two hidden overlays
// under it, a loading view and an empty view, and registers the screen for the download and
// network notifications. Bar buttons and screen buttons reach defaultMsgCenter with their tags:
// 1 pops the screen; screens handle their own values and call the base for the rest.
//
// Tips and toasts of screens are their own boxes (see the tip operations below); a loading tip
// still shown when the screen is torn down goes away with it.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/Board.h"
#include "platform/framework/Message.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"

class ApiRoutine;
class ZTApiRoutine;

class BaseViewController : public pf::fw::Board,
                           public QLBackgroundViewDelegate,
                           public pf::ui::AlertViewDelegate {
public:
    static constexpr int kSensitiveWordCode = 50004;
    static constexpr const char* kDownloadNotification = "Download_msgCenter";
    static constexpr const char* kReachabilityNotification = "NetworkReachabilityChangedNotification";

    BaseViewController();
    ~BaseViewController() override;
    std::string className() const override { return "BaseViewController"; }

    const std::shared_ptr<QLBackgroundView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<LoadDataView>& loadingView() const { return loadingView_; }
    const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
    void setNavigationView(std::shared_ptr<QLBackgroundView> view) { navigationView_ = std::move(view); }
    void setLoadingView(std::shared_ptr<LoadDataView> view) { loadingView_ = std::move(view); }
    void setEmptyView(std::shared_ptr<EmptyView> view) { emptyView_ = std::move(view); }
    const std::shared_ptr<pf::fw::Message>& routine() const { return routine_; }
    const std::shared_ptr<pf::ui::View>& loadingTipsView() const { return loadingTipsView_; }

    // The content width a subclass presets before the view loads; 0 means the board's width.
    double view_width = 0;

    // Screen commands by tag: 1 pops the screen, animated; other values do nothing here.
    virtual void defaultMsgCenter(int command);
    void QLBackgroundViewBtnSelect(int tag) override;
    // The action screens give their own buttons: the sender's tag goes to defaultMsgCenter.
    virtual void receiveMsc(pf::ui::Control& sender);
    // Turns the navigation controller's drag-to-go-back gesture on or off; nothing without one.
    void setLeftPanPopCtrlEnabled(bool enabled);
    // A 50004 answer (a sensitive word in the submitted text): shows the server's message in an
    // alert with the one button "确定" and answers true; any other answer, false.
    bool handleSensitiveWord(const ApiRoutine* routine);
    bool handleSensitiveWordWithPrj(const ZTApiRoutine* routine);
    // The last part of the bundle identifier after its "p" ("com.x.p37" gives "37"), else "".
    std::string getProjectIdFromIdentifier() const;
    void startAgainRequest(std::shared_ptr<pf::fw::Message> routine) { routine_ = std::move(routine); }

    // Hooks of the two registrations; the base takes no action.
    virtual void downloadNotification(const pf::Notification&) {}
    virtual void reachabilityChanged(const pf::Notification&) {}
    // The command a download notification carries under "MsgCenter_Key", if any.
    static std::optional<std::int64_t> downloadCommand(const pf::Notification& notification);

    // Tips. A loading tip (spinner and a line of text in a 252 x 160 box over a dark backing)
    // lies on the window above the bar until the next loading tip replaces it; dismissTips only
    // hides it. Success and failure are told by a toast (a 252 x 103 box held 2.5 s, then faded
    // over 2 s); the short tip is the toast's box without animation, removed after 1 s.
    void presentLoadingTips(const std::string& text) override;
    void dismissTips() override;
    void presentSuccessTips(const std::string& text) override;
    void presentFailureTips(const std::string& text) override;
    void showTotast(const std::string& text);
    void totastAnimate(const std::shared_ptr<pf::ui::View>& box, const std::shared_ptr<pf::ui::View>& backGroundView);
    void shortPresentSuccessTips(const std::string& text);
    // Dismisses the loading tip once a message of this screen is no longer sending.
    void handleMessage(pf::fw::Message& message) override;

    // Board / ViewController
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void unload() override;
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const override;

protected:
    // A debug-level trace record of this screen with the status, under traceSourcePath.
    void trace(const std::string& status) const;
    // The source path the screen's trace records name; a screen may give its own.
    virtual std::string traceSourcePath() const;
    // The alerts' delegate: this screen.
    std::shared_ptr<pf::ui::AlertViewDelegate> alertDelegate();

private:
    void buildBarAndOverlays(double width);
    void registerNotifications();
    void showSensitiveWordAlert(const std::optional<std::string>& message);
    // The tips' host: the topmost ancestor of the screen's view (the window while shown).
    pf::ui::View* tipHost();
    void removeLoadingTip();
    struct ToastParts {
        std::shared_ptr<pf::ui::View> box;
        std::shared_ptr<pf::ui::View> backing;
    };
    // The toast's backing and box with the text, on the tips' host.
    ToastParts placeToast(const std::string& text);

    std::shared_ptr<QLBackgroundView> navigationView_;
    std::shared_ptr<LoadDataView> loadingView_;
    std::shared_ptr<EmptyView> emptyView_;
    std::shared_ptr<pf::fw::Message> routine_;
    std::shared_ptr<pf::ui::View> loadingTipsView_;
};
