/*
 * Finds a controller by climbing the superviews and asking whether each one's next responder is a
 * view controller.
 */
#include "app/screen/extension/ViewViewController.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ViewViewController {

pf::ui::ViewController* viewController(const pf::ui::View* view) {
    for (const pf::ui::View* v = view ? view->superview() : nullptr; v; v = v->superview()) {
        pf::ui::Responder* next = v->nextResponder();
        // A missing responder or one of another kind counts as no match, and the climb goes on.
        if (pf::ui::ViewController* controller = next ? next->asViewController() : nullptr) return controller;
    }
    return nullptr;
}

}  // namespace ViewViewController
