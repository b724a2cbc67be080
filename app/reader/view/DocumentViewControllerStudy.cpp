// The reading-time side of the PDF reading screen: the required and the read seconds, the study
// timer, the footer's time label, the reports, the first-reading notice, the back alert, leaving.
#include <memory>

#include "app/account/view/VisitConfig.h"
#include "app/reader/model/DocumentSaveData.h"
#include "app/reader/view/ReaderCommon.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

constexpr int kBackAlertTag = 40;
constexpr double kOfflineLeaveDelay = 0.3;

bool online() { return PubFunction::isConnectNetWork(); }

std::string minutes(std::int64_t seconds) { return PubFunction::formatTimeInterval(static_cast<double>(seconds), false); }
std::string hours(std::int64_t seconds) { return PubFunction::formatTimeInterval(static_cast<double>(seconds), true); }

}  // namespace

// The observers are registered under this object but hold only a weak pointer, so registering does
// not keep the screen alive and a notification that comes after it has gone does nothing.
void DocumentViewController::observeApplication() {
    auto& center = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<pf::fw::Board> weak = std::static_pointer_cast<pf::fw::Board>(shared_from_this());
    auto on = [&](const char* name, void (DocumentViewController::*step)()) {
        center.addObserver(this, name, nullptr, [weak, step](const pf::Notification&) {
            if (auto self = std::static_pointer_cast<DocumentViewController>(weak.lock())) ((*self).*step)();
        });
    };
    on(pf::ui::Application::willResignActiveNotification, &DocumentViewController::applicationWillResignActive);
    on(pf::ui::Application::didBecomeActiveNotification, &DocumentViewController::applicationDidBecomeActive);
}

// The window lies on the application's window, above the screen, hidden until it is asked for.
void DocumentViewController::addProgressWindow() {
    auto progress = DocumentReadProgressView::load();
    auto* window = pf::ui::Window::keyWindow();
    if (!progress || !window) return;
    progress->tag = kProgressWindowTag;
    progress->delegate = std::static_pointer_cast<DocumentReadProgressViewDelegate>(
        std::static_pointer_cast<DocumentViewController>(shared_from_this()));
    progress->setHidden(true);
    window->addSubview(progress);
    viewDocumentReadProgress = progress;
}

// This screen's own window, not whichever view of the application window carries the tag.
void DocumentViewController::removeProgressWindow() {
    auto progress = viewDocumentReadProgress.lock();
    if (!progress) return;
    // Works on a copy of the list, since removing a part changes the window's own list of
    // subviews.
    for (const auto& part : std::vector<std::shared_ptr<pf::ui::View>>(progress->subviews())) part->removeFromSuperview();
    progress->removeFromSuperview();
}

void DocumentViewController::setUpReadingTime() {
    totalTime = document_reader::requiredSeconds(courseText(), catalogText(), documentText());
    getLastViewPageModel = pf::fw::Model::modelWithObserver<GetLastViewPageModel>(responderRef().lock());
    getLastViewPageModel->documentId = documentId;
    getLastViewPageModel->courseId = courseId;
    // The stored answer replayed here is not this opening's: the screen waits for the server's.
    replaying_ = true;
    getLastViewPageModel->loadCache();
    replaying_ = false;
    if (online()) getLastViewPageModel->requestApi();
    uploadTime = 0;
}

// Sets the seconds this opening starts from. A replayed cache, a request that has not succeeded
// and a document already recorded as finished all return early, leaving alreadyLookTime and the
// footer as they were.
void DocumentViewController::processLastViewPageModel(ZTApiRoutine& routine) {
    if (replaying_ || routine.state() != pf::fw::MessageState::Succeeded) return;
    if (DocumentSaveData::returnfinishLookDocumentWithCourseId(courseText(), catalogText(), documentText())) return;
    getLastViewPageInfo = getLastViewPageModel->info();
    const std::int64_t watched = getLastViewPageInfo ? getLastViewPageInfo->WatchedDuration.value_or(0) : 0;
    alreadyLookTime = static_cast<std::int32_t>(watched);
    // Offline the locally stored total replaces the answer's, while watched keeps the answer's
    // value for the first-reading test below.
    if (!online())
        alreadyLookTime = DocumentSaveData::getAlreadyLookTimeWithCourseId(courseText(), catalogText(), documentText());
    if (watched == 0 && !DocumentSaveData::documentAlerViewShow(courseText(), catalogText(), documentText())) {
        // The notice's button starts the timer again through resetIdleTimer, so time spent on the
        // notice is not counted as reading.
        stopIdleTimer();
        firstReadingHold_ = true;
        showDocumentLimit();
    }
    // A document with 0 required seconds hides the label as well, because 0 seconds read already
    // reach 0.
    if (viewFooter) viewFooter->labelStudyTime->setHidden(alreadyLookTime >= totalTime);
}

