// The course page's continue bar, its question and note entries, closing the resource panel, the
// answers to its alerts, the download and network handlers and its one-shot timer.
#include "app/account/view/VisitConfig.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/course/view/header/CourseLoadingTipView.h"
#include "app/discuss/view/MyQACreateViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/qa/view/editor/NoteEditView.h"
#include "app/qa/view/note/CourseNoteTableViewCell.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ApiRoutine.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

bool isVisitor() { return VisitConfig::sharedInstance().isVisit(); }

}  // namespace

// ---- continue studying ----

void CourseMainViewController::reloadContinueBtn() {
    const std::int64_t stored = lastStudyRecord ? lastStudyRecord->resourseId.value_or(0) : 0;
    // The bar is shown only with a stored resource, over the catalogue list, while no resource
    // panel is open, and to a signed-in learner. In the other cases it is hidden and the list
    // keeps its present frame.
    if (stored < 1 || curListTag != kCatalogue || displayType == kPanelOpen || isVisitor()) {
        continueStudyView->setHidden(true);
        return;
    }
    // The record can be used without a test here, since a missing one gives a stored id of 0 and
    // has already returned.
    continueTitleLabel->setText(lastStudyRecord->resourseName.value_or(""));
    continueStudyView->setHidden(false);
    const double height = view()->bounds().height();
    const double hh = headerHeight();
    const bool expanded = displayType == kExpanded;
    const double y = expanded ? barHeight() + kTabBarHeight : hh + kTabBarHeight;
    const double base = expanded ? height - barHeight() : height - hh;
    // The list ends where the continue bar begins in both forms. With a page height of 700, a
    // header of 200, a tab bar of 40 and a continue bar of 50, it starts at 240 and is 410 high,
    // ending at 650. Expanded with a top bar of 60, it starts at 100, is 550 high and ends at 650
    // again.
    const double pageHeight = base - kTabBarHeight - kContinueBarHeight;
    Rect frame = scrollView->frame();
    frame.origin.y = y;
    frame.size.height = pageHeight;
    scrollView->setFrame(frame);
    // The table lies inside the scroll view, so its height changes but its origin stays.
    Rect table = tableViewCourseMain->frame();
    table.size.height = pageHeight;
    tableViewCourseMain->setFrame(table);
    tableViewCourseMain->reloadView();
}

