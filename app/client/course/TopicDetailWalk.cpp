/*
 * Drives the topic detail screen through three sample topics and then a screen of comment bars,
 * taking pictures on the way. The steps are chained with &&, so the first one that fails ends the
 * run, and the pictures taken until then go back together with the failure text. A step pushes its
 * own screen, waits for the parts it needs, and on success pops back to the controller that was on
 * top when the run began, so that the next step starts from the same place.
 */
#include "app/client/course/TopicDetailWalk.h"

#include <memory>

#include "app/client/ShotSteps.h"
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/discuss/view/reply/ArticleReplyView.h"
#include "app/discuss/view/reply/RurIviduReplyView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {

// The sample topics of the loopback server: one open with likers and long replies, one closed to
// replies, and an id it does not know.
constexpr std::int64_t kOpenTopic = 900001;
constexpr std::int64_t kClosedTopic = 900016;
constexpr std::int64_t kUnknownTopic = 999999;

// The three comment bars stacked on a plain screen.
class BarsScreen : public BaseViewController {
public:
    std::string className() const override { return "BarsScreen"; }
    // The base class gets the signal first. The bars are built on CreateViews alone, so later
    // signals do not stack a second set over the first.
    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        navigationView()->setTitle(std::string("评论栏"), std::nullopt);
        const auto size = view()->bounds().size;
        double top = 100;
        // The slots start at 100 and move down by 80, so the bars sit at y = 100, 180 and 260.
        for (int kind = 0; kind < 3; ++kind, top += 80) {
            auto slot = pf::ui::make<pf::ui::View>(pf::ui::Rect{0, top, size.width, ReplyView::kHeight});
            view()->addSubview(slot);
            if (kind == 0) ReplyView::createSelf(*slot);
            if (kind == 1) RurIviduReplyView::createSelf(*slot)->replyBtn->setTitle(std::string("12评论"));
            if (kind == 2) {
                auto theory = ArticleReplyView::createSelf(*slot);
                theory->praiseBtn->setTitle(std::string("    36"));
                theory->replyBtn->setTitle(std::string("    1.2万"));
                theory->rejustFrame();
            }
        }
    }
};

class TopicDetailWalker : public ShotSteps {
public:
    TopicDetailWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "topic", limit), navigation_(navigation) {}

    TopicDetailWalkResult run() {
        // Taken before anything is pushed, because back() pops until this controller is on top
        // again. The pointer does not own the controller; the navigation stack has to keep it
        // alive during the run.
        base_ = navigation_.topViewController().get();
        if (openTopic() && goneTopic() && closedTopic()) bars();
        return {shots, failure};
    }

private:
    // The id is set before the push, so the screen already has it when it appears. The returned
    // pointer keeps the screen alive for the caller, even after back() has popped it.
    std::shared_ptr<MyCourseQuestionDetailViewController> open(std::int64_t id) {
        auto screen = pf::fw::makeBoard<MyCourseQuestionDetailViewController>();
        screen->setQuizId(id);
        navigation_.pushViewController(screen, true);
        settle();
        return screen;
    }
    void back() {
        // Pops as many screens as lie above the base: with a detail screen and one more on top of
        // it, two. The size check ends the loop at the root controller if the base is not found.
        while (navigation_.topViewController().get() != base_ && navigation_.viewControllers().size() > 1)
            navigation_.popViewControllerAnimated(false);
        settle();
    }

    bool openTopic() {
        auto screen = open(kOpenTopic);
        // Both parts are needed below: the header for its button, and at least one reply for the
        // row selected later.
        if (!waitFor("the topic and its replies", [&] { return screen->header && !screen->mArray.empty(); })) return false;
        shot("detail");
        pf::ui::tap(*screen->header->userBtn);
        shot("likers");
        auto bar = screen->myRelyConfiger;
        if (!bar) {
            failure = "the comment bar";
            return false;
        }
        pf::ui::tap(*bar->replyView_replyTextField);
        shot("panel-comment");
        pf::ui::tap(*bar->myReplyTextView->cancelBtn);
        settle();
        // Calls the selection callback directly instead of tapping a cell, so the row need not be
        // visible. The comment panel was cancelled and given time to settle first, because the
        // answer uses the same myReplyTextView.
        screen->tableView_didSelectRowAtIndexPath(screen->mTableView.get(), {0, 0});
        shot("panel-answer");
        pf::ui::tap(*bar->myReplyTextView->cancelBtn);
        back();
        return true;
    }

    bool goneTopic() {
        auto screen = open(kUnknownTopic);
        // The cover may not exist yet or may exist hidden, so both are checked.
        if (!waitFor("the gone cover", [&] { return screen->noneView && !screen->noneView->hidden(); })) return false;
        shot("gone");
        back();
        return true;
    }

    bool closedTopic() {
        auto screen = open(kClosedTopic);
        // Unlike openTopic(), this waits for the header only and does not ask for replies.
        if (!waitFor("the closed topic", [&] { return screen->header != nullptr; })) return false;
        shot("without-bar");
        back();
        return true;
    }

    void bars() {
        navigation_.pushViewController(pf::fw::makeBoard<BarsScreen>(), true);
        shot("bars");
        back();
    }

    pf::ui::NavigationController& navigation_;
    pf::ui::ViewController* base_ = nullptr;
};

}  // namespace

TopicDetailWalkResult walkTopicDetail(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    // The walker is a temporary that lives until the end of this statement; run() has copied the
    // shots and the failure text into the result by then.
    return TopicDetailWalker(window, navigation, shots, limitSeconds).run();
}
