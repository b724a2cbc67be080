/*
 * Runs a refresh header that can sit at any of four sides of a scroll view, moving between normal,
 * pulling and loading. It does not observe the scroll view: the owner forwards the begin, scroll
 * and end-of-drag events, and calls the finished method when its data has arrived. A release far
 * enough out notifies the delegate and holds the header open with an inset; finishing clears the
 * inset and returns to normal. The delegate is also asked whether a load is running, which blocks
 * a second one.
 */
#include "app/screen/refresh/ZRBRefreshTableHeaderView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/screen/refresh/CircleLoadView.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

using pf::ui::Rect;

constexpr double kPi = std::numbers::pi;
constexpr double kArrowTurnDuration = 0.18;
constexpr double kOpenDuration = 0.2;
constexpr double kCloseDuration = 0.3;
constexpr double kCircleResetDelay = 0.2;

std::shared_ptr<pf::ui::Label> makeHeaderLabel(const Rect& frame, const pf::ui::Font& font) {
    auto label = std::make_shared<pf::ui::Label>(frame);
    label->setFont(font);
    label->textColor = pf::ui::Color::whiteColor();
    label->setBackgroundColor(pf::ui::Color::clear());
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->autoresizingMask = pf::ui::FlexibleWidth;
    // The labels start hidden, yet their texts are kept current; the update text is also read back
    // when it is stored.
    label->setHidden(true);
    return label;
}

}  // namespace

ZRBRefreshTableHeaderView::ZRBRefreshTableHeaderView(Rect frame) : pf::ui::View(frame) {
    const double w = frame.size.width, h = frame.size.height;
    autoresizingMask = pf::ui::FlexibleWidth;
    setBackgroundColor(pf::ui::Color::clear());

    // Parts are placed from the bottom edge because that edge faces the content. In a header 480
    // high this label covers y 450 to 470.
    lastUpdatedLabel_ = makeHeaderLabel({0, h - 30, w, 20}, pf::ui::Font::systemFont(12));
    addSubview(lastUpdatedLabel_);
    statusLabel_ = makeHeaderLabel({0, h - 48, w, 20}, pf::ui::Font::boldSystemFont(13));
    addSubview(statusLabel_);

    arrowImage_ = std::make_shared<pf::ui::ImageView>(Rect{25, h - 65, 30, 55});
    arrowImage_->contentMode = pf::ui::ContentMode::ScaleAspectFit;
    arrowImage_->setImage(pf::ui::Image::named("ZRBRefresh.bundle/whiteArrow"));
    addSubview(arrowImage_);

    activityView_ = std::make_shared<pf::ui::ActivityIndicator>(pf::ui::ActivityIndicatorStyle::White);
    activityView_->setFrame({25, h - 38, 20, 20});
    activityView_->setHidden(true);
    addSubview(activityView_);

    circleView_ = std::make_shared<CircleLoadView>(Rect{0, h - 45, 20, 20});
    // Built at x 0 and then centred across the width, keeping the vertical centre from its frame.
    circleView_->setCenter({w / 2, circleView_->center().y});
    addSubview(circleView_);

    auto background = std::make_shared<pf::ui::ImageView>(pf::ui::Image::named("main_head_refresh_bg"));
    Rect circleFrame = circleView_->frame();
    // Uses the image's own size, 2 points in from the circle's corner, and is added later, so it
    // lies above the circle.
    background->setFrame({circleFrame.origin.x + 2, circleFrame.origin.y + 2, background->frame().size.width,
                          background->frame().size.height});
    addSubview(background);

    // Comes last because it touches the circle, the arrow and both labels, which must exist by
    // then.
    setState(ZRBHeaderStateNormal);
}

