#pragma once
// The responder chain: a view answers its superview, or its controller when it is a controller's
// root view. Raw touches go to the hit view and, unless it handles them, up the chain.
#include "platform/ui/Touch.h"

namespace pf::ui {

class ViewController;

class Responder {
public:
    virtual ~Responder() = default;

    virtual Responder* nextResponder() const { return nullptr; }
    virtual ViewController* asViewController() { return nullptr; }  // the controller class answers itself

    // Defaults pass the touches on to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
};

}  // namespace pf::ui
