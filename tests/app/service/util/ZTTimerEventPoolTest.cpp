/*
 * Drives the shared timer pool on a manual run loop, one simulated second per tick, and checks
 * which entries it calls and when. Tests fill the pool through add(), advance time with ticks(),
 * then read the names gathered in calls, the entries left and the pool's position. The pool looks
 * at one entry per tick, so the order of the names shows whose turn came when. The pool is a
 * singleton and would carry entries from test to test, so it is reset on both sides of each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/service/util/ZTTimerEventPool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using pf::ui::ViewController;

class TimerEventPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        // Half a second past a whole second, so that whole-second cuts never sit on a tick.
        pf::WallClock::set(1'500'000'000.5);
        ZTTimerEventPool::sharedInstance().resetForTests();
        screen = std::make_shared<ViewController>();
        navigation = std::make_shared<pf::ui::NavigationController>(screen);
        window = pf::ui::make<pf::ui::Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    // The selector blocks capture the fixture, so the pool's entries are dropped before the
    // fixture goes away.
    void TearDown() override {
        window->setRootViewController(nullptr);
        ZTTimerEventPool::sharedInstance().resetForTests();
    }

    // A receiver whose "tick" records the pool's position at each call.
    std::shared_ptr<ZTSelectorTarget> receiver(const std::string& name) {
        auto target = std::make_shared<ZTSelectorTarget>();
        target->registerSelector("tick", [this, name] { calls.push_back(name); });
        // The fixture's list keeps the receiver alive; clearing it lets a receiver go away while
        // its entry stays in the pool.
        receivers.push_back(target);
        return target;
    }
    // With times 0 there is no limit on the calls; interval is in seconds.
    void add(const std::string& name, int times, int interval, bool immediate, bool whenVisible = false) {
        ZTTimerEventPool::sharedInstance().addTimeEvent_VC(screen, receiver(name), "tick", nullptr, times, interval,
                                                           immediate, whenVisible);
    }
    static void ticks(int count) { pf::RunLoop::main().advance(count * 1.0); }

    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ZTSelectorTarget>> receivers;
    std::shared_ptr<ViewController> screen;
    std::shared_ptr<pf::ui::NavigationController> navigation;
    std::shared_ptr<pf::ui::Window> window;
};

TEST_F(TimerEventPoolTest, ImmediateEntriesRunAtFirstLookLaterOnesAfterTheirInterval) {
    add("now", 1, 5, true);
    ticks(1);
    EXPECT_EQ(calls, std::vector<std::string>{"now"});

    calls.clear();
    add("later", 0, 2, false);
    ticks(2);
    EXPECT_TRUE(calls.empty());
    ticks(1);  // interval + 1 seconds after it was added
    EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

TEST_F(TimerEventPoolTest, EntriesLeaveAfterTheirLastCallUnlessUnlimited) {
    add("twice", 2, 0, true);
    add("always", 0, 0, true);
    // The two alternate. The second call of "twice" at tick 3 uses up its limit, so ticks 4 to 7
    // all go to "always": 2 + 2 + 3 = 7 calls.
    ticks(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "always", "twice", "always"}));
    ASSERT_EQ(ZTTimerEventPool::sharedInstance().poolArray().size(), 1u);
    ticks(3);
    EXPECT_EQ(calls.size(), 7u);
}

TEST_F(TimerEventPoolTest, VisitsEntriesInTurnAndRestartsAfterARemoval) {
    add("first", 0, 0, true);
    add("second", 1, 0, true);
    add("third", 0, 0, true);
    std::vector<int> positions;
    for (int i = 0; i < 4; ++i) {
        ticks(1);
        positions.push_back(ZTTimerEventPool::sharedInstance().LastExecuteIndex);
    }
    // The second leaves at its tick; the position (2) is then not below the count (2), so the
    // next tick starts over at the first and the third waits a cycle.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "third"}));
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(TimerEventPoolTest, CoveredScreenIsNotCalledNorRemoved) {
    add("visible-only", 1, 0, true, true);
    add("any-time", 0, 0, true);
    auto cover = std::make_shared<ViewController>();
    screen->presentViewController(cover, false);
    ASSERT_EQ(ZTTimerEventPool::topMostController(), cover.get());
    // Ticks 1 and 3 fall to the entry that needs a visible screen. It spends its turn without a
    // call, and as timesReal stays 0 its limit of 1 is not reached.
    ticks(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"any-time", "any-time"}));
    ASSERT_EQ(ZTTimerEventPool::sharedInstance().poolArray().size(), 2u);
    EXPECT_EQ(ZTTimerEventPool::sharedInstance().poolArray()[0]->timesReal, 0);
}

TEST_F(TimerEventPoolTest, GoneReceiversAndUnknownOperationsAreSkippedUncounted) {
    add("gone", 1, 0, true);
    receivers.clear();
    // This receiver is alive but knows only "tick". With a limit of 1, a counted call would have
    // removed the entry.
    ZTTimerEventPool::sharedInstance().addTimeEvent_VC(screen, receiver("other"), "unknown", nullptr, 1, 0, true,
                                                       false);
    ticks(4);
    EXPECT_TRUE(calls.empty());
    for (const auto& entry : ZTTimerEventPool::sharedInstance().poolArray()) EXPECT_EQ(entry->timesReal, 0);
    EXPECT_EQ(ZTTimerEventPool::sharedInstance().poolArray().size(), 2u);
}

TEST_F(TimerEventPoolTest, EmptyPoolTicksDoNothing) {
    ticks(1);
    // The position moves on even when there is no entry to look at.
    EXPECT_EQ(ZTTimerEventPool::sharedInstance().LastExecuteIndex, 1);
    EXPECT_TRUE(ZTTimerEventPool::sharedInstance().poolArray().empty());
}

}  // namespace
