// The exam screen's countdown against the server's clock, keeping and uploading the answers, the
// hand-in and its outcomes, the score screen and a new attempt.
#include <cmath>

#include "app/exam/view/score/ExamScoreStatisticsCtrl.h"
#include "app/exam/view/screen/ExamViewController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/config/timeInfo.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Toast.h"

namespace {

// Runs the attempt from countdown to score. Each answer is stored on the device, uploaded and
// marked on the card. A hand-in, claimed once through handingIn, uploads the whole set of answers
// first, and the reply to that upload sends the end of the exam. A result clears the attempt and
// opens the score, while a failure gives the exam back to the learner. A new attempt makes two
// requests, start and questions, before the old state is reset. The reply handlers tell the stages
// apart by finalUpload and isRestartExam.
bool succeeded(const ApiRoutine& routine) { return routine.state() == pf::fw::MessageState::Succeeded; }

}  // namespace

// An error record is tried first, then an envelope that does not validate. An empty message counts
// as none, so the caller's fallback is shown instead of a blank tip.
std::string ExamViewController::serverMessageOr(const ApiRoutine& routine, const std::string& fallback) {
    if (auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine.respone); error && error->_m && !error->_m->empty())
        return *error->_m;
    auto envelope = std::dynamic_pointer_cast<ResponeActiveObject>(routine.respone);
    if (envelope && !envelope->validate() && envelope->Message && !envelope->Message->empty()) return *envelope->Message;
    return fallback;
}

void ExamViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (!serverTimeModel || !serverTimeModel->isSelfApi(routine)) return;
    const auto state = routine.state();
    // A failed time request starts the count as well, with the time timeInfo then gives; otherwise
    // the exam would stand without a countdown.
    if (state != pf::fw::MessageState::Succeeded && state != pf::fw::MessageState::Failed) return;
    serverTimeModel.reset();
    startCount();
}

// The total is what is left now, already less the time elapsed, so secSum has to start at zero.
// With 3600 seconds allowed and 600 gone, the total is 3000; keeping an old secSum would take
// elapsed time off twice.
void ExamViewController::startCount() {
    answerTotalSecond = examLeftTime();
    resetIdleTimer();
    secSum = 0;
    updateTimeText();
}

std::int64_t ExamViewController::examLeftTime() {
    // Whole seconds, as the server's date texts are read.
    const double now = std::floor(timeInfo::sharedInstance()->serverRealTime().seconds);
    const double elapsed = std::fabs(now - PubFunction::getLongTimeStr(beginTime.value_or("")).seconds);
    // With a limit of 3600 and a start 600 seconds ago, 3000 remain; if the window closes in 1200
    // seconds, the result is 1200. It turns negative once either bound has passed, and callers
    // treat zero or less as time over.
    double left = limitSeconds - elapsed;
    // The window's close bounds the attempt too.
    if (endTime && !endTime->empty()) left = std::min(left, PubFunction::getLongTimeStr(*endTime).seconds - now);
    leftTime = static_cast<std::int64_t>(std::trunc(left));
    return leftTime;
}

void ExamViewController::resetIdleTimer() {
    // A timer that exists is kept, so a second call cannot make the count run at double speed. The
    // callback holds the screen weakly, so the repeating timer does not keep it alive.
    if (idleTimer) return;
    std::weak_ptr<ExamViewController> weak = weakSelf();
    idleTimer = pf::Timer::scheduled(1.0, true, [weak](pf::Timer&) {
        if (auto self = weak.lock()) self->idleTimerExceeded();
    }, pf::RunLoopMode::Common);
    timerRunning = true;
}

// Two counts advance together: secSum since the countdown was last set, and lastSec since the last
// upload that went through, which keepAnswer records as the seconds of an answer.
void ExamViewController::idleTimerExceeded() {
    ++secSum;
    ++lastSec;
    updateTimeText();
    if (timeMode != 1) return;
    const auto left = answerTotalSecond - secSum;
    // Equality shows the tip on a single tick: a total of 3000 reaches it at secSum 2700 and runs
    // out at 3000. A count that starts with 300 seconds or fewer passes without it.
    if (left == 300) {
        pf::ui::ToastCenter::shared().makeToast(*view(), "     倒计时5分钟啦,加油！     ", 1.0, pf::ui::ToastPosition::Bottom);
        return;
    }
    if (left > 0) return;
    timeUp();
}

