#pragma once
// Images of a view's drawing at scale 1.
#include <memory>

#include "platform/ui/Geometry.h"

namespace pf::ui {
class Image;
class View;
}  // namespace pf::ui

namespace ViewScreenshot {

// The given rectangle of the view; null when the rectangle is empty (no drawing context).
std::shared_ptr<pf::ui::Image> capture(const pf::ui::View* view, const pf::ui::Rect& rect);
// From the origin, as wide and high as both the main screen and the view's bounds allow.
std::shared_ptr<pf::ui::Image> capture(const pf::ui::View* view);
std::shared_ptr<pf::ui::Image> screenshot(const pf::ui::View* view);
// The view alone: its shown subviews are hidden for the capture and shown again after it.
std::shared_ptr<pf::ui::Image> screenshotOneLayer(pf::ui::View* view);

}  // namespace ViewScreenshot
