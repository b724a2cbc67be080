// Submission, the result screen, review, the question card and the restarts of the answering screen.
#include <algorithm>

#include "app/question/answer/card/QuestionCardGrid.h"
#include "app/question/answer/card/QuestionCardViewController.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"

namespace {

std::vector<std::optional<std::string>> confirm() { return {std::string("确 定")}; }

// The tag tells the delegate which question was asked. With withCancel false, the single button
// takes the cancel position, so there is nothing to choose.
void showAlert(AnswerViewController& screen, int tag, const std::string& message, bool withCancel,
               const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate) {
    auto alert = withCancel ? pf::ui::make<ZTUIAlertView>(std::string("提交答案"), message, delegate, std::string("取 消"), confirm())
                            : pf::ui::make<ZTUIAlertView>(std::string("提交答案"), message, delegate, std::string("确 定"),
                                                          std::vector<std::optional<std::string>>{});
    alert->setTag(tag);
    alert->show();
    (void)screen;
}

}  // namespace

// Only asks; the sending is done by examSubmitAnswer. With 7 of 10 answered the message names 7
// done and 3 left, and with none answered it offers no submission. The lower bound of 0 keeps a
// negative number out of the text should more answers than pages be held.
void AnswerViewController::questionCardCommitAnswer() {
    if (submitting_) return;
    setTimerRun(false);
    const auto n = questionCount();
    const auto d = answerCount;
    if (d > 0 && d == n) {
        showAlert(*this, kSubmitAlert, "您已完成全部题目，确定提交答案吗？", true, alertDelegate());
    } else if (d > 0) {
        showAlert(*this, kSubmitAlert,
                  "已完成" + std::to_string(d) + "题，还有" + std::to_string(std::max<std::int64_t>(0, n - d)) +
                      "题未做\n确定提交答案吗？",
                  true, alertDelegate());
    } else {
        showAlert(*this, kNoAnswerAlert, "您还没有作答，不能提交答案！", false, alertDelegate());
    }
}

// An answer counts as right unless one of its results, at the odd positions, is 2. An empty list
// would thus count as right, which is why examSubmitAnswer lets only filled lists into
// userTotalAnswerDic.
std::int64_t AnswerViewController::getLastCorrectAnswerCount() const {
    std::int64_t correct = 0;
    for (const auto& [id, answers] : userTotalAnswerDic) {
        if (!answers.isList()) continue;
        const auto& list = *answers.listValue();
        bool wrong = false;
        for (std::size_t i = 1; i < list.size(); i += 2) wrong = wrong || list[i].toInt() == 2;
        if (!wrong) ++correct;
    }
    return correct;
}

std::int64_t AnswerViewController::getLastQuestionTotalCount() const {
    return static_cast<std::int64_t>(card_grid::entries(questionCardArr).size());
}

// Switching off also dismisses the tips on screen, so a message about the outcome has to be
// presented after this call. The button comes back only if there are answers to submit.
void AnswerViewController::setSubmitting(bool on) {
    submitting_ = on;
    if (commitButton) commitButton->setEnabled(!on && !userAnswerDic.empty());
    if (!on) dismissTips();
}

// Merges the pass into the totals, stores them and sends the save; the finish follows from
// needToFinishAnswer when the save is answered. The end of the countdown calls this directly, so
// the guard against a second submission is needed here as well as before the alert.
void AnswerViewController::examSubmitAnswer() {
    if (submitting_) return;
    setSubmitting(true);
    // An answer of this pass replaces the earlier one with the same id, and ids without a filled
    // answer keep what the totals already hold.
    for (const auto& [id, answers] : userAnswerDic)
        if (answers.isList() && !answers.listValue()->empty()) userTotalAnswerDic[id] = answers;
    const AnswerStateStore kept = store();
    kept.saveUserTotalAnswerDic(userTotalAnswerDic);
    auto submitted = kept.getLastQuestionTotalCardData();
    if (submitted) {
        // Statuses are matched by sub_id, not by position, because the card of a wrong-question
        // pass is shorter than the stored one. Entries outside this pass keep their status.
        const auto current = card_grid::entries(questionCardArr);
        for (const auto& entry : card_grid::entries(*submitted)) {
            if (!entry) continue;
            for (const auto& now : current)
                if (now && now->sub_id == entry->sub_id) {
                    entry->status = now->status;
                    break;
                }
        }
    } else {
        // A deep copy, as a restart sets the statuses of questionCardArr to 0 and would wipe the
        // submitted card if the entries were shared.
        PaperCard copy;
        for (const auto& part : questionCardArr)
            if (part) copy.push_back(std::static_pointer_cast<CPaperPart>(pf::fw::Object(part).deepCopy().entity()));
        submitted = std::move(copy);
    }
    questionCardTotalArr = submitted;
    kept.saveLastQuestionTotalCardData(submitted);
    auto save = pf::fw::Model::modelWithObserver<SaveAnswerModel>(nullptr);
    save->courseId = courseId;
    save->serialId = exam_id;
    // Seconds since the last answered save. They are zeroed in needToFinishAnswer, so after a
    // failed save the next try sends them again.
    save->costSeconds = lastSec;
    save->isCorrect = QLQuestionModel::shareInstance().getUserAnswerResult() ? 1 : 0;
    save->answers = userTotalAnswerDic;
    request(QuestionDataCenterManager::Save, save);
}

