#pragma once
// A non-owning reference from an object to a view its layout made: the view tree owns the view,
// so the outlet reads empty once the view is gone.
#include <memory>

namespace pf::ui {

template <typename T>
class Outlet {
public:
    Outlet() = default;
    Outlet(const std::shared_ptr<T>& view) : ref_(view) {}  // NOLINT: set like a plain pointer
    Outlet& operator=(const std::shared_ptr<T>& view) {
        ref_ = view;
        return *this;
    }

    // Null once the view is gone. Valid while its owners keep it.
    T* get() const { return ref_.lock().get(); }
    std::shared_ptr<T> lock() const { return ref_.lock(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ref_.expired(); }

private:
    std::weak_ptr<T> ref_;
};

}  // namespace pf::ui
