/*
 * Keeps one queue of tasks ordered by due time and runs them on the thread that drives the loop.
 * Other threads hand tasks over through a locked list and an eventfd that wakes poll; each turn
 * moves that list into the queue, polls the sockets and then runs what is due. The queue and the
 * watches have no lock, so they belong to the loop's thread alone. Timers, named delayed calls and
 * the fixed wall clock are built on this queue and its clock, and so follow the manual clock as
 * well.
 */
#include "platform/foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>

namespace pf {

namespace {
// Split advances (0.29 s then 0.01 s) must reach an item due at 0.3 s despite rounding.
constexpr double kClockTolerance = 1e-9;
}  // namespace

RunLoop& RunLoop::main() {
    // Never destroyed: the items still queued at exit hold screens whose teardown reaches other
    // process-wide objects, which may be gone by then.
    static RunLoop* loop = new RunLoop;
    return *loop;
}

RunLoop::RunLoop() {
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Subtracted in now(), so the real clock also starts near 0.
    realBase_ = realNow();
}

RunLoop::~RunLoop() {
    if (wakeFd_ >= 0) close(wakeFd_);
}

double RunLoop::realNow() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double RunLoop::now() const { return manual_ ? manualNow_ : realNow() - realBase_; }

RunLoop::TaskId RunLoop::schedule(double delaySeconds, Task task, RunLoopMode mode) {
    return scheduleAt(now() + std::max(0.0, delaySeconds), std::move(task), mode);
}

RunLoop::TaskId RunLoop::scheduleAt(double time, Task task, RunLoopMode mode) {
    // Ids start at 1, which leaves 0 free to mean "nothing pending" in Timer. The id is also the
    // sequence number in the key, so items with equal times stay distinct and run in scheduling
    // order.
    TaskId id = nextSeq_++;
    Key key{time, id};
    items_.emplace(key, Item{id, std::move(task), mode});
    keys_.emplace(id, key);
    return id;
}

bool RunLoop::cancel(TaskId id) {
    auto it = keys_.find(id);
    if (it == keys_.end()) return false;
    // items_ is ordered by time and cannot be searched by id, so keys_ supplies the full key. Both
    // maps must change together.
    items_.erase(it->second);
    keys_.erase(it);
    return true;
}

bool RunLoop::isScheduled(TaskId id) const { return keys_.count(id) != 0; }

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(task));
    }
    wake();
}

void RunLoop::wake() {
    if (wakeFd_ >= 0) {
        // The write adds to the eventfd's counter, so several posts before the next poll are
        // cleared by a single read.
        std::uint64_t one = 1;
        [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
    }
}

void RunLoop::drainPosted() {
    std::vector<Task> tasks;
    {
        std::lock_guard lock(postedMutex_);
        // Swapping keeps the lock short, and posting threads are not held up while the tasks are
        // queued.
        tasks.swap(posted_);
    }
    // One time for the whole batch, so the sequence numbers alone decide and posting order is
    // kept.
    double t = now();
    for (auto& task : tasks) scheduleAt(t, std::move(task), RunLoopMode::Common);
}

bool RunLoop::runsNow(RunLoopMode mode) const {
    auto bits = static_cast<std::uint8_t>(mode);
    return tracking_ ? (bits & static_cast<std::uint8_t>(RunLoopMode::Tracking))
                     : (bits & static_cast<std::uint8_t>(RunLoopMode::Default));
}

std::optional<double> RunLoop::nextDueTime() const {
    for (const auto& [key, item] : items_)
        if (runsNow(item.mode)) return key.time;
    return std::nullopt;
}

bool RunLoop::runOneDue(double time) {
    // Items are sorted by time, so the scan ends at the first one that is too late. Items of the
    // wrong mode are passed over and stay queued.
    for (auto it = items_.begin(); it != items_.end() && it->first.time <= time; ++it) {
        if (!runsNow(it->second.mode)) continue;
        // The task is moved out and its entries erased before the call, because it may schedule or
        // cancel items itself. The iterator is not used again afterwards.
        Task task = std::move(it->second.task);
        keys_.erase(it->second.id);
        items_.erase(it);
        task();
        return true;
    }
    return false;
}

void RunLoop::watchFd(int fd, short events, std::function<void(short)> callback) {
    // The callback is shared so that pollSockets can hold it during the call, even when it
    // unwatches or replaces its own descriptor.
    watches_[fd] = Watch{events, std::make_shared<std::function<void(short)>>(std::move(callback))};
}

void RunLoop::unwatchFd(int fd) { watches_.erase(fd); }

void RunLoop::pollSockets(double waitSeconds) {
    std::vector<pollfd> fds;
    fds.push_back({wakeFd_, POLLIN, 0});
    for (const auto& [fd, w] : watches_) fds.push_back({fd, w.events, 0});
    // Rounds up: 0.0004 s becomes 1 ms, where rounding down would give 0 and make the loop spin
    // until the item is due. The one-hour cap keeps the value within int.
    int timeoutMs = waitSeconds <= 0 ? 0 : static_cast<int>(std::ceil(std::min(waitSeconds, 3600.0) * 1000));
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
    if (fds[0].revents) {
        std::uint64_t count;
        [[maybe_unused]] auto n = read(wakeFd_, &count, sizeof count);
    }
    // Goes by the list built before poll, since callbacks may change watches_ while this runs.
    // Index 0 is the wake descriptor.
    for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        auto it = watches_.find(fds[i].fd);
        if (it == watches_.end()) continue;  // unwatched by an earlier callback
        auto callback = it->second.callback;
        (*callback)(fds[i].revents);
    }
}

