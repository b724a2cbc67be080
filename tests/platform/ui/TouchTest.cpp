/*
 * Feeds simulated touches into small view trees and checks who receives them: hit testing first,
 * then button events, then gesture recognisers. tapAt and tap return the view that took the touch,
 * while pan, longPress and swipe are judged by their effects. TouchLog notes the raw touches, and
 * targets and recognisers report through lambdas that write to the test's locals. Where a result
 * depends on time, as when a single tap waits out a double, the test advances the shared main run
 * loop by hand before it looks.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchSimulator.h"

using namespace pf::ui;

namespace {

// Records the raw touches a view receives.
class TouchLog : public View {
public:
    using View::View;
    // Grows in order of arrival and is not cleared between touches, so tests compare the whole
    // list or look at its last entry.
    std::vector<std::string> log;
    void touchesBegan(const TouchSet&, const Event&) override { log.push_back("began"); }
    void touchesMoved(const TouchSet&, const Event&) override { log.push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event&) override { log.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { log.push_back("cancelled"); }
};

// Both logs have the same frame, so a point such as (50, 50) lies in both and what decides between
// them is which one is in front.
struct TouchScreen {
    std::shared_ptr<View> root = make<View>(Rect(0, 0, 320, 480));
    std::shared_ptr<TouchLog> below = make<TouchLog>(Rect(0, 0, 200, 200));
    std::shared_ptr<TouchLog> cover = make<TouchLog>(Rect(0, 0, 200, 200));
    TouchScreen() {
        // The order matters: a later sibling lies in front, which makes cover the first candidate
        // for a touch.
        root->addSubview(below);
        root->addSubview(cover);
    }
};

}  // namespace

TEST(Touches, HiddenTransparentOrInertViewsLetTheTapThrough) {
    // A lambda that captures nothing converts to a plain function pointer, so a case can carry its
    // own way of taking cover out of hit testing.
    struct Case {
        const char* name;
        void (*change)(View&);
    } cases[] = {
        {"hidden", [](View& v) { v.setHidden(true); }},
        {"alpha 0", [](View& v) { v.setAlpha(0); }},
        {"no interaction", [](View& v) { v.userInteractionEnabled = false; }},
        {"hidden superview", [](View& v) {
             // The child fills cover and is not hidden itself. If hiding a view did not also take
             // out its descendants, this child would receive the tap instead of below.
             auto child = make<TouchLog>(Rect(0, 0, 200, 200));
             v.addSubview(child);
             v.setHidden(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so that neither changed properties nor log entries carry
        // over to the next.
        TouchScreen s;
        c.change(*s.cover);
        EXPECT_EQ(tapAt(*s.root, {50, 50}), s.below.get());
        EXPECT_EQ(s.below->log, (std::vector<std::string>{"began", "ended"}));
        EXPECT_TRUE(s.cover->log.empty());
    }
    // The counterpart without any change: it shows that the results above come from the change
    // made to cover.
    TouchScreen shown;
    EXPECT_EQ(tap(*shown.below), shown.cover.get());  // covered: the tap lands on the cover
    EXPECT_TRUE(shown.below->log.empty());
}

TEST(Touches, ButtonRunsItsActionOnlyForATouchEndingInside) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    // In root's coordinates the button spans x 30 to 130 and y 110 to 154 (20 + 10 and 100 + 10).
    // The point (200, 130) is therefore on the panel but to the right of the button.
    auto panel = make<View>(Rect(20, 100, 280, 100));
    auto button = make<Button>(Rect(10, 10, 100, 44));
    root->addSubview(panel);
    panel->addSubview(button);
    int upInside = 0, down = 0, upOutside = 0;
    std::vector<bool> highlightedDuringDown;
    // The target pointer is the key under which a registration can be removed later; the three
    // share it and differ in their event.
    button->addTarget(this, [&](Control&, ControlEvent) { ++upInside; }, ControlEventTouchUpInside);
    button->addTarget(this, [&](Control& c, ControlEvent) {
        ++down;
        // Read inside the handler because the highlight is gone again by the time tap returns.
        highlightedDuringDown.push_back(c.highlighted());
    }, ControlEventTouchDown);
    button->addTarget(this, [&](Control&, ControlEvent) { ++upOutside; }, ControlEventTouchUpOutside);

    EXPECT_EQ(tapAt(*root, {200, 130}), panel.get());  // outside the button
    EXPECT_EQ(upInside, 0);
    EXPECT_EQ(down, 0);

    EXPECT_EQ(tap(*button), button.get());
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(highlightedDuringDown, std::vector<bool>{true});
    EXPECT_FALSE(button->highlighted());

    // Dragged off before lifting: touch up outside, no action.
    pan(*button, {50, 22}, {50, 90});
    // The stroke is in the button's own coordinates: the button is 44 high, so lifting at y 90 is
    // 46 below its edge.
    EXPECT_EQ(upInside, 1);
    EXPECT_EQ(upOutside, 1);

    button->setEnabled(false);
    // A disabled button drops out of hit testing, so the tap falls to the panel behind it rather
    // than being swallowed.
    EXPECT_EQ(tap(*button), panel.get());
    EXPECT_EQ(upInside, 1);

    button->setEnabled(true);
    button->removeTarget(this, ControlEventTouchUpInside);
    tap(*button);
    EXPECT_EQ(upInside, 1);
    // Three presses reached the enabled button: the first tap, the drag and this last tap.
    // Removing the target for one event left its touch-down registration working.
    EXPECT_EQ(down, 3);
}

TEST(Gestures, SingleTapWaitsForTheDoubleTapToFail) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    auto target = make<TouchLog>(Rect(0, 0, 100, 100));
    root->addSubview(target);
    std::vector<std::string> fired;
    auto single = std::make_shared<TapGestureRecognizer>(nullptr, [&](GestureRecognizer&) { fired.push_back("single"); });
    auto twice = std::make_shared<TapGestureRecognizer>(nullptr, [&](GestureRecognizer&) { fired.push_back("double"); });
    twice->numberOfTapsRequired = 2;
    // Makes single hold its result until twice has failed, which after a lone tap happens when the
    // tap interval runs out.
    single->requireGestureRecognizerToFail(twice);
    target->addGestureRecognizer(single);
    target->addGestureRecognizer(twice);

    tap(*target);
    EXPECT_TRUE(fired.empty());
    // Stops 0.01 s short of the interval, when a second tap could still arrive; the next 0.02 s
    // ends 0.01 s beyond it.
    pf::RunLoop::main().advance(TapGestureRecognizer::kTapInterval - 0.01);
    EXPECT_TRUE(fired.empty());
    pf::RunLoop::main().advance(0.02);
    EXPECT_EQ(fired, std::vector<std::string>{"single"});

    fired.clear();
    tap(*target, 2);
    // Waits well past the interval, to show that single was dropped and not merely late.
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(fired, std::vector<std::string>{"double"});
    EXPECT_EQ(target->log.back(), "cancelled");  // the recognised double tap took the touch
}

TEST(Gestures, RecognisersFollowEnabledAndDelegate) {
    // Two gates: receive turns a touch away on arrival, begin refuses the gesture once it would
    // start. Both agree until a test flips them.
    struct Refuse : GestureRecognizerDelegate {
        bool receive = true, begin = true;
        bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) override { return receive; }
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    } delegate;
    auto root = make<View>(Rect(0, 0, 320, 480));
    int taps = 0;
    auto tapper = std::make_shared<TapGestureRecognizer>(nullptr, [&](GestureRecognizer&) { ++taps; });
    // The recogniser gets the address of a local. That local is declared before root and tapper,
    // so it is destroyed after them.
    tapper->delegate = &delegate;
    root->addGestureRecognizer(tapper);
    tapAt(*root, {10, 10});
    EXPECT_EQ(taps, 1);
    // The three obstacles are tried in turn, and a gate is opened again before the next one
    // closes, so a missing tap has a single cause each time.
    delegate.receive = false;
    tapAt(*root, {10, 10});
    delegate.receive = true;
    delegate.begin = false;
    tapAt(*root, {10, 10});
    delegate.begin = true;
    tapper->setEnabled(false);
    tapAt(*root, {10, 10});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(tapper->state(), GestureState::Possible);

    // A tap on a button is the button's, not its superview's recogniser's.
    tapper->setEnabled(true);
    // The recogniser on root is enabled and its delegate agrees, so if taps stays at 1 it is the
    // button's doing.
    auto button = make<Button>(Rect(100, 100, 80, 40));
    root->addSubview(button);
    int clicks = 0;
    button->addTarget(nullptr, [&](Control&, ControlEvent) { ++clicks; }, ControlEventTouchUpInside);
    tap(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 1);
}

// One recogniser at a time is attached to target, so a pan and a swipe, both made by strokes,
// cannot compete for the same touch.
TEST(Gestures, LongPressPanAndSwipe) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    auto target = make<TouchLog>(Rect(0, 0, 320, 480));
    root->addSubview(target);
    std::vector<GestureState> pressStates, panStates;
    std::vector<Point> translations;
    Point lastVelocity;
    int swipes = 0;
    auto press = std::make_shared<LongPressGestureRecognizer>(nullptr, [&](GestureRecognizer& g) { pressStates.push_back(g.state()); });
    auto panner = std::make_shared<PanGestureRecognizer>(nullptr, [&](GestureRecognizer& g) {
        // The callback receives the base type; the cast holds because this lambda is given to
        // panner alone.
        auto& p = static_cast<PanGestureRecognizer&>(g);
        panStates.push_back(p.state());
        translations.push_back(p.translationInView(target.get()));
        lastVelocity = p.velocityInView(target.get());
    });
    auto swiper = std::make_shared<SwipeGestureRecognizer>(nullptr, [&](GestureRecognizer&) { ++swipes; });
    swiper->direction = SwipeLeft;
    target->addGestureRecognizer(press);

    // The required duration is left at its default, which the two presses bracket: 0.4 s reports
    // nothing, 0.6 s reports recognition and lift.
    longPress(*target, 0.4);
    EXPECT_TRUE(pressStates.empty());
    longPress(*target, 0.6);
    EXPECT_EQ(pressStates, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));

    target->removeGestureRecognizer(press.get());
    target->addGestureRecognizer(panner);
    pan(*target, {100, 100}, {100, 200}, 0.5, 10);  // 10 pt every 0.05 s
    // An assertion, because front and back need a filled list; three entries mean something was
    // reported between Began and Ended.
    ASSERT_GE(panStates.size(), 3u);
    EXPECT_EQ(panStates.front(), GestureState::Began);
    EXPECT_EQ(panStates.back(), GestureState::Ended);
    EXPECT_EQ(translations.back(), (Point{0, 100}));
    // 100 points in 0.5 s make 200 points per second.
    EXPECT_NEAR(lastVelocity.y, 200, 1);
    EXPECT_EQ(target->log.back(), "cancelled");

    target->removeGestureRecognizer(panner.get());
    target->addGestureRecognizer(swiper);
    swipe(*target, SwipeRight);
    EXPECT_EQ(swipes, 0);
    swipe(*target, SwipeLeft);
    EXPECT_EQ(swipes, 1);
}

// A swipe and a scroll are read in their view's directions: on a scroll view turned a quarter (a
// player's questions held sideways), a stroke up the window is a swipe along the view, and a
// stroke across the window scrolls its tall content.
TEST(Gestures, ASwipeAndAScrollFollowTheirTurnedView) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto turned = make<ScrollView>(Rect(0, 0, 568, 320));
    // The content is as wide as the view, so nothing can scroll sideways; its height leaves 2000 -
    // 320 = 1680 to scroll.
    turned->setContentSize({568, 2000});
    // The quarter turn points the view's x axis down the window and its y axis to the window's
    // left. Centred at (160, 284), the 568 by 320 view then covers the window exactly.
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    turned->setCenter({160, 284});
    root->addSubview(turned);
    unsigned seen = 0;
    for (unsigned direction : {SwipeLeft, SwipeRight}) {
        // direction is captured by value because the loop variable is gone when the strokes are
        // made.
        auto swiper = std::make_shared<SwipeGestureRecognizer>(nullptr, [&, direction](GestureRecognizer&) { seen = direction; });
        swiper->direction = direction;
        turned->addGestureRecognizer(swiper);
    }
    // A swipe of 0 means none is expected; scrolled holds just the sign of the expected change.
    struct Stroke {
        Point from, to;
        unsigned swipe;
        double scrolled;
    } strokes[] = {
        {{160, 400}, {160, 200}, SwipeLeft, 0},  // up the window: right to left along the turned view
        {{160, 200}, {160, 400}, SwipeRight, 0},
        {{60, 284}, {260, 284}, 0, 1},  // across the window: up the turned view, showing what is below
        {{260, 284}, {60, 284}, 0, -1},
    };
    for (const auto& stroke : strokes) {
        seen = 0;
        // The offset carries over from stroke to stroke, so it is compared with its value just
        // before. The last stroke relies on this: it scrolls back what the third one scrolled, and
        // from offset 0 it would have nowhere to go.
        const Point before = turned->contentOffset();
        pan(*root, stroke.from, stroke.to, 0.2, 10);
        // Gives the scroll view time to come to rest after the lift before its offset is read.
        pf::RunLoop::main().advance(2);
        EXPECT_EQ(seen, stroke.swipe) << stroke.from.x << "," << stroke.from.y;
        EXPECT_EQ(turned->contentOffset().x, 0);
        const double scrolled = turned->contentOffset().y - before.y;
        if (stroke.scrolled == 0) {
            EXPECT_EQ(scrolled, 0);
        } else {
            // The product is positive only if the direction matches: a change of -200 times -1
            // gives 200, above the 150 asked of a 200-point stroke.
            EXPECT_GT(scrolled * stroke.scrolled, 150);
        }
    }
}
