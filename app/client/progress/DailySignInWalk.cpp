/*
 * Plays through the daily sign-in and points screens from the main screen's button and draws them
 * at chosen moments. Some states are reached by tapping, others are staged: a coin animation built
 * by hand, a wall clock moved to another month, an unknown user id and a rules address taken away.
 * The clock and the address are shared by the whole program, so each is put back within the stage
 * that changes it. The stages run in order on one navigation stack, and when all succeed the walk
 * returns to the main screen.
 */
#include "app/client/progress/DailySignInWalk.h"

#include <memory>
#include <optional>

#include "app/client/ShotSteps.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/view/MainViewController.h"
#include "app/signin/view/SignInViewController.h"
#include "app/signin/view/history/HistoryTodayCell.h"
#include "app/signin/view/points/MyPointsViewController.h"
#include "app/signin/view/points/PointRuleViewController.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

// A user id expected to have no points. The empty picture depends on the service returning no
// history for it.
constexpr std::int64_t kNobody = 999999;

class DailySignInWalker : public ShotSteps {
public:
    DailySignInWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "signin", limit), navigation_(navigation) {}

    // The main screen must be on top at the start, with its button already made; otherwise the
    // walk ends at once with a failure. The pop back to it happens only when every stage
    // succeeded.
    DailySignInWalkResult run() {
        auto* main = dynamic_cast<MainViewController*>(navigation_.topViewController().get());
        if (!main || !main->signBtn) {
            failure = "the main screen's sign-in button is not there";
            return {shots, failure};
        }
        if (signInScreen(*main) && bonusCoin() && sixRowMonth() && pointsScreen() && emptyAndFailed())
            navigation_.popToViewController(main, false);
        settle();
        return {shots, failure};
    }

