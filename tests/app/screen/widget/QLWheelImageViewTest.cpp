// The carousel on the manual clock: automatic steps every 4 s, the wrap-around to the sentinel,
// no step while dragging, the page dots and taps.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/screen/widget/QLWheelImageView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/WebImageFetcher.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/Shots.h"

namespace {

using pf::ui::Rect;

// Stores addresses, not copies, so a test can check that the very same item object came back. The
// fixture's items keep them alive.
class TapRecorder : public QLWheelImageViewDelegate {
public:
    void foucusImageView_didSelectItem(QLWheelImageView&, QLWheelImageItem& item) override { heard.push_back(&item); }
    std::vector<QLWheelImageItem*> heard;
};

class QLWheelImageViewTest : public ::testing::Test {
protected:
    static constexpr double W = 320;

    void SetUp() override { pf::RunLoop::main().resetForTests(); }
    void TearDown() override {
        // Switching the automatic steps off before letting go of the carousel keeps a step from
        // scheduling another one. The check covers a test that never made a carousel.
        if (wheel) wheel->isAutoWheel = false;
        wheel.reset();
        pf::RunLoop::main().resetForTests();
    }
    // Three pictures as the course carousel lists them: the last one repeated first.
    void build(bool autoWheel = true, int pictures = 3) {
        // For three pictures the strip becomes 3, 1, 2, 3. The sentinel at offset 0 is the same
        // object as the last element, so a tap on either reports the same item. An empty list gets
        // no sentinel, because back() needs an element.
        for (int i = 1; i <= pictures; ++i)
            items.push_back(std::make_shared<QLWheelImageItem>("t" + std::to_string(i), std::nullopt, "1", "2", i));
        QLWheelImageView::Items list = items;
        if (!list.empty()) list.insert(list.begin(), list.back());
        wheel = pf::ui::make<QLWheelImageView>(Rect(0, 0, W, 150));
        wheel->focusItemArray = list;
        wheel->isAutoWheel = autoWheel;
        wheel->delegate = taps;
        // The list, the automatic flag and the delegate are set first, since setupViews builds the
        // strip from them and starts the chain of steps.
        wheel->setupViews();
    }
    double offset() const { return wheel->scrollView->contentOffset().x; }
    // Lets a started slide finish.
    static void settle() { pf::RunLoop::main().advance(pf::ui::ScrollView::animationDuration + 0.05); }

