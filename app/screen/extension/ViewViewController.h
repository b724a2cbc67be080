#pragma once
// The controller owning the nearest enclosing view. The search starts at the superview, so a
// controller's root view answers the controller of the view around it (a containing navigation
// or tab controller), not its own; a view inside the root view answers the root's controller.
namespace pf::ui {
class View;
class ViewController;
}  // namespace pf::ui

namespace ViewViewController {

// Null when no view up the chain belongs to a controller.
pf::ui::ViewController* viewController(const pf::ui::View* view);

}  // namespace ViewViewController
