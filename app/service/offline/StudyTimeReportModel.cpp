/*
 * Keeps weak references to sent study-time reports and moves those left unanswered to the offline
 * queue, whether one is cancelled in use or the model unloads.
 */
#include "app/service/offline/StudyTimeReportModel.h"

#include <utility>

#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"

void StudyTimeReportModel::track(std::shared_ptr<ApiRoutine> routine) {
    std::erase_if(sent_, [](const auto& weak) {
        auto sent = weak.lock();
        return !sent || sent->isFinished();
    });
    sent_.push_back(std::move(routine));
}

void StudyTimeReportModel::queue(const ApiRoutine& routine) {
    OfflineDataManage::sharedInstance()->addOfflineData(
        OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime));
}

void StudyTimeReportModel::unload() {
    // Raised before the base unload, so a cancellation reported from there finds it set and
    // queueIfCancelled does not queue the same report twice.
    unloading_ = true;
    for (const auto& weak : sent_)
        if (auto routine = weak.lock(); routine && !routine->isFinished()) queue(*routine);
    sent_.clear();
    SinglePageModel::unload();
}

bool StudyTimeReportModel::queueIfCancelled(const ApiRoutine& routine) {
    if (routine.state() != pf::fw::MessageState::Cancelled) return false;
    if (!unloading_) queue(routine);
    return true;
}