void DocumentViewController::showDocumentLimit() {
    if (!VisitConfig::sharedInstance().isVisit()) showWatchAlertViewP();
}

void DocumentViewController::showWatchAlertViewP() {
    if (_watchWarnAlertViewP) _watchWarnAlertViewP->removeFromSuperview();
    auto alert = VMPortraitAlertView::initWithTitle(std::nullopt, std::nullopt, std::string(kWatchWarnText),
                                                    std::static_pointer_cast<VMPortraitAlertViewDelegate>(
                                                        std::static_pointer_cast<DocumentViewController>(shared_from_this())),
                                                    "我知道了");
    alert->setFrame(view()->bounds());
    alert->tag = kWatchWarnTag;
    alert->show();
    if (!isMiniShowMode && alert->mesLabel) {
        auto frame = alert->mesLabel->frame();
        alert->mesLabel->setFrame({frame.x(), view()->bounds().height() / 2 - 60, frame.width(), frame.height()});
    }
    view()->addSubview(alert);
    _watchWarnAlertViewP = alert;
}

void DocumentViewController::VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView&, std::int64_t) {
    resetIdleTimer();
}

// Makes a timer only when there is none, so that calling it twice cannot count each second double.
// The counters are kept, and a timer held by setTimerRun(false) still exists and stays held.
void DocumentViewController::resetIdleTimer() {
    firstReadingHold_ = false;
    if (!idleTimer)
        idleTimer = document_reader::startStudyTimer(std::static_pointer_cast<DocumentViewController>(shared_from_this()),
                                                     &DocumentViewController::idleTimerExceeded);
}

void DocumentViewController::stopIdleTimer() { document_reader::stopStudyTimer(idleTimer); }

void DocumentViewController::setTimerRun(bool run) { document_reader::runStudyTimer(idleTimer, run); }

// Each tick feeds three counters: lastTouchTime_ decides when the controls hide, studySecond_
// counts this opening, and uploadTime holds the seconds no report has taken yet.
void DocumentViewController::idleTimerExceeded() {
    lastTouchTime_ += 1;
    studySecond_ += 1;
    uploadTime += 1;
    if (lastTouchTime_ >= kHideControlsAfter && !controlsHidden_) setControlsHidden(true, true);
    updateStudyTimeShow();
    // Offline no periodic report goes out; the seconds gather in uploadTime until the reader
    // leaves or is online again.
    if (online() && studySecond_ % kReportEvery == 0) updateStudyProgress();
}

void DocumentViewController::updateStudyTimeShow() {
    // Set before the footer check, because backTap and storeOfflineSeconds read it with or without
    // a footer. With 100 seconds from before and 20 in this opening it is 120.
    finshSecond = studySecond_ + alreadyLookTime;
    if (!viewFooter) return;
    auto& label = *viewFooter->labelStudyTime;
    if (finshSecond >= totalTime) {
        label.setHidden(true);
        return;
    }
    label.setText(pf::format("%@ / %@", minutes(finshSecond), minutes(totalTime)));
    // Fitted first, since x comes from the fitted width: a slider 300 wide and a label 80 wide
    // give x 227, so the label ends 7 points beyond the slider's width.
    label.sizeToFit();
    const auto frame = label.frame();
    const double sliderWidth = viewFooter->progressSlider->frame().width();
    label.setFrame({sliderWidth - frame.width() + 7, frame.y(), frame.width(), viewFooter->bounds().height()});
}

// Hands the seconds not yet handed over to one report; after the leaving step's report nothing
// more goes out, and a report with nothing to hand over is sent only as the opening's first.
void DocumentViewController::updateStudyProgress() {
    if (left_ || (reported_ && uploadTime == 0)) return;
    if (!saveDocumentStatModel) {
        saveDocumentStatModel = pf::fw::Model::modelWithObserver<SaveDocumentStatModel>(responderRef().lock());
        saveDocumentStatModel->catalogId = catalogId;
        saveDocumentStatModel->courseId = courseId;
        saveDocumentStatModel->documentId = documentId;
    }
    saveDocumentStatModel->currentPage = maxLookPage;
    saveDocumentStatModel->studySecond = uploadTime;
    // Emptied before sending, so that ticks during the request belong to the next report and
    // seconds put back by a refusal are not wiped. If 30 are sent, 5 more tick by and the report
    // is refused, 35 wait.
    uploadTime = 0;
    reported_ = true;
    saveDocumentStatModel->firstPage();
}

