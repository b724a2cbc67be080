// The side-pull refresh header driven by finger drags on each side of a scroll view, with an
// owner that forwards the drag events and reloads for 3 seconds, as the main screen does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "app/screen/refresh/CircleLoadView.h"
#include "app/screen/refresh/ZRBRefreshTableHeaderView.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::ui::Point;
using pf::ui::ScrollDrag;
using pf::ui::ScrollView;

// Stands on both sides of the header: it passes the scroll view's drag events down to it and
// answers the header's questions through ZRBRefreshTableHeaderDelegate. A pull therefore runs from
// the scroll view through this class to the header, which calls back here to start the reload.
// Each forwarder dereferences header, so header must be set before the scroll view gets this
// object as its delegate.
class Owner : public pf::ui::ScrollViewDelegate, public ZRBRefreshTableHeaderDelegate {
public:
    std::shared_ptr<ZRBRefreshTableHeaderView> header;
    bool loading = false;
    int triggers = 0;
    std::optional<pf::Date> lastUpdated;
    // When false, the loading question is answered with nullopt rather than false, which stands
    // for an owner that gives no answer at all.
    bool answersLoading = true;

    void scrollViewWillBeginDragging(ScrollView* s) override { header->zrbRefreshScrollViewWillBeginScroll(s); }
    void scrollViewDidScroll(ScrollView* s) override { header->zrbRefreshScrollViewDidScroll(s); }
    void scrollViewDidEndDragging(ScrollView* s, bool) override { header->zrbRefreshScrollViewDidEndDragging(s); }

    void zrbRefreshTableHeaderDidTriggerRefresh(ZRBRefreshTableHeaderView*) override {
        ++triggers;
        loading = true;
        // The cast holds because build() places the header directly in a ScrollView. The timer
        // below keeps this raw pointer, so the scroll view must live until the reload ends or is
        // cancelled.
        ScrollView* scrollView = static_cast<ScrollView*>(header->superview());
        // The request is filed under this owner, which is what lets TearDown drop it. The loading
        // flag is cleared before the header is told, so a header that asks during that call hears
        // that the owner is idle.
        pf::performAfterDelay(this, "reloadDone", [this, scrollView] {
            loading = false;
            header->zrbRefreshScrollViewDataSourceDidFinishedLoading(scrollView);
        }, 3.0);
    }
    std::optional<bool> zrbRefreshTableHeaderDataSourceIsLoading(ZRBRefreshTableHeaderView*) override {
        return answersLoading ? std::optional(loading) : std::nullopt;
    }
    std::optional<pf::Date> zrbRefreshTableHeaderDataSourceLastUpdated(ZRBRefreshTableHeaderView*) override {
        return lastUpdated;
    }
};

class RefreshHeaderTest : public ::testing::Test {
protected:
    // The run loop, animation recorder and user defaults are shared by the whole process, so a
    // timer, animation or stored text left by an earlier test would show up here without these
    // resets.
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::ui::AnimationRecorder::shared().resetForTests();
        pf::UserDefaults::resetForTests();
        pf::AppPaths::setRoot(root.path());
    }
    void TearDown() override {
        // A test may end with its reload still pending. The closure holds raw pointers to the
        // owner and the scroll view, so it has to go while the fixture's members are still alive.
        pf::cancelPreviousPerformRequests(owner.get());
        pf::UserDefaults::resetForTests();
        pf::AppPaths::resetForTests();
    }

    // A paged banner of three pages across (or a tall list for the top and bottom sides).
    void build(std::int32_t orientation) {
        const bool across = orientation == ZRBHeaderOrientationLeft || orientation == ZRBHeaderOrientationRight;
        scroll = std::make_shared<ScrollView>(pf::ui::Rect{0, 0, 320, 160});
        // 960 is three pages of 320. The list is 1000 tall in a 160 high view, so its last resting
        // offset is 1000 - 160 = 840.
        scroll->setContentSize(across ? pf::ui::Size{960, 160} : pf::ui::Size{320, 1000});
        scroll->pagingEnabled = across;
        scroll->alwaysBounceHorizontal = across;
        scroll->alwaysBounceVertical = !across;
        // The far sides start at their last resting offset, here 960 - 320 = 640, so that a pull
        // goes beyond the edge from its first point instead of scrolling through the content.
        if (orientation == ZRBHeaderOrientationRight) scroll->setContentOffset({640, 0});
        if (orientation == ZRBHeaderOrientationBottom) scroll->setContentOffset({0, 840});
        // The content size has to be set by now, since the right and bottom positions depend on
        // it. The scroll view's delegate comes last, when owner->header exists for the forwarded
        // events.
        owner->header = ZRBRefreshTableHeaderView::initWithScrollView(scroll, orientation);
        owner->header->setDelegate(owner);
        owner->header->adjustPosition();
        scroll->setDelegate(owner);
    }
    // Pulls away from the side by `distance` in one finger move, then lets go when asked.
    std::unique_ptr<ScrollDrag> pull(std::int32_t orientation, double distance) {
        // The finger moves opposite to the content offset: moving right by 40 at the left edge
        // takes the offset to -40. The returned drag is still held down, so a caller can move it
        // further and must call release() to let go.
        auto drag = std::make_unique<ScrollDrag>(scroll);
        switch (orientation) {
        case ZRBHeaderOrientationTop: drag->move(0, distance); break;
        case ZRBHeaderOrientationBottom: drag->move(0, -distance); break;
        case ZRBHeaderOrientationLeft: drag->move(distance, 0); break;
        default: drag->move(-distance, 0); break;
        }
        return drag;
    }
    CircleLoadView& circle() { return *owner->header->circleView(); }

    tc::test::TempDir root;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<ScrollView> scroll;
};

