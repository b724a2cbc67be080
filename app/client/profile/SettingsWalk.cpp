/*
 * Walks the settings screen by finding its rows by their text, tapping them and drawing what
 * opens. After a first picture with the App Store flag on, one settings screen stays on the stack
 * and serves as the base for the stages. Each stage before the logout has to leave that screen
 * showing again, because the next one searches the window for its row. The first stage to fail
 * stops the walk, and the result holds the pictures made until then. Logging out comes last since
 * it leaves the settings screen for the entry screen.
 */
#include "app/client/profile/SettingsWalk.h"

#include <memory>

#include "app/account/view/LoginRegViewController.h"
#include "app/client/ShotSteps.h"
#include "app/service/config/AppConfig.h"
#include "app/settings/share/SocialShareView.h"
#include "app/settings/view/AboutBoard.h"
#include "app/settings/view/ApplicationShareViewController.h"
#include "app/settings/view/FeedbackViewCtrl.h"
#include "app/settings/view/SetCtrl.h"
#include "app/settings/view/SetPaswordProtectViewController.h"
#include "app/settings/view/SuggestionFeedback.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

class SettingsWalker : public ShotSteps {
public:
    SettingsWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "settings", limit), navigation_(navigation) {}

    // The App Store picture is made and popped before the lasting settings screen is pushed, so
    // the two never share the stack.
    SettingsWalkResult run() {
        drawAppStoreBuild();
        auto settings = pf::fw::makeBoard<SetCtrl>();
        navigation_.pushViewController(settings, false);
        shot("screen");
        if (checkVersion() && clearCache() && passwordPage() && applicationSharing() && feedback() && aboutPage())
            logout();
        return {shots, failure};
    }

