#pragma once
// What a controller shows in a navigation bar: a title or title view, left and right bar button
// items, and the back item; and the bar button item itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pf::ui {

class View;
class Image;

enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

class BarButtonItem {
public:
    BarButtonItem() = default;
    BarButtonItem(std::string title, BarButtonItemStyle style, std::function<void()> action,
                  std::string actionName = {});
    BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style, std::function<void()> action,
                  std::string actionName = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);

    std::optional<std::string> title;
    std::shared_ptr<Image> image;
    std::shared_ptr<View> customView;
    BarButtonItemStyle style = BarButtonItemStyle::Plain;
    bool enabled = true;
    int tag = 0;
    // The action's name, for inspection (the target-action's selector).
    std::string actionName;
    std::function<void()> action;

    // Runs the action when enabled; answers whether it ran.
    bool press() const;
};

class NavigationItem {
public:
    std::optional<std::string> title;
    std::shared_ptr<View> titleView;
    std::shared_ptr<BarButtonItem> leftBarButtonItem;
    std::shared_ptr<BarButtonItem> rightBarButtonItem;
    std::shared_ptr<BarButtonItem> backBarButtonItem;
    bool hidesBackButton = false;
};

}  // namespace pf::ui
