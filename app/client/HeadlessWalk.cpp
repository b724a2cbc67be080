/*
 * Drives the client from its launch screen to the main screen by tapping, dragging and typing on
 * the real views. `run` looks at the controller on top of the navigation stack to choose the next
 * step, so screens that do not show are passed over. Each step acts, then waits on the main run
 * loop for what should follow. Those waits share one deadline and also deal with alerts that pop
 * up. The first step that fails leaves its reason in the result and ends the walk.
 */
#include "app/client/HeadlessWalk.h"

#include <algorithm>
#include <cctype>

#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/shell/view/FirstIntroductionViewController.h"
#include "app/shell/view/LoadingViewController.h"
#include "app/service/config/AppInfoModel.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/advert/ProjectAdvertisementPageViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

// Good for one walk: the deadline is fixed at construction, and the result and seen alerts gather
// from there. With a limit of 60 and a clock at 12 the deadline is 72, so a wait begun at 50 has
// 22 seconds left. Window and navigation are held by reference and must outlive the walker.
class HeadlessWalker {
public:
    HeadlessWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, const HeadlessWalkOptions& options)
        : window_(window), navigation_(navigation), options_(options),
          deadline_(pf::RunLoop::main().now() + options.limitSeconds) {}

    HeadlessWalkResult run() {
        if (!arrive<LoadingViewController>("the launch screen")) return result_;
        settle();
        shot("launch");
        if (!waitFor("the end of the launch", [this] { return !top<LoadingViewController>(); })) return result_;
        if (top<FirstIntroductionViewController>() && !introduction()) return result_;
        // A learner with a live token and a chosen project goes straight on, past the launch
        // picture when one is cached.
        if (top<ProjectAdvertisementPageViewController>()) advertisement();
        else if (!top<MainViewController>() && !entryAndSignIn()) return result_;
        if (top<ProjectViewController>() && !projectChoice()) return result_;
        // With a launch push the main screen may already be covered, so top<MainViewController>()
        // alone could wait in vain.
        if (!waitFor("the main screen", [this] { return (top<MainViewController>() || launchPushShown()) &&
                                                        !navigation_.isTransitioning(); }))
            return result_;
        if (launchPushShown() && !backFromLaunchPush()) return result_;
        // Any of the three texts will do, the reload prompt included, and a time-out is not acted
        // on here. The deadline is then used up, though, so the wait for the grid fails under its
        // own name.
        waitFor("the plans", [this] { return !pf::ui::findViewsByText(window_, "我的学习任务").empty() ||
                                              !pf::ui::findViewsByText(window_, "已学学时").empty() ||
                                              !pf::ui::findViewsByText(window_, "点击屏幕，重新加载").empty(); });
        if (!waitFor("the module grid", [this] { return !moduleTiles().empty(); })) return result_;
        onceOnTheMainScreen();
        settle();
        shot("main");
        result_.reachedMain = true;
        // The wait for the plans may have left its words here; a walk that arrived reports none.
        result_.failure.clear();
        return result_;
    }