void ExamViewController::timeUp() {
    // The timer stops first, or the next tick would find no time left and come here again. The
    // hand-in is claimed before the two delays, so a learner who confirms during those 2.3 seconds
    // does not start a second one. Each delayed step looks the screen up again and ends if it is
    // gone.
    stopIdleTimer();
    if (!beginHandIn()) return;
    if (isOpenSubjectiveVC) pf::NotificationCenter::defaultCenter().post("subVCNeedToDimiss");
    std::weak_ptr<ExamViewController> weak = weakSelf();
    pf::dispatchAfter(0.3, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->presentLoadingTips("倒计时已结束,交卷中...");
        pf::dispatchAfter(2.0, [weak] {
            if (auto screen = weak.lock()) screen->handIn();
        });
    });
}

void ExamViewController::stopIdleTimer() {
    if (idleTimer) idleTimer->invalidate();
    idleTimer.reset();
}

void ExamViewController::updateTimeText() {
    if (progressLabel) progressLabel->setText(PubFunction::formatTimeInterval(static_cast<double>(answerTotalSecond - secSum), true));
}

void ExamViewController::setTimerRun(bool run) {
    // Only a change moves the fire date. Without this check each repeated resume would set a date
    // in the past and cause an extra tick at once.
    if (run == timerRunning) return;
    if (idleTimer) idleTimer->setFireDate(run ? pf::Timer::distantPast : pf::Timer::distantFuture);
    timerRunning = run;
}

// The one way an answer enters the attempt, for choices and typed text alike. userAnswerDic holds
// the whole attempt for the hand-in, and userCurSubAnswerDic holds what no upload has carried
// through yet. With nullopt both maps are stored unchanged, the seconds are noted and the count is
// refreshed, without an upload.
void ExamViewController::keepAnswer(std::optional<pf::ValueList> answers) {
    auto question = currentQuestion();
    if (!question) return;
    const std::string id = questionIdArr[static_cast<std::size_t>(showQuestionIndex)];
    userCurQuestionId = id;
    if (answers) {
        userAnswerDic[id] = pf::Value(*answers);
        userCurSubAnswerDic[id] = pf::Value(*answers);
    }
    const ExamAnswerStore kept = store();
    // The device copy is written before the upload starts, so a failed request loses no answer.
    kept.saveUserAnswerDic(userAnswerDic);
    kept.saveUserCurAnswerDic(userCurSubAnswerDic);
    if (questionScrollView) questionScrollView->isAgainDisplay = false;
    // This comes before the upload, which copies answersSeconds into its request.
    answersSeconds[id] = pf::Value(lastSec);
    if (answers) {
        saveQuestionAnswer_question(*answers, *question);
        setQuestionCardAnswer_question(*answers, *question);
    }
    // The recount reads the card, so it follows the card's update.
    getHadAnswerInfo();
}

void ExamViewController::commitAnswerWithanswerText(const std::string& text) {
    // Set before the upload starts, because the reply handler reads it to show the question again
    // with its new answer.
    isCommitSubjective = true;
    keepAnswer(pf::ValueList{pf::Value(text), pf::Value("7")});
}

void ExamViewController::saveQuestionAnswer_question(const pf::ValueList& answers, const CQuestion&) {
    // An empty list is not sent by itself, but it stays in the map and goes along with the next
    // upload.
    if (answers.empty()) return;
    auto upload = ownModel(mySaveExamAnswerModel);
    // Everything not yet through is sent, not just this answer: if question 1 failed while online,
    // the upload for question 2 carries both.
    upload->answersDic = userCurSubAnswerDic;
    upload->examId = exam_id;
    upload->paperId = parperId ? std::optional<std::string>(std::to_string(*parperId)) : std::nullopt;
    upload->answersSeconds = answersSeconds;
    upload->firstPage();
}

void ExamViewController::queueOffline(ApiRoutine& routine) {
    OfflineDataManage::sharedInstance()->addOfflineData(OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kExam));
    // Marking the routine as succeeded lets both callers go on past their success check as if the
    // server had taken the request.
    routine.markState(pf::fw::MessageState::Succeeded);
    routine.cancel();
}

