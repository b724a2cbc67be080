// The reading-time side of the image-group reader (course documents only): the required time from
// the stored catalogue entry, the read seconds from the last-page answer, the first-reading alert,
// the one-second study timer, the footer's time label and the reports. Each report carries the
// seconds counted since the previous one, so no second is reported twice, and a report that fails
// waits in the offline queue.
#include "app/account/view/VisitConfig.h"
#include "app/reader/model/DocumentSaveData.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/reader/view/ReaderCommon.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"

void ImageGroupReader::setUpReadingTime() {
    // Hidden until the last-page answer tells whether any required time is left.
    footerView->labelStudyTime->setHidden(true);
    // The handlers hold the reader weakly, so being registered on its listener does not keep it
    // alive.
    std::weak_ptr<ViewController> weak = shared_from_this();
    listener_->registerHandler("PrjApiRoutine:", [weak](pf::fw::Message& message) {
        auto self = std::static_pointer_cast<ImageGroupReader>(weak.lock());
        auto* routine = dynamic_cast<ZTApiRoutine*>(&message);
        // The listener can receive other requests of the same kind, so the message must belong to
        // this reader's own model.
        if (self && routine && self->getLastViewPageModel && self->getLastViewPageModel->isSelfApi(*routine) &&
            routine->state() == pf::fw::MessageState::Succeeded)
            self->processLastViewPageModel();
    });
    // Just failures matter here: a report is matched by its entity class name and handed to the
    // offline queue.
    listener_->registerHandler("ApiRoutine:", [weak](pf::fw::Message& message) {
        auto self = std::static_pointer_cast<ImageGroupReader>(weak.lock());
        auto* routine = dynamic_cast<ApiRoutine*>(&message);
        if (self && routine && self->saveDocumentStatModel &&
            routine->resClassName.str() == self->saveDocumentStatModel->entityClassLevel1.str() &&
            routine->state() == pf::fw::MessageState::Failed)
            document_reader::queueStudyTime(*routine);
    });
    // Sent after both handlers are registered, so an early answer still finds its handler.
    getLastViewPageModel = pf::fw::Model::modelWithObserver<GetLastViewPageModel>(listener_);
    getLastViewPageModel->documentId = documentId;
    getLastViewPageModel->courseId = courseId;
    getLastViewPageModel->requestApi();
    totalTime = document_reader::requiredSeconds(courseText(), catalogText(), documentText());
}

void ImageGroupReader::processLastViewPageModel() {
    // A finished document needs no alert and no label, so the label stays hidden as
    // setUpReadingTime left it.
    if (DocumentSaveData::returnfinishLookDocumentWithCourseId(courseText(), catalogText(), documentText())) return;
    getLastViewPageInfo = getLastViewPageModel->info();
    // An answer without info or without a duration counts as 0 seconds read.
    const std::int64_t watched = getLastViewPageInfo ? getLastViewPageInfo->WatchedDuration.value_or(0) : 0;
    alreadyLookTime = static_cast<std::int32_t>(watched);
    if (watched == 0 && !DocumentSaveData::documentAlerViewShow(courseText(), catalogText(), documentText())) {
        stopIdleTimer();
        // The hold makes viewDidAppear leave the timer stopped when the answer arrives first;
        // resetIdleTimer clears it.
        firstReadingHold_ = true;
        showDocumentLimit();
    }
    // With 300 seconds required, 120 already read shows the label and 300 hides it.
    if (footerView) footerView->labelStudyTime->setHidden(alreadyLookTime >= totalTime);
}

void ImageGroupReader::showDocumentLimit() {
    if (!VisitConfig::sharedInstance().isVisit()) showWatchAlertViewP();
}

void ImageGroupReader::showWatchAlertViewP() {
    // An earlier alert is removed first, so two never lie on top of each other.
    if (watchWarnAlertView) watchWarnAlertView->removeFromSuperview();
    auto alert = VMPortraitAlertView::initWithTitle(
        std::nullopt, std::nullopt, std::string(kWatchWarnText),
        std::static_pointer_cast<VMPortraitAlertViewDelegate>(std::static_pointer_cast<ImageGroupReader>(shared_from_this())),
        "我知道了");
    alert->setFrame(view()->bounds());
    alert->tag = kWatchWarnTag;
    alert->show();
    if (alert->mesLabel) {
        const auto frame = alert->mesLabel->frame();
        // The message starts 60 points above the middle: in a view 568 high, at y 224.
        alert->mesLabel->setFrame({frame.x(), view()->bounds().height() / 2 - 60, frame.width(), frame.height()});
    }
    view()->addSubview(alert);
    watchWarnAlertView = alert;
}

// Whichever button is tapped, closing the alert releases the hold and starts counting.
void ImageGroupReader::VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView&, std::int64_t) { resetIdleTimer(); }

void ImageGroupReader::resetIdleTimer() {
    firstReadingHold_ = false;
    // A timer that is already running is kept, since a second one would count every second twice.
    if (!idleTimer)
        idleTimer = document_reader::startStudyTimer(std::static_pointer_cast<ImageGroupReader>(shared_from_this()),
                                                     &ImageGroupReader::idleTimerExceeded);
}

void ImageGroupReader::stopIdleTimer() { document_reader::stopStudyTimer(idleTimer); }

// Runs once a second. studySecond grows for the whole visit, while unreported_ starts again from 0
// after each report.
void ImageGroupReader::idleTimerExceeded() {
    studySecond += 1;
    unreported_ += 1;
    updateStudyTimeShow();
    // Offline, the report is skipped but unreported_ keeps growing. With a step of 5, a report
    // missed at second 5 goes out at second 10 carrying 10 seconds.
    if (PubFunction::isConnectNetWork() && studySecond % kReportEvery == 0) updateStudyProgress();
}

void ImageGroupReader::updateStudyTimeShow() {
    if (!footerView) return;
    // Earlier reading counts too: 70 seconds from the server plus 50 from this visit give 120.
    const std::int64_t read = studySecond + alreadyLookTime;
    auto& label = *footerView->labelStudyTime;
    if (read >= totalTime) {
        label.setHidden(true);
        return;
    }
    label.setText(pf::format("%@ / %@", PubFunction::formatTimeInterval(static_cast<double>(read), false),
                             PubFunction::formatTimeInterval(static_cast<double>(totalTime), false)));
    placeStudyTimeLabel();
}

void ImageGroupReader::updateStudyProgress() {
    // Built at the first report and reused afterwards, so the three ids are copied just once.
    if (!saveDocumentStatModel) {
        saveDocumentStatModel = pf::fw::Model::modelWithObserver<SaveDocumentStatModel>(listener_);
        saveDocumentStatModel->catalogId = catalogId;
        saveDocumentStatModel->courseId = courseId;
        saveDocumentStatModel->documentId = documentId;
    }
    // The index counts from 0 and the report from 1, so the first picture is page 1.
    saveDocumentStatModel->currentPage = static_cast<std::int64_t>(currentIndex()) + 1;
    saveDocumentStatModel->studySecond = unreported_;
    // Cleared once the model holds the value, so the next report starts from zero; a failed send
    // is kept by the queue, not by this counter.
    unreported_ = 0;
    saveDocumentStatModel->firstPage();
}

void ImageGroupReader::backTap() {
    // Sends the seconds left since the last step, so leaving at second 7 does not lose the final 2
    // of a five-second step.
    updateStudyProgress();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
    stopIdleTimer();
}

// Time spent outside the application is not counted as reading.
void ImageGroupReader::applicationWillResignActive() { stopIdleTimer(); }

void ImageGroupReader::applicationDidBecomeActive() { resetIdleTimer(); }
