/*
 * Draws the whole view into one image and copies the wanted rectangle out of it. The other entry
 * points lead to the rectangle form of capture, which does the drawing. screenshotOneLayer briefly
 * changes the view's live subviews to get its picture.
 */
#include "app/screen/extension/ViewScreenshot.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/View.h"

namespace ViewScreenshot {

std::shared_ptr<pf::ui::Image> capture(const pf::ui::View* view, const pf::ui::Rect& rect) {
    if (!view || rect.isEmpty()) return nullptr;
    std::shared_ptr<pf::ui::Image> drawing = pf::ui::Image::snapshot(*view, 1.0);
    std::shared_ptr<pf::ui::Image> out = pf::ui::Image::blank(rect.size, 1.0);
    // A rectangle at (10, 20) draws the picture at (-10, -20), so that point of the view lands on
    // the image's corner.
    out->draw(*drawing, pf::ui::Rect(pf::ui::Point{-rect.x(), -rect.y()}, drawing->size()));
    return out;
}

std::shared_ptr<pf::ui::Image> capture(const pf::ui::View* view) {
    if (!view) return nullptr;
    pf::ui::Size screen = pf::ui::mainScreenBounds().size;
    pf::ui::Size own = view->bounds().size;
    return capture(view, pf::ui::Rect(0, 0, std::min(screen.width, own.width), std::min(screen.height, own.height)));
}

std::shared_ptr<pf::ui::Image> screenshot(const pf::ui::View* view) { return capture(view); }

std::shared_ptr<pf::ui::Image> screenshotOneLayer(pf::ui::View* view) {
    if (!view) return nullptr;
    std::vector<pf::ui::View*> hidden;
    for (const auto& child : view->subviews()) {
        // Subviews already hidden stay off the list; otherwise the loop after the capture would
        // show them.
        if (child->hidden()) continue;
        child->setHidden(true);
        hidden.push_back(child.get());
    }
    std::shared_ptr<pf::ui::Image> image = capture(view);
    for (pf::ui::View* child : hidden) child->setHidden(false);
    return image;
}

}  // namespace ViewScreenshot