private:
    template <class T>
    T* top() const {
        // Null when another kind of screen is on top. The pointer owns nothing, so fetch it again
        // after a screen change.
        return dynamic_cast<T*>(navigation_.topViewController().get());
    }

    // Each turn handles new alerts before asking `ready`, so an alert cannot go unseen during a
    // long wait. Once the deadline has passed it fails without asking `ready` at all.
    bool waitFor(const std::string& what, const std::function<bool()>& ready) {
        const double left = deadline_ - pf::RunLoop::main().now();
        if (left > 0 && pf::RunLoop::main().runUntil([&] { shotNewAlerts(); return ready(); }, left)) return true;
        result_.failure = what + " did not come in time";
        return false;
    }

    template <class T>
    bool arrive(const std::string& what) {
        // Being on top is not enough: the transition must be over too, before the screen is tapped
        // or drawn.
        return waitFor(what, [this] { return top<T>() && !navigation_.isTransitioning(); });
    }

    // Lets transitions and their layer animations finish before a picture is taken.
    void settle() {
        if (!options_.pictures) return;
        const double until = pf::RunLoop::main().now() + 0.5;
        pf::RunLoop::main().runUntil([&] { return pf::RunLoop::main().now() >= until; }, 1.0);
    }

    void shot(const std::string& name) {
        if (!options_.pictures) return;
        // The number counts the pictures so far, alerts included: after 1-launch.png and
        // alert-1.png comes 3-entry.png. A picture that could not be drawn is not counted, and its
        // number is used again.
        const std::string file = std::to_string(result_.shots.size() + 1) + "-" + name + ".png";
        if (pf::render::Renderer::renderToPng(window_, options_.shots / file).empty()) result_.shots.push_back(file);
    }

    // Runs on every turn of a wait, so `seenAlerts_` keeps an alert that stays up from being drawn
    // again. Without pictures alerts are still noted and update offers still declined.
    void shotNewAlerts() {
        bool updateOffer = false;
        for (const auto& alert : pf::ui::AlertCenter::shared().shown()) {
            if (std::find(seenAlerts_.begin(), seenAlerts_.end(), alert.get()) != seenAlerts_.end()) continue;
            seenAlerts_.push_back(alert.get());
            if (options_.pictures) {
                // The screen as the learner sees it: the alert window over the walk's window.
                const std::string file = "alert-" + std::to_string(seenAlerts_.size()) + ".png";
                pf::render::Renderer::renderToPng(window_, options_.shots / file);
                result_.shots.push_back(file);
            }
            // Only noted here and pressed after the loop, since closing an alert could change the
            // list being walked.
            updateOffer = updateOffer || alert->alertTitle().value_or("").starts_with("发现新版本");
        }
        // A launch-time update offer (the demo's scripted update check) is declined, as a learner
        // going on to study would.
        if (updateOffer) pf::ui::AlertCenter::shared().pressButton("取消");
    }

    // The launch picture counts down and hands over to the main screen by itself.
    void advertisement() {
        auto* page = top<ProjectAdvertisementPageViewController>();
        if (!page->timer) return;
        settle();
        shot("advertisement");
    }
    // A push that launched the client is routed once the main screen has appeared, over it.
    bool launchPushShown() const {
        // The size test must come first, as size() - 2 would wrap round on a shorter stack. Main
        // with one screen above it counts; main with two above it does not.
        const auto& stack = navigation_.viewControllers();
        return options_.launchPush && stack.size() >= 2 && !top<MainViewController>() &&
               dynamic_cast<MainViewController*>(stack[stack.size() - 2].get());
    }
    // Call only right after launchPushShown() was true: the cast is dereferenced unchecked. The
    // agreement goes first, because it would lie over both the picture and the back button.
    bool backFromLaunchPush() {
        const auto& stack = navigation_.viewControllers();
        closeAgreement(*dynamic_cast<MainViewController*>(stack[stack.size() - 2].get()));
        settle();
        shot("launch-push");
        auto* screen = dynamic_cast<BaseViewController*>(navigation_.topViewController().get());
        if (screen && screen->navigationView() && screen->navigationView()->m_leftBtn())
            pf::ui::tap(*screen->navigationView()->m_leftBtn());
        return arrive<MainViewController>("the main screen under the launch push's screen");
    }
    std::vector<pf::ui::View*> moduleTiles() const { return pf::ui::findViewsByClass(window_, "MainBottomItem"); }

    // A first start asks for the user agreement and shows the guide: both are drawn, then closed
    // as a learner would. The agreement comes with its own answer, which is given a little while.
    void onceOnTheMainScreen() {
        auto* main = top<MainViewController>();
        // Before the guide, which the agreement panel would otherwise cover.
        closeAgreement(*main);
        if (main->guide && main->guide->guideView && !main->guide->guideView->hidden()) {
            settle();
            shot("main-guide");
            auto close = pf::ui::findViewsByText(*main->guide->guideView, "我知道了");
            if (!close.empty()) pf::ui::tap(*close.front());
        }
    }

    // The agreement panel lies on the key window, over whatever screen is on top.
    void closeAgreement(MainViewController& main) {
        // Ends when the panel shows, when the app info is there, or after 3 seconds, whichever
        // comes first. No panel is no failure, so this does not go through waitFor.
        const double until = pf::RunLoop::main().now() + 3;
        pf::RunLoop::main().runUntil([&] { return main.protocolView || pf::RunLoop::main().now() >= until ||
                                                  (main.appInfoModel && main.appInfoModel->appInfo); }, 3.5);
        if (auto panel = main.protocolView) {
            settle();
            shot("main-agreement");
            pf::ui::tap(*panel->commitButton());
        }
    }

    bool introduction() {
        auto* intro = top<FirstIntroductionViewController>();
        settle();
        // Pages count from 1 here but from 0 in the page control: after the drag on page 1,
        // currentPage() must be 1. On a view 320 wide the drag goes 192 to the left, more than
        // half a page.
        for (int page = 1; page <= 3; ++page) {
            shot("introduction-" + std::to_string(page));
            if (page == 3) break;
            const double w = intro->scrollView->bounds().size.width;
            pf::ui::drag(intro->scrollView, -w * 0.6, 0, {600, 0});
            const int next = page;
            // Waits for the scrolling to stop as well, so that the next drag starts from a page at
            // rest.
            if (!waitFor("introduction page " + std::to_string(page + 1),
                         [intro, next] { return intro->pageControl->currentPage() == next && !intro->scrollView->isDecelerating(); }))
                return false;
            settle();
        }
        auto begin = pf::ui::findViewsByText(window_, "开始体验");
        if (begin.empty()) {
            result_.failure = "no 开始体验 on the last page";
            return false;
        }
        pf::ui::tap(*begin.front());
        return waitFor("the end of the introduction", [this] { return !top<FirstIntroductionViewController>(); });
    }

    // True means the project choice or the main screen is on top; `run` tells which.
    bool entryAndSignIn() {
        if (!arrive<LoginRegViewController>("the entry screen")) return false;
        settle();
        shot("entry");
        pf::ui::tap(*top<LoginRegViewController>()->loginBtn);
        if (!arrive<LoginController>("the sign-in screen")) return false;
        settle();
        auto* login = top<LoginController>();
        type(*login->accountTextField, options_.user);
        type(*login->passwordTextField, options_.password);
        shot("sign-in");
        pf::ui::tap(*login->loginButton);
        // A refusal comes as the server's words in the sign-in screen's "提示" alert (not the
        // update offer, which the wait declines): the walk stops with them.
        std::shared_ptr<pf::ui::ShownAlert> refusal;
        // Ends on a refusal or on the next screen. `refusal` lives outside the predicate so that
        // the alert can still be read afterwards.
        const bool answered = waitFor("the answer of the sign-in", [this, &refusal] {
            auto alert = pf::ui::AlertCenter::shared().top();
            if (alert && alert->alertTitle() == std::optional<std::string>("提示")) refusal = alert;
            return refusal || ((top<ProjectViewController>() || top<MainViewController>()) && !navigation_.isTransitioning());
        });
        // A time-out returns false with waitFor's own words; only a refusal goes on to the lines
        // below.
        if (!answered || !refusal) return answered;
        result_.failure = "the sign-in was refused: " + refusal->alertMessage().value_or(refusal->alertTitle().value_or(""));
        return false;
    }

    void type(pf::ui::TextField& field, const std::string& text) {
        pf::ui::tap(field);
        // Text already in the field would otherwise mix with what is typed.
        field.clear();
        pf::ui::typeText(field, text);
    }

    bool projectChoice() {
        auto* choice = top<ProjectViewController>();
        // The rows must be there before the first one can be tapped.
        if (!waitFor("the projects", [choice] { return choice->mTableView->numberOfRowsInSection(0) > 0; })) return false;
        settle();
        if (auto cell = choice->mTableView->cellForRowAtIndexPath({0, 0})) pf::ui::tap(*cell);
        shot("project-choice");
        pf::ui::tap(*choice->navigationView()->m_rightBtn());
        // Leaving this screen is not checked here; the wait for the main screen in `run` does
        // that.
        return true;
    }

    pf::ui::Window& window_;
    pf::ui::NavigationController& navigation_;
    HeadlessWalkOptions options_;
    double deadline_;
    HeadlessWalkResult result_;
    // Compared by address only, never dereferenced; its size also numbers the alert pictures.
    std::vector<const pf::ui::ShownAlert*> seenAlerts_;
};

}  // namespace

HeadlessWalkResult walkToMainScreen(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                    const HeadlessWalkOptions& options) {
    // The folder has to exist before the first picture is written.
    std::filesystem::create_directories(options.shots);
    return HeadlessWalker(window, navigation, options).run();
}