// Runs once the save is answered. It lifts the submission guard and reports the counts from the
// merged totals, not from this pass alone.
void AnswerViewController::needToFinishAnswer() {
    setSubmitting(false);
    lastSec = 0;
    auto finish = pf::fw::Model::modelWithObserver<ExerciseFinishModel>(nullptr);
    finish->courseId = courseId;
    finish->serialId = exam_id;
    finish->catalogId = catalogId;
    finish->unitResourceId = unitResourceId;
    finish->exerciseFinishData = std::make_shared<ExerciseFinishData>();
    finish->exerciseFinishData->TotalCount = questionCount();
    finish->exerciseFinishData->DoneCount = static_cast<std::int64_t>(userTotalAnswerDic.size());
    finish->exerciseFinishData->CorrectCount = getLastCorrectAnswerCount();
    // Cleared before the request goes out, so that a failure reply can present the result screen.
    // pushScoreStatisticsViewCtrl sets it, and a repeated failure then adds no second screen.
    finishShown_ = false;
    request(QuestionDataCenterManager::Finish, finish);
}

// Takes the place of a finish that failed: the cached status gets this pass's counts and Status 2,
// the cached best result is updated if the pass beats it, and the result screen appears as it
// would after a success.
void AnswerViewController::offLineSubmitAnswer() {
    auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->unitResourceId = unitResourceId;
    status->removeFirstStudyStatus();
    store().saveLastQuestionIndex(0);
    store().saveAnswerHadCostSecond(0);
    if (auto held = QuestionDataCenterManager::sharedInstance()->statusData()) held->Status = 2;
    // The cache is loaded before the counts are written, so its other fields survive the save; an
    // empty record is made when there is none.
    status->loadCache();
    if (!status->exerciseStatusData) status->exerciseStatusData = std::make_shared<ExerciseStatusData>();
    status->exerciseStatusData->TotalCount = questionCount();
    status->exerciseStatusData->DoneCount = answerCount;
    status->exerciseStatusData->CorrectCount = rightCount;
    status->exerciseStatusData->Status = 2;
    status->saveCache();
    auto best = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
    best->courseId = courseId;
    best->unitResourceId = unitResourceId;
    best->exerciseType = exerciseType;
    best->loadCache();
    if (!best->bestResultData) best->bestResultData = std::make_shared<BestResultEntity>();
    ExerciseCounts pass;
    pass.TotalCount = questionCount();
    pass.DoneCount = answerCount;
    pass.CorrectCount = rightCount;
    // The three counts are replaced together, so that the best result always describes one single
    // pass.
    if (passReplacesBest(*best->bestResultData, pass)) {
        best->bestResultData->TotalCount = pass.TotalCount;
        best->bestResultData->DoneCount = pass.DoneCount;
        best->bestResultData->CorrectCount = pass.CorrectCount;
    }
    best->saveCache();
    if (!finishShown_) pushScoreStatisticsViewCtrl();
}

// Shows the counts that getHadAnswerInfo last worked out, so it has to run before a restart sets
// them to 0.
void AnswerViewController::pushScoreStatisticsViewCtrl() {
    finishShown_ = true;
    auto result = ScoreStatisticsViewController::create();
    result->courseId = courseId.value_or(0);
    result->catalogId = catalogId.value_or(0);
    result->serialId = exam_id;
    result->correctCount = rightCount;
    result->doneCount = answerCount;
    result->totalCount = questionCount();
    result->resourceId = unitResourceId.value_or(0);
    result->type = exerciseType.value_or(0);
    presentViewController(result, true);
}

