/*
 * Walks through the rank entry, its rules page and the study ranking, pressing the controls by
 * calling their handlers directly. The entry comes first and its screen stays pushed while the
 * rules pages open above it; the study ranking follows only if the entry went through. The rules
 * page is drawn a second time with the shared configuration pointed at a page that does not exist,
 * and the address is put back afterwards. Whatever happened, the walk ends by popping to the
 * screen it started from.
 */
#include "app/client/progress/RankScreensWalk.h"

#include <memory>

#include "app/client/ShotSteps.h"
#include "app/rank/view/RankViewController.h"
#include "app/rank/view/StudyRankViewController.h"
#include "app/rank/view/rules/RuleIntroductionViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

class RankScreensWalker : public ShotSteps {
public:
    RankScreensWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "ranks", limit), navigation_(navigation) {}

    RankScreensWalkResult run() {
        auto* base = navigation_.topViewController().get();
        if (entry()) studyRanking();
        // Also removes what a step left on the stack: the study ranking, or the entry when it
        // stopped early.
        navigation_.popToViewController(base, false);
        settle();
        return {shots, failure};
    }

private:
    bool entry() {
        auto ranks = pf::fw::makeBoard<RankViewController>();
        ranks->setRanks(RankViewController::storedProjectRanks());
        navigation_.pushViewController(ranks, false);
        auto plan = ranks->rankPlanCtrl;
        if (!plan || !waitFor("the plans with a rank", [&] { return !plan->planList.empty(); })) return false;
        shot("entry-plan-side", 1.5);
        // Opens the plan list for one picture; planListMoveUp closes it again before the other
        // side is chosen.
        plan->planBtnPress();
        shot("entry-plan-list-open");
        plan->planListMoveUp();
        ranks->rankSegCtrl->setSelectedSegmentIndex(1);
        // The handler is called by hand after the index is set, so the switch does not depend on a
        // touch event.
        ranks->rankSegAction(*ranks->rankSegCtrl);
        shot("entry-study-side", 1.5);
        auto study = ranks->rankStudyCtrl;
        RankPageController* page = nullptr;
        // Takes the first page that has been made, in the order total, inIndpart, indpart: with no
        // total page but the other two present, inIndpart is used. The casts give the three
        // controllers one common pointer type for the list.
        if (study)
            for (RankPageController* made : {static_cast<RankPageController*>(study->totalCtrl.get()),
                                             static_cast<RankPageController*>(study->inIndpartCtrl.get()),
                                             static_cast<RankPageController*>(study->indpartCtrl.get())})
                if (!page && made) page = made;
        if (!page || !page->detailView || !page->detailView->rankRuleBtn) {
            failure = "no study-hour page";
            return false;
        }
        page->detailView->rankRuleBtnPress();
        rulesShot("rules-page");
        // The same page where the rules cannot be fetched.
        auto& config = AppConfig::shareInstance();
        // The configuration is shared by the whole app, so the address is kept here and restored
        // once the failed page is drawn. Without that, rules pages opened later would also ask for
        // the missing page.
        const auto address = config.RankRuleUrl;
        config.RankRuleUrl = config.followChosenServer("http://127.0.0.1:8090/pages/missing.html?projectId=");
        page->detailView->rankRuleBtnPress();
        rulesShot("rules-page-failed");
        config.RankRuleUrl = address;
        // Takes the entry off the stack; `ranks` still owns it, so its boards can be read by
        // boardShots.
        navigation_.popViewControllerAnimated(false);
        return boardShots(*ranks);
    }

    void rulesShot(const std::string& name) {
        auto rules = std::dynamic_pointer_cast<RuleIntroductionViewController>(navigation_.topViewController());
        // The end of loading is awaited, not a success, so the page that cannot be fetched is
        // drawn as well.
        if (rules && waitFor(name, [&] { return !rules->rankRuleWebView->isLoading(); })) shot(name);
        // Pops only a rules page. If none came up, the top screen is the entry, which has to stay
        // for the next steps.
        if (rules) navigation_.popViewControllerAnimated(false);
    }

    // The entry with only the first enabled board, and with none.
    bool boardShots(const RankViewController& full) {
        std::vector<std::shared_ptr<RankEntity>> first;
        // A board without an Enable value counts as switched off. With Enable values none, 0, 1, 1
        // the third board is taken and the fourth ignored.
        for (const auto& board : full.ranks)
            if (first.empty() && board->Enable.value_or(0) != 0) first.push_back(board);
        for (const auto& [boards, name] : {std::pair{first, "entry-one-board"}, std::pair{std::vector<std::shared_ptr<RankEntity>>{}, "entry-no-board"}}) {
            auto ranks = pf::fw::makeBoard<RankViewController>();
            ranks->setRanks(boards);
            navigation_.pushViewController(ranks, false);
            shot(name, 1.5);
            navigation_.popViewControllerAnimated(false);
        }
        settle();
        return true;
    }

    void studyRanking() {
        auto screen = pf::fw::makeBoard<StudyRankViewController>();
        navigation_.pushViewController(screen, false);
        shot("study-ranking-first-kind", 1.5);
        // Starts at 1 because the first kind is drawn as the screen opens. Names count from 1, so
        // index 1 gives "study-ranking-kind-2".
        for (int i = 1; i < screen->rankSeg->numberOfSegments(); ++i) {
            screen->rankSeg->setSelectedSegmentIndex(i);
            screen->segmentAction();
            shot("study-ranking-kind-" + std::to_string(i + 1), 1.5);
        }
    }

    pf::ui::NavigationController& navigation_;
};

}  // namespace

RankScreensWalkResult walkRankScreens(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    return RankScreensWalker(window, navigation, shots, limitSeconds).run();
}
