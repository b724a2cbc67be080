#pragma once
// Layouts by name, in place of layout files. A layout is a builder registered under its name at
// start-up, in the source file of the class it serves:
//
//   PF_REGISTER_LAYOUT("LoginController", [](pf::ui::LayoutLoad& load) { ... });
//
// Loading a name, with an owner or none, runs its builder and answers the top-level objects in
// order. The registry never swaps one name for another: a variant ("X_4S") is a layout of its
// own that the caller picks. An unknown name and a second registration of a name fail with a
// LayoutError naming it.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/LayoutLoad.h"

namespace pf::ui {

class LayoutRegistry {
public:
    using Builder = std::function<void(LayoutLoad&)>;

    static LayoutRegistry& shared();

    void add(const std::string& name, Builder builder);
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;  // sorted

    std::vector<std::shared_ptr<View>> load(const std::string& name, Responder* owner = nullptr) const;

private:
    LayoutRegistry() = default;
    mutable std::mutex mutex_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace pf::ui

#define PF_REGISTER_LAYOUT(name, builder)                                      \
    [[maybe_unused]] static const bool PF_UI_LAYOUT_CONCAT(pfLayout_, __COUNTER__) = \
        (::pf::ui::LayoutRegistry::shared().add(name, builder), true)
#define PF_UI_LAYOUT_CONCAT(a, b) PF_UI_LAYOUT_CONCAT2(a, b)
#define PF_UI_LAYOUT_CONCAT2(a, b) a##b
