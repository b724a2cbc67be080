/*
 * Drives a ScrollView with simulated finger drags and a loop clock that moves when a test advances
 * it, then checks where the content offset rests and which delegate calls came on the way. A drag
 * changes the offset at once, while deceleration, springing back and animated offsets need
 * RunLoop::advance, so a check placed before the advance sees the state at release. Recorder is
 * the delegate and keeps the calls in order with the offsets it saw. The main loop is shared
 * state: each test resets it before it starts, since its clock and tracking flag outlive a test.
 * The paging cases run the same steps on a pager of their own, with no delegate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"

using namespace pf::ui;
using pf::RunLoop;

namespace {

// Writes every callback as a short word, did-scroll with the offset it saw.
class Recorder : public ScrollViewDelegate {
public:
    std::vector<std::string> log;
    std::vector<double> scrolledY;
    // Drops to false at the first scroll callback that comes during a drag while the loop is not
    // tracking, and stays false. Callbacks after the release do not count, because isDragging() is
    // false by then.
    bool sawTrackingWhileDragging = true;

    void scrollViewDidScroll(ScrollView* s) override {
        log.push_back("scroll");
        scrolledY.push_back(s->contentOffset().y);
        if (s->isDragging() && !RunLoop::main().isTracking()) sawTrackingWhileDragging = false;
    }
    void scrollViewWillBeginDragging(ScrollView*) override { log.push_back("willBegin"); }
    void scrollViewWillEndDragging(ScrollView*, Point, Point*) override { log.push_back("willEnd"); }
    void scrollViewDidEndDragging(ScrollView*, bool decelerate) override {
        log.push_back(decelerate ? "didEnd(decelerate)" : "didEnd");
    }
    void scrollViewWillBeginDecelerating(ScrollView*) override { log.push_back("willDecelerate"); }
    void scrollViewDidEndDecelerating(ScrollView*) override { log.push_back("didDecelerate"); }
    void scrollViewDidEndScrollingAnimation(ScrollView*) override { log.push_back("didEndAnimation"); }

    // The log with runs of "scroll" folded into one.
    std::vector<std::string> folded() const {
        // How many scroll callbacks arrive depends on the number of moves and frames, so order
        // checks compare this list. For example willBegin, scroll, scroll, willEnd gives
        // willBegin, scroll, willEnd; other words are kept even when repeated.
        std::vector<std::string> out;
        for (auto& e : log)
            if (out.empty() || e != "scroll" || out.back() != "scroll") out.push_back(e);
        return out;
    }
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        scroll->setContentSize({320, 2000});
        scroll->setDelegate(recorder);
    }
    // The tracking flag belongs to the one main loop, so a test that returns early in mid-drag
    // must not leave it on.
    void TearDown() override { RunLoop::main().setTracking(false); }

    // A 480-point view over 2000 points of content rests between offsets 0 and 1520.
    std::shared_ptr<ScrollView> scroll = make<ScrollView>(Rect(0, 0, 320, 480));
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, DragReportsInThePlatformOrderAndTracksOnlyWhileTheFingerIsDown) {
    int defaultTicks = 0, commonTicks = 0;
    // The two timers differ in their run loop mode alone, so a gap between the counters comes from
    // tracking and not from timing.
    auto defaultTimer = pf::Timer::scheduled(ScrollView::frameInterval, true, [&](pf::Timer&) { ++defaultTicks; });
    auto commonTimer = pf::Timer::scheduled(ScrollView::frameInterval, true, [&](pf::Timer&) { ++commonTicks; },
                                            pf::RunLoopMode::Common);
    {
        // The finger is down from construction on: tracking and dragging are already true before
        // the first move.
        ScrollDrag finger(scroll);
        EXPECT_TRUE(RunLoop::main().isTracking());
        EXPECT_TRUE(scroll->isDragging());
        // Five moves of 20 points up bring the offset to 100. The loop advances one frame after
        // each, which gives both timers their chance to fire during the drag.
        for (int i = 0; i < 5; ++i) {
            finger.move(0, -20);
            RunLoop::main().advance(ScrollView::frameInterval);
        }
        EXPECT_EQ(defaultTicks, 0) << "default-mode timers wait while the finger is down";
        // Four of the five frames are enough, which leaves room for one tick falling just outside
        // the span.
        EXPECT_GE(commonTicks, 4);
        finger.release({0, 400});
        EXPECT_FALSE(RunLoop::main().isTracking());
        EXPECT_FALSE(scroll->isDragging());
        EXPECT_TRUE(scroll->isDecelerating());
    }
    // The release itself does not move the content; deceleration waits for the clock.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100);
    RunLoop::main().advance(1);
    EXPECT_GT(defaultTicks, 0);
    EXPECT_FALSE(scroll->isDecelerating());
    // The glide length is the release velocity times the factor, added to the 100 points already
    // dragged. That sum has to stay below the 1520 limit, or the edge would decide the result.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100 + 400 * ScrollView::decelerationDistanceFactor);
    std::vector<std::string> expected{"willBegin", "scroll", "willEnd", "didEnd(decelerate)",
                                      "willDecelerate", "scroll", "didDecelerate"};
    EXPECT_EQ(recorder->folded(), expected);
    EXPECT_TRUE(recorder->sawTrackingWhileDragging);
    // The timers repeat and their callbacks hold references to the local counters, so they must be
    // stopped before this function returns.
    defaultTimer->invalidate();
    commonTimer->invalidate();
}

TEST_F(ScrollViewTest, ReleaseAtRestEndsWithoutDeceleration) {
    // No velocity is passed, so the drag ends where the finger left it and neither of the two
    // decelerate calls follows.
    drag(scroll, 0, -50);
    std::vector<std::string> expected{"willBegin", "scroll", "willEnd", "didEnd"};
    EXPECT_EQ(recorder->folded(), expected);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 50);
}

TEST_F(ScrollViewTest, PullPastTheTopBouncesBackOnlyWhenBouncing) {
    // The finger moves down 70 points and the offset goes to -70 in full, with no damping past the
    // edge. The way back is reported as a deceleration, hence the last word in the log.
    drag(scroll, 0, 70);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -70) << "the content follows the finger past the top";
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0) << "and springs back after release";
    EXPECT_EQ(recorder->log.back(), "didDecelerate");

    // With bouncing off the offset stays pinned at 0, so no scroll is reported, yet the drag still
    // reports its begin and end.
    scroll->bounces = false;
    recorder->log.clear();
    drag(scroll, 0, 70);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(recorder->folded(), (std::vector<std::string>{"willBegin", "willEnd", "didEnd"}));
}

TEST_F(ScrollViewTest, ShortContentBouncesOnlyWhenAskedTo) {
    // 300 points of content in a 480-point view leave nothing to scroll, so the drag is held at 0.
    // With alwaysBounceVertical the same drag overshoots to 40, read before the clock could spring
    // it back.
    scroll->setContentSize({320, 300});
    drag(scroll, 0, -40);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    scroll->alwaysBounceVertical = true;
    drag(scroll, 0, -40);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 40);
}

TEST_F(ScrollViewTest, AnimatedOffsetStepsOnTheLoopClockThenReportsTheEnd) {
    scroll->setContentOffset({0, 300}, true);
    EXPECT_TRUE(recorder->log.empty()) << "nothing moves before the clock does";
    RunLoop::main().advance(ScrollView::animationDuration / 2);
    ASSERT_FALSE(recorder->scrolledY.empty());
    // Strict bounds: at half time no step may still be at the start, have reached the target or
    // have passed it.
    for (double y : recorder->scrolledY) {
        EXPECT_GT(y, 0);
        EXPECT_LT(y, 300);
    }
    EXPECT_FALSE(scroll->isDragging());
    std::size_t midway = recorder->scrolledY.size();
    EXPECT_GE(midway, 7u);  // one step per 1/60 s
    // Half the duration has already run, so this goes well past the end. The animation must stop
    // by itself at 300 and report its end a single time.
    RunLoop::main().advance(ScrollView::animationDuration);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 300);
    EXPECT_EQ(recorder->log.back(), "didEndAnimation");
    EXPECT_EQ(std::count(recorder->log.begin(), recorder->log.end(), "didEndAnimation"), 1);
    EXPECT_TRUE(std::is_sorted(recorder->scrolledY.begin(), recorder->scrolledY.end()));
}

TEST_F(ScrollViewTest, EveryPlainOffsetChangeScrollsOnceAndTellsObservers) {
    std::vector<std::string> keys;
    // `this` serves as the observer's key: the one removeObserver(this) below drops both
    // registrations.
    scroll->addObserver(this, "contentOffset", [&](ScrollView&, const std::string& k) { keys.push_back(k); });
    scroll->addObserver(this, "contentSize", [&](ScrollView&, const std::string& k) { keys.push_back(k); });
    scroll->setContentOffset({0, 10});
    // Setting the same offset again is no change, so neither the delegate nor the observer hears
    // of it. The new size of 900 still allows offsets up to 420, so 10 stays valid and no scroll
    // follows.
    scroll->setContentOffset({0, 10});
    scroll->setContentSize({320, 900});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"scroll"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"contentOffset", "contentSize"}));
    scroll->removeObserver(this);
    scroll->setContentOffset({0, 20});
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(ScrollViewTest, InsetsWidenTheRestingRange) {
    // The 60 at the top lowers the minimum to -60 and the 40 at the bottom raises the maximum from
    // 1520 to 1560.
    scroll->setContentInset({60, 0, 40, 0});
    EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -60}));
    EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 2000 + 40 - 480}));
    // The pull ends beyond -60, so the spring has to return to the edge of the inset and not to 0.
    drag(scroll, 0, 100);
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -60);
}

// A finger movement, its release velocity and the offset at rest. Negative dx and velocityX move
// forwards, to higher offsets.
struct PagingCase {
    double dx;
    double velocityX;
    double restingX;
};

class ScrollPagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ScrollPagingTest, ReleaseSnapsToAPage) {
    RunLoop::main().resetForTests();
    auto pager = make<ScrollView>(Rect(0, 0, 320, 200));
    pager->setContentSize({320 * 4, 200});
    pager->pagingEnabled = true;
    // Starting on the second of four pages leaves room to go either way.
    pager->setContentOffset({320, 0});
    drag(pager, GetParam().dx, 0, {GetParam().velocityX, 0});
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, GetParam().restingX);
    EXPECT_DOUBLE_EQ(pager->contentOffset().y, 0);
}

// Each case starts at 320. A finger movement of -100 ends at 420, short of the midpoint 480, and
// falls back to 320; -200 ends at 520 and goes on to 640. A movement of -60 ends at 380 and would
// fall back too, but its velocity carries it to the next page. The last page starts at 960.
INSTANTIATE_TEST_SUITE_P(Pages, ScrollPagingTest,
                         ::testing::Values(PagingCase{-100, 0, 320},     // short drag: back to the same page
                                           PagingCase{-200, 0, 640},     // past the middle: next page
                                           PagingCase{-60, 300, 640},    // a flick forwards
                                           PagingCase{60, -300, 0},      // a flick backwards
                                           PagingCase{-2000, 900, 960},  // never past the last page
                                           PagingCase{500, -900, 0}));   // nor before the first

}  // namespace
