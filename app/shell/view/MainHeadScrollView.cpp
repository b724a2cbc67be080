/*
 * Rebuilds its pages from scratch on each setPlanArray and refreshes them in place on
 * reloadUIData, while the failure page is made once and then only shown or hidden. Set totalHour
 * and totalScore before setPlanArray, since the summary page copies them as it is built.
 */
#include "app/shell/view/MainHeadScrollView.h"

MainHeadScrollView::MainHeadScrollView() {
    setBackgroundColor(pf::ui::Color::rgb255(226, 62, 43));
    showsHorizontalScrollIndicator = showsVerticalScrollIndicator = false;
    pagingEnabled = true;
    scrollEnabled = true;
    failView = MainHeadView::createSelf(2);
    auto frame = failView->frame();
    frame.origin.x = 15;
    failView->setFrame(frame);
    addSubview(failView);
    failView->setHidden(true);
}

void MainHeadScrollView::setPlanArray(const std::vector<std::shared_ptr<MyPlanListEntity>>& plans) {
    m_planArray = plans;
    for (const auto& page : headViewArray) page->removeFromSuperview();
    headViewArray.clear();
    const double w = bounds().size.width, h = bounds().size.height;
    // One width per plan: three plans at a width of 320 give 960. Without plans the content is one
    // point wider than the bounds, which keeps the strip scrollable sideways.
    setContentSize({plans.empty() ? w + 1 : plans.size() * w, h});
    for (std::size_t i = 0; i < plans.size(); ++i) {
        auto page = MainHeadView::createSelf(0);
        auto frame = page->frame();
        frame.origin.x = 15 + static_cast<double>(i) * w;
        page->setFrame(frame);
        page->entity = plans[i];
        page->reset();
        addSubview(page);
        headViewArray.push_back(page);
    }
    if (plans.empty()) {
        auto page = MainHeadView::createSelf(1);
        auto frame = page->frame();
        frame.origin.x = 15;
        page->setFrame(frame);
        page->totalScore = totalScore;
        page->totalHour = totalHour;
        page->reset();
        addSubview(page);
        headViewArray.push_back(page);
    }
}

void MainHeadScrollView::reloadUIData() {
    // With no plans the loop runs once, at i equal to the size 0, and fills the summary page. With
    // plans, headViewArray ends first.
    for (std::size_t i = 0; i <= m_planArray.size() && i < headViewArray.size(); ++i) {
        auto& page = headViewArray[i];
        if (i == m_planArray.size()) {
            page->totalScore = totalScore;
            page->totalHour = totalHour;
        } else {
            page->entity = m_planArray[i];
        }
        page->reset();
    }
}

void MainHeadScrollView::loadFailData() {
    failView->setHidden(false);
    // Pages are added after failView and would otherwise lie over it.
    bringSubviewToFront(failView.get());
}

void MainHeadScrollView::hideFailData() { failView->setHidden(true); }