std::shared_ptr<ZRBRefreshTableHeaderView> ZRBRefreshTableHeaderView::initWithScrollView(
    const std::shared_ptr<pf::ui::ScrollView>& scrollView, std::int32_t orientation) {
    if (!scrollView) return nullptr;
    const Rect frame = scrollView->frame();
    const bool sideways = orientation == ZRBHeaderOrientationLeft || orientation == ZRBHeaderOrientationRight;
    // A quarter turn swaps the sides, so they are swapped beforehand: a 320 by 480 scroll view
    // gets a 480 by 320 header that covers 320 by 480 once turned.
    const Rect headerFrame = sideways ? Rect{0, 0, frame.size.height, frame.size.width}
                                      : Rect{0, 0, frame.size.width, frame.size.height};
    auto header = std::make_shared<ZRBRefreshTableHeaderView>(headerFrame);
    header->orientation_ = orientation;
    header->scrollView_ = scrollView;
    // Each turn points the header's bottom edge at the content: upwards for Bottom, to the right
    // for Left, to the left for Right. Top needs none.
    double turn = 0;
    if (orientation == ZRBHeaderOrientationBottom) turn = kPi;
    if (orientation == ZRBHeaderOrientationLeft) turn = -kPi / 2;
    if (orientation == ZRBHeaderOrientationRight) turn = kPi / 2;
    header->setTransform(pf::ui::AffineTransform::rotation(turn));
    if (orientation == ZRBHeaderOrientationBottom) {
        // The turned header would show its texts upside down.
        header->lastUpdatedLabel_->setTransform(pf::ui::AffineTransform::rotation(kPi));
        header->statusLabel_->setTransform(pf::ui::AffineTransform::rotation(kPi));
    }
    // Placement goes through the centre, which a rotation about it leaves unchanged, unlike the
    // frame.
    header->adjustPosition();
    header->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    // The scroll view owns the header from here on, while the header refers back to it weakly, so
    // there is no ownership cycle.
    scrollView->addSubview(header);
    return header;
}

void ZRBRefreshTableHeaderView::adjustPosition() {
    auto scrollView = scrollView_.lock();
    if (!scrollView) return;
    const double w = scrollView->frame().size.width, h = scrollView->frame().size.height;
    const pf::ui::Size content = scrollView->contentSize();
    switch (orientation_) {
    case ZRBHeaderOrientationTop: setCenter({w / 2, -h / 2}); break;
    // Bottom and Right depend on the content size, so this has to run again when that changes.
    // With a height of 480 and content of 1000 the centre is at y 1240 and the header covers 1000
    // to 1480.
    case ZRBHeaderOrientationBottom: setCenter({w / 2, content.height + h / 2}); break;
    case ZRBHeaderOrientationLeft: setCenter({-w / 2, h / 2}); break;
    case ZRBHeaderOrientationRight: setCenter({content.width + w / 2, h / 2}); break;
    default: setCenter({0, 0}); break;
    }
}

void ZRBRefreshTableHeaderView::setArrowTransformAnimated(const pf::ui::AffineTransform& transform) {
    pf::ui::Transaction::begin();
    pf::ui::Transaction::setAnimationDuration(kArrowTurnDuration);
    arrowImage_->setTransform(transform);
    pf::ui::Transaction::commit();
}

void ZRBRefreshTableHeaderView::startCircleRotation() {
    pf::ui::LayerAnimation spin = pf::ui::LayerAnimation::basic("transform.rotation.z");
    spin.toValue = pf::Value(kPi / 2);
    spin.duration = 0.25;
    // Eleven cumulative quarter turns of 0.25 seconds take 2.75 seconds. The final angle then
    // stays, because the animation is not removed on completion; the finished method has to remove
    // it.
    spin.repeatCount = 11;
    spin.cumulative = true;
    spin.timing = pf::ui::AnimationCurve::Linear;
    spin.fillForwards = true;
    spin.removedOnCompletion = false;
    pf::ui::addAnimation(*circleView_, std::move(spin), kRotateAnimationKey);
}