// A failed report goes to the offline queue and is not added back to uploadTime, which would count
// its seconds twice. States other than failed and succeeded are passed over.
void DocumentViewController::saveDocumentStatApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) {
        document_reader::queueStudyTime(routine);
        return;
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    const auto answer = std::dynamic_pointer_cast<SaveDocumentStatRespone>(routine.respone);
    // An answer without Data or without a Result counts as refused, just like a Result of 0.
    const bool accepted = answer && answer->Data && answer->Data->Result.value_or(0) != 0;
    if (accepted || !online()) {
        ZTLOG("%@", std::string("文档进度更新成功"));
        return;
    }
    // Refused: its seconds go out again with the next report.
    const pf::ValueObject& sent = routine.request->params();
    // Read from the request that was sent, as the shared model's studySecond may already hold a
    // newer report's value.
    if (const pf::Value* seconds = sent.find("seconds")) uploadTime += static_cast<std::int32_t>(seconds->toInt());
}

// Stores the whole total, not only this opening's seconds, because processLastViewPageModel reads
// it back offline as alreadyLookTime.
void DocumentViewController::storeOfflineSeconds() {
    DocumentSaveData::saveAlreadyLookTime(static_cast<std::int32_t>(finshSecond), courseText(), catalogText(),
                                          documentText());
}

void DocumentViewController::backTap() {
    // This way out sends no report, shows no back alert and does not set left_; the notification
    // is posted after the dismissal has been asked for.
    if (isFromCourseCtrl) {
        touchControls();
        stopIdleTimer();
        removeProgressWindow();
        dismissViewControllerAnimated(false);
        pf::NotificationCenter::defaultCenter().post(kBackToPlayDocumentMini);
        return;
    }
    // Stored and reported before the alert, so the seconds are kept whichever button is chosen.
    // The report in nextSeeTap is then skipped unless more seconds have ticked by.
    if (!online()) {
        storeOfflineSeconds();
        updateStudyProgress();
    }
    touchControls();
    if (viewDocumentReadProgress)
        viewDocumentReadProgress->setStatus_RequesTime(static_cast<std::int32_t>(finshSecond), totalTime);
    // The alert needs both missing seconds and a visible time label; without a footer, or with the
    // label hidden, leaving goes straight on.
    if (finshSecond < totalTime && viewFooter && !viewFooter->labelStudyTime->hidden()) {
        showBackAlert();
        // Held rather than stopped, so that choosing to read on needs only setTimerRun(true).
        setTimerRun(false);
        return;
    }
    if (online()) return nextSeeTap();
    std::weak_ptr<pf::fw::Board> weak = std::static_pointer_cast<pf::fw::Board>(shared_from_this());
    pf::RunLoop::main().schedule(kOfflineLeaveDelay, [weak] {
        if (auto self = std::static_pointer_cast<DocumentViewController>(weak.lock())) self->nextSeeTap();
    });
}

void DocumentViewController::showBackAlert() {
    auto alert = pf::ui::make<ZTUIAlertView>(
        std::string("继续阅读获取学时"), pf::format("已阅读%@，需要阅读%@可获得学时", hours(finshSecond), hours(totalTime)),
        alertDelegate(), std::string("下次再看"), std::vector<std::optional<std::string>>{std::string("继续阅读")});
    alert->setTag(kBackAlertTag);
    alert->show();
}

// Index 1 is the button for reading on and resumes the held timer; another index leaves. Alerts
// with a different tag belong to the base class.
void DocumentViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.alertTag() != kBackAlertTag) return BaseViewController::alertView_clickedButtonAtIndex(alert, index);
    if (index == 1) setTimerRun(true);
    else nextSeeTap();
}

void DocumentViewController::continueTap() {
    if (viewDocumentReadProgress) viewDocumentReadProgress->setHidden(true);
    setTimerRun(true);
}

// left_ lets the leaving steps run once, even when a button and the delayed offline call both
// arrive here.
void DocumentViewController::nextSeeTap() {
    if (left_) return;
    removeProgressWindow();
    if (!online()) storeOfflineSeconds();
    // Has to come before left_ is set, since updateStudyProgress sends nothing after that.
    updateStudyProgress();
    left_ = true;
    stopIdleTimer();
    auto& center = pf::NotificationCenter::defaultCenter();
    // The screen keeps hearing its report model, so the leaving report's failure still reaches the
    // offline queue (and a report still on its way when the screen goes is queued by the model).
    center.post(kCourseProcessChange);
    document_reader::postPopResource();
    dismissViewControllerAnimated(true);
}

void DocumentViewController::applicationWillResignActive() { stopIdleTimer(); }

// A screen that is not in a window stays stopped, so no reading time is counted for it.
void DocumentViewController::applicationDidBecomeActive() {
    if (view()->window()) resetIdleTimer();
}
