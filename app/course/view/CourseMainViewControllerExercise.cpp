// The exercise hand-over: the learner's status behind the practice panel's 0.8 s of loading, the
// panel's start, review and redo, the answering screen and the result screen after it, and the
// panel refreshed when the learner comes back.
#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/question/store/AnswerStateStore.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<QuestionDataCenterManagerDelegate> CourseMainViewController::selfAsDataDelegate() {
    // The returned pointer shares the page's ownership count but points at its data-delegate part,
    // so no second count is started for the same object.
    return {self(), static_cast<QuestionDataCenterManagerDelegate*>(this)};
}

void CourseMainViewController::showPraticeResource(std::int64_t resourceId, std::int64_t type) {
    getExerciseStatus(resourceId, type);
}

void CourseMainViewController::getExerciseStatus(std::int64_t resourceId, std::int64_t type) {
    // The false flag marks the request as one for the panel: its answer refreshes the practice
    // panel instead of starting a download.
    requestExerciseStatus(resourceId, type, false);
}

// The data centre answers the page: the status model is the data centre's, not observed here.
std::shared_ptr<GetExerciseStatusModel> CourseMainViewController::requestExerciseStatus(std::int64_t resourceId,
                                                                                        std::int64_t type,
                                                                                        bool isDownloadTaskRequest) {
    auto model = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    model->courseId = entity ? entity->CourseId : std::nullopt;
    model->catalogId = catalogId;
    model->unitResourceId = resourceId;
    model->exerciseType = type;
    model->catalogTitle = catalogTitle;
    model->isDownloadTaskRequest = isDownloadTaskRequest;
    // The page makes itself the delegate before each request it sends to the data centre, so that
    // the answer comes back here and not to whichever delegate was set last.
    practiceCenter->setDelegate(selfAsDataDelegate());
    practiceCenter->requestExerciseDataType_withModel(QuestionDataCenterManager::Status, model);
    return model;
}

// The panel keeps its loading state at least 0.8 s after it appeared. A status for a panel no
// longer shown takes nothing, the page's one-shot timer least of all: the next resource needs it.
void CourseMainViewController::refreshPracticeAfterMinimum() {
    if (!preView || currentResourseView != preView) return;
    // With the 0.8 s minimum, a status that arrives 0.3 s after the panel appeared waits another
    // 0.5 s, and one that arrives after 1 s is shown at once. Without a recorded start the minimum
    // counts as already passed.
    const double elapsed = startloadDate ? pf::RunLoop::main().now() - *startloadDate : kFailedPreviewSeconds;
    if (elapsed >= kFailedPreviewSeconds) return updatePracticePreView();
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    resetIdleTimerWithTimeInterval(kFailedPreviewSeconds - elapsed, [weak, this] {
        if (weak.lock()) updatePracticePreView();
    });
}

// Fills the panel from the data centre's status after one more short delay.
void CourseMainViewController::updatePracticePreView() {
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::dispatchAfter(kPracticeRefreshSeconds, [weak, this] {
        // The panel is checked again because the learner may have closed it or opened another
        // resource during the delay.
        if (!weak.lock() || !preView || currentResourseView != preView) return;
        // For an exercise the size carried from the catalogue is its number of questions, which is
        // why it is shown as the count here.
        if (preView->labelPraticeCount)
            preView->labelPraticeCount->setText(pf::format("共%ld题", static_cast<long>(resSize.value_or(0))));
        auto status = practiceCenter->statusData();
        // The status is copied into the panel before updateUIStatusBeforeShow, so the buttons are
        // laid out for the new state. With status 2 the best result is loaded as well.
        preView->exerciseStatus = status ? status->Status : std::nullopt;
        preView->stopLoading();
        preView->updateUIStatusBeforeShow();
        if (preView->exerciseStatus == 2) preView->loadBestResultData();
    });
}

void CourseMainViewController::refreshPracticeState() {
    // The answering screens may have taken the data centre's delegate while they were open, so the
    // page claims it again before refreshing.
    practiceCenter->setDelegate(selfAsDataDelegate());
    refreshPracticeAfterMinimum();
}

