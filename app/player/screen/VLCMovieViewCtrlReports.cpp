// The one-second study timer and the watch-time reports: sent online, merged into the screen's
// offline list otherwise (kept on the device as it is merged), a failed one queued offline as
// study time, as is one still on its way when the screen goes.
#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/player/model/UnsentWatchTime.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/Application.h"

using pf::media::PlayerState;

void VLCMovieViewCtrl::resetIdleTimer() {
    if (idleTimer_) return;
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    idleTimer_ = pf::Timer::scheduled(1.0, true, [weak](pf::Timer&) {
        if (auto screen = weak.lock()) screen->idleTimerExceeded();
    }, pf::RunLoopMode::Common);
}

void VLCMovieViewCtrl::idleTimerExceeded() {
    if (!mediaPlayer_) stopPlayback();
    lastTouchTime_ += 1;
    studySecond_ += 1;
    if (!isPlayerPause_) lastBufferTimeInterval_ += 1;
    if (lastTouchTime_ >= kHideControlsAfterTicks && !controlsHidden_) setControlsHidden(true, true);
    if (studySecond_ % kReportEveryTicks == 0) PubFunction::isConnectNetWork() ? updateStudyProgress() : makeMyOfflineData();
    if (lastBufferTimeInterval_ > kPoorNetworkSeconds) {
        lastBufferTimeInterval_ = 0;
        if (!isPlayerPause_ && !isFromDownloadCtrl) showNetworkConnetTimeoutAlertView();
    }
}

void VLCMovieViewCtrl::stopIdleTimer() {
    if (!idleTimer_) return;
    if (idleTimer_->isValid()) idleTimer_->invalidate();
    idleTimer_.reset();
}

void VLCMovieViewCtrl::setTimerRun(bool run) {
    if (idleTimer_) idleTimer_->setFireDate(run ? pf::Timer::distantPast : pf::Timer::distantFuture);
}

void VLCMovieViewCtrl::setIdleTimerEnabled() { pf::ui::Application::shared().setIdleTimerDisabled(false); }

namespace {

std::shared_ptr<SaveVideoStatModel> reportModel(const std::shared_ptr<pf::fw::Responder>& observer,
                                                const VLCMovieViewCtrl& screen, std::int64_t start, std::int64_t end) {
    auto report = pf::fw::Model::modelWithObserver<SaveVideoStatModel>(observer);
    report->courseId = screen.courseId;
    report->videoId = screen.videoId;
    report->catalogId = screen.catalogId;
    report->unitId = screen.unitId;
    report->startSecond = start;
    report->endSecond = end;
    return report;
}

}  // namespace

// Before the engine tells its first time the end is still 0 while the start is the resume point:
// only an interval that moved forward is watch time.
bool VLCMovieViewCtrl::hasOpenInterval() const { return curPosition_ > startPosition_; }

void VLCMovieViewCtrl::updateStudyProgress() {
    if (!hasOpenInterval()) return;
    auto observer = std::static_pointer_cast<pf::fw::Responder>(self());
    auto report = reportModel(observer, *this, static_cast<std::int64_t>(startPosition_),
                              static_cast<std::int64_t>(curPosition_));
    if (videoRecordEntity) report->record = videoRecordEntity->Record;
    if (PubFunction::isConnectNetWork() && !VisitConfig::sharedInstance().isVisit()) {
        // The report before this one may still be on its way: it is neither cancelled nor dropped.
        send(report);
        return;
    }
    report->removeObserver(this);
    makeMyOfflineData();
}

void VLCMovieViewCtrl::makeMyOfflineData() {
    if (!hasOpenInterval()) return;
    const auto start = static_cast<std::int64_t>(startPosition_);
    const auto end = static_cast<std::int64_t>(curPosition_);
    for (const auto& stored : myOfflineDataArray) {
        if (stored->startSecond > end || start > stored->endSecond) continue;
        stored->startSecond = std::min(stored->startSecond, start);
        stored->endSecond = std::max(stored->endSecond, end);
        return keepUnsent();
    }
    myOfflineDataArray.push_back(reportModel(std::static_pointer_cast<pf::fw::Responder>(self()), *this, start, end));
    keepUnsent();
}

// Kept on the device as soon as it is merged: a kill or a crash then loses only the interval
// still open, not every interval merged since the screen appeared.
void VLCMovieViewCtrl::keepUnsent() {
    UnsentWatchTime::Intervals held;
    for (const auto* list : {&myOfflineDataArray, &unsentOnTheirWay})
        for (const auto& report : *list)
            held.push_back({report->videoId, report->courseId, report->catalogId, report->unitId, report->startSecond,
                            report->endSecond});
    UnsentWatchTime::shared().keep(this, std::move(held));
}

// The interval open now is merged first, so the flush loses nothing; once every stored report is
// on its way (each is answered or queued offline by saveVideoStatApi) the list is emptied, so a
// later flush never sends them twice.
void VLCMovieViewCtrl::saveMyOfflineData() {
    makeMyOfflineData();
    if (VisitConfig::sharedInstance().isVisit()) return;
    auto pending = std::move(myOfflineDataArray);
    myOfflineDataArray.clear();
    unsentOnTheirWay.insert(unsentOnTheirWay.end(), pending.begin(), pending.end());
    for (const auto& report : pending) send(report);
}

// The screen is the reports' only owner: letting one go unanswered (the screen closing) puts it in
// the offline queue.
void VLCMovieViewCtrl::send(const std::shared_ptr<SaveVideoStatModel>& report) {
    reportsOnTheirWay.push_back(report);
    report->firstPage();
}

// A failed report is queued before it leaves the device's list of unsent intervals, so that a
// kill in between sends it twice at worst.
void VLCMovieViewCtrl::saveVideoStatApi(ApiRoutine& routine) {
    // A cancelled one is queued by its model, so it is never queued twice.
    if (routine.state() == pf::fw::MessageState::Failed)
        OfflineDataManage::sharedInstance()->addOfflineData(
            OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime));
    if (routine.state() != pf::fw::MessageState::Sending) {
        auto model = routine.responder();
        auto answered = [&model](const auto& report) { return report == model; };
        std::erase_if(reportsOnTheirWay, answered);
        if (std::erase_if(unsentOnTheirWay, answered)) keepUnsent();
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    if (userVideoModel)
        userVideoModel->getUserVideoInfo(videoId ? pf::Value(*videoId).toInt() : 0, courseId.value_or(0));
    auto answer = std::dynamic_pointer_cast<SaveVideoStatRespone>(routine.respone);
    auto stat = answer ? answer->Data : nullptr;
    if (!stat || stat->Result.value_or(0) != 0 || stat->Multiterminal.value_or(0) == 0 || recordMutiAlertView_) return;
    const PlayerState state = playerState();
    if (state == PlayerState::Stopped || state == PlayerState::Ended) return;
    stopPlayback();
    showRecordMutitierLogin();
}