void RunLoop::runOnce(double maxWait) {
    drainPosted();
    double wait = maxWait;
    // An overdue item makes this negative, which pollSockets treats as no wait.
    if (auto due = nextDueTime()) wait = std::min(wait, *due - now());
    if (manual_) {
        pollSockets(0);
    } else {
        pollSockets(wait);
    }
    // Takes in what socket callbacks or other threads posted during the poll, so that it can run
    // in this same turn.
    drainPosted();
    // Run what is due now; items scheduled while running wait for the next turn unless due too.
    double t = now();
    // At most as many items run as were queued here, so a task that keeps rescheduling itself
    // without delay cannot hold up the next poll.
    std::size_t budget = items_.size();
    while (budget-- > 0 && runOneDue(t)) {
    }
}

void RunLoop::run() {
    stopped_ = false;
    while (!stopped_) runOnce(1.0);
}

void RunLoop::stop() {
    stopped_ = true;
    wake();
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, double limitSeconds) {
    double end = now() + limitSeconds;
    // On the manual clock one item runs between two checks of the predicate, so time stops at the
    // item that made it true. With nothing due before the limit, the clock jumps straight to the
    // end.
    while (!predicate()) {
        if (now() >= end) return predicate();
        if (manual_) {
            drainPosted();
            pollSockets(0);
            drainPosted();
            auto due = nextDueTime();
            if (due && *due <= end + kClockTolerance) {
                manualNow_ = std::max(manualNow_, *due);
                runOneDue(manualNow_);
            } else {
                manualNow_ = end;
            }
        } else {
            // Short turns of at most 0.05 s, so the predicate is checked again even when no item
            // is due.
            runOnce(std::min(0.05, end - now()));
        }
    }
    return true;
}

void RunLoop::runFor(double seconds) {
    if (manual_) {
        advance(seconds);
        return;
    }
    double end = now() + seconds;
    while (now() < end) runOnce(end - now());
}

// Either switch restarts the clock at 0. Items already queued keep their due times, which then
// count on the new clock.
void RunLoop::setManualClock(bool manual) {
    if (manual == manual_) return;
    manual_ = manual;
    manualNow_ = 0;
    realBase_ = realNow();
}

// With the clock at 0 and items due at 1 and 3, advance(2) runs the first with now() equal to 1
// and leaves the clock at 2 with the second still queued. Items that a task adds within the span
// run too.
void RunLoop::advance(double seconds) {
    double end = manualNow_ + std::max(0.0, seconds);
    for (;;) {
        drainPosted();
        pollSockets(0);
        drainPosted();
        auto due = nextDueTime();
        if (!due || *due > end + kClockTolerance) break;
        manualNow_ = std::max(manualNow_, *due);
        runOneDue(manualNow_);
    }
    manualNow_ = std::max(manualNow_, end);
}

void RunLoop::runUntilIdle() { advance(0); }

// The clock and nextSeq_ are kept, so an id handed out earlier cannot name an item scheduled
// later.
void RunLoop::resetForTests() {
    items_.clear();
    keys_.clear();
    watches_.clear();
    std::lock_guard lock(postedMutex_);
    posted_.clear();
    tracking_ = false;
}

// ---- Timer ----

Timer::Timer(double interval, bool repeats, Action action, RunLoopMode mode)
    : interval_(interval <= 0 ? 0.0001 : interval), repeats_(repeats), action_(std::move(action)), mode_(mode) {}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Action action, RunLoopMode mode) {
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(action), mode));
    // The date is set and arm() called only once the shared pointer exists, because arm() needs
    // shared_from_this().
    timer->fireDate_ = RunLoop::main().now() + timer->interval_;
    timer->arm();
    return timer;
}

void Timer::arm() {
    RunLoop& loop = RunLoop::main();
    // A timer has at most one item in the loop, so moving the fire date replaces the earlier item.
    if (pending_) loop.cancel(pending_);
    pending_ = 0;
    if (!valid_ || fireDate_ == distantFuture) return;
    double at = fireDate_ == distantPast ? loop.now() : fireDate_;
    // The loop holds the timer (and so its action's captures) while it is valid.
    auto self = shared_from_this();
    pending_ = loop.scheduleAt(at, [self] { self->onDue(); }, mode_);
}