private:
    // Searches the whole window and taps the first match. It does not wait, so the screen must
    // already have settled; a missing text becomes the walk's failure.
    bool tapText(const std::string& text) {
        auto found = pf::ui::findViewsByText(window_, text);
        if (found.empty()) {
            failure = "\"" + text + "\" is not on the screen";
            return false;
        }
        pf::ui::tap(*found.front());
        return true;
    }
    // Whichever alert is on top satisfies this, so an earlier stage must not leave one open.
    bool alertShown(const std::string& what) {
        return waitFor(what, [] { return pf::ui::AlertCenter::shared().top() != nullptr; });
    }
    void back() {
        navigation_.popViewControllerAnimated(false);
        settle();
    }

    // The flag lives in the shared configuration. It is set before the screen is made and put back
    // after the screen is popped, so this screen sees one value for its whole life and the next
    // one sees the shipped value. An early return added in between would leave the flag changed
    // for the rest of the run.
    void drawAppStoreBuild() {
        auto& config = AppConfig::shareInstance();
        const bool shipped = config.DistriforAppstore;
        config.DistriforAppstore = true;
        navigation_.pushViewController(pf::fw::makeBoard<SetCtrl>(), false);
        shot("screen-appstore");
        back();
        config.DistriforAppstore = shipped;
    }

    bool checkVersion() {
        if (!tapText("版本更新")) return false;
        shot("version-check", 0.1);
        // The check can end in three ways: an alert, the version text, or the up-to-date text.
        // Waiting for the alert alone would run out of time when there is nothing to offer.
        if (!waitFor("the update check's answer",
                     [&] { return pf::ui::AlertCenter::shared().top() || !pf::ui::findViewsByText(window_, "当前版本 v320").empty() ||
                                  !pf::ui::findViewsByText(window_, SetCtrl::kUpToDate).empty(); }))
            return false;
        shot("version-answer");
        if (pf::ui::AlertCenter::shared().top()) pf::ui::AlertCenter::shared().pressButton("下载");
        settle();
        return true;
    }

    bool clearCache() {
        if (!tapText("清除缓存") || !alertShown("the cache alert")) return false;
        shot("cache-alert");
        // The last button is taken from the alert itself, so its wording does not matter here. The
        // wait above has just seen an alert on top, which the call to top() depends on.
        pf::ui::AlertCenter::shared().pressButton(pf::ui::AlertCenter::shared().top()->buttonTitles().back());
        shot("cache-cleared", 0.3);
        settle(3.5);
        return true;
    }

    // The page is pushed directly, without tapping a row. Not loading is also true before a load
    // begins, so the wait asks for some HTML as well.
    bool passwordPage() {
        auto page = SetPaswordProtectViewController::create();
        navigation_.pushViewController(page, false);
        if (!waitFor("the password-protection page",
                     [&] { return page->setPasswordWebView && !page->setPasswordWebView->isLoading() &&
                                  !page->setPasswordWebView->loadedHTML().empty(); }))
            return false;
        shot("password-protection");
        back();
        return true;
    }

    bool applicationSharing() {
        if (!tapText("应用分享")) return false;
        // A plain pointer into the stack, good only until back() pops the screen at the end of
        // this stage.
        auto* screen = dynamic_cast<ApplicationShareViewController*>(navigation_.topViewController().get());
        if (!screen) return false;
        // The very short delay is meant to catch the screen before the QR code arrives; the wait
        // after it needs both the image and the scan text.
        shot("sharing-opened", 0.05);
        if (!waitFor("the QR code", [&] { return screen->qrcodeImageView->image() && screen->qrcodeLabel->text() == ApplicationShareViewController::kScanText; }))
            return false;
        shot("sharing-answered");
        pf::ui::tap(*screen->navigationView()->m_rightBtn());
        // The sheet may be presented by the screen or by the navigation controller, so both are
        // asked, the screen first. Anything that is not an activity sheet gives null.
        auto presented = [&] {
            auto shown = screen->presentedViewController();
            return std::dynamic_pointer_cast<pf::ui::ActivityViewController>(shown ? shown : navigation_.presentedViewController());
        };
        if (!waitFor("the share sheet", [&] { return presented() != nullptr; })) return false;
        shot("share-sheet");
        // Picks the first of the application's own activities, so the sheet must offer at least
        // one.
        if (auto sheet = presented()) sheet->chooseActivity(*sheet->applicationActivities().front());
        shot("share-sheet-copied", 0.3);
        // The panel is opened directly, without a tap, and gets its description before it is
        // shown. The three seconds after hiding it let it go before the screen beneath is popped.
        auto panel = SocialShareView::init();
        panel->info = screen->shareDescription();
        panel->showSocialShare();
        shot("share-panel");
        panel->hideSocialShare();
        settle(3);
        back();
        return true;
    }

    bool feedback() {
        if (!tapText("意见反馈")) return false;
        auto* chat = dynamic_cast<FeedbackViewCtrl*>(navigation_.topViewController().get());
        if (!chat) return false;
        // Without the demo's script the service holds no conversation: the greeting alone shows.
        const bool replies = pf::RunLoop::main().runUntil([&] { return chat->cellFrameDatas.size() > 1; }, 3);
        // One cell is the greeting, so more than one means a conversation came. The wait above
        // uses the run loop directly: missing replies cost up to three seconds and change the
        // picture's name, but do not fail the walk.
        shot(replies ? "feedback-chat" : "feedback-greeting", 1.2);
        chat->textField->becomeFirstResponder();
        chat->textField->insertText("课程能否增加字幕？");
        shot("feedback-typed", 0.3);
        pf::ui::tap(*chat->sendBtn);
        shot("feedback-sent", 1.5);
        chat->textField->resignFirstResponder();
        back();
        auto form = pf::fw::makeBoard<SuggestionFeedback>();
        navigation_.pushViewController(form, false);
        settle();
        form->textViewComment->insertText("希望增加夜间模式");
        form->connectWayTextView->setText("13800000001");
        // The contact is set in code and not typed, so the change callback is called by hand to
        // let the form react to it.
        form->textViewDidChange(form->connectWayTextView.get());
        shot("feedback-form");
        form->textViewComment->resignFirstResponder();
        settle();
        // An alert may be up once the field has lost focus; it is closed here so that it does not
        // cover the settings screen for the next stage.
        if (pf::ui::AlertCenter::shared().top()) pf::ui::AlertCenter::shared().pressButton(0);
        back();
        return true;
    }

    bool aboutPage() {
        if (!tapText("关于我们")) return false;
        shot("about");
        back();
        return true;
    }

    // Nothing follows this stage, so it returns no verdict; a wait that runs out still leaves its
    // reason in the result.
    void logout() {
        if (!tapText("退出登录") || !alertShown("the logout sheet")) return;
        shot("logout-sheet");
        pf::ui::AlertCenter::shared().pressButton("退出登录");
        if (!waitFor("the entry screen", [&] {
                return dynamic_cast<LoginRegViewController*>(navigation_.topViewController().get()) != nullptr;
            }))
            return;
        shot("logged-out", 1);
    }

    pf::ui::NavigationController& navigation_;
};

}  // namespace

SettingsWalkResult walkSettings(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                const std::filesystem::path& shots, double limitSeconds) {
    return SettingsWalker(window, navigation, shots, limitSeconds).run();
}
