/*
 * Runs registered calls from one repeating one-second timer. Each tick advances a shared 1-based
 * cursor, LastExecuteIndex, and examines just the entry under it; that entry runs if its interval
 * has passed, its screen and receiver still live, and its visibility condition holds.
 * ZTSelectorTarget turns the stored name into the function to call. An entry leaves the pool when
 * its count reaches its limit.
 */
#include "app/service/util/ZTTimerEventPool.h"

#include <cmath>

#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

// The fraction is cut, so 100.9 counts as 100 and all intervals are compared in whole seconds.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::trunc(pf::WallClock::now())); }

}  // namespace

void ZTSelectorTarget::registerSelector(std::string name, std::function<void()> operation) {
    operations_[std::move(name)] = std::move(operation);
}

bool ZTSelectorTarget::respondsToSelector(const std::string& name) const { return operations_.count(name) > 0; }

void ZTSelectorTarget::performSelector(const std::string& name) {
    auto found = operations_.find(name);
    if (found == operations_.end()) return;
    std::function<void()> operation = found->second;  // the call may register or replace operations
    operation();
}

ZTTimerEventPool& ZTTimerEventPool::sharedInstance() {
    return *pf::sharedSingleton<ZTTimerEventPool>([] { return new ZTTimerEventPool(); });
}

ZTTimerEventPool::ZTTimerEventPool() { startTimer(); }

void ZTTimerEventPool::startTimer() {
    // The old repeating timer is stopped before it is replaced, so that a restart does not leave
    // two timers advancing the cursor. The callback holds a bare this, so the pool must outlive
    // its timer.
    if (timer1_) timer1_->invalidate();
    timer1_ = pf::Timer::scheduled(1.0, true, [this](pf::Timer&) { searchNeedExecuteEvent(); });
}

void ZTTimerEventPool::resetForTests() {
    poolArray_.clear();
    LastExecuteIndex = 0;
    startTimer();
}

void ZTTimerEventPool::addTimeEvent_VC(const std::shared_ptr<pf::ui::ViewController>& vc,
                                       const std::shared_ptr<ZTSelectorTarget>& owner, const std::string& selector,
                                       const std::shared_ptr<void>& param, int allTimes, int intervalSecond,
                                       bool immediateExecution, bool execWhenVisiable) {
    auto entry = std::make_shared<EventPool>();
    entry->ownerVC = vc;
    entry->selectorOwner = owner;
    entry->selector = selector;
    entry->param1 = param;
    entry->timesAll = allTimes;
    entry->secondInterval = intervalSecond;
    // With 0 the entry is due the first time its turn comes, not inside this call; otherwise the
    // first interval is counted from now. Equal registrations are not merged, so adding one twice
    // gives two entries.
    entry->secondLastTime = immediateExecution ? 0 : nowSeconds();
    entry->execWhenActivated = execWhenVisiable;
    poolArray_.push_back(std::move(entry));
}

pf::ui::ViewController* ZTTimerEventPool::topMostController() {
    pf::ui::Window* window = pf::ui::Window::keyWindow();
    pf::ui::ViewController* top = window ? window->rootViewController().get() : nullptr;
    while (top && top->presentedViewController()) top = top->presentedViewController().get();
    return top;
}

// An entry without the flag passes at once. Otherwise a screen that is gone or has no navigation
// controller fails, as does one covered on its navigation stack.
bool ZTTimerEventPool::mayCall(const EventPool& entry) {
    if (!entry.execWhenActivated) return true;
    auto screen = entry.ownerVC.lock();
    pf::ui::NavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation || navigation->topViewController() != screen) return false;
    return topMostController() == screen.get();
}

void ZTTimerEventPool::searchNeedExecuteEvent() {
    const std::int64_t now = nowSeconds();
    const auto count = static_cast<std::int32_t>(poolArray_.size());
    // With three entries the cursor goes 1, 2, 3, 1. It moves before any early return, so a
    // waiting entry does not hold up the others.
    LastExecuteIndex = LastExecuteIndex < count ? LastExecuteIndex + 1 : 1;
    ZTLOG("second=%lld,index=%d", now, LastExecuteIndex);
    if (poolArray_.empty()) return;

    // A copy of the shared pointer, because the called operation may add entries and make the
    // vector move its storage.
    std::shared_ptr<EventPool> entry = poolArray_[static_cast<std::size_t>(LastExecuteIndex - 1)];
    if (entry->secondLastTime < now - entry->secondInterval) {
        auto screen = entry->ownerVC.lock();
        auto receiver = entry->selectorOwner.lock();
        if (screen && receiver) {
            // A hidden screen's entry waits, uncounted and in place, for a later tick.
            if (!mayCall(*entry)) return;
            if (receiver->respondsToSelector(entry->selector)) {
                entry->secondLastTime = now;
                entry->timesReal += 1;
                receiver->performSelector(entry->selector);
            }
        }
    }
    // Erases by pointer identity, not by index, as the call may have changed the pool.
    if (entry->timesAll > 0 && entry->timesReal >= entry->timesAll) std::erase(poolArray_, entry);
}
