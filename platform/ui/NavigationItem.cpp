/*
 * Builds bar button items from a title, an image or a custom view, and runs an item's action on
 * request.
 */
#include "platform/ui/NavigationItem.h"

namespace pf::ui {

BarButtonItem::BarButtonItem(std::string t, BarButtonItemStyle s, std::function<void()> a, std::string name)
    : title(std::move(t)), style(s), actionName(std::move(name)), action(std::move(a)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<Image> i, BarButtonItemStyle s, std::function<void()> a,
                             std::string name)
    : image(std::move(i)), style(s), actionName(std::move(name)), action(std::move(a)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> view) : customView(std::move(view)) {}

// False covers both a disabled item and one without an action, which the custom-view constructor
// leaves unset.
bool BarButtonItem::press() const {
    if (!enabled || !action) return false;
    action();
    return true;
}

}  // namespace pf::ui
