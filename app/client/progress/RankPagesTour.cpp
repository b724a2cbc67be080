/*
 * Builds one screen with six rank pages in a row and draws it in three passes. The guide first
 * asks for the plans with a rank, because the plan pages are made with the id found there, then
 * pushes the screen. The first pass opens and draws the pages, the second goes back over them and
 * waits for rows or the empty view, and the third scrolls the overall hours list. A step that
 * fails skips those after it, but the return to the starting screen still runs.
 */
#include "app/client/progress/RankPagesTour.h"

#include <memory>
#include <optional>

#include "app/client/ShotSteps.h"
#include "app/rank/model/PlanRankModels.h"
#include "app/rank/view/RankDetailViewController.h"
#include "app/rank/view/RankStudyDetailViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace {

struct PageKind {
    std::int64_t kind;
    const char* title;
    const char* name;  // of the pictures
};

// A row's position here is also the page's slot in the scroll view and its index in `pages`. Row 0
// must stay the overall hours, since scrollToEnd draws page 0 under that name. Kinds from 100 up
// get the study-hour controller, the lower ones the plan controller.
constexpr PageKind kPages[] = {
    {100, "学时总排行", "hours-overall"},     {101, "学时组织内排行", "hours-within"}, {102, "学时组织排行", "hours-organisations"},
    {0, "计划个人排行", "plan-personal"},     {1, "计划组织内排行", "plan-within"},   {2, "计划组织排行", "plan-organisations"},
};

// The six pages in a paged area under the bar, whose title names the page shown.
class RankPagesScreen : public BaseViewController {
public:
    explicit RankPagesScreen(std::optional<std::int64_t> plan) : planId(plan) {}
    std::string className() const override { return "RankPagesScreen"; }

    // Empty when no plan with a rank was found; the plan pages are then still made, without an id.
    std::optional<std::int64_t> planId;
    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::vector<std::shared_ptr<RankPageController>> pages;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        // The scroll view exists from this signal on, so open and show must not be called earlier.
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
        const auto bounds = view()->bounds();
        const double top = navigationView()->frame().maxY();
        const pf::ui::Size page{bounds.size.width, bounds.size.height - top};
        scrollView = pf::ui::make<pf::ui::ScrollView>(pf::ui::Rect(0, top, page.width, page.height));
        scrollView->pagingEnabled = true;
        // Six page widths: with pages 375 wide the content is 2250 wide.
        scrollView->setContentSize({page.width * static_cast<double>(std::size(kPages)), page.height});
        view()->addSubview(scrollView);
    }

    // Makes page `i`, whose views and first requests come as its view joins the area.
    RankPageController& open(std::size_t i) {
        // Page i starts i widths in, so with a width of 375 page 2 starts at 750.
        const pf::ui::Size size = scrollView->frame().size;
        const pf::ui::Rect frame(size.width * static_cast<double>(i), 0, size.width, size.height);
        const std::int64_t kind = kPages[i].kind;
        std::shared_ptr<RankPageController> page;
        if (kind >= 100) page = RankStudyDetailViewController::initWithFrame(frame, kind);
        else page = RankDetailViewController::initWithFrame(frame, planId, kind);
        // pages[i] matches kPages[i] because openEach opens the pages once each and in table
        // order; answered relies on that.
        pages.push_back(page);
        addChildViewController(page);
        scrollView->addSubview(page->view());
        show(i);
        return *page;
    }

    void show(std::size_t i) {
        scrollView->setContentOffset({scrollView->frame().size.width * static_cast<double>(i), 0}, false);
        navigationView()->setTitle(std::string(kPages[i].title), std::nullopt);
    }
};

class RankPagesTourGuide : public ShotSteps {
public:
    RankPagesTourGuide(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "rank", limit), navigation_(navigation) {}

    RankPagesTourResult run() {
        // Taken before anything is pushed, so the pop below knows where the tour began.
        auto* base = navigation_.topViewController().get();
        if (firstPlan()) {
            auto screen = pf::fw::makeBoard<RankPagesScreen>(planId_);
            navigation_.pushViewController(screen, false);
            if (openEach(*screen) && answered(*screen)) scrollToEnd(*screen);
        }
        navigation_.popToViewController(base, false);
        settle();
        return {shots, failure};
    }

private:
    bool firstPlan() {
        auto plans = ZTDataModel::modelWithObserver<GetRankPlanlListModel>(nullptr);
        plans->getDataFromUrl();
        // The model is made without an observer, so the end of the request is polled.
        if (!waitFor("the plans with a rank", [&] { return plans->mpApi && plans->mpApi->isFinished(); })) return false;
        // An empty list is no failure: planId_ stays empty and the tour goes on.
        auto first = plans->resultArray.empty() ? nullptr : std::dynamic_pointer_cast<GetRankPlanlListResp>(plans->resultArray.front());
        if (first) planId_ = first->PlanId;
        return true;
    }

    // Each page drawn as it opens, before any answer: what the store held.
    bool openEach(RankPagesScreen& screen) {
        for (std::size_t i = 0; i < std::size(kPages); ++i) {
            screen.open(i);
            shot(std::string(kPages[i].name) + "-opened", 0);
        }
        return true;
    }

    bool answered(RankPagesScreen& screen) {
        for (std::size_t i = 0; i < std::size(kPages); ++i) {
            screen.show(i);
            auto& page = *screen.pages[i];
            // A rank without rows shows the empty view, so that counts as an answer too; waiting
            // for rows alone would never end there.
            if (!waitFor(std::string(kPages[i].name) + " rows",
                         [&] { return !page.rankList.empty() || !page.emptyView()->hidden(); }))
                return false;
            shot(std::string(kPages[i].name) + "-answered");
        }
        return true;
    }

    void scrollToEnd(RankPagesScreen& screen) {
        screen.show(0);
        auto& page = *screen.pages[0];
        auto table = page.rankListTable;
        // At most four drags, so a list that goes on loading more cannot hold up the tour.
        for (int pass = 0; pass < 4 && !page.isLoadingFinish(); ++pass) {
            // The drag is measured from the content height, so rows added by the last pass must be
            // laid out first.
            table->layoutIfNeeded();
            // With 1200 of content in a table 500 high this drags by -710: the 700 that do not fit
            // and 10 past the end.
            pf::ui::drag(table, 0, -(table->contentSize().height - table->frame().size.height + 10));
            settle(1);
        }
        shot("hours-overall-at-its-end");
    }

    pf::ui::NavigationController& navigation_;
    std::optional<std::int64_t> planId_;
};

}  // namespace

RankPagesTourResult tourRankPages(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                  const std::filesystem::path& shots, double limitSeconds) {
    return RankPagesTourGuide(window, navigation, shots, limitSeconds).run();
}
