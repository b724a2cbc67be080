/*
 * Takes over the unowned watch time of the current account and reports it. UnsentWatchTime hands
 * the intervals over, send makes one model for each and lists it in onTheirWay_, and onApiRoutine
 * strikes it off once it is answered. After each strike keep stores what is left, so onTheirWay_
 * must always cover everything this object still holds in the store.
 */
#include "app/player/model/LeftoverWatchTime.h"

#include <algorithm>

#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"

namespace {

std::shared_ptr<LeftoverWatchTime>& leftoverInstance() {
    static std::shared_ptr<LeftoverWatchTime> shared;
    return shared;
}

}  // namespace

LeftoverWatchTime::LeftoverWatchTime() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

// The constructor is private, which rules out make_shared, and self_ can be set only once a shared
// pointer owns the object. Without self_, send would have no observer to give its models.
std::shared_ptr<LeftoverWatchTime> LeftoverWatchTime::shared() {
    if (!leftoverInstance()) {
        leftoverInstance().reset(new LeftoverWatchTime());
        leftoverInstance()->self_ = leftoverInstance();
    }
    return leftoverInstance();
}

void LeftoverWatchTime::resetForTests() { leftoverInstance().reset(); }

void LeftoverWatchTime::send() {
    const auto observer = std::static_pointer_cast<pf::fw::Responder>(self_.lock());
    // Sending waits until every report is listed. keep replaces this owner's whole stored list
    // with onTheirWay_, so an answer arriving between two additions would drop the intervals not
    // yet listed. With three listed, the first answer leaves the other two stored.
    std::vector<std::shared_ptr<SaveVideoStatModel>> sending;
    // Only unowned intervals come back, so a second call does not send again those still on their
    // way.
    for (const WatchedInterval& interval : UnsentWatchTime::shared().adopt(this)) {
        auto report = pf::fw::Model::modelWithObserver<SaveVideoStatModel>(observer);
        report->videoId = interval.videoId;
        report->courseId = interval.courseId;
        report->catalogId = interval.catalogId;
        report->unitId = interval.unitId;
        report->startSecond = interval.startSecond;
        report->endSecond = interval.endSecond;
        onTheirWay_.push_back({report, interval});
        sending.push_back(report);
    }
    for (const auto& report : sending) report->firstPage();
}

// A failed report is queued before it leaves the store, so that a kill in between sends it
// twice at worst, never not at all.
void LeftoverWatchTime::onApiRoutine(ApiRoutine& routine) {
    // The handler sees other requests too, so it picks reports by answer class, and it waits until
    // they have left the Sending state.
    if (routine.resClassName.str() != "SaveVideoStatRespone" || routine.state() == pf::fw::MessageState::Sending) return;
    if (routine.state() == pf::fw::MessageState::Failed)
        OfflineDataManage::sharedInstance()->addOfflineData(
            OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime));
    // Matched by model rather than by interval, because two reports may carry equal seconds.
    const auto model = routine.responder();
    auto answered = std::find_if(onTheirWay_.begin(), onTheirWay_.end(),
                                 [&model](const Report& report) { return report.model == model; });
    if (answered == onTheirWay_.end()) return;
    onTheirWay_.erase(answered);
    keep();
}

// After the last answer the list is empty, which removes this owner's entry from the store.
void LeftoverWatchTime::keep() {
    UnsentWatchTime::Intervals held;
    for (const Report& report : onTheirWay_) held.push_back(report.interval);
    UnsentWatchTime::shared().keep(this, std::move(held));
}
