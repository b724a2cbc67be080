#pragma once
// The study centre's plans page lives on the plans floor, which sits above the course screens (it
// opens them): the floor that owns it installs a maker at start (the application delegate does),
// so the centre embeds it without naming it.
#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace pf::ui {
class NavigationController;
class ViewController;
}  // namespace pf::ui

namespace CourseCentrePages {

// A page of the frame that pushes on the navigation controller, and is told of each of the
// centre's appearances through viewDidAppear.
using Maker = std::function<std::shared_ptr<pf::ui::ViewController>(
    pf::ui::Rect frame, const std::shared_ptr<pf::ui::NavigationController>& navigation)>;

Maker& planPage();

}  // namespace CourseCentrePages
