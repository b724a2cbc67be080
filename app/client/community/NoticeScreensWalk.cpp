/*
 * Takes the notice screens through a tour driven mostly by simulated touches, starting from the
 * main screen, and ends with a push notification handed to the app delegate. One deadline, fixed
 * at construction, covers the waits of the whole tour. Pictures and the failure text gather in a
 * single result, and a step that returns false stops the chain. Steps leave the stack as the next
 * one needs it: the notices opened from the module return to their list, and the list to the main
 * screen before the two-list layout is pushed.
 */
#include "app/client/community/NoticeScreensWalk.h"

#include <functional>

#include "app/shell/view/AppDelegate.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/notice/MessageNocticeViewController.h"
#include "app/shell/view/notice/NoticeDetailViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

class NoticeScreensGuide {
public:
    // The window and navigation controller are dereferenced here, so the delegate must already
    // have both. The limit becomes a point in run loop time.
    NoticeScreensGuide(AppDelegate& delegate, const std::filesystem::path& shots, double limit)
        : delegate_(delegate), window_(*delegate.window()), navigation_(*delegate.navigationController), shots_(shots),
          deadline_(pf::RunLoop::main().now() + limit) {}

    NoticeScreensWalkResult run() {
        std::filesystem::create_directories(shots_);
        // Checked first because noticeModule() uses the main screen's pointer without testing it.
        // The extra back() after the second notice leaves the module's list. The last step's
        // return value is not needed, as its reason is already in the result.
        if (!top<MainViewController>()) fail("the walk did not start on the main screen");
        else
        if (noticeModule() && openNotice(0, "notice-detail-attachments") && openNotice(1, "notice-detail") && back() &&
                 twoLists())
            pushWhileActive();
        return result_;
    }

private:
    // Gives a borrowed pointer, or null if the top screen is of another type. The stack owns the
    // screen, so steps ask again after moving instead of keeping the pointer.
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(navigation_.topViewController().get());
    }
    // Returns false so that a step can record its reason and stop in one statement.
    bool fail(const std::string& what) {
        result_.failure = what;
        return false;
    }
    // Runs the loop until the condition holds and no transition is under way, so that a tap or
    // picture does not land in mid-animation. With a limit of 40 and 15 seconds used, the next
    // wait gets at most 25; with nothing left it fails without testing the condition.
    bool waitFor(const std::string& what, const std::function<bool()>& ready) {
        const double left = deadline_ - pf::RunLoop::main().now();
        if (left > 0 && pf::RunLoop::main().runUntil([&] { return ready() && !navigation_.isTransitioning(); }, left))
            return true;
        result_.failure = what + " did not come in time";
        return false;
    }
    // Lets the run loop work for half a second; the 1.0 is an upper bound on that wait.
    void settle() {
        const double until = pf::RunLoop::main().now() + 0.5;
        pf::RunLoop::main().runUntil([&] { return pf::RunLoop::main().now() >= until; }, 1.0);
    }
    void shot(const std::string& name, pf::ui::View& what) {
        settle();
        // Numbers follow the saved pictures: with two in the list, the third is
        // notices-3-name.png. An empty return from the renderer counts as success, and a picture
        // that fails is not listed, so its number is used again.
        const std::string file = "notices-" + std::to_string(result_.shots.size() + 1) + "-" + name + ".png";
        if (pf::render::Renderer::renderToPng(what, shots_ / file).empty()) result_.shots.push_back(file);
    }
    bool tapText(const std::string& text) {
        auto found = pf::ui::findViewsByText(window_, text);
        if (found.empty()) {
            result_.failure = "no " + text + " on the screen";
            return false;
        }
        pf::ui::tap(*found.front());
        return true;
    }
    // Taps the bar's left button and recognises the return by a smaller stack. The depth has to be
    // read before the tap.
    bool back() {
        auto* screen = dynamic_cast<BaseViewController*>(navigation_.topViewController().get());
        if (!screen || !screen->navigationView()->m_leftBtn()) return false;
        const auto depth = navigation_.viewControllers().size();
        pf::ui::tap(*screen->navigationView()->m_leftBtn());
        return waitFor("the way back", [this, depth] { return navigation_.viewControllers().size() < depth; });
    }

    // The module grid's notice tile, scrolled into the window as a finger would.
    bool noticeModule() {
        auto* main = top<MainViewController>();
        for (const auto& item : main->scrollView->bottomView->btns) {
            if (item->title != "通知公告") continue;
            const double bottom = item->convertRectTo(item->bounds(), &window_).maxY();
            // A tile ending at 900 in a window 800 high gives a drag of 800 - 900 - 20 = -120,
            // meant to leave it 20 above the lower edge. Its place is measured in window
            // coordinates because it sits inside nested scrolled views.
            if (bottom > window_.bounds().size.height) pf::ui::drag(main->mainScrollView, 0, window_.bounds().size.height - bottom - 20);
            settle();
            pf::ui::tap(*item->btn);
            if (!waitFor("the notices", [this] {
                    auto* list = top<MessageNocticeViewController>();
                    return list && !list->noticeListModel->noticeDataArray.empty();
                }))
                return false;
            shot("list", window_);
            return true;
        }
        result_.failure = "no notice tile in the module grid";
        return false;
    }

    // Expects the notice list on top and returns to it, so calls can follow one another. The web
    // view must have finished loading, or the picture could show an unfinished body.
    bool openNotice(int row, const std::string& name) {
        auto* list = top<MessageNocticeViewController>();
        if (!list) return fail("the notices are not showing");
        auto cell = list->noticeTableView->cellForRowAtIndexPath({0, row});
        if (!cell) return fail("no notice row " + std::to_string(row));
        pf::ui::tap(*cell);
        if (!waitFor("the notice", [this] {
                auto* detail = top<NoticeDetailViewController>();
                return detail && detail->noticeDetailModel->noticeDataEntity && !detail->webView->isLoading();
            }))
            return false;
        shot(name, window_);
        return back();
    }

    bool twoLists() {
        auto messages = pf::fw::makeBoard<MessageNocticeViewController>();
        // Set before the push, so the screen already has the flag when it appears.
        messages->setFromSetting(true);
        navigation_.pushViewController(messages, true);
        if (!waitFor("the two lists", [&] { return !messages->messageListModel->messageDataArray.empty() &&
                                                   !messages->noticeListModel->noticeDataArray.empty(); }))
            return false;
        shot("two-lists", window_);
        if (!tapText("系统消息")) return false;
        shot("system-messages", window_);
        auto cell = messages->messageTableView->cellForRowAtIndexPath({0, 1});
        if (!cell) return fail("no system message row");
        pf::ui::tap(*cell);
        // Which screen a message opens is left open: whatever replaces the list on top is
        // accepted. Two steps back follow, one from that screen and one from the lists.
        if (!waitFor("the system message's screen", [&] { return navigation_.topViewController() != messages; })) return false;
        shot("system-message-opened", window_);
        return back() && back();
    }

    bool pushWhileActive() {
        // Counted before the push arrives, so an alert already showing is not mistaken for the new
        // one.
        const auto shown = pf::ui::AlertCenter::shared().shown().size();
        // The alert text sits inside aps, while the notice's type and id stand beside it at the
        // top level.
        delegate_.didReceiveRemoteNotification(pf::Value::object(
            {{"aps", pf::Value::object({{"alert", "新公告：在线考试注意事项"}})}, {"noticeTypeId", 1}, {"noticeObjectId", 3007}}));
        if (!waitFor("the push alert", [&] { return pf::ui::AlertCenter::shared().shown().size() > shown; })) return false;
        shot("push-alert", window_);
        if (!pf::ui::AlertCenter::shared().pressButton("查看")) return fail("the alert shows no 查看");
        // Waits for the notice's data alone; unlike openNotice(), it does not ask whether the web
        // view is still loading.
        if (!waitFor("the pushed notice", [this] {
                auto* detail = top<NoticeDetailViewController>();
                return detail && detail->noticeDetailModel->noticeDataEntity;
            }))
            return false;
        shot("pushed-notice", window_);
        return back();
    }

    AppDelegate& delegate_;
    pf::ui::Window& window_;
    pf::ui::NavigationController& navigation_;
    std::filesystem::path shots_;
    // Run loop time at which waiting ends, not a duration.
    double deadline_;
    NoticeScreensWalkResult result_;
};

}  // namespace

NoticeScreensWalkResult walkNoticeScreens(AppDelegate& delegate, const std::filesystem::path& shots, double limitSeconds) {
    return NoticeScreensGuide(delegate, shots, limitSeconds).run();
}