TEST_F(RefreshHeaderTest, SitsTurnedOnItsSide) {
    // The header lies just outside the content, touching its edge. On top, 160 points of height
    // put the centre at -80; at the bottom it is 1000 + 80 = 1080. On the sides the turned header
    // covers 320 across, so the centres are -160 and 960 + 160 = 1120, while bounds keep the
    // unturned 160 x 320.
    struct Case {
        std::int32_t orientation;
        Point center;
        pf::ui::Size size;  // the header's own (unturned) size
    } cases[] = {
        {ZRBHeaderOrientationTop, {160, -80}, {320, 160}},
        {ZRBHeaderOrientationBottom, {160, 1080}, {320, 160}},
        {ZRBHeaderOrientationLeft, {-160, 80}, {160, 320}},
        {ZRBHeaderOrientationRight, {1120, 80}, {160, 320}},
    };
    for (const Case& c : cases) {
        build(c.orientation);
        const auto& header = *owner->header;
        EXPECT_EQ(header.center(), c.center) << c.orientation;
        EXPECT_EQ(header.bounds().size, c.size) << c.orientation;
        EXPECT_EQ(header.superview(), scroll.get());
        EXPECT_EQ(header.state(), ZRBHeaderStateNormal);
        EXPECT_TRUE(header.lastUpdatedLabel()->hidden());
        EXPECT_TRUE(header.activityView()->hidden());
    }
    build(ZRBHeaderOrientationLeft);
    // The b entry of a rotation is the sine of its angle, so -1 means -90 degrees.
    EXPECT_NEAR(owner->header->transform().b, -1, 1e-9);  // a quarter turn back
    // The circle is placed in the header's own unturned coordinates, where 80 is half of the 160
    // width.
    EXPECT_EQ(circle().center().x, 80);
}

TEST_F(RefreshHeaderTest, TriggerDistancePerSide) {
    // The limit of 65 is included at the top and left but excluded at the bottom and right, so
    // those sides need 66. The pairs pin both sides of each limit.
    struct Case {
        std::int32_t orientation;
        double distance;
        bool triggers;
    } cases[] = {
        {ZRBHeaderOrientationTop, 65, true},     {ZRBHeaderOrientationTop, 64, false},
        {ZRBHeaderOrientationLeft, 65, true},    {ZRBHeaderOrientationLeft, 64, false},
        {ZRBHeaderOrientationBottom, 65, false}, {ZRBHeaderOrientationBottom, 66, true},
        {ZRBHeaderOrientationRight, 65, false},  {ZRBHeaderOrientationRight, 66, true},
    };
    for (const Case& c : cases) {
        // A new owner starts with triggers at 0, so the count below belongs to this case alone.
        owner = std::make_shared<Owner>();
        build(c.orientation);
        pull(c.orientation, c.distance)->release();
        EXPECT_EQ(owner->triggers, c.triggers ? 1 : 0) << c.orientation << " at " << c.distance;
        EXPECT_EQ(owner->header->state(), c.triggers ? ZRBHeaderStateLoading : ZRBHeaderStateNormal);
        // Four seconds outlast the 3 second reload. Its timer has to fire before the next round
        // replaces the owner and scroll view it points to.
        pf::RunLoop::main().advance(4);
    }
}

TEST_F(RefreshHeaderTest, ProgressFillsWithTheSidewaysPull) {
    build(ZRBHeaderOrientationLeft);
    auto drag = pull(ZRBHeaderOrientationLeft, 40);
    // Both readings fit (pull - 15) / 50: 40 gives 25 / 50 = 0.5 and 65 gives 50 / 50 = 1. The
    // sweep is 330 degrees times the progress, so half is 165.
    EXPECT_FLOAT_EQ(circle().progress, 0.5f);
    EXPECT_NEAR(circle().sweepDegrees(), 165, 1e-3);
    EXPECT_EQ(owner->header->state(), ZRBHeaderStateNormal);
    drag->move(25, 0);  // 65: a full arc, but not yet beyond
    EXPECT_FLOAT_EQ(circle().progress, 1.0f);
    EXPECT_NEAR(circle().sweepDegrees(), 330, 1e-3);
    // During the drag the state turns to pulling only beyond 65, although letting go at exactly 65
    // on this side does trigger a refresh. The two limits must not be merged.
    EXPECT_EQ(owner->header->state(), ZRBHeaderStateNormal);
    drag->move(5, 0);
    EXPECT_EQ(owner->header->state(), ZRBHeaderStatePulling);
    EXPECT_NEAR(owner->header->arrowImage()->transform().a, -1, 1e-9);  // turned half round
    drag->move(-20, 0);  // back to 50
    EXPECT_EQ(owner->header->state(), ZRBHeaderStateNormal);
    EXPECT_TRUE(owner->header->arrowImage()->transform().isIdentity());
    drag->release();
}

