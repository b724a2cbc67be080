#pragma once
// A single-page model with previous- and next-page hooks, which do nothing here.
#include "app/service/model/SinglePageModel.h"

class MultiPageModel : public SinglePageModel {
public:
    virtual void prevPage() {}
    virtual void nextPage() {}
};
