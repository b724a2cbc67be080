/*
 * Gives a pull-to-refresh strip its top-edge behaviour: how far the list is pulled, what the ring,
 * logo, spinner and text show, and which top inset the list gets. The overrides are hooks for
 * PullStripBaseView, which holds the shared parts, and they react to a state change rather than
 * start one. Insets are worked out from scrollViewInitInset, not from the current inset, so
 * repeated changes do not add up. Leaving the refreshing state also brings the content back into
 * range and stores the time.
 */
#include "app/screen/refresh/PullStripHeaderView.h"

#include "app/screen/widget/CMActivityIndicatorView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"

namespace {

constexpr double kRingStepDuration = 0.05;

}  // namespace

std::shared_ptr<PullStripHeaderView> PullStripHeaderView::header() {
    return pf::ui::make<PullStripHeaderView>(pf::ui::Rect(0, 0, 320, kViewHeight));
}

PullStripHeaderView::PullStripHeaderView(pf::ui::Rect frame) : PullStripBaseView(frame) {
    lastUpdateTimeLabel = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, 23, width(), 13));
    lastUpdateTimeLabel->setFont(pf::ui::Font::boldSystemFont(12));
    lastUpdateTimeLabel->textColor = pf::ui::Color::rgb255(150, 150, 150);
    lastUpdateTimeLabel->setBackgroundColor(pf::ui::Color::clear());
    lastUpdateTimeLabel->textAlignment = pf::ui::TextAlignment::Center;
    lastUpdateTimeLabel->setHidden(true);
    addSubview(lastUpdateTimeLabel);
    // Over-pulling shows more of the same grey.
    auto band = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, -200, 462, 200));
    band->setBackgroundColor(pf::ui::Color::hex(0xE8E8E8));
    // Index 0 keeps the band behind the strip's other parts; it covers y -200 to 0, directly above
    // the strip.
    insertSubview(band, 0);
    showInitialState();
}

void PullStripHeaderView::placeParts() {
    PullStripBaseView::placeParts();
    if (lastUpdateTimeLabel) lastUpdateTimeLabel->setFrame(pf::ui::Rect(0, 23, width(), 13));
}

void PullStripHeaderView::setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView) {
    PullStripBaseView::setScrollView(scrollView);
    if (!scrollView) return;
    // The frame is in content coordinates, so the strip's lower edge meets the top of the content.
    // A null scroll view has already returned, keeping the old frame and time.
    setFrame(pf::ui::Rect(0, -kViewHeight, scrollView->bounds().size.width, kViewHeight));
    placeParts();
    // One key serves every header of this class, so a new header picks up the time of whichever
    // list refreshed last.
    lastUpdateTime = pf::UserDefaults::standard().date(kLastUpdateKey);
}

double PullStripHeaderView::pullDistance() const {
    auto sv = scrollView();
    return sv ? -sv->contentOffset().y : 0;
}

// The pull distance at rest, not zero: with an initial top inset of 64 and offsetHeight 0, a
// resting list has offset y -64, so pullDistance and pullStart are both 64.
double PullStripHeaderView::pullStart() const { return scrollViewInitInset.top - offsetHeight; }

void PullStripHeaderView::whileDragging(double pull, double start) {
    statusLabel->setHidden(false);
    // The ring's total is measured from offset zero, like the pull itself: a start of 64 gives 64
    // + 54 = 118. It must be set before the ring is remade, which reads it.
    dropDownHeight = start + kViewHeight;
    remakeClosedIndicator(pull);
    // The completion may run after the header is gone, so it holds the view weakly and gives up if
    // the lock fails.
    std::weak_ptr<pf::ui::View> weak = shared();
    pf::ui::animate(kRingStepDuration, 0, pf::ui::CurveEaseIn, [this, pull] { remakeClosedIndicator(pull); },
                    [weak, pull](bool) {
                        auto self = std::static_pointer_cast<PullStripHeaderView>(weak.lock());
                        if (!self) return;
                        pf::ui::animate(kRingStepDuration, 0, pf::ui::CurveEaseOut,
                                        [self, pull] { self->remakeClosedIndicator(pull); });
                    });
}

