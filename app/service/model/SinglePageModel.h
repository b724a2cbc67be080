#pragma once
// The single-page model base of most feature models: a first-page request hook that does nothing
// here, overridden by the models that have one request.
#include "app/service/model/BaseModel.h"

class SinglePageModel : public BaseModel {
public:
    bool loaded = false;
    bool getLoaded() const { return loaded; }
    void setLoaded(bool value) { loaded = value; }

    virtual void firstPage() {}
};
