#include "platform/ui/LayoutLoad.h"

#include "platform/ui/ControllerView.h"

namespace pf::ui {

std::shared_ptr<View> LayoutLoad::makeRootView(Rect frame) {
    auto root = make<ControllerView>(frame);
    root->autoresizingMask = FlexibleWidth | FlexibleHeight;
    return root;
}

void LayoutLoad::addTopLevel(std::shared_ptr<View> object) {
    if (!object) throw LayoutError("layout \"" + name_ + "\" names an empty top-level object");
    topLevel_.push_back(std::move(object));
}

std::vector<std::shared_ptr<View>> LayoutLoad::finish() {
    // The list is taken first: an awake step may load another layout of its own.
    auto made = std::move(made_);
    for (auto& view : made) view->awakeFromNib();
    return std::move(topLevel_);
}

void LayoutLoad::requireShared(bool expired) const {
    if (expired) throw LayoutError("layout \"" + name_ + "\" wires an action to an object no shared owner holds");
}

}  // namespace pf::ui