TEST_F(RefreshHeaderTest, LoadingHoldsTheInsetStopsPagingAndSpinsUntilTheOwnerIsDone) {
    build(ZRBHeaderOrientationLeft);
    pull(ZRBHeaderOrientationLeft, 80)->release();
    ASSERT_EQ(owner->header->state(), ZRBHeaderStateLoading);
    // The pull went to 80, but the header is held open at a fixed 60.
    EXPECT_EQ(scroll->contentInset().left, 60);
    // Paging brings a scroll view to rest on page boundaries, and an open header of 60 points is
    // not one, so paging is off until loading ends.
    EXPECT_FALSE(scroll->pagingEnabled);
    EXPECT_TRUE(owner->header->arrowImage()->hidden());
    EXPECT_EQ(owner->header->statusLabel()->text(), "Loading...");

    const pf::ui::LayerAnimation* spin = pf::ui::animationForKey(circle(), "rotateAnimation");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->keyPath, "transform.rotation.z");
    EXPECT_NEAR(spin->toValue->toDouble(), std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(spin->duration, 0.25);
    // Each run adds a quarter turn in 0.25 s because the animation is cumulative. Eleven runs last
    // 2.75 s, less than the 3 s reload, and the forward fill then holds the last pose.
    EXPECT_EQ(spin->repeatCount, 11);
    EXPECT_TRUE(spin->cumulative);
    EXPECT_FALSE(spin->removedOnCompletion);
    EXPECT_TRUE(spin->fillForwards);
    EXPECT_EQ(spin->timing, pf::ui::AnimationCurve::Linear);

    // The content comes back to rest while the header stays open, inset within 0...60.
    pf::RunLoop::main().advance(1);
    EXPECT_GE(scroll->contentInset().left, 0);
    EXPECT_LE(scroll->contentInset().left, 60);
    EXPECT_EQ(scroll->contentInset().top, 0);

    // A second pull while loading changes nothing.
    pull(ZRBHeaderOrientationLeft, 90)->release();
    // 90 is well past the limit, so it is the running load that stops a second trigger.
    EXPECT_EQ(owner->triggers, 1);
    EXPECT_EQ(owner->header->state(), ZRBHeaderStateLoading);

    pf::RunLoop::main().advance(2.05);  // the owner's 3 s reload ends
    EXPECT_EQ(owner->header->state(), ZRBHeaderStateNormal);
    EXPECT_TRUE(scroll->pagingEnabled);
    EXPECT_EQ(scroll->contentInset(), pf::ui::EdgeInsets{});
    EXPECT_EQ(circle().progress, 0);
    // The spin outlives the end of loading for a moment: it is still there at 3.05 s and gone
    // after another 0.25 s.
    EXPECT_NE(pf::ui::animationForKey(circle(), "rotateAnimation"), nullptr);
    pf::RunLoop::main().advance(0.25);
    EXPECT_EQ(pf::ui::animationForKey(circle(), "rotateAnimation"), nullptr);
}

TEST_F(RefreshHeaderTest, LastUpdateTextIsStoredOnlyWhenTheOwnerAnswers) {
    pf::Device::current().setTimeZone("Asia/Shanghai");
    build(ZRBHeaderOrientationLeft);
    // The owner's lastUpdated is still nullopt here, so nothing is shown and no key is written.
    EXPECT_EQ(owner->header->lastUpdatedLabel()->text(), "");
    EXPECT_FALSE(pf::UserDefaults::standard().object(ZRBRefreshTableHeaderView::kLastRefreshKey));

    owner->lastUpdated = pf::Date{1'420'120'800};  // 2015-01-01 14:00 UTC
    owner->header->refreshLastUpdatedDate();
    // 14:00 UTC is 22:00 in Shanghai, shown as 10:00:PM with a colon before the PM.
    EXPECT_EQ(owner->header->lastUpdatedLabel()->text(), "Last Updated: 01/01/2015 10:00:PM");
    EXPECT_EQ(pf::UserDefaults::standard().string("ZRBRefreshTableView_LastRefresh"),
              "Last Updated: 01/01/2015 10:00:PM");
    // TearDown does not touch the device, so the time zone has to be put back here.
    pf::Device::current().resetForTests();
}

TEST_F(RefreshHeaderTest, AnOwnerThatDoesNotAnswerIsLoadingCountsAsIdle) {
    owner->answersLoading = false;
    build(ZRBHeaderOrientationTop);
    pull(ZRBHeaderOrientationTop, 70)->release();
    // No answer is taken as not loading. The second pull comes before the first 3 second reload
    // has ended and still triggers, unlike the pull during loading in the test above.
    EXPECT_EQ(owner->triggers, 1);
    pull(ZRBHeaderOrientationTop, 70)->release();
    EXPECT_EQ(owner->triggers, 2);
}

}  // namespace