void ExamViewController::saveExamAnswerApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Sending) return;
    dismissTips();
    // Answer uploads and the hand-in's upload share this handler, and identity with finalUpload
    // tells them apart. Outside a hand-in the weak pointer yields null, which matches no routine.
    const bool isFinal = finalUpload.lock().get() == &routine;
    if (routine.state() == pf::fw::MessageState::Failed && !PubFunction::isConnectNetWork()) queueOffline(routine);
    // An ordinary upload that fails online ends here without a tip. Its answers stay in
    // userCurSubAnswerDic and lastSec runs on, so the next upload makes up for it.
    if (!succeeded(routine)) {
        if (isFinal && routine.state() == pf::fw::MessageState::Failed) {
            finalUpload.reset();
            // Answers the server read and refused (the time allowed is over) would be refused
            // again on every try: the end decides the hand-in. Without such an answer the
            // learner tries again, and the answers stay.
            if (routine.answerJson() && routine.answerJson()->isObject()) {
                sendExamEnd();
                return;
            }
            presentFailureTips("交卷失败，请重试");
            handInFailed();
        }
        return;
    }
    // Uploaded or queued answers need no second sending, and the seconds of the next answer start
    // over.
    lastSec = 0;
    userCurSubAnswerDic.clear();
    if (isCommitSubjective) {
        isCommitSubjective = false;
        displayQuestionAtIndex(showQuestionIndex);
    }
    if (isFinal) {
        // Forgetting the routine before the end is sent lets one final upload lead to one end.
        finalUpload.reset();
        sendExamEnd();
    }
}

void ExamViewController::setQuestionCardAnswer_question(const pf::ValueList& answers, const CQuestion& question) {
    const auto status = ExamAnswerStore::cardStatus(answers, question);
    updateCardEntry(question, [status](CQuestionCard& entry) { entry.status = status; });
}

void ExamViewController::getHadAnswerInfo() {
    // The count is rebuilt from the card, so changing an answer does not count it twice and
    // clearing one lowers it. Statuses 2, 0, none and 1 give 2.
    answerCount = 0;
    for (const auto& part : questionCardArr) {
        if (!part || !part->QuestionIds) continue;
        for (const auto& element : *part->QuestionIds)
            if (auto entry = element.as<CQuestionCard>(); entry && entry->status.value_or(0) > 0) ++answerCount;
    }
}

void ExamViewController::submitExercise() {
    finishAnswerAction();
    questionCardCommitExamAnswer();
}

void ExamViewController::questionCardCommitExamAnswer() {
    const auto done = answerCount;
    const auto total = static_cast<std::int64_t>(questionCount());
    std::shared_ptr<ZTUIAlertView> alert;
    if (done <= 0) {
        alert = pf::ui::make<ZTUIAlertView>(std::string("提交答案"), std::string("您还没有作答，不能提交答案！"), alertDelegate(),
                                            std::string("确 定"), std::vector<std::optional<std::string>>{});
        alert->setTag(kNoAnswerAlert);
    } else {
        // With 7 of 10 done the message names 7 done and 3 open. The lower bound of zero keeps a
        // card with more answered entries than there are questions from showing a negative number.
        const std::string message = done == total ? std::string("您已完成全部题目，确定提交答案吗？")
                                                  : "已完成" + std::to_string(done) + "题，还有" +
                                                        std::to_string(std::max<std::int64_t>(0, total - done)) + "题未做\n确定提交答案吗？";
        alert = pf::ui::make<ZTUIAlertView>(std::string("提交答案"), message, alertDelegate(), std::string("取 消"),
                                            std::vector<std::optional<std::string>>{std::string("确 定")});
        alert->setTag(kSubmitAlert);
        // Only this alert is remembered, so that the score screen can close it if the time runs
        // out while it is open.
        handInQuestion = alert;
    }
    alert->show();
}

void ExamViewController::examSubmitAnswer() {
    // The claim comes before the timer is touched, so a refused call changes nothing.
    if (!beginHandIn()) return;
    stopIdleTimer();
    handIn();
}

