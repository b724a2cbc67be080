// A finger on scroll content drags the scroll view with the speed it has, on the manual clock.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TouchSimulator.h"

using namespace pf::ui;

namespace {

// Records what a dragged scroll view tells its delegate.
class DragLog : public ScrollViewDelegate {
public:
    std::vector<std::string> log;
    Point offsetAtRelease;
    void scrollViewWillBeginDragging(ScrollView*) override { log.push_back("begin"); }
    void scrollViewDidEndDragging(ScrollView* s, bool) override {
        offsetAtRelease = s->contentOffset();
        log.push_back("end");
    }
    void scrollViewDidEndDecelerating(ScrollView*) override { log.push_back("rest"); }
};

// Three 320-point pages side by side, each holding a tall list that scrolls up and down.
struct PagedLists {
    std::shared_ptr<View> root = make<View>(Rect(0, 0, 320, 480));
    std::shared_ptr<ScrollView> pages = make<ScrollView>(Rect(0, 0, 320, 480));
    std::shared_ptr<ScrollView> list = make<ScrollView>(Rect(0, 0, 320, 480));
    std::shared_ptr<DragLog> log = std::make_shared<DragLog>();
    PagedLists() {
        root->addSubview(pages);
        pages->pagingEnabled = true;
        pages->setContentSize({960, 480});
        pages->setDelegate(log);
        pages->addSubview(list);
        list->setContentSize({320, 2000});
    }
};

// A finger stroke in the root: down, `steps` moves over `seconds`, a rest, then up.
void stroke(View& root, Point from, Point to, double seconds, double restBeforeLift = 0, int steps = 10) {
    TouchSimulator finger(root);
    finger.down(from);
    for (int i = 1; i <= steps; ++i) {
        pf::RunLoop::main().advance(seconds / steps);
        double f = static_cast<double>(i) / steps;
        finger.move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    pf::RunLoop::main().advance(restBeforeLift);
    finger.up();
    pf::RunLoop::main().advance(1);
}

}  // namespace

TEST(FingerScroll, PagesFollowTheStrokeAndItsSpeed) {
    struct Case {
        const char* name;
        double toX;
        double seconds;
        double rest;
        double page;  // the page the view rests on
    } cases[] = {
        {"a quick short flick turns the page", 120, 0.1, 0, 1},
        {"a slow short drag that rests springs back", 200, 1.0, 0.3, 0},
        {"a slow long drag that rests passes half the page", 80, 1.0, 0.3, 1},
        {"a flick to the right on the first page stays", 300, 0.1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagedLists s;
        stroke(*s.root, {260, 240}, {c.toX, 240}, c.seconds, c.rest);
        EXPECT_EQ(s.pages->contentOffset().x, c.page * 320);
        EXPECT_EQ(s.pages->contentOffset().y, 0);
        EXPECT_EQ(s.list->contentOffset().y, 0);
        EXPECT_EQ(s.log->log, (std::vector<std::string>{"begin", "end", "rest"}));
    }
}

TEST(FingerScroll, UpAndDownMovesTheInnerListAndAPullGoesPastTheTop) {
    PagedLists s;
    // 300 points up in a second, then a rest: the list stays where the finger left it.
    stroke(*s.root, {160, 400}, {160, 100}, 1.0, 0.3);
    EXPECT_NEAR(s.list->contentOffset().y, 300 - FingerScroll::kSlop, 1e-9);
    EXPECT_EQ(s.pages->contentOffset().x, 0);
    EXPECT_TRUE(s.log->log.empty());

    // A quick stroke goes on after the finger lifts, at the finger's speed.
    const double before = s.list->contentOffset().y;
    stroke(*s.root, {160, 400}, {160, 300}, 0.1);
    EXPECT_GT(s.list->contentOffset().y, before + 100 + 100);

    // Pulling down at the top takes the content past its edge while the finger is down.
    auto pull = std::make_shared<DragLog>();
    s.list->setContentOffset({0, 0});
    s.list->setDelegate(pull);
    stroke(*s.root, {160, 100}, {160, 200}, 0.5, 0.3);
    EXPECT_NEAR(pull->offsetAtRelease.y, -(100 - FingerScroll::kSlop), 1e-9);
    EXPECT_EQ(s.list->contentOffset().y, 0);
}

TEST(FingerScroll, ButtonsGiveUpTheTouchAndSlidersAndRecognisersKeepIt) {
    PagedLists s;
    int taps = 0;
    auto button = make<Button>(Rect(0, 0, 320, 100), ButtonType::Custom);
    button->addTarget(&taps, [&](Control&, ControlEvent) { ++taps; }, ControlEventTouchUpInside);
    s.list->addSubview(button);
    stroke(*s.root, {160, 80}, {160, 20}, 0.5, 0.3);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(button->highlighted());
    EXPECT_NEAR(s.list->contentOffset().y, 60 - FingerScroll::kSlop, 1e-9);

    PagedLists withSlider;
    auto slider = make<Slider>(Rect(0, 200, 320, 40));
    withSlider.list->addSubview(slider);
    const double thumbX = slider->thumbRect().midX();
    stroke(*withSlider.root, {thumbX, 220}, {thumbX + 200, 220}, 0.5);
    EXPECT_GT(slider->value(), 0.5);
    EXPECT_EQ(withSlider.pages->contentOffset().x, 0);

    PagedLists withSwipe;
    int swipes = 0;
    auto swipe = std::make_shared<SwipeGestureRecognizer>(&swipes, [&](GestureRecognizer&) { ++swipes; });
    swipe->direction = SwipeUp;
    withSwipe.list->setContentSize({320, 480});  // nothing to scroll up and down
    withSwipe.list->bounces = false;
    withSwipe.list->addGestureRecognizer(swipe);
    stroke(*withSwipe.root, {160, 300}, {160, 150}, 0.15);
    EXPECT_EQ(swipes, 1);
    EXPECT_EQ(withSwipe.list->contentOffset().y, 0);
}