void CourseMainViewController::preView_sender(CoursePracticeMiniView&, pf::ui::Control&) {
    // This member is read much later, when pushAnswerViewCtrl opens the screen, so each of the
    // three panel buttons sets it before starting. A stale true would open the question card on a
    // normal start.
    isFromMiniLookBackScreen = false;
    startAnswer(true);
}

void CourseMainViewController::lookBackPrac_sender(CoursePracticeMiniView&, pf::ui::Control&) {
    isFromMiniLookBackScreen = true;
    // A look back asks for the same data as a start, but with isStart false.
    startAnswer(false);
}

void CourseMainViewController::restartPrac_sender(CoursePracticeMiniView&, pf::ui::Control&) {
    isFromMiniLookBackScreen = false;
    // A new attempt first drops the stored answering state of this resource. The status is then
    // set to 1 before startAnswer runs, because startAnswer picks its request by that value: a
    // status of 3 left in place would ask for a redo, while 1 asks for a start.
    AnswerStateStore(currentResourseId, std::nullopt).clearForNewAttempt();
    if (auto status = practiceCenter->statusData()) status->Status = 1;
    startAnswer(true);
}

void CourseMainViewController::startAnswer(bool isStart) {
    auto status = practiceCenter->statusData();
    const auto& statusModel = practiceCenter->getStatusModel;
    // The type of the last status request is preferred, and the current resource's type stands in
    // when there is no such request or it has no type.
    const std::int64_t type = statusModel ? statusModel->exerciseType.value_or(currentResourseType) : currentResourseType;
    auto model = exerciseStart(currentResourseId, type, isStart, false);
    practiceCenter->setDelegate(selfAsDataDelegate());
    // Status 3 turns the request into a redo; other values, and a missing status, lead to a start.
    const bool redoing = status && status->Status == 3;
    practiceCenter->requestExerciseDataType_withModel(redoing ? QuestionDataCenterManager::Redo
                                                              : QuestionDataCenterManager::Start,
                                                      model);
}

// Fills a start request but does not send it; the caller passes it to the data centre. The title
// is the last one stored in resTitle, which the download path replaces with the title of its own
// press.
std::shared_ptr<ExerciseStartModel> CourseMainViewController::exerciseStart(std::int64_t resourceId, std::int64_t type,
                                                                            bool isStart, bool isDownloadTaskRequest) {
    auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(std::static_pointer_cast<pf::fw::Responder>(self()));
    model->courseId = entity ? entity->CourseId : std::nullopt;
    model->unitResourceId = resourceId;
    model->exerciseType = type;
    model->isStart = isStart ? 1 : 0;
    model->catalogId = catalogId;
    model->exerciseTitle = resTitle;
    model->isDownloadTaskRequest = isDownloadTaskRequest;
    return model;
}