// The time-out's tip and the alert stay up while a hand-in runs: a second one would send the end
// again and open the score once more.
bool ExamViewController::beginHandIn() {
    if (handingIn) return false;
    handingIn = true;
    return true;
}

void ExamViewController::handIn() {
    ZTLOG("%@", std::string("examCtrlSubmitAnswer"));
    auto finish = ownModel(myExamFinishModel);
    // The end's ids are set now, though sendExamEnd sends them only after the final upload is
    // answered.
    finish->examId = exam_id;
    finish->targetExamId = targetExamId;
    needToFinishAnswer();
}

void ExamViewController::needToFinishAnswer() {
    auto upload = ownModel(mySaveExamAnswerModel);
    // Unlike the upload after a single answer, this sends the whole attempt, including answers
    // that went through before.
    upload->answersDic = userAnswerDic;
    upload->examId = exam_id;
    upload->paperId = parperId ? std::optional<std::string>(std::to_string(*parperId)) : std::nullopt;
    upload->answersSeconds = answersSeconds;
    upload->firstPage();
    // Taken after firstPage, so that it names the request just sent; saveExamAnswerApi continues
    // the hand-in only for this routine.
    finalUpload = upload->sentRoutine;
}

// The learner stays on the exam, answers on and may hand in again, so the count the hand-in stopped
// goes on from the server's clock while time is left. With none left, or offline (the hand-in then
// waits in the offline queue), it stays stopped: a count that handed in by itself would repeat the
// failing hand-in every few seconds, or queue it again.
void ExamViewController::handInFailed() {
    handingIn = false;
    if (PubFunction::isConnectNetWork() && examLeftTime() > 0) startCount();
}

void ExamViewController::sendExamEnd() {
    auto finish = ownModel(myExamFinishModel);
    // A result of an earlier hand-in must not stand for this one.
    finish->examFinishData.reset();
    finish->firstPage();
}

void ExamViewController::examSubmitApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Sending) {
        presentLoadingTips("");
        return;
    }
    dismissTips();
    if (routine.state() == pf::fw::MessageState::Failed) {
        if (PubFunction::isConnectNetWork()) {
            presentFailureTips(serverMessageOr(routine, "交卷失败，请重试"));
            handInFailed();
            return;
        }
        // Offline the end is queued and the saved position and time go back to zero. The routine
        // then counts as succeeded and goes on to the result check below.
        queueOffline(routine);
        store().saveLastQuestionIndex(0);
        store().saveAnswerHadCostSecond(0);
    }
    if (!succeeded(routine)) return;
    auto result = myExamFinishModel->examFinishData;
    // Success of the request alone is not enough. A queued end has no result, because sendExamEnd
    // cleared the field, so it takes this branch and the learner's answers are kept.
    if (!result) {
        presentFailureTips(serverMessageOr(routine, "交卷失败，请重试！"));
        handInFailed();
        return;
    }
    presentSuccessTips("交卷成功");
    // The result is copied to the screen before the score opens, as pushScoreStatisticsViewCtrl
    // reads these fields. handingIn stays set, so the finished attempt cannot be handed in again
    // before a new one begins.
    HasMarked = result->HasMarked;
    CurrentScore = result->CurrentScore;
    CanResitTimes = result->CanResitTimes;
    IsPass = result->IsPass;
    store().saveLastQuestionIndex(0);
    store().saveAnswerHadCostSecond(0);
    // Answers are wiped only here, once a result has arrived; the failure branches above return
    // before it.
    cleanUserExamData();
    pushScoreStatisticsViewCtrl();
}

void ExamViewController::pushScoreStatisticsViewCtrl() {
    // A hand-in the time-out made leaves the learner's question of it open: it is answered, and
    // the score stands alone.
    if (auto question = handInQuestion.lock()) question->dismissWithClickedButtonIndex(0, false);
    auto score = ExamScoreStatisticsCtrl::create();
    // A value the server left out reads as zero: not marked, no score, no resits, not passed.
    score->hasMarked = HasMarked.value_or(0) != 0;
    score->currentScore = CurrentScore.value_or(0);
    score->canResitTimes = CanResitTimes.value_or(0);
    score->isPassed = IsPass.value_or(0) != 0;
    presentViewController(score, true);
}

