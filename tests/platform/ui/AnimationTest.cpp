// Animations on the manual clock: final values at once, completions after the duration, cut-short
// endings, and layer animations read back from the recorder.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/View.h"

using namespace pf;
using namespace pf::ui;

namespace {

// Both singletons outlive a test, so the clock and the recorder are reset before each one. Without
// that, time already advanced or records left by an earlier test would show up in records().back()
// and inFlight().
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        AnimationRecorder::shared().resetForTests();
    }
    AnimationRecorder& recorder = AnimationRecorder::shared();
};

TEST_F(AnimationTest, FrameChangeIsFinalAtOnceAndCompletionWaitsForTheClock) {
    auto view = make<View>(Rect(0, 0, 100, 100));
    std::optional<bool> done;
    // The change block runs inside animate, before it returns, which is why the frame can be read
    // on the next line with the clock still at zero. Only the completion waits for the clock.
    animate(0.3, [&] { view->setFrame(Rect(0, 200, 100, 100)); }, [&](bool f) { done = f; });
    EXPECT_EQ(view->frame(), Rect(0, 200, 100, 100));
    RunLoop::main().advance(0.299);
    EXPECT_FALSE(done.has_value());
    RunLoop::main().advance(0.002);  // split advances carry rounding: step just past 0.3
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(*done);
    // The record stays in the list after its animation ends, with inFlight cleared, so it can
    // still be inspected here.
    auto r = recorder.records().back();
    EXPECT_FALSE(r->inFlight);
    EXPECT_DOUBLE_EQ(r->duration, 0.3);
}

