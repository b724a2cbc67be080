#pragma once
// The main thread's run loop and its clock. Everything the app sees (timers, delayed calls, posted
// tasks, HTTP completions, notifications) runs here, in due-time order; equal times run in
// scheduling order whatever the kind of item.
//
// Two clocks: the real monotonic clock (the client) and a manual one (tests), where advance(d) moves
// time to each due item in turn and runs it, so a 10 s time-out is tested without waiting.
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

// Default items wait while a scroll view is being dragged (tracking); common items run in both.
enum class RunLoopMode : std::uint8_t { Default = 1, Tracking = 2, Common = 3 };

class RunLoop {
public:
    using TaskId = std::uint64_t;
    using Task = std::function<void()>;

    static RunLoop& main();

    // Loop clock in seconds; monotonic, starts near 0 on the manual clock.
    double now() const;

    TaskId schedule(double delaySeconds, Task task, RunLoopMode mode = RunLoopMode::Default);
    TaskId scheduleAt(double time, Task task, RunLoopMode mode = RunLoopMode::Default);
    bool cancel(TaskId id);
    bool isScheduled(TaskId id) const;

    // Thread-safe: runs on the loop at its next turn, in posting order.
    void post(Task task);

    // Sockets (the HTTP client): events are poll(2) flags. The callback runs on the loop.
    void watchFd(int fd, short events, std::function<void(short revents)> callback);
    void unwatchFd(int fd);

    // Driving the loop. runOnce waits at most maxWait seconds (real clock) for something to do.
    void runOnce(double maxWait);
    void run();  // until stop()
    void stop();
    // Runs until the predicate holds or limitSeconds of loop time passed; answers the predicate.
    bool runUntil(const std::function<bool()>& predicate, double limitSeconds);
    void runFor(double seconds);

    // Manual clock for tests.
    void setManualClock(bool manual);
    bool isManual() const { return manual_; }
    void advance(double seconds);
    void runUntilIdle();

    // Tracking mode, entered while the learner drags a scroll view.
    void setTracking(bool tracking) { tracking_ = tracking; }
    bool isTracking() const { return tracking_; }

    // Drops every scheduled and posted item and watched socket (between tests).
    void resetForTests();

    std::size_t pendingCount() const { return items_.size(); }
    // Loop time of the earliest item that may run in the current mode, if any.
    std::optional<double> nextDueTime() const;

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

private:
    RunLoop();

    struct Key {
        double time;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return time < o.time || (time == o.time && seq < o.seq); }
    };
    struct Item {
        TaskId id;
        Task task;
        RunLoopMode mode;
    };
    struct Watch {
        short events;
        std::shared_ptr<std::function<void(short)>> callback;
    };

    double realNow() const;
    void drainPosted();
    bool runsNow(RunLoopMode mode) const;
    // Runs the first runnable item due at or before `time`; answers whether one ran.
    bool runOneDue(double time);
    void pollSockets(double waitSeconds);
    void wake();

    bool manual_ = false;
    double manualNow_ = 0;
    double realBase_ = 0;
    bool tracking_ = false;
    std::atomic<bool> stopped_{false};
    std::uint64_t nextSeq_ = 1;
    std::map<Key, Item> items_;
    std::unordered_map<TaskId, Key> keys_;
    std::map<int, Watch> watches_;

    std::mutex postedMutex_;
    std::vector<Task> posted_;
    int wakeFd_ = -1;
};

// A timer on the main loop. While valid it is held by the loop, and so is whatever its action
// captures (a valid timer holds its target); capture a weak pointer where a timer must not keep
// its owner alive.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Action = std::function<void(Timer&)>;
    static constexpr double distantPast = -std::numeric_limits<double>::infinity();
    static constexpr double distantFuture = std::numeric_limits<double>::infinity();

    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Action action,
                                            RunLoopMode mode = RunLoopMode::Default);

    void invalidate();
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Loop-clock time of the next fire; distantPast fires on the next turn, distantFuture holds.
    double fireDate() const { return fireDate_; }
    void setFireDate(double loopTime);
    // Runs the action now without changing the schedule (a one-shot timer is then invalid).
    void fire();

    std::string name;  // the action's name, for tests and cancel-by-name

private:
    Timer(double interval, bool repeats, Action action, RunLoopMode mode);
    void arm();
    void onDue();

    double interval_;
    bool repeats_;
    Action action_;
    RunLoopMode mode_;
    bool valid_ = true;
    double fireDate_ = 0;
    RunLoop::TaskId pending_ = 0;
};

// Perform-after-delay with a target and a named action, cancellable by target (and name).
// The pending call keeps whatever its task captures alive until it runs.
void performAfterDelay(const void* target, const std::string& name, RunLoop::Task task, double delay,
                       RunLoopMode mode = RunLoopMode::Default);
void cancelPreviousPerformRequests(const void* target, const std::optional<std::string>& name = std::nullopt);
bool hasPendingPerform(const void* target, const std::string& name);

// Main-queue dispatch-after: not cancellable, runs in the common modes.
void dispatchAfter(double delay, RunLoop::Task task);
void dispatchAsyncMain(RunLoop::Task task);

// The device's wall clock (dates, "now", server-time arithmetic). By default the system clock;
// tests fix it, and a fixed wall clock then moves with the loop clock and can be stepped apart.
class WallClock {
public:
    static double now();  // seconds since 1970
    static void set(double secondsSince1970);
    static void shift(double seconds);
    static void useSystem();
};

}  // namespace pf
