#pragma once
// The base of the single-page request models. Each request makes a new ApiRoutine with the model
// as responder, after cancelling the unfinished requests of the same answer class:
//
//   ApiRoutine::cancel_ByClassName(entityClassLevel1);
//   auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
//   routine->request->addParam(pf::Value(token), "accessToken"); ... its own parameters ...
//   routine->send_url(path, entityClassLevel1);
//
// `entityClassLevel1` is set by the subclass's load to a text constant of its own; that same text
// object goes to the cancel and the send, since the engine matches tags by object. In
// onApiRoutine the model ignores routines whose `resClassName` differs from it by content.
// Reports reach the routine's handler, the model, the observers in the order added, and, after a
// success, the framework's automatic saveCache.
#include <memory>

#include "app/service/request/ApiRoutine.h"
#include "platform/framework/Model.h"
#include "platform/framework/TextRef.h"

namespace pf::ui {
class View;
}

class BaseModel : public pf::fw::Model {
public:
    BaseModel();

    pf::fw::TextRef entityClassLevel1;
    const pf::fw::TextRef& getEntityClassLevel1() const { return entityClassLevel1; }
    void setEntityClassLevel1(pf::fw::TextRef name) { entityClassLevel1 = std::move(name); }

    // Clears entityClassLevel1, then the framework's unload (which cancels unfinished requests).
    void unload() override;

    // Whether a routine answers this model's request: its answer class equals entityClassLevel1.
    bool isOwnRoutine(const ApiRoutine& routine) const;
    // The routine's report (the system's `ApiRoutine:`); the base does nothing.
    virtual void onApiRoutine(ApiRoutine&) {}

    // The loading tip without text on the view or, without one, on the first observer.
    void showAPIWaiting(pf::ui::View* view = nullptr);
    void dissmissAPIWaiting(pf::ui::View* view = nullptr);
};
