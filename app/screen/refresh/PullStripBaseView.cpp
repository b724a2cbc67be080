/*
 * Runs the state machine shared by both sides of the list. Each offset change is measured against
 * the side's pullDistance and pullStart, and a crossed threshold goes through changeByUser to
 * setState, which stores the state, lets the side apply its look and then calls the owner back.
 * Dragging has an effect only after setScrollView; beginRefreshing and endRefreshing enter at
 * setState directly and so skip the callbacks meant for user changes.
 */
#include "app/screen/refresh/PullStripBaseView.h"

#include "app/screen/widget/CMActivityIndicatorView.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"

namespace {

using pf::ui::Color;
using pf::ui::Rect;

std::shared_ptr<pf::ui::Label> makeLabel(const pf::ui::Font& font, const Color& color, Rect frame) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(font);
    label->textColor = color;
    label->setBackgroundColor(Color::clear());
    label->textAlignment = pf::ui::TextAlignment::Center;
    return label;
}

}  // namespace

// The height in `frame` is replaced by kViewHeight. A virtual call made here reaches only the base
// placeParts, so a side with parts of its own has to lay them out again in its constructor.
PullStripBaseView::PullStripBaseView(Rect frame)
    : View(Rect(frame.x(), frame.y(), frame.width(), kViewHeight)) {
    autoresizingMask = pf::ui::FlexibleWidth;
    setBackgroundColor(Color::hex(0xE8E8E8));
    buildParts();
    placeParts();
}

PullStripBaseView::~PullStripBaseView() { free(); }

void PullStripBaseView::buildParts() {
    statusLabel = makeLabel(pf::ui::Font::boldSystemFont(13), Color::hex(0x666666), Rect(80, 32, width(), 13));
    statusLabel->autoresizingMask = pf::ui::FlexibleWidth;
    addSubview(statusLabel);
    logoImage = pf::ui::make<pf::ui::ImageView>();
    addSubview(logoImage);
    activityView = CMActivityIndicatorView::initWithActivityIndicatorStyle(
        pf::ui::Image::named(CommonData::chgResourceName("common-PullDownRefresh")));
    addSubview(activityView);
    closedIndicator = pf::ui::make<pf::ui::CircularProgressView>(Rect(width() / 2 - 50, 22, 20, 20));
    closedIndicator->closed = true;
    closedIndicator->setBackgroundColor(Color::clear());
    closedIndicator->fillColor = Color::hex(0xFF8D14);
    closedIndicator->strokeColor = ColorScheme::sharedInstance().TabWordColor;
    closedIndicator->loadLayers();
    addSubview(closedIndicator);
}

void PullStripBaseView::placeParts() {
    double w = width();
    statusLabel->setFrame(Rect(80, 32, w, 13));
    logoImage->setCenter({w / 2, 23});
    activityView->setCenter({w / 2 - 40, 32});
    statusLabel->setCenter({w / 2 + 20, activityView->center().y});
    closedIndicator->setCenter({w / 2 - 40, 32});
}

void PullStripBaseView::layoutSubviews() {
    placeParts();
    closedIndicator->setCenter(logoImage->center());
    // The frame is assigned last and decides the position: the closed indicator ends up exactly
    // over the spinner, wherever the logo is.
    closedIndicator->setFrame(activityView->frame());
    // The rest runs on the first layout only. A later pass could find the inset already widened
    // for a refresh and would store that as the original.
    if (laidOut_) return;
    laidOut_ = true;
    if (auto sv = scrollView()) scrollViewInitInset = sv->contentInset();
    hasInitInset = true;
    scrollViewContentSizeDidChange();
    // Carries out a beginRefreshing that came before the view had a window, now that the original
    // inset is known.
    if (state_ == PullStripStateWillRefreshing) setState(PullStripStateRefreshing);
}

void PullStripBaseView::setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView) {
    // Has to come before the assignment, because free reaches the old scroll view through
    // scrollView_.
    free();
    scrollView_ = scrollView;
    if (!scrollView) return;
    observeScrollView(*scrollView);
    scrollView->addSubview(shared());
}

void PullStripBaseView::observeScrollView(pf::ui::ScrollView& scrollView) {
    scrollView.addObserver(this, "contentOffset",
                           [this](pf::ui::ScrollView&, const std::string&) { scrollViewContentOffsetDidChange(); });
}

void PullStripBaseView::free() {
    if (auto sv = scrollView()) sv->removeObserver(this);
}

void PullStripBaseView::willMoveToSuperview(pf::ui::View* newSuperview) {
    // Only removal, a null superview, detaches the view; a move to another parent keeps the
    // observer.
    if (newSuperview) return;
    free();
    scrollView_.reset();
}