// Receives the data centre's answers. For the panel, a status refreshes it and a start or redo
// opens the answering screen. For a download the calls form a chain: the status answer sends a
// start request, and the start answer supplies the question ids for the task.
void CourseMainViewController::dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) {
    if (type == QuestionDataCenterManager::Status) {
        auto model = result.modelAs<GetExerciseStatusModel>();
        if (!model) return;
        // A record without a usable question count takes the one the catalogue gave: a total of 0
        // with a size of 12 is stored as 12. The corrected record is saved, so later reads from
        // the cache have the count too.
        if (auto status = model->exerciseStatusData; status && status->TotalCount.value_or(0) < 1) {
            status->TotalCount = static_cast<std::int64_t>(resSize.value_or(0));
            model->unitResourceId = status->unitResourceId;
            model->saveCache();
        }
        if (!model->isDownloadTaskRequest) return refreshPracticeAfterMinimum();
        const std::int64_t pressed = model->unitResourceId.value_or(0);
        auto start = exerciseStart(pressed, model->exerciseType.value_or(0), false, true);
        // The title stored by downloadResource is moved to the start request, and its entry is
        // erased so that the map does not grow with finished presses. If there is no entry, the
        // lookup creates an empty one, which the erase removes again.
        start->exerciseTitle = exerciseDownloadTitles[pressed];
        exerciseDownloadTitles.erase(pressed);
        downloadResourseModelArray.push_back(start);
        practiceCenter->setDelegate(selfAsDataDelegate());
        practiceCenter->requestExerciseDataType_withModel(QuestionDataCenterManager::Start, start);
        return;
    }
    if (type == QuestionDataCenterManager::Start) {
        auto model = result.modelAs<ExerciseStartModel>();
        auto data = model ? model->exerciseStartData : nullptr;
        if (!data) return;
        // Without the download flag this was a press in the panel, so the questions are opened and
        // not stored as a task.
        if (!model->isDownloadTaskRequest) return pushAnswerViewCtrl(data->getAnswerInfo());
        // An exercise's task is keyed by its resource id as text and holds question ids where a
        // video or document task holds addresses.
        QLDownloadManage::sharedInstance().addQuestionDownloadTask_Key(
            std::to_string(data->unitResourceId.value_or(0)), data->getQuestionIdArr(),
            entity ? entity->CourseTitle.value_or("") : "", model->exerciseTitle.value_or(""), data->courseId);
        tableViewCourseMain->reloadData();
        return;
    }
    if (type == QuestionDataCenterManager::Redo) {
        // A redo answer is read as a plain record, not as the request model, so there is no
        // download flag to test and the answering screen opens directly.
        if (auto data = result.recordAs<ExerciseStartData>()) pushAnswerViewCtrl(data->getAnswerInfo());
    }
}

void CourseMainViewController::dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult&) {
    if (type == QuestionDataCenterManager::Status) {
        // A panel without a status cannot be used, so it is closed after its minimum time. When a
        // start fails the panel stays open and the learner can press again.
        closeLoadingPreview();
        presentFailureTips(PubFunction::isConnectNetWork() ? "获取用户做题状态失败" : kOfflineTip);
        return;
    }
    if (type == QuestionDataCenterManager::Start) presentFailureTips("练习加载失败，请检测网络设置");
}

// Opens the answering screen. The entry data and the last status are set before the push so that
// the screen has them when it appears.
void CourseMainViewController::pushAnswerViewCtrl(const ExerciseStartData::AnswerInfo& info) {
    auto* nav = navigationController();
    if (!nav) return;
    auto answer = AnswerViewController::create();
    answer->isFromMiniLookBackScreen = isFromMiniLookBackScreen.value_or(false);
    answer->setEntryParameters(info);
    auto status = practiceCenter->statusData();
    answer->lastExerciseState = status ? status->Status : std::nullopt;
    nav->pushViewController(answer, true);
    // These calls follow the push, so they act on a screen that is already on the navigation
    // stack. A look back opens the question card, and status 3 restarts the wrongly answered
    // questions.
    if (answer->isFromMiniLookBackScreen) answer->openQuestionCardCtrlFromLastReview(true);
    if (answer->lastExerciseState == 3) answer->questionCardRestartIncorrectAnswer();
}

void CourseMainViewController::answerViewNotification(const pf::Notification& notification) {
    const pf::Value* command = notification.userInfo.get("MsgCenter_Key");
    // Other commands sent through the same notification are ignored. The push of the result screen
    // is delayed, and skipped if the page has gone by then.
    if (!command || command->toText() != "showScoreCtrl") return;
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::dispatchAfter(kScorePushSeconds, [weak, this] {
        if (weak.lock()) pushScoreStatisticsViewCtrl();
    });
}

void CourseMainViewController::pushScoreStatisticsViewCtrl() {
    auto* nav = navigationController();
    if (!nav) return;
    auto score = ScoreStatisticsViewController::create();
    score->courseId = entity ? entity->CourseId.value_or(0) : 0;
    score->catalogId = catalogId;
    // The attempt is identified by the serial id of the last start data, and the resource by the
    // data centre's status record; without that record the resource and type are 0.
    score->serialId = practiceCenter->startData ? practiceCenter->startData->SerialId : std::nullopt;
    auto status = practiceCenter->statusData();
    score->resourceId = status ? status->unitResourceId.value_or(0) : 0;
    score->type = status ? status->exerciseType.value_or(0) : 0;
    nav->pushViewController(score, true);
}