void AnswerViewController::chekExplain() {
    // The mode changes first, so that showQuestionAtIndex treats the pages as review: it closes
    // the drawer and leaves the stored position alone, which is why that is set to 0 separately
    // below.
    questionMode = 2;
    updateFooterView();
    showQuestionAtIndex(0);
    store().saveLastQuestionIndex(0);
}

// With lookBack the last submitted card and the merged answers replace those of the current pass,
// and the pages are rebuilt to match before the card opens.
void AnswerViewController::openQuestionCardCtrlFromLastReview(bool lookBack) {
    const AnswerStateStore kept = store();
    userTotalAnswerDic = kept.getUserTotalAnswerDic();
    if (lookBack) {
        if (auto card = kept.getLastQuestionTotalCardData()) questionCardArr = *card;
        userAnswerDic = userTotalAnswerDic;
        pageTheCard();
    }
    auto card = QuestionCardViewController::create();
    card->unitResourceId = unitResourceId;
    card->catalogId = catalogId;
    card->courseId = courseId;
    card->isFromMiniLookBackScreen = isFromMiniLookBackScreen;
    card->isFromDownloadLookBack = isFromDownloadLookBack;
    card->delegate = selfAsCardDelegate();
    for (const auto& part : questionCardArr) card->answerArr.push_back(part);
    // Read after pageTheCard, which may have moved the position into a shorter list.
    card->currentAnswerIndex = showQuestionIndex;
    const auto m = questionMode;
    // The card knows three modes: 3 for looking back, 1 for modes 1, 3 and 8, and 2 for the rest,
    // such as answering in mode 4.
    card->questionMode = (m == 2 || m == 6 || m == 7 || m == 10) ? 3 : (m == 1 || m == 3 || m == 8) ? 1 : 2;
    if (lookBack) {
        card->rigntCount = getLastCorrectAnswerCount();
        card->doneCount = static_cast<std::int64_t>(userTotalAnswerDic.size());
        card->totoalCount = getLastQuestionTotalCount();
    }
    if (isFromMiniLookBackScreen) {
        if (auto* navigation = navigationController()) navigation->pushViewController(card, false);
    } else {
        presentViewController(card, true);
    }
}

// A tap on the card's i-th entry shows page i, so the pages follow the card. The card a
// wrong-question pass submits holds that pass's questions only, while the start data still names
// the whole paper.
void AnswerViewController::pageTheCard() {
    std::vector<std::string> ids;
    for (const auto& entry : card_grid::entries(questionCardArr))
        if (entry) ids.push_back(entry->sub_id.value_or(""));
    auto start = QuestionDataCenterManager::sharedInstance()->startData;
    // A card without entries falls back to the ids of the start data.
    if (ids.empty() && start) ids = start->getQuestionIdArr();
    // Same ids in the same order mean the pages already fit, so they are not rebuilt.
    if (ids.empty() || ids == questionIdArr) return;
    questionIdArr = std::move(ids);
    createQuizView();
    // Position 9 becomes 3 when four questions are left. The inner maximum keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    showQuestionIndex = std::clamp(showQuestionIndex, 0, std::max(0, questionCount() - 1));
    loadQuestionData();
}

void AnswerViewController::sendStart() {
    auto start = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
    start->courseId = courseId;
    start->catalogId = catalogId;
    start->unitResourceId = unitResourceId;
    start->exerciseType = exerciseType;
    start->isStart = 1;
    start->exerciseTitle = examTitle;
    start->isDownloadTaskRequest = false;
    request(QuestionDataCenterManager::Start, start);
}

// Sets the flag that the start reply reads to choose between the full and the wrong-question pass.
// Nothing is cleared until that reply comes, so a failed start leaves the present pass as it was.
void AnswerViewController::restartPratice() {
    isWrongQuestionAnswer = false;
    sendStart();
}

void AnswerViewController::restartIncorrectPratice() {
    isWrongQuestionAnswer = true;
    sendStart();
}

void AnswerViewController::restartPraticeResetData() {
    isFromMiniLookBackScreen = false;
    navigationView()->setTitle(std::string(""), std::nullopt);
    if (auto status = QuestionDataCenterManager::sharedInstance()->statusData()) status->Status = 1;
    isRestartAnimate = true;
    clearPraticeRecordDataAndReload();
}