void ExamViewController::restartPratice() {
    // The attempt just handed in is closed on the server: a new one needs the network.
    if (!PubFunction::isConnectNetWork()) {
        presentFailureTips("考试出题失败，请检测网络设置");
        return;
    }
    // The flag has to last through the start and the question fetch; getQuestionInfoApi uses it to
    // choose the reset.
    isRestartExam = true;
    userStatus = 0;
    loadingView()->setHidden(false);
    view()->bringSubviewToFront(loadingView().get());
    // The earlier start model is detached and replaced, so a late reply of it no longer reaches
    // this screen and the new attempt begins without its data.
    if (myExamStartModel) myExamStartModel->removeObserver(this);
    myExamStartModel.reset();
    auto start = ownModel(myExamStartModel);
    start->examId = exam_id;
    start->loadCache();
    start->firstPage();
}

void ExamViewController::examStartApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Sending) return;
    dismissTips();
    auto data = myExamStartModel->examStartData;
    if (succeeded(routine) && data) {
        emptyView()->setHidden(true);
        startFailed = false;
        auto info = data->getExamInfo();
        questionIdArr = data->getExamIdArr();
        examTitle = data->Title.value_or("");
        examInfo = data->Summary.value_or("");
        TotalScore = data->TotalScore.value_or(0);
        // The ids are replaced before store() is called, since each store is built from the
        // current exam_id and parperId; earlier, the new card would be saved under the old
        // attempt. Likewise beginTime has to be new before examLeftTime reads it, and
        // questionIdArr before the questions are fetched.
        parperId = data->PaperId;
        exam_id = data->examId;
        beginTime = data->BeginTime;
        questionCardArr = data->getExamCardArray();
        store().saveLastQuestionCardData(questionCardArr);
        answerTotalSecond = examLeftTime();
        reGetQuestion();
        return;
    }
    // States in between are ignored, but a success without data falls through and is handled as a
    // failed start.
    if (routine.state() != pf::fw::MessageState::Failed && !succeeded(routine)) return;
    // A tap on the empty view then repeats the start; fetching questions alone would use the ids
    // of the attempt already closed.
    startFailed = true;
    emptyView()->setEmptyImg(std::nullopt, std::string("获取题目失败，请点击重新获取"));
    emptyView()->setHidden(false);
    view()->bringSubviewToFront(emptyView().get());
    loadingView()->setHidden(true);
    presentFailureTips("考试出题失败");
}

void ExamViewController::restartPraticeResetData() {
    // The hand-in claim of the last attempt is released only now that the new questions are here,
    // so a failed restart leaves it closed.
    handingIn = false;
    createQuizView();
    showQuestionIndex = 0;
    questionMode = 5;
    cleanUserExamData();
    // The hand-in stopped the old timer, so this makes a new one. It follows the cleanup, which
    // zeroes secSum, so the text shows the full time examStartApi worked out.
    resetIdleTimer();
    updateTimeText();
    store().saveAnswerHadCostSecond(secSum);
    showQuestionAtIndex(0);
    store().saveLastQuestionIndex(0);
}

// Clears the attempt in memory and on the device, both after a result and when a new attempt
// begins. The store is built from the ids held at the call, so each call clears the attempt that
// is current then.
void ExamViewController::cleanUserExamData() {
    const ExamAnswerStore kept = store();
    kept.removeCards();
    userAnswerDic.clear();
    userCurSubAnswerDic.clear();
    kept.removeAnswers();
    for (const auto& part : questionCardArr) {
        if (!part || !part->QuestionIds) continue;
        for (const auto& element : *part->QuestionIds)
            if (auto entry = element.as<CQuestionCard>()) {
                // The entries are changed in place, so the card itself stays usable with its
                // questions while its answers and unsure marks go.
                entry->status = 0;
                entry->hasMarked = 0;
            }
    }
    // This matches what getHadAnswerInfo would find now that each status is zero.
    answerCount = 0;
    secSum = 0;
    // The seconds of the attempt cleared are not the next attempt's.
    lastSec = 0;
    answersSeconds.clear();
    kept.saveAnswerHadCostSecond(0);
    showQuestionIndex = 0;
    kept.saveLastQuestionIndex(0);
}
