#pragma once
// A bar of items along the bottom of a screen: its style, translucency, tint (View's) and bar
// tint, background images by bar position and metrics, and the bar button items it lays out from
// the left.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace pf::ui {

enum class ToolbarPosition { Any = 0, Bottom = 1, Top = 2 };
enum class BarMetrics { Default = 0, LandscapePhone = 1 };

class Toolbar : public View {
public:
    using View::View;
    std::string className() const override { return "Toolbar"; }

    BarStyle barStyle = BarStyle::Default;
    bool translucent = false;
    Color barTintColor = Color::clear();

    std::shared_ptr<Image> backgroundImage(ToolbarPosition position, BarMetrics metrics) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ToolbarPosition position, BarMetrics metrics);

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    // The items' custom views are laid out left to right in the bar; the earlier ones leave it.
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);

private:
    std::map<std::pair<ToolbarPosition, BarMetrics>, std::shared_ptr<Image>> backgrounds_;
    std::vector<std::shared_ptr<BarButtonItem>> items_;
};

}  // namespace pf::ui