// Keeps entries whose status is not 3: of 3, 2 and 0 the last two stay, so unanswered questions
// count too. Parts left without entries remain, and the given card is not changed. It must run
// before the statuses are reset, or right answers would be kept as well.
PaperCard AnswerViewController::resetWrongQuestionCardArray(const PaperCard& card) const {
    PaperCard wrong;
    for (const auto& part : card) {
        if (!part) continue;
        auto copy = std::make_shared<CPaperPart>();
        copy->Title = part->Title;
        copy->Summary = part->Summary;
        pf::fw::ObjectList entries;
        if (part->QuestionIds)
            for (const auto& element : *part->QuestionIds)
                if (auto entry = element.as<CQuestionCard>(); entry && entry->status.value_or(0) != 3) entries.push_back(element);
        copy->QuestionIds = std::move(entries);
        wrong.push_back(copy);
    }
    return wrong;
}

void AnswerViewController::restartWrongPratice() {
    auto centre = QuestionDataCenterManager::sharedInstance();
    // store() is keyed by exam_id, so the serial is set before the store is made.
    if (centre->startData) exam_id = centre->startData->SerialId;
    const AnswerStateStore kept = store();
    const PaperCard stored = kept.getLastQuestionCardData().value_or(questionCardArr);
    // The list in memory was built by getHadAnswerInfo with the same rule that filters the card, a
    // status other than 3. The two rules must stay alike, since the card's i-th entry opens page
    // i.
    if (wrongQuestionIdArr) {
        questionIdArr = *wrongQuestionIdArr;
        questionCardArr = resetWrongQuestionCardArray(stored);
    } else {
        // Without a list in memory the stored card is filtered by the stored list, so card indexes and
        // pages stay the same questions.
        const auto ids = kept.getLastWrongQuestionArrayData().value_or(std::vector<std::string>{});
        questionIdArr = ids;
        PaperCard filtered;
        for (const auto& part : stored) {
            if (!part) continue;
            // The part is copied before its entries are replaced, so the stored card's own part
            // keeps its full list.
            auto copy = std::make_shared<CPaperPart>(*part);
            pf::fw::ObjectList entries;
            if (part->QuestionIds)
                for (const auto& element : *part->QuestionIds)
                    if (auto entry = element.as<CQuestionCard>();
                        entry && std::find(ids.begin(), ids.end(), entry->sub_id.value_or("")) != ids.end())
                        entries.push_back(element);
            copy->QuestionIds = std::move(entries);
            filtered.push_back(copy);
        }
        questionCardArr = filtered;
    }
    // The new pages must exist before reloadIncorrectPratice, which clears them and shows the
    // first.
    createQuizView();
    updateFooterView();
    reloadIncorrectPratice();
    if (infoButton) infoButton->setEnabled(true);
}

void AnswerViewController::reloadIncorrectPratice() {
    isFromMiniLookBackScreen = false;
    navigationView()->setTitle(std::string("错题重做"), std::nullopt);
    auto centre = QuestionDataCenterManager::sharedInstance();
    // Status 3 marks a wrong-question pass, where a full restart writes 1 and an offline finish 2.
    if (auto status = centre->statusData()) status->Status = 3;
    if (centre->startData) centre->startData->LastStatus = 3;
    isRestartAnimate = true;
    clearPraticeRecordDataAndReload();
}

// The common end of both restarts: it empties answers, statuses, counts and time, then shows the
// first page. questionDic is left alone, so questions already held need no new fetch.
void AnswerViewController::clearPraticeRecordDataAndReload() {
    // Comes before the switch to mode 4, in which this call would do nothing and the last verdict
    // would stay on the strip.
    selectCurrentAnswerResult(0);
    questionMode = 4;
    store().removePassAnswersAndCards();
    userAnswerDic.clear();
    userTotalAnswerDic.clear();
    pf::UserDefaults::standard().synchronize();
    for (const auto& page : questionScrollViewArray) page->clearLastTimeQuestionAnswer();
    for (const auto& entry : card_grid::entries(questionCardArr))
        if (entry) entry->status = 0;
    answerCount = rightCount = wrongCount = 0;
    secSum = 0;
    store().saveAnswerHadCostSecond(0);
    // Without this, loadingQuestionAtIndex would skip the pages already set up and not hand their
    // questions over again.
    std::fill(isInitArray.begin(), isInitArray.end(), false);
    updateFooterView();
    // The countdown's end removes the timer, so a new pass may need a new one.
    resetIdleTimer();
    showQuestionAtIndex(0);
    store().saveLastQuestionIndex(0);
    // Reset after the jump to page 0, so that later page turns are animated again.
    isRestartAnimate = false;
}