// Looks for the last studied resource in the catalogue already loaded and opens it as a press on
// its row would. If the catalogue does not contain it, nothing happens. The event is counted
// before the visitor guard, so visitors' presses are included.
void CourseMainViewController::continueStudying() {
    UMengAnalysisManager::sharedInstance().analysisEvent(kContinueEvent);
    if (isVisitor()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    const std::int64_t stored = lastStudyRecord ? lastStudyRecord->resourseId.value_or(0) : 0;
    for (const auto& chapter : tableViewCourseMain->arrChapter) {
        auto rows = tableViewCourseMain->dicResource.find(chapter->CatalogId.value_or(0));
        // A chapter may have no entry for its resources, and find does not add one as the index
        // operator would.
        if (rows == tableViewCourseMain->dicResource.end()) continue;
        for (const auto& resource : rows->second) {
            if (resource->Id.value_or(0) != stored) continue;
            const std::int64_t type = resource->Type.value_or(0);
            pf::Value dict = pf::Value::object({{"Title", pf::Value(resource->Title.value_or(""))},
                                                {"CatalogId", pf::Value(resource->CatalogId.value_or(0))},
                                                {"CatalogTitle", pf::Value(chapter->Title.value_or(""))}});
            // "Size" means different things by type: a duration for types 1 and 2, and the
            // resource's own size for the others, which the practice panel shows as the number of
            // questions.
            if (type == 1 || type == 2) dict.set("Size", pf::Value(resource->Duration.value_or(0)));
            else dict.set("Size", pf::Value(resource->Size.value_or(0)));
            return showResource(type, stored, dict);
        }
    }
}

// ---- questions and notes ----

void CourseMainViewController::askQuestion() {
    if (isVisitor()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    auto editor = MyQACreateViewController::initWithType(1);
    editor->setFromCourse(true);
    editor->setBoardId(0);
    editor->setBoardTitle(entity ? entity->CourseTitle : std::nullopt);
    editor->setCourseId(std::to_string(entity ? entity->CourseId.value_or(0) : 0));
    editor->setCatalogId(catalogId);
    // The call to view() is made for its effect: the editor's view is requested before its text
    // field is looked for, so the field can take the keyboard before the editor is presented.
    editor->view();
    if (editor->textViewComment) editor->textViewComment->becomeFirstResponder();
    myQACreateCtrlView = editor;
    presentViewController(editor, true);
}

void CourseMainViewController::showQAdetail(const std::shared_ptr<BaseViewController>& detail) {
    if (auto* nav = navigationController(); nav && detail) nav->pushViewController(detail, true);
}

void CourseMainViewController::recordNote() {
    if (isVisitor()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    auto editor = pf::fw::makeBoard<AddNoteView>();
    editor->courseId = std::to_string(entity ? entity->CourseId.value_or(0) : 0);
    editor->catalogId = catalogId;
    // As in askQuestion, the view is requested first so that the text field can become the first
    // responder.
    editor->view();
    if (editor->textViewComment) editor->textViewComment->becomeFirstResponder();
    myNoteCreateCtrlView = editor;
    presentViewController(editor, true);
}

void CourseMainViewController::editNote(pf::ui::Button& button) {
    if (isVisitor()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    CourseNoteTableViewCell* cell = nullptr;
    // The button does not know its note, so the search climbs through the enclosing views to the
    // nearest note cell, which holds the id and text. A button outside a note cell opens nothing.
    for (pf::ui::View* up = button.superview(); up && !cell; up = up->superview())
        cell = dynamic_cast<CourseNoteTableViewCell*>(up);
    if (!cell) return;
    auto editor = pf::fw::makeBoard<NoteEditView>();
    editor->courseId = std::to_string(entity ? entity->CourseId.value_or(0) : 0);
    editor->noteId = cell->noteId;
    editor->contentText = cell->note;
    presentViewController(editor, true);
}

void CourseMainViewController::deleteNote() {
    if (isVisitor()) VisitConfig::sharedInstance().showAlertView(alertDelegate());
}

// ---- closing the panel ----

void CourseMainViewController::closeBtnPress() {
    // The display type changes first because reloadContinueBtn reads it below: while it still said
    // the panel was open, the continue bar would stay hidden. The panel is taken down before the
    // bar is laid out.
    displayType = kNormal;
    showNormalView();
    closeBtnPressAction();
    reloadContinueBtn();
    coursePointRemainModel->getCoursePointRemain(std::to_string(entity ? entity->CourseId.value_or(0) : 0));
    setLeftPanPopCtrlEnabled(true);
}

// Takes down the open resource: cancels its address requests, stops the timer, pauses a running
// document download, slides the panel out and releases its screen. It may be called with nothing
// open, and then ends after the first three steps.
void CourseMainViewController::closeBtnPressAction() {
    if (documentUrlModel) ApiRoutine::cancel_ByClassName(documentUrlModel->entityClassLevel1);
    if (videoUrlModel) ApiRoutine::cancel_ByClassName(videoUrlModel->entityClassLevel1);
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    // closeLoadingPreview can lead here right after a tip was shown, so tips are left up for a
    // second before they are dismissed.
    pf::dispatchAfter(1.0, [weak, this] {
        if (weak.lock()) dismissTips();
    });
    // The timer is stopped before the early return, so a waiting refresh or close cannot act on
    // the next resource.
    stopIdleTimer();
    if (currentResourseId == 0) return;
    // Only a document's download is tied to its panel this way: if it is still running, status 1,
    // it is paused when the learner closes the panel.
    if (currentResourseType == 2) {
        const std::string key = std::to_string(currentResourseId);
        if (auto info = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(key); info && info->status == 1)
            QLDownloadManage::sharedInstance().pauseDownloadTask_KeyWithUerId(key);
    }
    // Clearing the id at once makes a second close return early and makes
    // downloadArrayChangeNotification ignore the resource from here on.
    currentResourseId = 0;
    closeBtn->setHidden(true);
    statusBgView->setHidden(true);
    auto panel = getCurrentStudyResource();
    isPreviewAnimation = true;
    std::shared_ptr<pf::ui::View> practice;
    // A practice panel may be on the page without being the current resource view, so it is
    // searched for among the subviews when no panel is found.
    if (!panel)
        for (const auto& child : view()->subviews())
            if (std::dynamic_pointer_cast<CoursePracticeMiniView>(child)) {
                practice = child;
                break;
            }
    // The mode is copied so that the animation uses the form the panel had when it was closed.
    const bool mini = isMiniShowMode;
    pf::ui::animate(
        kPanelSeconds,
        [panel, practice, mini] {
            if (panel) {
                Rect frame = panel->frame();
                // The small panel leaves upwards and fades: at y 64 with a height of 200 it moves
                // to -136. The other form leaves to the right by its own width.
                if (mini) {
                    frame.origin.y -= frame.height();
                    panel->setAlpha(0);
                } else {
                    frame.origin.x += frame.width();
                }
                panel->setFrame(frame);
                panel->setHidden(true);
            } else if (practice) {
                practice->setHidden(true);
            }
        },
        [weak, this](bool) {
            if (weak.lock()) isPreviewAnimation = false;
        });
    releasePanel(panel);
    // This test still sees the screen because releasePanel clears it only after the slide has
    // ended.
    if (currentResourseScreen && !isVisitor()) pf::NotificationCenter::defaultCenter().post(kProcessChange);
}

// Without a screen the panel is removed at once. With one, playback stops immediately, but the
// view and screen are kept until the slide-out is over; the delayed call holds its own references
// to them.
void CourseMainViewController::releasePanel(const std::shared_ptr<pf::ui::View> &panel) {
    auto screen = currentResourseScreen;
    auto player = std::dynamic_pointer_cast<VLCMovieViewCtrl>(screen);
    if (player) player->stopPlayback();
    if (!screen) {
        if (panel) panel->removeFromSuperview();
        currentResourseView.reset();
        return;
    }
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::dispatchAfter(kPanelSeconds, [weak, this, panel, player, screen] {
        if (!weak.lock()) return;
        if (panel) {
            panel->setHidden(true);
            panel->removeFromSuperview();
        }
        if (player) player->dismissNotification();
        // Another resource may have been opened during the delay, so the member is cleared only if
        // it still holds the screen being released.
        if (currentResourseScreen == screen) currentResourseScreen.reset();
    });
}

void CourseMainViewController::closeLoadingPreview() {
    // The added 1 makes a missing start time pass the strict comparison below, so the panel closes
    // at once. With a start time and the 0.8 s minimum, a failure after 0.3 s closes the panel 0.5
    // s later.
    const double elapsed = startloadDate ? pf::RunLoop::main().now() - *startloadDate : kFailedPreviewSeconds + 1;
    if (elapsed > kFailedPreviewSeconds) return closeBtnPress();
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    resetIdleTimerWithTimeInterval(kFailedPreviewSeconds - elapsed, [weak, this] {
        if (weak.lock()) closeBtnPress();
    });
}

// Prepares the change to full screen. The panel and its resource id stay, since
// playDocumentHorizontalScreen still needs that id.
void CourseMainViewController::closeSmallScreen() {
    if (documentUrlModel) ApiRoutine::cancel_ByClassName(documentUrlModel->entityClassLevel1);
    if (currentResourseScreen) pf::NotificationCenter::defaultCenter().post(kProcessChange);
}

// ---- alerts and handlers ----

void CourseMainViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    // Rebuilds the download from the members that download() stored when the button was pressed,
    // because the alert itself carries no resource.
    const auto download = [this] {
        pf::Value dict = pf::Value::object({{"Title", pf::Value(resTitle.value_or(""))}, {"CatalogId", pf::Value(catalogId)}});
        downloadResource(resourceId ? pf::Value(*resourceId).toInt() : 0, resType, dict);
    };
    switch (alert.tag) {
    case kDataNoticeTag:
        if (index == 0) download();
        break;
    case kAllNetworksTag:
        if (index != 1) break;
        // The choice is stored before the download starts, so later presses on such a network get
        // the notice instead of this question.
        CommonData::sharedInstance().setIsDownloadInAllNetwork(true);
        // The alert a tap raised downloads the tapped resource, never an earlier download press.
        if (!resourceId && currentResourseId != 0) {
            resourceId = std::to_string(currentResourseId);
            resType = currentResourseType;
        }
        download();
        break;
    case VisitConfig::kAlertTag:
        if (index == 1) VisitConfig::pushLoginViewController(navigationController());
        break;
    default: break;
    }
}

void CourseMainViewController::downloadArrayChangeNotification() {
    // Only an open document is waiting for its download; with no resource or another type the
    // change does not concern the panel.
    if (currentResourseId == 0 || currentResourseType != 2) return;
    auto info = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(currentResourseId));
    if (!info) return;
    if (info->status == 2) {
        // Only a document still waiting behind its preview opens: a reader already shown stays,
        // whatever else the download list changed.
        if (std::dynamic_pointer_cast<CourseLoadingTipView>(currentResourseView)) getDocumentCacheData(*info);
        return;
    }
    // States 4 and 5 are both handled as a failed download: the learner is told and the panel is
    // closed after its minimum time.
    if (info->status == 4 || info->status == 5) {
        presentMessageTips("下载文件失败，请重新下载");
        closeLoadingPreview();
    }
}

void CourseMainViewController::reachabilityChanged(const pf::Notification&) {
    if (pf::net::Reachability::shared().isReachable()) QLDownloadManage::sharedInstance().resumeAllDownloadTask();
}

// ---- the one-shot timer ----

void CourseMainViewController::resetIdleTimerWithTimeInterval(double seconds, std::function<void()> action) {
    if (idleTimer) return;
    idleTimer = pf::Timer::scheduled(seconds, false, [action = std::move(action)](pf::Timer&) { action(); },
                                     pf::RunLoopMode::Common);
}

void CourseMainViewController::stopIdleTimer() {
    if (!idleTimer) return;
    // The timer is invalidated before the reference is dropped, because a scheduled timer could
    // otherwise still run its action.
    if (idleTimer->isValid()) idleTimer->invalidate();
    idleTimer.reset();
}

bool& CourseMainViewController::timerRunValue() {
    // The flag is a static inside the function, so all instances of this page share one value,
    // which starts as false.
    static bool run = false;
    return run;
}

void CourseMainViewController::setTimerRun(bool run) {
    if (run == timerRunValue()) return;
    timerRunValue() = run;
    // A far future date holds the timer without discarding it, and a past date makes it due at
    // once, whatever time was left. Setting the value it already has returns above, so it does not
    // disturb a waiting timer.
    if (idleTimer) idleTimer->setFireDate(run ? pf::Timer::distantPast : pf::Timer::distantFuture);
}

void CourseMainViewController::defaultMsgCenter(int command) {
    // Command 1 leaves the page; other commands are ignored.
    if (command == 1) popViewCtrl();
}

void CourseMainViewController::popViewCtrl() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