void PullStripHeaderView::remakeClosedIndicator(double done) {
    // The local reference keeps the old ring alive while its look is copied and while it marks the
    // place in the view order where the new one goes in.
    auto old = closedIndicator;
    auto ring = pf::ui::make<pf::ui::CircularProgressView>(old->frame());
    ring->closed = true;
    ring->setBackgroundColor(old->backgroundColor());
    ring->fillColor = old->fillColor;
    ring->strokeColor = old->strokeColor;
    ring->setHidden(old->hidden());
    ring->loadLayers();
    ring->updateWithTotal(dropDownHeight, done);
    insertSubviewAbove(ring, old.get());
    old->removeFromSuperview();
    closedIndicator = ring;
}

void PullStripHeaderView::willRefreshByRelease() { logoImage->setHidden(true); }

void PullStripHeaderView::beforeStateChange() {
    closedIndicator->setHidden(false);
    logoImage->setHidden(false);
    logoImage->setImage(pf::ui::Image::named("table_refresh.png"));
    logoImage->sizeToFit();
    // The centre is set last because sizeToFit changes the size, which would shift a centre set
    // earlier.
    logoImage->setCenter({width() / 2, 23});
}

void PullStripHeaderView::applyState(PullStripState from, PullStripState to) {
    statusLabel->setHidden(false);
    // With an initial top of 64 and an offsetHeight of 10, Normal sets 54, Pulling sets 74, and
    // Refreshing sets 64 + 54 = 118 without using offsetHeight.
    double top = scrollViewInitInset.top;
    switch (to) {
    case PullStripStateRefreshing:
        logoImage->setImage(pf::ui::Image::named("table_refresh_hover.png"));
        logoImage->setHidden(true);
        closedIndicator->setHidden(true);
        activityView->setHidden(false);
        statusLabel->setText("加载中...");
        holdOpen();
        break;
    case PullStripStateNormal:
        closedIndicator->setHidden(false);
        logoImage->setHidden(false);
        activityView->setHidden(true);
        statusLabel->setText("下拉可以刷新");
        changeInset([top, this](pf::ui::EdgeInsets& inset) { inset.top = top - offsetHeight; }, true);
        // A pull let go too early also comes back to Normal, but no refresh ended, so it must not
        // store a time.
        if (from == PullStripStateRefreshing) closeAfterRefresh();
        break;
    case PullStripStatePulling:
        closedIndicator->setHidden(true);
        logoImage->setImage(pf::ui::Image::named("table_refresh_hover.png"));
        logoImage->setHidden(false);
        activityView->stopAnimating();
        activityView->setHidden(false);
        statusLabel->setText("释放即可刷新...");
        changeInset([top, this](pf::ui::EdgeInsets& inset) { inset.top = top + offsetHeight; }, true);
        break;
    case PullStripStateWillRefreshing: break;
    }
}

void PullStripHeaderView::holdOpen() {
    // Inset and offset move together: with an initial top of 64 both use 118, so the strip at y
    // -54 to 0 shows from 64 to 118 in the view.
    double open = scrollViewInitInset.top + kViewHeight;
    std::weak_ptr<pf::ui::ScrollView> weak = scrollView();
    auto apply = [weak, open] {
        auto sv = weak.lock();
        if (!sv) return;
        pf::ui::animate(kInsetDuration, [&] {
            auto inset = sv->contentInset();
            inset.top = open;
            sv->setContentInset(inset);
            sv->setContentOffset({sv->contentOffset().x, -open});
        });
    };
    // A release starts refreshing from inside the scroll view's bounce-back step; holding the
    // list open on the next loop turn ends that bounce instead of being overrun by it.
    auto sv = scrollView();
    if (sv && sv->isDecelerating())
        pf::dispatchAsyncMain(apply);
    else
        apply();
}

void PullStripHeaderView::closeAfterRefresh() {
    logoImage->setHidden(true);
    closedIndicator->setHidden(true);
    statusLabel->setHidden(true);
    // The scroll view keeps its offset when the inset shrinks: bring the content back within it.
    if (auto sv = scrollView()) {
        // Read after applyState has asked for the smaller inset. With a top of 64, an offset of
        // -118 moves to -64, while a list scrolled to 300 stays there.
        double minY = -sv->contentInset().top;
        if (sv->contentOffset().y < minY) sv->setContentOffset({sv->contentOffset().x, minY});
    }
    lastUpdateTime = pf::Date{pf::WallClock::now()};
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kLastUpdateKey, pf::Value(*lastUpdateTime));
    defaults.synchronize();
}
