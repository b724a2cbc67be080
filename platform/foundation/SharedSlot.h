#pragma once
// A process-wide object that tests may replace: made on first use, swapped with set(), and safe to
// reach from any thread (the network objects answer on worker threads). Unlike sharedSingleton it
// holds an interface whose implementation the caller chooses.
#include <memory>
#include <mutex>
#include <utility>

namespace pf {

template <class T>
class SharedSlot {
public:
    // The object, made with `make()` when there is none yet.
    template <class Make>
    std::shared_ptr<T> get(Make make) {
        std::lock_guard lock(mutex_);
        if (!object_) object_ = make();
        return object_;
    }
    // Puts `object` in place; none means the next get() makes a new default one.
    void set(std::shared_ptr<T> object) {
        std::lock_guard lock(mutex_);
        object_ = std::move(object);
    }

private:
    std::mutex mutex_;
    std::shared_ptr<T> object_;
};

}  // namespace pf