void ZRBRefreshTableHeaderView::setState(std::int32_t state) {
    switch (state) {
    case ZRBHeaderStatePulling:
        statusLabel_->setText(pf::localized("Release to refresh..."));
        setArrowTransformAnimated(pf::ui::AffineTransform::rotation(kPi));
        break;
    case ZRBHeaderStateNormal:
        // state_ still holds the previous state here. Coming from Pulling, the arrow turns back;
        // from other states the circle is emptied.
        if (state_ != ZRBHeaderStatePulling) {
            circleView_->progress = 0;
            circleView_->setNeedsDisplay();
        } else {
            setArrowTransformAnimated(pf::ui::AffineTransform::identity());
        }
        statusLabel_->setText(pf::localized("Pull down to refresh..."));
        pf::ui::Transaction::begin();
        // With actions disabled, the arrow appears and is reset at once instead of fading or
        // turning.
        pf::ui::Transaction::setDisableActions(true);
        arrowImage_->setHidden(false);
        arrowImage_->setTransform(pf::ui::AffineTransform::identity());
        pf::ui::Transaction::commit();
        refreshLastUpdatedDate();
        break;
    case ZRBHeaderStateLoading:
        statusLabel_->setText(pf::localized("Loading..."));
        pf::ui::Transaction::begin();
        pf::ui::Transaction::setDisableActions(true);
        arrowImage_->setHidden(true);
        pf::ui::Transaction::commit();
        startCircleRotation();
        break;
    default: break;
    }
    // Stored last so that the cases above can compare with the state being left.
    state_ = state;
}

void ZRBRefreshTableHeaderView::refreshLastUpdatedDate() {
    auto d = delegate();
    std::optional<pf::Date> date = d ? d->zrbRefreshTableHeaderDataSourceLastUpdated(this) : std::nullopt;
    // Without a delegate or a date the label is emptied and the stored text of an earlier refresh
    // stays.
    if (!date) {
        lastUpdatedLabel_->setText("");
        return;
    }
    // An afternoon time of 14:07 is written as "02:07:PM".
    pf::DateFormatter formatter("MM/dd/yyyy hh:mm:a");
    formatter.setLocale("en_US_POSIX");  // the day-period symbols are "AM" and "PM"
    lastUpdatedLabel_->setText(pf::format("Last Updated: %@", formatter.format(*date)));
    pf::UserDefaults& defaults = pf::UserDefaults::standard();
    // Stores the finished label text, prefix included, not the date itself.
    defaults.set(kLastRefreshKey, pf::Value(lastUpdatedLabel_->text()));
    defaults.synchronize();
}

bool ZRBRefreshTableHeaderView::delegateIsLoading() {
    auto d = delegate();
    // A missing delegate or a missing answer counts as not loading, so the header still reacts to
    // pulls.
    return d && d->zrbRefreshTableHeaderDataSourceIsLoading(this).value_or(false);
}

double ZRBRefreshTableHeaderView::pullDistance(const pf::ui::ScrollView& scrollView) const {
    const pf::ui::Point offset = scrollView.contentOffset();
    const pf::ui::Size frame = scrollView.frame().size;
    const pf::ui::Size content = scrollView.contentSize();
    switch (orientation_) {
    case ZRBHeaderOrientationTop: return -offset.y;
    // How far the view's lower edge has passed the end of the content: offset 600 with a height of
    // 480 and content of 1000 gives 80.
    case ZRBHeaderOrientationBottom: return offset.y + frame.height - content.height;
    case ZRBHeaderOrientationLeft: return -offset.x;
    case ZRBHeaderOrientationRight: return offset.x + frame.width - content.width;
    default: return 0;
    }
}

pf::ui::EdgeInsets ZRBRefreshTableHeaderView::insetOnSide(double amount) const {
    // The other three sides stay zero and callers set the result as the whole inset, so the header
    // expects to be the sole user of the scroll view's insets.
    pf::ui::EdgeInsets inset;
    switch (orientation_) {
    case ZRBHeaderOrientationTop: inset.top = amount; break;
    case ZRBHeaderOrientationBottom: inset.bottom = amount; break;
    case ZRBHeaderOrientationLeft: inset.left = amount; break;
    case ZRBHeaderOrientationRight: inset.right = amount; break;
    default: break;
    }
    return inset;
}

