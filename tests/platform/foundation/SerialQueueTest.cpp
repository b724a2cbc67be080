// The worker is a real thread: the main side turns the loop until what it waits for has come,
// bounded by a real-time limit.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

using pf::RunLoop;
using pf::SerialQueue;

namespace {

// Polls the condition for up to ten seconds and returns false on timeout, so a stuck worker fails
// the test instead of hanging it. The condition is tested before the deadline, so one that already
// holds succeeds at once. Pass false for turnMainLoop to leave work meant for the main thread
// unserved.
bool waitUntil(const std::function<bool()>& done, bool turnMainLoop) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        if (turnMainLoop) RunLoop::main().runOnce(0);
        std::this_thread::yield();
    }
    return true;
}

bool serveMainUntil(const std::function<bool()>& done) { return waitUntil(done, true); }

class SerialQueueTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().resetForTests(); }
    // The executor is a static setting, so a test that switches to Inline would otherwise change
    // how later tests run.
    void TearDown() override { SerialQueue::setExecutor(SerialQueue::Executor::Thread); }
};

}  // namespace

TEST_F(SerialQueueTest, StepsRunOneAtATimeInOrderOffTheMainThread) {
    SerialQueue queue("subtitles");
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0}, mostAtOnce{0}, onMain{0}, finished{0};
    constexpr int kSteps = 40;
    for (int i = 0; i < kSteps; ++i)
        queue.async([&, i] {
            // Each step counts itself in here and out at its end. Two overlapping steps would make
            // the count 2, and mostAtOnce would keep that peak.
            const int now = ++running;
            mostAtOnce = std::max(mostAtOnce.load(), now);
            if (SerialQueue::isMainThread()) ++onMain;
            // Yielding in the middle of a step gives any wrongly concurrent step a chance to
            // overlap.
            std::this_thread::yield();
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            --running;
            // Raised last, so once the main thread sees 40, every push to the order list is
            // complete and the list can be read without the mutex.
            ++finished;
        });
    ASSERT_TRUE(serveMainUntil([&] { return finished == kSteps; }));
    std::vector<int> expected(kSteps);
    for (int i = 0; i < kSteps; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(onMain, 0);
}

TEST_F(SerialQueueTest, TheHopToTheMainLoopReturnsOnceItsStepHasRunThere) {
    SerialQueue queue("pictures");
    int madeOnMain = 0;  // written on the main thread only, read by the worker after the hop
    std::atomic<bool> hopOnMain{false}, sawIt{false}, done{false};
    queue.async([&] {
        // The worker blocks here until the main thread, turning its loop in the wait below, has
        // run the inner step. That makes it sound to read the plain int on the next line.
        SerialQueue::runOnMain([&] {
            hopOnMain = SerialQueue::isMainThread();
            madeOnMain = 42;
        });
        sawIt = madeOnMain == 42;
        done = true;
    });
    ASSERT_TRUE(serveMainUntil([&] { return done.load(); }));
    EXPECT_TRUE(hopOnMain);
    EXPECT_TRUE(sawIt);

    // On the main thread the hop runs at once, without the loop turning.
    bool ranInline = false;
    SerialQueue::runOnMain([&] { ranInline = true; });
    EXPECT_TRUE(ranInline);
    // An inline hop must leave nothing queued on the loop either.
    EXPECT_EQ(RunLoop::main().pendingCount(), 0u);
}

TEST_F(SerialQueueTest, TheInlineExecutorRunsStepsAtOnceOnTheCaller) {
    SerialQueue::setExecutor(SerialQueue::Executor::Inline);
    SerialQueue queue("inline");
    std::vector<int> order;
    queue.async([&] {
        order.push_back(1);
        SerialQueue::runOnMain([&] { order.push_back(2); });
        order.push_back(3);
    });
    // With the inline executor, async returns only after the step and its nested hop have
    // finished, so 4 comes last and no waiting is needed.
    order.push_back(4);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SerialQueueTest, EndingAQueueDropsWaitingStepsAndServesTheRunningOnesHop) {
    // Declared outside the block so that the flags outlive the queue whose steps write to them.
    std::atomic<bool> started{false}, hopped{false}, laterRan{false};
    {
        SerialQueue queue("ending");
        queue.async([&] {
            started = true;
            SerialQueue::runOnMain([&] { hopped = true; });
        });
        queue.async([&] { laterRan = true; });
        // The loop stays still, so the first step is held in its hop when the queue ends.
        ASSERT_TRUE(waitUntil([&] { return started.load(); }, false));
    }
    // Leaving the block ends the queue on the main thread, the very thread the first step's hop
    // needs. The hop must therefore be served during destruction, or the two threads could wait on
    // each other for good. The second step had not begun, so it is dropped.
    EXPECT_TRUE(hopped);
    EXPECT_FALSE(laterRan);
}
