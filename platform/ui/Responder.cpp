/*
 * Passes raw touches along the chain until an override stops them or nextResponder gives null, and
 * converts a touch's stored root position into a view's coordinates on request.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/View.h"

namespace pf::ui {

void Responder::touchesBegan(const TouchSet& t, const Event& e) {
    if (Responder* next = nextResponder()) next->touchesBegan(t, e);
}
void Responder::touchesMoved(const TouchSet& t, const Event& e) {
    if (Responder* next = nextResponder()) next->touchesMoved(t, e);
}
void Responder::touchesEnded(const TouchSet& t, const Event& e) {
    if (Responder* next = nextResponder()) next->touchesEnded(t, e);
}
void Responder::touchesCancelled(const TouchSet& t, const Event& e) {
    if (Responder* next = nextResponder()) next->touchesCancelled(t, e);
}

Point Touch::locationInView(const View* view) const {
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
    return view ? view->convertPointFrom(previous_, nullptr) : previous_;
}

// The old location must be saved before the new one replaces it: a move from y 10 to 14 leaves 10
// in previous_.
void Touch::moveTo(Point rootLocation, double timestamp, TouchPhase phase) {
    previous_ = location_;
    location_ = rootLocation;
    timestamp_ = timestamp;
    phase_ = phase;
}

}  // namespace pf::ui
