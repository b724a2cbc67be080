#pragma once
// The model of a study-time report (a video's watched interval, a document's reading seconds). A
// report still on its way is not cancelled by the next one: each carries its own seconds. A
// report cancelled before its answer, also because the model's last owner let it go, waits in
// the offline queue as study time, once. A failed one is the observer's to queue.
#include <memory>
#include <vector>

#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ApiRoutine.h"

class StudyTimeReportModel : public SinglePageModel {
public:
    // The reports still on their way go to the offline queue before the model lets them go.
    void unload() override;

protected:
    // Keeps a report just sent until it is answered.
    void track(std::shared_ptr<ApiRoutine> routine);
    // Whether the routine was cancelled; one cancelled while the model is in use is queued here
    // (the unload queues its own before cancelling them).
    bool queueIfCancelled(const ApiRoutine& routine);

private:
    static void queue(const ApiRoutine& routine);

    std::vector<std::weak_ptr<ApiRoutine>> sent_;
    bool unloading_ = false;
};
