#pragma once
// The one way to make a process-wide object (a `sharedInstance` / `shareInstance`): made on first
// use, then set up once it is in place, so that a set-up which asks for the object again finds it
// instead of making a second one; dropped by resetSingleton when a test starts afresh, as a new
// launch would. Process-wide objects belong to the main loop: debug builds stop when one is asked
// for on another thread.
#include <cassert>
#include <memory>
#include <type_traits>

namespace pf {

namespace detail {
// Whether the caller runs on the process's main thread, the main loop's.
bool onMainThread();

// Never destroyed: process-wide objects outlive everything that may use them while the process ends.
template <class T>
std::shared_ptr<T>& singletonSlot() {
    static auto* slot = new std::shared_ptr<T>();
    return *slot;
}
}  // namespace detail

// `make()` returns a new T (a pointer, deleted through std::default_delete, which classes with a
// private destructor befriend, or a shared pointer); `setUp(T&)` runs once it is in place.
template <class T, class Make, class SetUp>
const std::shared_ptr<T>& sharedSingleton(Make make, SetUp setUp) {
    assert(detail::onMainThread() && "a process-wide object is used off the main loop's thread");
    std::shared_ptr<T>& slot = detail::singletonSlot<T>();
    if (!slot) {
        if constexpr (std::is_pointer_v<decltype(make())>)
            slot = std::shared_ptr<T>(std::unique_ptr<T>(make()));
        else
            slot = make();
        setUp(*slot);
    }
    return slot;
}

template <class T, class Make>
const std::shared_ptr<T>& sharedSingleton(Make make) {
    return sharedSingleton<T>(make, [](T&) {});
}

// The object when it has been made, else nothing; makes nothing.
template <class T>
T* existingSingleton() {
    return detail::singletonSlot<T>().get();
}

template <class T>
void resetSingleton() {
    detail::singletonSlot<T>().reset();
}

}  // namespace pf
