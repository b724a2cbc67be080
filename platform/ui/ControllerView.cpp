/*
 * Forwards to the owner alone: the base View versions are not called here, and without an owner
 * nothing happens.
 */
#include "platform/ui/ControllerView.h"

#include "platform/ui/ViewController.h"

namespace pf::ui {

void ControllerView::willMoveToWindow(Window* window) {
    if (owner) owner->viewWillMoveToWindow(window);
}

void ControllerView::didMoveToWindow() {
    if (owner) owner->viewDidMoveToWindow();
}

void ControllerView::layoutSubviews() {
    if (owner) owner->layoutView();
}

}  // namespace pf::ui
