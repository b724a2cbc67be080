/*
 * Keeps a toolbar's background images in a map and places its items' custom views in a row. The
 * row is worked out once, in setItems, from the bar's height at that moment, so the bar needs its
 * frame before its items.
 */
#include "platform/ui/Toolbar.h"

#include <cmath>

namespace pf::ui {
namespace {

constexpr double kItemGap = 12;

}  // namespace

// Looks up the exact pair only: an image stored for Any is not found under Bottom.
std::shared_ptr<Image> Toolbar::backgroundImage(ToolbarPosition position, BarMetrics metrics) const {
    const auto found = backgrounds_.find({position, metrics});
    return found == backgrounds_.end() ? nullptr : found->second;
}

void Toolbar::setBackgroundImage(std::shared_ptr<Image> image, ToolbarPosition position, BarMetrics metrics) {
    if (image) backgrounds_[{position, metrics}] = std::move(image);
    else backgrounds_.erase({position, metrics});
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    for (const auto& item : items_)
        if (item && item->customView) item->customView->removeFromSuperview();
    items_ = std::move(items);
    double x = kItemGap;
    for (const auto& item : items_) {
        if (!item || !item->customView) continue;
        const Size size = item->customView->frame().size;
        // In a bar 44 high, a view 31 high sits at y 6: 6.5 rounded down to a whole point.
        item->customView->setFrame({x, std::floor((bounds().height() - size.height) / 2), size.width, size.height});
        addSubview(item->customView);
        x += size.width + kItemGap;
    }
}

}  // namespace pf::ui