void ZRBRefreshTableHeaderView::zrbRefreshScrollViewWillBeginScroll(pf::ui::ScrollView*) {
    // Starting to scroll during a load must not end the loading look.
    if (!delegateIsLoading()) setState(ZRBHeaderStateNormal);
}

void ZRBRefreshTableHeaderView::zrbRefreshScrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (!scrollView) return;
    if (state_ == ZRBHeaderStateLoading) {
        // The inset follows the visible part of the header: it shrinks to 0 as the user scrolls
        // into the content and never exceeds kLoadingInset.
        scrollView->setContentInset(insetOnSide(std::clamp(pullDistance(*scrollView), 0.0, kLoadingInset)));
        return;
    }
    // Movement after the finger lifts is ignored, so the bounce back cannot change the state.
    if (!scrollView->isDragging()) return;
    const bool loading = delegateIsLoading();
    const double d = pullDistance(*scrollView);
    // Both comparisons are strict: at exactly kTriggerDistance neither holds and the state stays
    // as it is, which avoids flicker at the edge.
    const bool back = d > 0 && d < kTriggerDistance;
    const bool beyond = d > kTriggerDistance;
    if (state_ == ZRBHeaderStatePulling && back && !loading) {
        setState(ZRBHeaderStateNormal);
    } else if (state_ == ZRBHeaderStateNormal && !loading) {
        // The circle reads the horizontal pull, which is the side in use.
        const float pulled = static_cast<float>(std::fabs(scrollView->contentOffset().x));
        // Short of the trigger distance the circle starts at 15 points and grows over the next 50,
        // so a pull of 40 gives 0.5. The absolute value lets left and right pulls count alike.
        circleView_->progress = pulled > static_cast<float>(kTriggerDistance) ? 1.0f : (pulled - 15.0f) / 50.0f;
        circleView_->setNeedsDisplay();
        if (beyond) setState(ZRBHeaderStatePulling);
    }
    if (scrollView->contentInset().top != 0) scrollView->setContentInset({});
}

void ZRBRefreshTableHeaderView::zrbRefreshScrollViewDidEndDragging(pf::ui::ScrollView* scrollView) {
    if (!scrollView) return;
    const double d = pullDistance(*scrollView);
    const bool nearSide = orientation_ == ZRBHeaderOrientationTop || orientation_ == ZRBHeaderOrientationLeft;
    // At the top and left a pull of exactly kTriggerDistance is enough; at the bottom and right it
    // must be greater.
    const bool farEnough = nearSide ? d >= kTriggerDistance : d > kTriggerDistance;
    if (!farEnough || delegateIsLoading()) return;
    // The delegate is told before the state becomes Loading, so it must report the end of the load
    // later and not from within this call, or Loading would be set after the finish.
    if (auto owner = delegate()) owner->zrbRefreshTableHeaderDidTriggerRefresh(this);
    // Paging is off while the header is held open; the old value is kept for the finished method
    // to restore.
    pagingEnabled_ = scrollView->pagingEnabled;
    scrollView->pagingEnabled = false;
    setState(ZRBHeaderStateLoading);
    pf::ui::EdgeInsets open = insetOnSide(kLoadingInset);
    pf::ui::animate(kOpenDuration, [scrollView, open] { scrollView->setContentInset(open); });
}

void ZRBRefreshTableHeaderView::zrbRefreshScrollViewDataSourceDidFinishedLoading(pf::ui::ScrollView* scrollView) {
    if (!scrollView) return;
    pf::ui::animate(kCloseDuration, [scrollView] { scrollView->setContentInset({}); });
    scrollView->pagingEnabled = pagingEnabled_;
    // Coming from Loading, this also empties the circle and asks the delegate for a new date.
    setState(ZRBHeaderStateNormal);
    std::weak_ptr<CircleLoadView> circle = circleView_;
    // The spin goes on for 0.2 seconds of the 0.3 second closing. The circle is held weakly
    // because the header may be gone by then.
    pf::dispatchAfter(kCircleResetDelay, [circle] {
        if (auto view = circle.lock()) pf::ui::removeAllAnimations(*view);
    });
}