    std::vector<std::shared_ptr<QLWheelImageItem>> items;
    std::shared_ptr<QLWheelImageView> wheel;
    std::shared_ptr<TapRecorder> taps = std::make_shared<TapRecorder>();
};

// Three pictures and the sentinel make four pages of width W, but only three dots. The strip
// starts at W, the first real picture, which is dot 0.
TEST_F(QLWheelImageViewTest, StripAndPageDots) {
    build();
    EXPECT_EQ(wheel->scrollView->contentSize(), (pf::ui::Size{4 * W, 150}));
    EXPECT_FALSE(wheel->scrollView->bounces);
    EXPECT_TRUE(wheel->scrollView->pagingEnabled);
    EXPECT_EQ(wheel->pageControl->frame(), Rect(W - 80, 120, 80, 30));
    EXPECT_EQ(wheel->pageControl->numberOfPages(), 3);
    EXPECT_FALSE(wheel->pageControl->enabled());
    EXPECT_EQ(offset(), W);
    EXPECT_EQ(wheel->pageControl->currentPage(), 0);
}

TEST_F(QLWheelImageViewTest, StepsEveryFourSecondsAndWrapsThroughTheSentinel) {
    build();
    pf::RunLoop::main().advance(3.9);
    EXPECT_EQ(offset(), W);
    pf::RunLoop::main().advance(0.1);
    EXPECT_TRUE(wheel->scrollView->isAnimatingScroll());
    settle();
    EXPECT_EQ(offset(), 2 * W);
    EXPECT_EQ(wheel->pageControl->currentPage(), 1);

    // The next step comes 4 s after the strip last moved: the unanimated jump to the sentinel.
    pf::RunLoop::main().advance(3.9);
    EXPECT_EQ(offset(), 2 * W);
    // From picture 2 the step goes straight to offset 0, where the sentinel shows picture 3, and
    // not to the last page at 3 * W. The dot is therefore 2. The following step can then slide
    // forward from 0 to W, picture 1.
    pf::RunLoop::main().advance(0.1);
    EXPECT_EQ(offset(), 0);
    EXPECT_FALSE(wheel->scrollView->isAnimatingScroll());
    EXPECT_EQ(wheel->pageControl->currentPage(), 2);

    pf::RunLoop::main().advance(4.0);
    settle();
    EXPECT_EQ(offset(), W);
    EXPECT_EQ(wheel->pageControl->currentPage(), 0);
    // After a full round another step is still queued, so the chain goes on by itself.
    EXPECT_TRUE(pf::hasPendingPerform(wheel.get(), QLWheelImageView::kStepName));
}

TEST_F(QLWheelImageViewTest, NoStepWhileDraggingThenFourSecondsAfterRest) {
    build();
    pf::ui::ScrollDrag finger(wheel->scrollView);
    // Moving the finger left by 20 raises the offset by 20. The 10 s that follow would be enough
    // for two steps if dragging did not hold them back.
    finger.move(-20, 0);
    pf::RunLoop::main().advance(10);
    EXPECT_EQ(offset(), W + 20);
    finger.release({});
    // The strip snaps back to its page in 0.3 s; the step is due 4 s after that.
    pf::RunLoop::main().advance(0.4);
    EXPECT_EQ(offset(), W);
    // The snap ended about 0.1 s before this, so 3.8 s more makes 3.9 s at rest and nothing may
    // move yet. The next 0.2 s passes the 4 s mark and starts the slide.
    pf::RunLoop::main().advance(3.8);
    EXPECT_EQ(offset(), W);
    pf::RunLoop::main().advance(0.2);
    settle();
    EXPECT_EQ(offset(), 2 * W);
}

TEST_F(QLWheelImageViewTest, DragPastEitherEndContinuesAcrossTheWrap) {
    // Automatic steps are off, so only the finger moves the strip.
    build(false);
    pf::ui::ScrollDrag back(wheel->scrollView);
    back.move(W, 0);  // onto the sentinel, held at 0 since nothing bounces
    // Reaching offset 0 swaps the sentinel for the real picture 3 at 3 * W, landing half a point
    // short of it. The same drag then goes on from there: 100 further gives 3 * W - 100.5.
    EXPECT_EQ(offset(), 3 * W - 0.5);
    back.move(100, 0);
    EXPECT_EQ(offset(), 3 * W - 100.5);
    back.release({});
    // Lets the released strip come to rest before the next offset is set.
    pf::RunLoop::main().advance(1);

    wheel->scrollView->setContentOffset({3 * W - 5, 0});
    pf::ui::ScrollDrag forward(wheel->scrollView);
    // The strip starts 5 short of 3 * W and is pushed 10, so it stops at the end and wraps to just
    // past the sentinel, at 0.5.
    forward.move(-10, 0);  // held at the last element
    EXPECT_EQ(offset(), 0.5);
    forward.release({});
    pf::RunLoop::main().advance(1);
}

TEST_F(QLWheelImageViewTest, TapsReportTheShownElement) {
    build(false);
    // Offset 0 shows the sentinel, so both the dot and the tap must name picture 3, items[2].
    // Offset 2 * W shows picture 2, items[1].
    wheel->scrollView->setContentOffset({0, 0});
    EXPECT_EQ(wheel->pageControl->currentPage(), 2);
    wheel->clickPageImage();
    wheel->scrollView->setContentOffset({2 * W, 0});
    wheel->clickPageImage();
    EXPECT_EQ(taps->heard, (std::vector<QLWheelImageItem*>{items[2].get(), items[1].get()}));

    // The fixture still holds the recorder, so its list can be read after the carousel has dropped
    // it. A tap with no delegate does nothing.
    wheel->delegate.reset();
    wheel->clickPageImage();
    EXPECT_EQ(taps->heard.size(), 2u);
}

TEST_F(QLWheelImageViewTest, CurrentSeasonBadge) {
    items.push_back(std::make_shared<QLWheelImageItem>("now", std::nullopt, "1", "2", 1));
    items.back()->isCurrent = true;
    items.push_back(std::make_shared<QLWheelImageItem>("old", std::nullopt, "1", "2", 2));
    wheel = pf::ui::make<QLWheelImageView>(Rect(0, 0, W, 150));
    // The list is laid out by hand as sentinel, current, old, so the badge is expected on the
    // middle page only.
    wheel->focusItemArray = {items[1], items[0], items[1]};
    wheel->setupViews();
    std::vector<bool> shown;
    // The badge is the first child of each picture's view. Other children of the strip are skipped
    // by class name.
    for (const auto& child : wheel->scrollView->subviews())
        if (child->className() == "ImageView") shown.push_back(!child->subviews().front()->hidden());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

// Automatic steps are on, yet with no pages a full period passes without moving the offset.
TEST_F(QLWheelImageViewTest, EmptyListOnlyResetsTheOffset) {
    build(true, 0);
    EXPECT_EQ(wheel->scrollView->contentSize().width, 0);
    EXPECT_EQ(wheel->pageControl->frame().width(), 0);
    pf::RunLoop::main().advance(4.0);
    EXPECT_EQ(offset(), 0);
}

// A server that lists a hundred thousand pictures gets the first ones shown: one page and one
// image request each, the sentinel repeating the last one kept, the dots counting those.
TEST_F(QLWheelImageViewTest, AHugeListShowsOnlyTheFirstPictures) {
    auto fetcher = std::make_shared<pf::net::FakeImageFetcher>();
    pf::net::WebImageFetcher::setShared(fetcher);
    constexpr std::size_t kMost = QLWheelImageView::kMostPictures;
    QLWheelImageView::Items list;
    for (int i = 1; i <= 100000; ++i)
        list.push_back(std::make_shared<QLWheelImageItem>("t" + std::to_string(i),
                                                          "http://img/" + std::to_string(i) + ".png", "1", "2", i));
    // The sentinel in front is picture 100000, which the cut drops. list[kMost] is picture kMost,
    // because the sentinel shifts the pictures by one.
    list.insert(list.begin(), list.back());
    wheel = pf::ui::make<QLWheelImageView>(Rect(0, 0, W, 150));
    wheel->focusItemArray = list;
    wheel->delegate = taps;
    wheel->setupViews();
    // Taken back before the first assertion, so a failing one cannot leave the fake in place for
    // later tests. The local pointer keeps its record of requests.
    pf::net::WebImageFetcher::setShared(nullptr);

    ASSERT_EQ(wheel->focusItemArray.size(), kMost + 1);
    EXPECT_EQ(wheel->focusItemArray.front(), list[kMost]);
    EXPECT_EQ(wheel->focusItemArray.back(), list[kMost]);
    EXPECT_EQ(wheel->scrollView->contentSize().width, static_cast<double>(kMost + 1) * W);
    EXPECT_EQ(wheel->pageControl->numberOfPages(), static_cast<int>(kMost));
    EXPECT_LE(wheel->pageControl->frame().width(), W);
    // A set removes repeats: the sentinel may ask for picture kMost a second time, which is also
    // why up to kMost + 1 requests are allowed.
    std::set<std::string> asked(fetcher->requested().begin(), fetcher->requested().end());
    std::set<std::string> firstPictures;
    for (std::size_t i = 1; i <= kMost; ++i) firstPictures.insert("http://img/" + std::to_string(i) + ".png");
    EXPECT_EQ(asked, firstPictures);
    EXPECT_LE(fetcher->requested().size(), kMost + 1);
    tc::test::shot(*wheel, "carousel_of_a_huge_list");
}

// The step already queued by build still runs and moves the strip to 2 * W. The flag only keeps it
// from queuing the next one.
TEST_F(QLWheelImageViewTest, TurningAutomaticSwitchingOffEndsTheChain) {
    build();
    wheel->isAutoWheel = false;
    pf::RunLoop::main().advance(4.0);
    settle();
    EXPECT_EQ(offset(), 2 * W);
    EXPECT_FALSE(pf::hasPendingPerform(wheel.get(), QLWheelImageView::kStepName));
}

}  // namespace
