/*
 * Places the band under the last row and supplies the distances and the look that the base class
 * asks for. Changes of the content size move the band, and the same measurements decide where
 * pulling starts. A refresh enlarges the bottom inset to keep the band in view, and the way back
 * to normal restores it from scrollViewInitInset.
 */
#include "app/screen/refresh/PullStripFooterView.h"

#include <algorithm>

#include "app/screen/widget/CMActivityIndicatorView.h"

std::shared_ptr<PullStripFooterView> PullStripFooterView::footer() {
    return pf::ui::make<PullStripFooterView>(pf::ui::Rect(0, 0, 320, kViewHeight));
}

PullStripFooterView::PullStripFooterView(pf::ui::Rect frame) : PullStripBaseView(frame) {
    auto band = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, 462, 200));
    band->setBackgroundColor(pf::ui::Color::whiteColor());
    insertSubviewBelow(band, statusLabel.get());
    placeParts();
    showInitialState();
}

void PullStripFooterView::placeParts() {
    PullStripBaseView::placeParts();
    logoImage->setCenter({width() / 2, statusLabel->frame().maxY() + 100});
}

void PullStripFooterView::setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView) {
    PullStripBaseView::setScrollView(scrollView);
    // The content may already have its final size, and then no size change would follow to place
    // the band.
    if (scrollView) scrollViewContentSizeDidChange();
}

void PullStripFooterView::observeScrollView(pf::ui::ScrollView& scrollView) {
    PullStripBaseView::observeScrollView(scrollView);
    scrollView.addObserver(this, "contentSize",
                           [this](pf::ui::ScrollView&, const std::string&) { scrollViewContentSizeDidChange(); });
}

void PullStripFooterView::scrollViewContentSizeDidChange() {
    auto sv = scrollView();
    if (!sv) return;
    double visible = sv->bounds().size.height - scrollViewInitInset.top - scrollViewInitInset.bottom;
    // With 500 points visible, content of 300 puts the band at 500 and content of 900 puts it at
    // 900, so it never appears in the middle of a short list.
    double y = std::max(sv->contentSize().height, visible);
    setFrame(pf::ui::Rect(0, y, sv->bounds().size.width, kViewHeight));
    placeParts();
}

double PullStripFooterView::breakHeight() const {
    auto sv = scrollView();
    if (!sv) return 0;
    // Positive when the content is taller than the visible part; negative by the amount of free
    // room below a short list.
    return sv->contentSize().height -
           (sv->bounds().size.height - scrollViewInitInset.top - scrollViewInitInset.bottom);
}

double PullStripFooterView::pullDistance() const {
    auto sv = scrollView();
    return sv ? sv->contentOffset().y : 0;
}

// Bounds 600 high, top inset 64 and content 1000 give 464 - 64 = 400, the offset at which the last
// row meets the bottom edge. Short content gives -64, the list's resting offset.
double PullStripFooterView::pullStart() const { return std::max(0.0, breakHeight()) - scrollViewInitInset.top; }

void PullStripFooterView::endRefreshingWithoutIdle() {
    // applyState reads the flag during the call below, so it is raised only that long. The list
    // then stays where it is instead of scrolling back.
    withoutIdle = true;
    endRefreshing();
    withoutIdle = false;
}

void PullStripFooterView::beforeStateChange() { logoImage->setHidden(true); }

void PullStripFooterView::applyState(PullStripState from, PullStripState to) {
    switch (to) {
    case PullStripStateRefreshing: {
        statusLabel->setHidden(false);
        activityView->setHidden(false);
        activityView->setCenter({width() / 2 - 40, activityView->center().y});
        statusLabel->setText("加载中...");
        // The free room under a short list has to be added, or the band would stay out of reach.
        // Bounds 600, content 500 and no insets give 54 + 100 = 154.
        double bottom = scrollViewInitInset.bottom + kViewHeight + std::max(0.0, -breakHeight());
        changeInset([bottom](pf::ui::EdgeInsets& inset) { inset.bottom = bottom; }, true);
        break;
    }
    case PullStripStateNormal:
        statusLabel->setHidden(true);
        activityView->setHidden(true);
        statusLabel->setText("上拉可以加载更多数据");
        // Scrolls back only after a refresh of content taller than the view, and not for
        // endRefreshingWithoutIdle. The initial state and a drag back merely restore the inset.
        restoreBottom(from == PullStripStateRefreshing && breakHeight() > 0 && !withoutIdle);
        break;
    case PullStripStatePulling:
        statusLabel->setHidden(true);
        activityView->setHidden(true);
        statusLabel->setText("松开立即加载更多数据");
        restoreBottom(false);
        break;
    // Keeps the previous look until the first layout starts the refresh.
    case PullStripStateWillRefreshing: break;
    }
}

void PullStripFooterView::restoreBottom(bool scrollBack) {
    double bottom = scrollViewInitInset.bottom;
    // When scrolling back, the inset is set at once, so that the offset read below already
    // reflects it; otherwise the change is animated.
    changeInset([bottom](pf::ui::EdgeInsets& inset) { inset.bottom = bottom; }, !scrollBack);
    if (!scrollBack) return;
    if (auto sv = scrollView()) sv->setContentOffset({sv->contentOffset().x, sv->contentOffset().y - kScrollBackDistance});
}
