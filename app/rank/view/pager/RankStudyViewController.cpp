/*
 * Ties a row of tabs to a paged area, with the scroll offset as the one source for which tab is
 * marked and which page exists. A tapped tab only moves the offset; scrollViewDidScroll then marks
 * the tab and fills the page's slot if it is still empty. Unlike the plan side, no request is made
 * here, and the pages get just a frame and a kind.
 */
#include "app/rank/view/pager/RankStudyViewController.h"

#include "app/screen/controller/QLBackgroundView.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

std::shared_ptr<RankStudyViewController> RankStudyViewController::initWithRanks(const rank_pager::Boards& boards) {
    return pf::fw::makeBoard<RankStudyViewController>(boards);
}

void RankStudyViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void RankStudyViewController::createViews() {
    if (navigationView()) navigationView()->removeFromSuperview();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    const auto screen = pf::ui::mainScreenBounds().size;
    double top = 0;
    if (!ranks.empty()) {
        segmentView = rank_pager::makeTabs(ranks, 0, kFirstTabId, rank_pager::as<QLSegmentDelegate>(this));
        view()->addSubview(segmentView);
        // With one board the area starts at 0 and, being added after the tab row, lies over it.
        // With no boards there are neither tabs nor pages.
        top = ranks.size() == 1 ? 0 : segmentView->frame().maxY();
    }
    const Rect area(0, top, screen.width, screen.height - navigationBarHeight() - top);
    scrollView = rank_pager::makePagedArea(area, ranks.size(), rank_pager::as<pf::ui::ScrollViewDelegate>(this));
    view()->addSubview(scrollView);
    // Makes the first page, as no scroll event has come yet.
    scrollViewDidScroll(scrollView.get());
}

void RankStudyViewController::qlSegmentSelectBtn(std::int64_t bankId) {
    if (!scrollView) return;
    scrollView->setContentOffset({static_cast<double>(bankId - kFirstTabId) * scrollView->frame().size.width, 0}, true);
}

void RankStudyViewController::scrollViewDidScroll(pf::ui::ScrollView* area) {
    if (area != scrollView.get()) return;
    // Page frames and tab offsets both count from 0, so an inset would shift the pages' resting
    // place. It is reset only when it differs.
    if (scrollView->contentInset() != pf::ui::EdgeInsets{}) scrollView->setContentInset({});
    const long page = rank_pager::pageInView(*scrollView);
    const auto type = rank_pager::boardTypeAt(ranks, page);
    if (segmentView) segmentView->setBtnSelectUI(kFirstTabId + page);
    // The kinds 100 to 102 are distinct from the plan side's 0 to 2, and ruleTypeOf relies on that
    // to tell the two sides apart.
    if (type == 1) showPage(totalCtrl, page, 100);
    else if (type == 2) showPage(inIndpartCtrl, page, 101);
    else if (type == 3) showPage(indpartCtrl, page, 102);
}

void RankStudyViewController::showPage(std::shared_ptr<RankStudyDetailViewController>& slot, long page, std::int64_t kind) {
    // Keeps a page once made; without this, each scroll event over it would add another.
    if (slot) return;
    slot = RankStudyDetailViewController::initWithFrame(rank_pager::pageFrame(*scrollView, page), kind);
    addChildViewController(slot);
    scrollView->addSubview(slot->view());
}