private:
    // Null when the top screen is of another type, so it serves both as a test inside waits and as
    // access to the screen.
    template <class T>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(navigation_.topViewController());
    }

    bool signInScreen(MainViewController& main) {
        pf::ui::tap(*main.signBtn);
        if (!waitFor("the sign-in screen", [&] { return top<SignInViewController>() != nullptr; })) return false;
        auto screen = top<SignInViewController>();
        if (!waitFor("the month's record", [&] { return screen->getcheckdatesModel->checkdatesInfo != nullptr; })) return false;
        // The coin's run starts with the answer: the tick face before the turn, "+10" after it.
        shot("opened-tick-coin", 2.6);
        // The delays add up: 2.6 seconds and then 1.8 put this picture about 4.4 seconds after the
        // answer. Changing the first delay moves this picture too.
        shot("day-coin-plus-ten", 1.8);
        if (!waitFor("the history list", [&] { return screen->mTableView->numberOfRowsInSection(0) > 0; })) return false;
        settle(3);
        auto table = screen->mTableView;
        // Scrolls the header away except for its last 40 points: a header 400 high gives an offset
        // of 360, with the history rows right below.
        table->setContentOffset({0, screen->tableHeaderView->frame().size.height - 40}, false);
        shot("history-rows-with-pictures", 1.5);
        return readerOfFirstPicture(*screen);
    }

    // Takes the first history cell that has picture addresses and calls its tap handler directly.
    // If no cell has one, nothing opens and the wait below reports the failure.
    bool readerOfFirstPicture(SignInViewController& screen) {
        for (auto* view : pf::ui::findViewsByClass(*screen.mTableView, "HistoryTodayCell")) {
            auto* cell = static_cast<HistoryTodayCell*>(view);
            if (cell->ImgUrls.empty()) continue;
            cell->detailViewTap(static_cast<pf::ui::Control&>(*cell->viewWithTag(0)));
            break;
        }
        // The reader is recognised only by the sign-in screen no longer being on top. The later
        // pop brings that screen back, which the bonus coin stage needs.
        if (!waitFor("the picture reader", [&] { return top<SignInViewController>() == nullptr; })) return false;
        shot("history-picture-in-reader", 2);
        navigation_.popViewControllerAnimated(false);
        settle();
        return true;
    }

    // The red coin of a bonus day over the panel of the screen shown.
    bool bonusCoin() {
        auto screen = top<SignInViewController>();
        if (!screen) return false;
        // The history stage left the list scrolled down; the panel that carries the coin has to be
        // in view again.
        screen->mTableView->setContentOffset({0, 0}, false);
        auto coin = std::make_shared<SignInCoinAnimation>();
        // The coin gets its panel and its status before the animation starts. The two pictures
        // then catch the same run, about 4.4 and 6 seconds in.
        coin->setMView(screen->signView);
        coin->setCheckInStatus(6);
        coin->animation();
        shot("bonus-coin-day-face", 4.4);
        shot("bonus-coin-red-face", 1.6);
        settle(3);
        screen->defaultMsgCenter(2);
        settle(1);
        return true;
    }

    // May 2026 starts on a Friday: its 31 days need a sixth row, so the panel is 240 high.
    bool sixRowMonth() {
        // With weeks starting on Sunday, a Friday start leaves five blank cells, and 5 + 31 = 36
        // is one more than five rows of seven can hold.
        const auto may = pf::Calendar().date(2026, 5, 20, 12);
        // Moves the clock for the whole program, so it is set before the screen is made and
        // returned to system time once the screen has had 1.5 seconds to build. The picture is
        // drawn after that, from the month already laid out.
        pf::WallClock::set(may->seconds);
        auto screen = pf::fw::makeBoard<SignInViewController>();
        screen->setIsAlreadySignIn(true);
        navigation_.pushViewController(screen, false);
        settle(1.5);
        pf::WallClock::useSystem();
        shot("six-row-month", 0.5);
        navigation_.popViewControllerAnimated(false);
        settle();
        return true;
    }

    bool pointsScreen() {
        auto screen = pf::fw::makeBoard<MyPointsViewController>();
        // Without a stored user id the screen is given no id at all, and not zero.
        const auto user = pf::UserDefaults::standard().object("userId");
        screen->setQueryUserId(user ? std::optional<std::int64_t>(user->toInt()) : std::nullopt);
        navigation_.pushViewController(screen, false);
        if (!waitFor("the points history", [&] { return !screen->historyDataArr.empty(); })) return false;
        shot("points-screen", 1);
        auto table = screen->historyList;
        table->layoutIfNeeded();
        // Layout runs first so that the content height is up to date. The upward drag goes ten
        // points past the end: content 900 high in a frame of 500 is dragged by 410.
        pf::ui::drag(table, 0, -(table->contentSize().height - table->frame().size.height + 10));
        shot("points-list-scrolled", 2);
        screen->defaultMsgCenter(2);
        // The rules page is expected on top as soon as the call above returns. Its hidden loading
        // view marks the end of loading, and the two pops then remove the rules and the points
        // screen.
        auto rules = top<PointRuleViewController>();
        if (!rules || !waitFor("the rules page", [&] { return rules->loadingView()->hidden(); })) return false;
        shot("points-rules-page", 1);
        navigation_.popViewControllerAnimated(false);
        navigation_.popViewControllerAnimated(false);
        settle();
        return true;
    }

    bool emptyAndFailed() {
        auto screen = pf::fw::makeBoard<MyPointsViewController>();
        screen->setQueryUserId(kNobody);
        navigation_.pushViewController(screen, false);
        if (!waitFor("the empty history", [&] { return !screen->listEmptyView->hidden(); })) return false;
        shot("points-empty", 0.5);
        auto& config = AppConfig::shareInstance();
        // The address is copied, cleared while the rules page is made and drawn, then restored.
        // Nothing returns early in between, which keeps later screens from finding it missing.
        const auto address = config.PointRuleUrl;
        config.PointRuleUrl.reset();
        navigation_.pushViewController(PointRuleViewController::initWithNibName(PointRuleViewController::kLayout), false);
        shot("points-rules-failed", 0.5);
        config.PointRuleUrl = address;
        navigation_.popViewControllerAnimated(false);
        navigation_.popViewControllerAnimated(false);
        settle();
        return true;
    }

    pf::ui::NavigationController& navigation_;
};

}  // namespace

DailySignInWalkResult walkDailySignIn(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    return DailySignInWalker(window, navigation, shots, limitSeconds).run();
}