TEST_F(AnimationTest, DelayAddsToTheWaitAndTheCurveIsRecorded) {
    bool done = false;
    // The completion is due at duration plus delay, 2 + 0.5 = 2.5 seconds, even with no change
    // block. The advances of 2.25 and 0.25 are exact in binary, so their sum reaches 2.5 without
    // stepping past it.
    animate(2, 0.5, CurveEaseIn, nullptr, [&](bool) { done = true; });
    RunLoop::main().advance(2.25);
    EXPECT_FALSE(done);
    RunLoop::main().advance(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(recorder.records().back()->curve, AnimationCurve::EaseIn);
}

TEST_F(AnimationTest, CutShortEndingsReportNotFinished) {
    auto view = make<View>(Rect(0, 0, 10, 10));
    std::vector<std::string> ends;
    // The last argument ties the animation to the view. That tie lets the second animate and
    // removeAllAnimations find what is running on it.
    animate(1, 0, 0, [&] { view->setAlpha(0); }, [&](bool f) { ends.push_back(f ? "first:done" : "first:cut"); },
            view.get());
    // Starting from the current state on the same view ends the first animation at once, so
    // "first:cut" is there before the clock has moved.
    animate(1, 0, BeginFromCurrentState, [&] { view->setAlpha(1); },
            [&](bool f) { ends.push_back(f ? "second:done" : "second:cut"); }, view.get());
    EXPECT_EQ(ends, (std::vector<std::string>{"first:cut"}));
    removeAllAnimations(*view);
    EXPECT_EQ(ends, (std::vector<std::string>{"first:cut", "second:cut"}));
    // Two seconds is past both one-second durations. The size stays 2 because an animation that
    // was cut short must not report a second time when its old end time comes.
    RunLoop::main().advance(2);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(AnimationTest, TransitionCompletesOnlyWhenFinished) {
    auto view = make<View>();
    int completions = 0;
    // Unlike an animate completion, which is called with false when cut short, this one is not
    // called at all. The count of 1 at the end comes from the second transition alone.
    int id = transitionWithView(*view, 1.0, TransitionFlipFromLeft, nullptr, [&](bool) { ++completions; });
    recorder.cutShort(id);
    transitionWithView(*view, 1.0, TransitionCrossDissolve, nullptr, [&](bool) { ++completions; });
    recorder.finishAll();
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, NamedAnimationTellsItsDidStop) {
    std::string stopped;
    // The setters between begin and commit apply to the open block, and the name given here
    // becomes the key under which the recorder files it.
    beginAnimations("moveDown");
    setAnimationDuration(0.5);
    setAnimationDidStop([&](const std::string& name, bool finished) { stopped = name + (finished ? "+" : "-"); });
    commitAnimations();
    RunLoop::main().advance(0.5);
    EXPECT_EQ(stopped, "moveDown+");
    EXPECT_DOUBLE_EQ(recorder.lastWithKey("moveDown")->duration, 0.5);
}

TEST_F(AnimationTest, RotationKeyframeIsReadBackAndRepeatsUntilRemoved) {
    auto spinner = make<View>(Rect(0, 0, 60, 60));
    auto spin = LayerAnimation::keyframe("transform");
    spin.values = {Value(0.0), Value(3.14), Value(6.28)};
    spin.keyTimes = {0, 0.5, 1};
    spin.timing = AnimationCurve::Linear;
    spin.duration = 1;
    // One round lasts a second, but with this count no amount of clock time ends the animation. It
    // has to be removed.
    spin.repeatCount = LayerAnimation::forever;
    std::optional<bool> stopped;
    spin.didStop = [&](bool f) { stopped = f; };
    addAnimation(*spinner, spin, "rotation");

    // This is the live record and not a snapshot: the inFlight checks further down read the same r
    // and see it change after the removal.
    auto r = recorder.lastWithKey("rotation");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->target, spinner.get());
    EXPECT_EQ(r->layer.kind, LayerAnimation::Kind::Keyframe);
    EXPECT_EQ(r->layer.keyPath, "transform");
    ASSERT_EQ(r->layer.values.size(), 3u);
    EXPECT_DOUBLE_EQ(r->layer.values[1].toDouble(), 3.14);
    EXPECT_EQ(r->layer.keyTimes, (std::vector<double>{0, 0.5, 1}));
    EXPECT_TRUE(r->repeatsForever());

    RunLoop::main().advance(100);
    recorder.finishAll();  // a forever animation is not finished by time
    EXPECT_TRUE(r->inFlight);
    ASSERT_NE(animationForKey(*spinner, "rotation"), nullptr);
    // Removal counts as an interruption, so didStop gets false. The optional tells that apart from
    // didStop never having run.
    removeAnimationForKey(*spinner, "rotation");
    EXPECT_FALSE(r->inFlight);
    EXPECT_EQ(stopped, std::optional<bool>(false));
    EXPECT_EQ(animationForKey(*spinner, "rotation"), nullptr);
}

// A spinner on a screen that is closed: its animation goes with it, and a view made afterwards
// (which may get the same address) starts with none.
TEST_F(AnimationTest, AnimationsOfAViewGoWithIt) {
    auto spinner = make<View>(Rect(0, 0, 60, 60));
    auto spin = LayerAnimation::basic("transform.rotation");
    spin.duration = 1;
    spin.repeatCount = LayerAnimation::forever;
    int stops = 0;
    spin.didStop = [&](bool) { ++stops; };
    addAnimation(*spinner, spin, "rotation");
    auto fade = LayerAnimation::basic("opacity");
    fade.duration = 0.3;
    bool faded = false;
    fade.didStop = [&](bool finished) { faded = finished; };
    addAnimation(*spinner, fade, "fade");
    // Kept for comparing addresses only. It dangles after the reset below and must not be
    // dereferenced.
    const View* gone = spinner.get();
    spinner.reset();

    auto inFlight = recorder.inFlight();
    ASSERT_EQ(inFlight.size(), 1u);  // the fade ends on its own time
    EXPECT_EQ(inFlight.front()->key, "fade");
    // The endless animation left with its view without calling didStop, so code that relies on
    // didStop for clean-up does not hear about a destroyed view.
    EXPECT_EQ(stops, 0);
    RunLoop::main().advance(0.3);
    EXPECT_TRUE(faded);
    EXPECT_TRUE(recorder.inFlight().empty());

    auto next = make<View>(Rect(0, 0, 60, 60));  // often at the freed address
    // When the addresses match, both sides are true only if the new view has no animation keys.
    // When they differ, both sides are false and the check passes, so the result does not depend
    // on the allocator.
    EXPECT_EQ(next.get() == gone, next.get() == gone && animationKeys(*next).empty());
    EXPECT_EQ(animationForKey(*next, "rotation"), nullptr);
}

// A completion may hold the last reference to another animated view (a loading tip kept until
// its fade ends): dropping it takes that view and its animations along safely.
TEST_F(AnimationTest, ACompletionHoldingTheLastReferenceToAnAnimatedViewIsDroppedSafely) {
    auto spin = LayerAnimation::basic("transform.rotation");
    spin.repeatCount = LayerAnimation::forever;
    // Way 0 drops the completion through removeAllAnimations, way 1 through a reset of the whole
    // recorder.
    for (int way = 0; way < 2; ++way) {
        auto host = make<View>(Rect(0, 0, 60, 60));
        auto tip = make<View>(Rect(0, 0, 60, 60));
        addAnimation(*tip, spin, "rotation");
        auto holding = spin;
        // The capture copies the shared pointer. After tip.reset() below, this closure holds the
        // one strong reference left.
        holding.didStop = [tip](bool) {};
        // Moved, because a copy left in the local variable would keep tip alive to the end of the
        // round and the expired() check would fail.
        addAnimation(*host, std::move(holding), "rotation");
        std::weak_ptr<View> tipAlive = tip;
        tip.reset();
        // Destroying the closure destroys tip, and tip's own animation has to leave the recorder
        // while the recorder is still busy removing the host's. Neither way may trip over that
        // nested removal.
        if (way == 0) removeAllAnimations(*host);
        else recorder.resetForTests();
        EXPECT_TRUE(tipAlive.expired()) << way;
        EXPECT_TRUE(recorder.inFlight().empty()) << way;
    }
}

TEST_F(AnimationTest, BasicAnimationKeptWhenNotRemovedOnCompletion) {
    auto view = make<View>();
    auto turn = LayerAnimation::basic("transform.rotation.z");
    turn.byValue = Value(M_PI / 2);
    turn.duration = 0.25;
    turn.repeatCount = 11;
    turn.cumulative = true;
    turn.fillForwards = true;
    turn.removedOnCompletion = false;
    addAnimation(*view, turn, "rotateAnimation");
    // Eleven rounds of 0.25 make 2.75 seconds. At 2.74 the last round is still running, and the
    // next 0.01 ends it.
    RunLoop::main().advance(0.25 * 11 - 0.01);
    EXPECT_TRUE(recorder.lastWithKey("rotateAnimation")->inFlight);
    RunLoop::main().advance(0.01);
    EXPECT_FALSE(recorder.lastWithKey("rotateAnimation")->inFlight);
    EXPECT_TRUE(recorder.lastWithKey("rotateAnimation")->finished);
    // Finished and attached are separate states: the record is no longer in flight, yet the view
    // keeps the animation under its key until something removes it.
    EXPECT_NE(animationForKey(*view, "rotateAnimation"), nullptr);
}

TEST_F(AnimationTest, ReplacingAKeyCutsTheOldAnimationShort) {
    auto view = make<View>();
    std::vector<bool> stops;
    auto push = LayerAnimation::transition("moveIn", "fromTop");
    push.duration = 0.3;
    push.didStop = [&](bool f) { stops.push_back(f); };
    addAnimation(*view, push, "push");
    // A view holds one animation per key, so the second add stops the first with false straight
    // away. The second then runs its 0.3 seconds and stops with true, which gives the order
    // {false, true}.
    addAnimation(*view, push, "push");
    RunLoop::main().advance(0.3);
    EXPECT_EQ(stops, (std::vector<bool>{false, true}));
    EXPECT_EQ(animationKeys(*view).size(), 0u);
}

}  // namespace
