#pragma once
// What a project model tells its observer besides the routine's own report: the kind of refresh
// and the rows it holds now. Observers adopt it by deriving from ZTDataDelegate; the model calls
// the operation only when implementsZTDataRefresh() answers yes.
#include <vector>

#include "platform/framework/ActiveObject.h"

// The refresh kinds, as numbers the observer receives.
enum ZTDataRefreshType : int {
    ZTDataRefreshType_Cancel = 1,   // the request was cancelled (a project routine never reports it)
    ZTDataRefreshType_Success = 2,  // the request succeeded
    ZTDataRefreshType_Fail = 3,     // the request failed; the rows are those held before
    ZTDataRefreshType_Cache = 4,    // the rows were loaded from the cache
    ZTDataRefreshType_NoUrl = 5,    // the answered routine has no path; no rows come with it
};

class ZTDataDelegate {
public:
    virtual ~ZTDataDelegate() = default;
    virtual bool implementsZTDataRefresh() const { return false; }
    // `outEntityArray` is null for ZTDataRefreshType_NoUrl.
    virtual void ZTDataRefresh_Type(int /*type*/, const std::vector<pf::fw::ActiveObjectPtr>* /*outEntityArray*/) {}
};
