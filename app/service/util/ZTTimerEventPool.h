#pragma once
// Timed calls for screens on one shared one-second timer: each registered entry calls a named
// operation on its receiver every n seconds, at most m times, optionally only while its screen is
// the visible top screen. One entry is examined per tick, in order, so with n entries each one is
// looked at every n seconds.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pf {
class Timer;
}
namespace pf::ui {
class ViewController;
}

// An object whose operations the pool can call by name.
class ZTSelectorTarget {
public:
    virtual ~ZTSelectorTarget() = default;
    void registerSelector(std::string name, std::function<void()> operation);
    bool respondsToSelector(const std::string& name) const;
    void performSelector(const std::string& name);

private:
    std::map<std::string, std::function<void()>> operations_;
};

struct EventPool {
    std::weak_ptr<pf::ui::ViewController> ownerVC;
    std::weak_ptr<ZTSelectorTarget> selectorOwner;
    std::string selector;
    // Kept with the entry, never passed to the call.
    std::weak_ptr<void> param1;
    std::int32_t timesAll = 0;  // 0 or less: no limit
    std::int32_t timesReal = 0;
    std::int32_t secondInterval = 0;
    std::int64_t secondLastTime = 0;  // whole seconds since 1970; 0 lets the first call happen at once
    bool execWhenActivated = false;
};

class ZTTimerEventPool {
public:
    // Made once; creating it starts the one-second timer.
    static ZTTimerEventPool& sharedInstance();

    void addTimeEvent_VC(const std::shared_ptr<pf::ui::ViewController>& vc,
                         const std::shared_ptr<ZTSelectorTarget>& owner, const std::string& selector,
                         const std::shared_ptr<void>& param, int allTimes, int intervalSecond, bool immediateExecution,
                         bool execWhenVisiable);
    // One tick: examines the next entry in turn.
    void searchNeedExecuteEvent();
    // The key window's root screen followed through the screens it presents.
    static pf::ui::ViewController* topMostController();

    const std::vector<std::shared_ptr<EventPool>>& poolArray() const { return poolArray_; }
    std::int32_t LastExecuteIndex = 0;
    const std::shared_ptr<pf::Timer>& timer1() const { return timer1_; }

    // Empties the pool and restarts the timer from now.
    void resetForTests();

    ZTTimerEventPool(const ZTTimerEventPool&) = delete;
    ZTTimerEventPool& operator=(const ZTTimerEventPool&) = delete;

private:
    ZTTimerEventPool();
    void startTimer();
    // False when the entry must wait for its screen to be the visible top screen.
    static bool mayCall(const EventPool& entry);

    std::vector<std::shared_ptr<EventPool>> poolArray_;
    std::shared_ptr<pf::Timer> timer1_;
};