void Timer::onDue() {
    pending_ = 0;
    if (!valid_) return;
    RunLoop& loop = RunLoop::main();
    // Minus infinity plus an interval is still minus infinity, so a repeating timer set to
    // distantPast counts on from the present.
    double scheduledAt = fireDate_ == distantPast ? loop.now() : fireDate_;
    if (repeats_) {
        // Counted from the scheduled time, not the actual one, so small delays do not add up. With
        // interval 1, a fire due at 5 that runs at 8.5 moves on to 8: one late fire is kept and
        // those at 6 and 7 are skipped.
        double next = scheduledAt + interval_;
        if (!loop.isManual())
            while (next <= loop.now() - interval_) next += interval_;  // skip fires the loop missed
        fireDate_ = next;
        // Armed before the action runs, so the action can still invalidate the timer or set
        // another fire date.
        arm();
    } else {
        valid_ = false;
    }
    auto self = shared_from_this();  // the action may drop the last outside reference
    // Held here because the action may invalidate the timer, which frees the stored one mid-call.
    Action action = action_;
    action(*this);
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    if (pending_) RunLoop::main().cancel(pending_);
    pending_ = 0;
    // Releases whatever the action captured, even while others still hold the timer.
    action_ = nullptr;
}

void Timer::setFireDate(double loopTime) {
    fireDate_ = loopTime;
    arm();
}

void Timer::fire() {
    if (!valid_) return;
    auto self = shared_from_this();
    // Copied first, because invalidate() clears action_ for a one-shot timer before the call.
    Action action = action_;
    if (!repeats_) invalidate();
    if (action) action(*this);
}

// ---- Delayed calls ----

namespace {
struct PendingPerform {
    std::string name;
    RunLoop::TaskId id;
};
std::unordered_map<const void*, std::vector<PendingPerform>>& performs() {
    static std::unordered_map<const void*, std::vector<PendingPerform>> table;
    return table;
}
// Removes one entry, and the target's whole row once it is empty, so the table holds only targets
// with calls pending.
void forgetPerform(const void* target, RunLoop::TaskId id) {
    auto it = performs().find(target);
    if (it == performs().end()) return;
    std::erase_if(it->second, [id](const PendingPerform& p) { return p.id == id; });
    if (it->second.empty()) performs().erase(it);
}
}  // namespace

void performAfterDelay(const void* target, const std::string& name, RunLoop::Task task, double delay,
                       RunLoopMode mode) {
    // The task needs its own id, which is known only after schedule returns. The shared cell is
    // filled in then, before the loop can run the task.
    auto id = std::make_shared<RunLoop::TaskId>(0);
    *id = RunLoop::main().schedule(
        delay,
        [target, id, task = std::move(task)] {
            // Forgotten before the task runs, so the task can request the same name again and have
            // that request recorded.
            forgetPerform(target, *id);
            task();
        },
        mode);
    performs()[target].push_back({name, *id});
}

void cancelPreviousPerformRequests(const void* target, const std::optional<std::string>& name) {
    auto it = performs().find(target);
    if (it == performs().end()) return;
    std::vector<PendingPerform> keep;
    for (const auto& p : it->second) {
        // Without a name, all of the target's calls are cancelled; otherwise calls with other
        // names are kept in order.
        if (!name || p.name == *name) RunLoop::main().cancel(p.id);
        else keep.push_back(p);
    }
    if (keep.empty()) performs().erase(it);
    else it->second = std::move(keep);
}

bool hasPendingPerform(const void* target, const std::string& name) {
    auto it = performs().find(target);
    if (it == performs().end()) return false;
    for (const auto& p : it->second)
        if (p.name == name) return true;
    return false;
}

void dispatchAfter(double delay, RunLoop::Task task) {
    RunLoop::main().schedule(delay, std::move(task), RunLoopMode::Common);
}

void dispatchAsyncMain(RunLoop::Task task) { RunLoop::main().post(std::move(task)); }

// ---- Wall clock ----

namespace {
struct WallState {
    bool fixed = false;
    double base = 0;       // wall seconds at the moment it was fixed
    double loopAtBase = 0;  // loop clock at that moment
};
WallState& wall() {
    static WallState state;
    return state;
}
double systemWallNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double WallClock::now() {
    const WallState& w = wall();
    if (!w.fixed) return systemWallNow();
    // Fixed at 1000 when the loop clock read 20, this gives 1005 once the loop clock reads 25.
    return w.base + (RunLoop::main().now() - w.loopAtBase);
}

void WallClock::set(double secondsSince1970) {
    wall() = WallState{true, secondsSince1970, RunLoop::main().now()};
}

// Also fixes the clock if it was following the system, so from then on it moves with the loop
// clock.
void WallClock::shift(double seconds) { set(now() + seconds); }

void WallClock::useSystem() { wall() = WallState{}; }

}  // namespace pf
