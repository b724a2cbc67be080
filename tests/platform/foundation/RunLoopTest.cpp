/*
 * Drives the shared main loop on a clock that moves only when a test advances it, so timers,
 * delayed calls and loop modes are checked without real waiting. Each loop test starts from a
 * reset loop, schedules work, advances the time and then looks at what ran. The notification tests
 * need no loop: each builds its own center, and posting calls the observers before it returns.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { pf::RunLoop::main().resetForTests(); }
    pf::RunLoop& loop = pf::RunLoop::main();
};

TEST_F(RunLoopTest, TimersAndDelayedCallsFireInClockOrder) {
    std::vector<std::string> order;
    int target = 0;
    // The call due last is scheduled first, so the expected order can only come from due times. At
    // 1.0 the timer and the dispatch are both due, and the one scheduled earlier goes first; the
    // delayed call at 2.5 then falls between the ticks at 2 and 3.
    pf::performAfterDelay(&target, "late", [&] { order.push_back("delay 2.5"); }, 2.5);
    auto timer = pf::Timer::scheduled(1.0, true, [&](pf::Timer&) { order.push_back("tick"); });
    pf::dispatchAfter(1.0, [&] { order.push_back("dispatch 1"); });
    loop.advance(3.0);
    // The action captures a local by reference, so the repeating timer is stopped before that
    // local goes out of scope.
    timer->invalidate();
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "dispatch 1", "tick", "delay 2.5", "tick"}));
}

TEST_F(RunLoopTest, RepeatingTimerFiresOncePerIntervalAcrossOneAdvance) {
    int ticks = 0;
    auto timer = pf::Timer::scheduled(1.0, true, [&](pf::Timer&) { ++ticks; });
    // One jump of ten seconds passes ten due times, 1 to 10, and they are not merged into a single
    // fire.
    loop.advance(10.0);
    EXPECT_EQ(ticks, 10);
    timer->invalidate();
    loop.advance(5.0);
    EXPECT_EQ(ticks, 10);
}

// Kept outside any timer action, so that it can be written to after the action's captures are gone.
std::vector<std::string>& timerEvents() {
    static std::vector<std::string> events;
    return events;
}

// Its destructor logs the moment the last owner lets go, which places the release of the captures
// among the other events.
struct CaptureWitness {
    int ticks = 0;
    ~CaptureWitness() { timerEvents().push_back("captures freed"); }
};

TEST_F(RunLoopTest, ARepeatingTimerStoppedByItsOwnActionKeepsTheCapturesUntilTheActionReturns) {
    timerEvents().clear();
    auto witness = std::make_shared<CaptureWitness>();
    auto timer = pf::Timer::scheduled(1.0, true, [witness](pf::Timer& t) {
        // The action goes on using its capture after stopping its own timer. Were the captures
        // freed inside invalidate, the next line would touch a destroyed object.
        t.invalidate();
        ++witness->ticks;
        timerEvents().push_back("action returns after " + std::to_string(witness->ticks) + " tick");
    });
    // From here only the action's capture keeps the witness alive. The timer handle is still held
    // at the checks below, so "captures freed" shows that a stopped timer gives up its action
    // without being destroyed.
    witness.reset();
    loop.advance(1.0);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(timerEvents(), (std::vector<std::string>{"action returns after 1 tick", "captures freed"}));
    loop.advance(3.0);
    EXPECT_EQ(timerEvents().size(), 2u) << "no fire after it stopped";
}

TEST_F(RunLoopTest, CancelledCallNeverFires) {
    int target = 0;
    bool fired = false;
    pf::performAfterDelay(&target, "refresh", [&] { fired = true; }, 3.0);
    loop.advance(2.0);
    // Cancelling goes by target and name together. The clock stands at 2 with the call due at 3,
    // and the next advance runs to 7, well past it.
    pf::cancelPreviousPerformRequests(&target, std::string("refresh"));
    loop.advance(5.0);
    EXPECT_FALSE(fired);
}

TEST_F(RunLoopTest, FireDateDistantPastFiresNextTurnAndFutureHolds) {
    int ticks = 0;
    auto timer = pf::Timer::scheduled(1.0, true, [&](pf::Timer&) { ++ticks; });
    timer->setFireDate(pf::Timer::distantFuture);
    loop.advance(5.0);
    EXPECT_EQ(ticks, 0);
    timer->setFireDate(pf::Timer::distantPast);
    // The clock does not move here: a date in the past is due on the next turn and fires once,
    // without catching up on missed intervals. The following fire comes one interval later.
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 1);
    loop.advance(1.0);
    EXPECT_EQ(ticks, 2);
    timer->invalidate();
}

TEST_F(RunLoopTest, DefaultItemsWaitWhileTracking) {
    bool defaultRan = false, commonRan = false;
    loop.schedule(0.5, [&] { defaultRan = true; });
    loop.schedule(0.5, [&] { commonRan = true; }, pf::RunLoopMode::Common);
    // While tracking is on, an overdue default item is held back, not dropped. It runs once
    // tracking ends, with no further advance of the clock.
    loop.setTracking(true);
    loop.advance(1.0);
    EXPECT_TRUE(commonRan);
    EXPECT_FALSE(defaultRan);
    loop.setTracking(false);
    loop.runUntilIdle();
    EXPECT_TRUE(defaultRan);
}

TEST_F(RunLoopTest, FixedWallClockMovesWithTheLoop) {
    pf::WallClock::set(1500000000.0);
    loop.advance(100.0);
    EXPECT_DOUBLE_EQ(pf::WallClock::now(), 1500000100.0);
    // The wall clock is shared by the whole process, so the fixed time must not outlast this test.
    pf::WallClock::useSystem();
}

TEST(NotificationCenterTest, DeliversInOrderAndNoneAfterRemoval) {
    pf::NotificationCenter center;
    std::vector<int> heard;
    int a = 0, b = 0;
    center.addObserver(&a, "Change", nullptr, [&](const pf::Notification&) { heard.push_back(1); });
    center.addObserver(&b, "Change", nullptr, [&](const pf::Notification&) { heard.push_back(2); });
    center.post("Change");
    center.removeObserver(&a);
    // Observer 1 is gone by now, so the second post adds only a 2, and "Other" matches neither
    // registration.
    center.post("Change");
    center.post("Other");
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}

TEST(NotificationCenterTest, ObserversAreNotKeptAlive) {
    pf::NotificationCenter center;
    int heard = 0;
    auto owner = std::make_shared<int>(0);
    // The last argument ties the registration to the owner's lifetime. Once the owner is reset,
    // the second post reaches nobody, although removeObserver was never called.
    center.addObserver(owner.get(), "Change", nullptr, [&](const pf::Notification&) { ++heard; }, owner);
    center.post("Change");
    owner.reset();
    center.post("Change");
    EXPECT_EQ(heard, 1);
}

TEST(NotificationCenterTest, SenderFilter) {
    pf::NotificationCenter center;
    int sender = 0, other = 0, heard = 0;
    // An empty name accepts any name, which leaves the sender as the only filter: "A" from the
    // other sender is ignored and "B" is heard.
    center.addObserver(&heard, "", &sender, [&](const pf::Notification&) { ++heard; });
    center.post("A", &other);
    center.post("B", &sender);
    EXPECT_EQ(heard, 1);
}

TEST(NotificationCenterTest, PostsAreKeptOnlyWhileRecording) {
    pf::NotificationCenter center;
    int heard = 0;
    center.addObserver(&heard, "UITextFieldTextDidChangeNotification", nullptr,
                       [&](const pf::Notification&) { ++heard; });
    for (int i = 0; i < 1000; ++i)
        center.post("UITextFieldTextDidChangeNotification", nullptr, pf::Value::object({{"text", "typed"}}));
    EXPECT_EQ(heard, 1000);
    EXPECT_TRUE(center.recorded().empty()) << "nothing kept unless asked for";

    center.setRecordingForTests(true);
    center.post("A", &heard, pf::Value(1));
    // The reset discards the recorded "A" but leaves recording on, so "B" becomes the first entry.
    // Switching recording off later keeps that entry and ignores "C".
    center.resetForTests();
    center.post("B");
    ASSERT_EQ(center.recorded().size(), 1u) << "a reset keeps recording on";
    EXPECT_EQ(center.recorded()[0].name, "B");
    center.setRecordingForTests(false);
    center.post("C");
    EXPECT_EQ(center.recorded().size(), 1u);
}

}  // namespace