// Handles the commands sent from the result screen. A notification without a command is ignored,
// and a name not listed here starts nothing.
void AnswerViewController::scoreViewNotification(const pf::Notification& notification) {
    const pf::Value* command = notification.userInfo.get("MsgCenter_Key");
    if (!command) return;
    QuestionDataCenterManager::sharedInstance()->setDelegate(selfAsDataDelegate());
    const std::string name = command->textOr();
    if (name == "answerViewRepratice") {
        restartPratice();
        openDrawer(false);
    } else if (name == "AnswerView_RePraIncorrect") {
        restartIncorrectPratice();
        openDrawer(false);
    } else if (name == "answerViewLookMode") {
        openDrawer(false);
        // chekExplain sets mode 2 first, so the card opened next gets its look-back mode.
        chekExplain();
        openQuestionCardCtrlFromLastReview(true);
    }
}

void AnswerViewController::dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) {
    auto centre = QuestionDataCenterManager::sharedInstance();
    switch (type) {
    case QuestionDataCenterManager::Questions:
        if (centre->getQuestionModel)
            for (const auto& question : centre->getQuestionModel->questionsDataArray)
                if (question) questionDic[question->questionId] = question;
        // The batch is already in questionDic at this point, so a retry asks just for the
        // questions still missing.
        if (batchLost_ && !missingQuestionIds().empty()) break;
        batchLost_ = false;
        emptyView()->setHidden(true);
        displayQuestionAtIndex(showQuestionIndex);
        break;
    case QuestionDataCenterManager::Save: needToFinishAnswer(); break;
    case QuestionDataCenterManager::Finish: {
        auto record = centre->exerciseFinishModel ? centre->exerciseFinishModel->exerciseFinishData : nullptr;
        if (!record) {
            presentFailureTips("提交答案失败，请重试！");
            break;
        }
        // The record takes this pass's own recount. DoneCount adds right and wrong, so an entry
        // with status 0 is not counted as done.
        record->TotalCount = questionCount();
        record->CorrectCount = rightCount;
        record->DoneCount = rightCount + wrongCount;
        presentSuccessTips("交卷成功");
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->unitResourceId = unitResourceId;
        status->removeFirstStudyStatus();
        store().saveLastQuestionIndex(0);
        store().saveAnswerHadCostSecond(0);
        pushScoreStatisticsViewCtrl();
        break;
    }
    case QuestionDataCenterManager::Start: {
        auto start = result.modelAs<ExerciseStartModel>();
        auto data = start ? start->exerciseStartData : nullptr;
        if (!data) break;
        exam_id = data->SerialId;
        const auto ids = data->getQuestionIdArr();
        // Compared before questionIdArr is overwritten in the next step.
        const bool samePages = ids == questionIdArr;
        questionIdArr = ids;
        questionCardArr = data->getQuestionCardArray();
        if (isWrongQuestionAnswer) {
            restartWrongPratice();
        } else {
            // Other questions than the pages hold (after a wrong-question pass, or a new paper): new
            // pages, and the questions not yet held are fetched.
            if (!samePages) {
                createQuizView();
                // After a wrong-question pass over 4 of 10 questions, all 10 may still be held and
                // no fetch is needed. If one is missing, the map is emptied, which makes the check
                // after the reset fetch the whole paper.
                if (!missingQuestionIds().empty()) questionDic.clear();
            }
            restartPraticeResetData();
            if (questionDic.empty()) loadQuestionData();
        }
        if (infoButton) infoButton->setEnabled(true);
        break;
    }
    // A redo only prepares the wrong-question pass; the start request sent from here brings its
    // data.
    case QuestionDataCenterManager::Redo: restartIncorrectPratice(); break;
    default: break;
    }
}

void AnswerViewController::dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) {
    switch (type) {
    case QuestionDataCenterManager::Questions: showFetchFailure(); break;
    case QuestionDataCenterManager::Save:
        // A failure reported without an error goes on to the finish, just as a success does. With
        // an error the guard is lifted first, because that dismisses the tips, and then the
        // message is shown; the learner can submit again.
        if (result.error) {
            setSubmitting(false);
            presentFailureTips("提交答案失败，请检测网络设置");
        } else {
            needToFinishAnswer();
        }
        break;
    // The save has been answered by now, so the pass is closed locally and its result still shown.
    case QuestionDataCenterManager::Finish: offLineSubmitAnswer(); break;
    case QuestionDataCenterManager::Redo:
        presentFailureTips("练习出题失败");
        if (infoButton) infoButton->setEnabled(true);
        break;
    default: break;
    }
}
