/*
 * Maps layout names to builders and turns a name into views: load() copies the builder out under
 * the lock, runs it on a fresh LayoutLoad, and finish() then runs the awake steps and gives back
 * the top-level objects.
 */
#include "platform/ui/LayoutRegistry.h"

namespace pf::ui {

LayoutRegistry& LayoutRegistry::shared() {
    // Built on first use, so registrations made by static initialisers in other source files work
    // whatever order those files are initialised in.
    static LayoutRegistry registry;
    return registry;
}

void LayoutRegistry::add(const std::string& name, Builder builder) {
    if (!builder) throw LayoutError("layout \"" + name + "\" has no builder");
    std::lock_guard lock(mutex_);
    if (!builders_.emplace(name, std::move(builder)).second)
        throw LayoutError("layout \"" + name + "\" is registered already");
}

bool LayoutRegistry::contains(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> LayoutRegistry::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(builders_.size());
    for (const auto& entry : builders_) out.push_back(entry.first);
    return out;
}

std::vector<std::shared_ptr<View>> LayoutRegistry::load(const std::string& name, Responder* owner) const {
    Builder builder;
    {
        // Not held while building: a builder may load other layouts.
        std::lock_guard lock(mutex_);
        auto it = builders_.find(name);
        if (it == builders_.end()) throw LayoutError("no layout named \"" + name + "\" is registered");
        builder = it->second;
    }
    LayoutLoad load(name, owner);
    builder(load);
    return load.finish();
}

}  // namespace pf::ui