void PullStripBaseView::beginRefreshing() {
    // Without a window the request is only noted: the spinner and the begin callbacks wait for the
    // first layout.
    setState(window() ? PullStripStateRefreshing : PullStripStateWillRefreshing);
}

void PullStripBaseView::endRefreshing() { setState(PullStripStateNormal); }

void PullStripBaseView::scrollViewContentOffsetDidChange() {
    // Ignoring offsets during a refresh keeps further scrolling from cancelling it or starting it
    // twice.
    if (!userInteractionEnabled || alpha() <= 0.01 || hidden() || state_ == PullStripStateRefreshing) return;
    auto sv = scrollView();
    if (!sv) return;
    double pull = pullDistance(), start = pullStart();
    if (pull <= start) return;
    if (sv->isDragging()) {
        whileDragging(pull, start);
        // With a start of 0 the switch lies at 54: a pull of 54 is still normal, 55 is pulling.
        // Testing the current state as well makes each crossing fire once instead of on every
        // offset change.
        if (pull <= start + kViewHeight && state_ == PullStripStatePulling)
            changeByUser(PullStripStateNormal);
        else if (pull > start + kViewHeight && state_ == PullStripStateNormal)
            changeByUser(PullStripStatePulling);
    } else if (state_ == PullStripStatePulling) {
        // The user has let go. The stored state decides, not the distance, since the list may
        // already have slid back below the threshold.
        willRefreshByRelease();
        changeByUser(PullStripStateRefreshing);
    }
}

// On a release, setState has already run the begin callbacks. If the owner ended the load inside
// them, `state` is the change that was asked for and state() is already normal.
void PullStripBaseView::changeByUser(PullStripState state) {
    setState(state);
    if (auto d = delegate.lock()) d->refreshView_stateChange(this, state);
    if (refreshStateChangeBlock) refreshStateChangeBlock(*this, state);
}

void PullStripBaseView::setState(PullStripState state) {
    auto sv = scrollView();
    // Read afresh on each call so that an inset the owner changed meanwhile is respected. During a
    // refresh it contains the side's extra room and must not be taken for the original.
    if (state_ != PullStripStateRefreshing && sv) scrollViewInitInset = sv->contentInset();
    beforeStateChange();
    // A repeated beginRefreshing stops here, so the inset is not widened again and the owner is
    // not called twice.
    if (state_ == state) return;
    PullStripState from = state_;
    // Stored before anyone hears of it, so that an owner ending the load from inside the
    // begin callback finds the view refreshing.
    state_ = state;
    if (state == PullStripStateRefreshing) {
        activityView->startAnimating();
        logoImage->setHidden(true);
    } else if (state == PullStripStateNormal) {
        activityView->setHidden(true);
        logoImage->setHidden(false);
    }
    // Look and insets come before the callbacks: an owner that ends the load at once then undoes a
    // finished change, and nothing here overwrites the normal look afterwards.
    applyState(from, state);
    notifyStateChange(from, state);
}

// setState would return early, as the view already starts out normal, so the look is applied
// directly and no callback runs.
void PullStripBaseView::showInitialState() {
    activityView->setHidden(true);
    logoImage->setHidden(false);
    beforeStateChange();
    applyState(PullStripStateNormal, PullStripStateNormal);
}

// Reports just two transitions, into refreshing and from refreshing to normal; dragging back from
// pulling to normal therefore causes no end callback. The locked pointer keeps the delegate alive
// during the call.
void PullStripBaseView::notifyStateChange(PullStripState from, PullStripState to) {
    auto d = delegate.lock();
    if (to == PullStripStateRefreshing) {
        if (d) d->refreshViewBeginRefreshing(this);
        if (beginRefreshingBlock) beginRefreshingBlock(*this);
    } else if (to == PullStripStateNormal && from == PullStripStateRefreshing) {
        if (d) d->refreshViewEndRefreshing(this);
        if (endStateChangeBlock) endStateChangeBlock(*this);
    }
}

void PullStripBaseView::changeInset(const std::function<void(pf::ui::EdgeInsets&)>& change, bool animated) {
    // The closure holds the scroll view weakly and does not capture this, so it can run after
    // either is gone.
    std::weak_ptr<pf::ui::ScrollView> weak = scrollView_;
    auto apply = [weak, change] {
        auto sv = weak.lock();
        if (!sv) return;
        // The current inset is read when the change is applied, so edges that `change` leaves
        // alone keep their latest values.
        auto inset = sv->contentInset();
        change(inset);
        sv->setContentInset(inset);
    };
    if (animated)
        pf::ui::animate(kInsetDuration, apply);
    else
        apply();
}
