// The pager of the answering screen, the hand-over of each question to the question model and its
// page, answer keeping, the recount and the time count.
#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/shell/ColorScheme.h"
#include "platform/ui/Toast.h"

namespace {

using pf::ui::Rect;

QLQuestionModel& model() { return QLQuestionModel::shareInstance(); }

// Results inside an answer list use 1 for right and 2 for wrong, while a card entry's status uses
// 3 for right and 2 for wrong, so the two scales must not be mixed.
bool isRight(const pf::Value& result) { return result.toInt() == 1; }

}  // namespace

// The restarts and pageTheCard put the new ids in questionIdArr before they call this. With a view
// 667 high, a bar of 64 and a strip of 44, the pager starts at 108 and is 559 high, and its pages
// get 510.
void AnswerViewController::createQuizView() {
    if (realQuestionScrollView) realQuestionScrollView->removeFromSuperview();
    const auto size = view()->frame().size;
    const double top = navigationBarHeight() + (topView ? topView->frame().size.height : 44);
    realQuestionScrollView = makePager(Rect(0, top, size.width, size.height - top));
    // The pages end above the footer.
    addPages(size.height - top - 49);
    view()->addSubview(realQuestionScrollView);
    // The pager was just added on top and reaches the bottom of the view, so the footer and the
    // bar are raised again; otherwise it would cover the footer.
    if (footerView) view()->bringSubviewToFront(footerView.get());
    if (navContainView) view()->bringSubviewToFront(navContainView.get());
}

std::vector<std::string> AnswerViewController::missingQuestionIds() const {
    std::vector<std::string> missing;
    for (const auto& id : questionIdArr) {
        // An id that is no number is left out, so it is neither requested again nor able to hold
        // the failure view up.
        try {
            if (!questionDic.count(std::stoll(id))) missing.push_back(id);
        } catch (const std::exception&) {
        }
    }
    return missing;
}

// The data centre reports each batch of a fetch on its own, so a lost batch may come before or
// after questions already shown: a retry asks again for the questions still missing.
void AnswerViewController::loadQuestionData() {
    auto missing = missingQuestionIds();
    // No reply will come when nothing is requested, so the failure state is cleared and the page
    // shown right here.
    if (missing.empty()) {
        batchLost_ = false;
        emptyView()->setHidden(true);
        displayQuestionAtIndex(showQuestionIndex);
        return;
    }
    auto fetch = pf::fw::Model::modelWithObserver<GetQuestionModel>(nullptr);
    fetch->courseId = courseId;
    fetch->qIds = std::move(missing);
    request(QuestionDataCenterManager::Questions, fetch);
}

void AnswerViewController::showFetchFailure() {
    // This flag makes the success branch for questions hold the failure view up while some are
    // still missing.
    batchLost_ = true;
    setTimerRun(false);
    emptyView()->setEmptyImg(std::nullopt, std::string("获取题目失败，请点击重新获取"));
    emptyView()->setHidden(false);
    view()->bringSubviewToFront(emptyView().get());
    presentFailureTips("获取题目失败，请检测网络设置");
}

// An index out of range changes nothing, which nextQuestion and frontQuestion rely on at the ends.
// The position is not stored in modes 2 and 6, so looking through the explanations does not move
// the place kept for answering.
void AnswerViewController::showQuestionAtIndex(int index) {
    if (index < 0 || index >= questionCount()) return;
    showQuestionIndex = index;
    const bool answering = questionMode != 2 && questionMode != 6;
    openDrawer(answering && index == questionCount() - 1);
    if (answering) store().saveLastQuestionIndex(index);
    displayQuestionAtIndex(index);
}

// Works without the question too: the pager still moves to the page, and the reply that brings the
// question in calls this again to fill it.
void AnswerViewController::displayQuestionAtIndex(int index) {
    if (index < 0 || index >= questionCount()) return;
    std::shared_ptr<CQuestion> question;
    try {
        auto it = questionDic.find(std::stoll(questionIdArr[static_cast<std::size_t>(index)]));
        if (it != questionDic.end()) question = it->second;
    } catch (const std::exception&) {
    }
    loadingQuestionAtIndex(index);
    updateQuestionIndexLabel(question.get());
    const double width = realQuestionScrollView ? realQuestionScrollView->frame().size.width : 0;
    // Page 3 of a pager 375 wide lies at offset 1125. During a restart the jump is made without
    // animation.
    if (realQuestionScrollView) realQuestionScrollView->setContentOffset(pf::ui::Point{index * width, 0}, !isRestartAnimate);
    if (!question) return;
    // The neighbours loaded above may have coloured the strip with their own results, so the
    // current question is handed over last and its result wins.
    auto record = answerRecord(*question);
    SetModelQuestion_answerResult_index_isInit(question, record, index, false);
    selectCurrentAnswerResult(record->result);
}

// Prepares the pages around the index, from four before it to three after it: index 10 of 20
// covers pages 6 to 13, and index 17 covers 13 to 19. isInitArray needs an entry for each
// question, as it is indexed without a check.
void AnswerViewController::loadingQuestionAtIndex(int index) {
    const int count = questionCount();
    const int from = std::max(0, index - 4);
    int to = index + 4;
    if (index > 4 && index > count - 5) to = count;
    to = std::min(to, count);
    for (int i = from; i < to; ++i) {
        if (isInitArray[static_cast<std::size_t>(i)]) continue;
        std::shared_ptr<CQuestion> question;
        try {
            auto it = questionDic.find(std::stoll(questionIdArr[static_cast<std::size_t>(i)]));
            if (it != questionDic.end()) question = it->second;
        } catch (const std::exception&) {
        }
        // The page stays unmarked, so a later call sets it up once its question has come in.
        if (!question) continue;
        auto record = answerRecord(*question);
        SetModelQuestion_answerResult_index_isInit(question, record, i, true);
        selectCurrentAnswerResult(record->result);
        isInitArray[static_cast<std::size_t>(i)] = true;
    }
}

void AnswerViewController::refreshPage(const CQuestion&) {
    switch (questionMode) {
    case 1: case 3: case 8: model().AllViewControllerViewRefresh(); break;
    case 4: model().EXAMAllViewControllerViewRefresh(); break;
    case 9: model().CompetitionAllViewControllerViewRefresh(); break;
    case 2: case 6: case 7: case 10: model().AllLookEcplainViewControllerVoewRefresh(); break;
    default: break;
    }
}

// In mode 4 the strip keeps its colours, so that no verdict shows while answering. A caller that
// wants the neutral look must therefore ask for it before it switches to mode 4.
void AnswerViewController::selectCurrentAnswerResult(std::int64_t result) {
    if (questionMode == 4) return;
    const auto numberColour = ColorScheme::sharedInstance().QuestionNumColor;
    if (auto* strip = topView.get())
        strip->setBackgroundColor(pf::ui::Color::hex(result == 2 ? 0xFFEDED : result == 1 ? 0xEBFDE5 : 0xF1F1F1));
    if (auto* mark = answerResultImageView.get())
        mark->setImage(result == 2 ? answer_ui::image("answer_explain_error")
                                   : result == 1 ? answer_ui::image("answer_explain_correct") : nullptr);
    if (auto* label = currentQuizIndexLabel.get()) label->textColor = result == 2 ? pf::ui::Color::hex(0xF15959) : numberColour;
}

void AnswerViewController::nextQuestion() {
    // On the last page the message appears and the call below is turned away by the range check.
    if (showQuestionIndex >= questionCount() - 1) presentMessageTips("当前题目为最后一题!");
    showQuestionAtIndex(showQuestionIndex + 1);
}

void AnswerViewController::frontQuestion() {
    if (showQuestionIndex <= 0) presentMessageTips("当前题目为第一题!");
    showQuestionAtIndex(showQuestionIndex - 1);
}

// Carries the answer from the question model into the answer map, the store, the card and the
// counts. The card entry must get its status before the card is stored and before getHadAnswerInfo
// counts, as both read it.
void AnswerViewController::keepAnswer() {
    auto question = model().curQuestion;
    if (!question || showQuestionIndex >= questionCount()) return;
    const pf::ValueList answers = model().getCurUserAnswerInfo(question->questionType);
    userAnswerDic[questionIdArr[static_cast<std::size_t>(showQuestionIndex)]] = pf::Value(answers);
    store().saveUserAnswerDic(userAnswerDic);
    if (questionScrollView) questionScrollView->isAgainDisplay = false;
    // The count pauses here; reBeginTime, called when the cells have finished loading, lets it run
    // again.
    if (questionMode == 4 || questionMode == 9) setTimerRun(false);
    setQuestionCardAnswer_question(answers, *question);
    store().saveLastQuestionCardData(questionCardArr);
    updateFooterView();
    getHadAnswerInfo();
}

// Lists alternate answer and result, so sub-question j has its result at 2j + 1. For type 50 with
// two sub-questions, results 1 and 2 give wrong, and so does a list too short to hold both. Other
// types read just the result at position 1, and without one the status becomes 0.
void AnswerViewController::setQuestionCardAnswer_question(const pf::ValueList& answers, const CQuestion& question) {
    std::int64_t outcome = 0;  // 3 right, 2 wrong, 0 none
    if (question.questionType == 50 && !question.subQquestions.empty()) {
        bool right = true;
        for (std::size_t j = 0; j < question.subQquestions.size(); ++j)
            right = right && 2 * j + 1 < answers.size() && isRight(answers[2 * j + 1]);
        outcome = right ? 3 : 2;
    } else if (question.questionType != 50 && answers.size() >= 2) {
        const auto result = answers[1].toInt();
        outcome = result == 1 ? 3 : result == 2 ? 2 : 0;
    }
    const std::string id = std::to_string(question.questionId);
    for (const auto& part : questionCardArr) {
        if (!part || !part->QuestionIds) continue;
        for (const auto& element : *part->QuestionIds) {
            auto entry = element.as<CQuestionCard>();
            if (entry && entry->sub_id == id) {
                entry->status = outcome;
                break;
            }
        }
    }
}

// An unanswered question goes into the wrong list but not into wrongCount: with 6 right, 1 wrong
// and 3 open out of 10, wrongCount is 1 and the list for the wrong-question pass holds 4 ids.
void AnswerViewController::getHadAnswerInfo() {
    answerCount = 0;
    for (const auto& [id, answers] : userAnswerDic)
        if (answers.isList() && !answers.listValue()->empty()) ++answerCount;
    rightCount = wrongCount = 0;
    std::vector<std::string> wrong;
    for (const auto& part : questionCardArr) {
        if (!part || !part->QuestionIds) continue;
        for (const auto& element : *part->QuestionIds) {
            auto entry = element.as<CQuestionCard>();
            if (!entry) continue;
            const auto status = entry->status.value_or(0);
            if (status == 3) ++rightCount;
            if (status == 2) ++wrongCount;
            if (status != 3) wrong.push_back(entry->sub_id.value_or(""));
        }
    }
    wrongQuestionIdArr = std::move(wrong);
}

void AnswerViewController::resetIdleTimer() {
    // An existing timer is kept as it is, paused or not.
    if (idleTimer) return;
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    idleTimer = pf::Timer::scheduled(1.0, true, [weak, this](pf::Timer&) {
        if (weak.lock()) tick();
    }, pf::RunLoopMode::Common);
    // A new timer starts out running, and setTimerRun compares against this flag to skip repeated
    // requests.
    timerRunRequested = true;
}

// Takes the larger of the two times and keeps the surplus for the next save: 130 stored against
// 100 gives secSum 130 and lastSec 30. With a limit of 120, secSum becomes 119, because tick tests
// for equality and would otherwise step past the end.
void AnswerViewController::restoreTime() {
    const auto stored = store().getAnswerHadCostSecond();
    secSum = std::max(stored, answerHadCostSecond);
    if (stored > answerHadCostSecond) lastSec = stored - answerHadCostSecond;
    if (answerTotalSecond > 0 && secSum >= answerTotalSecond) secSum = answerTotalSecond - 1;
}

// secSum is the time of the whole pass, lastSec the part not yet reported by a save. Only timeMode
// 1 has a limit.
void AnswerViewController::tick() {
    ++secSum;
    ++lastSec;
    if (timeMode != 1) return;
    if (answerTotalSecond - secSum == 300)
        pf::ui::ToastCenter::shared().makeToast(*view(), "     倒计时5分钟啦,加油！     ", 1.0, pf::ui::ToastPosition::Bottom);
    if (secSum == answerTotalSecond) {
        // Stopping first keeps the count at the limit during the two seconds before the
        // submission, which skips the confirmation.
        stopIdleTimer();
        presentLoadingTips("倒计时已结束,交卷中...");
        std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
        pf::dispatchAfter(2.0, [weak, this] {
            if (weak.lock()) examSubmitAnswer();
        });
    }
}

void AnswerViewController::setTimerRun(bool run) {
    if (!idleTimer || run == timerRunRequested) return;
    timerRunRequested = run;
    // Pausing moves the fire date and keeps the timer valid, so it can resume; stopIdleTimer ends
    // it for good, and resetIdleTimer must then make a new one.
    idleTimer->setFireDate(run ? pf::Timer::distantPast : pf::Timer::distantFuture);
}

void AnswerViewController::stopIdleTimer() {
    if (idleTimer) idleTimer->invalidate();
    idleTimer.reset();
}

void AnswerViewController::reBeginTime() {
    // Mode 1 counts time only until the question has been answered.
    if (questionMode == 1)
        setTimerRun(!model().isYetAnswer());
    else if (isReviewMode())
        setTimerRun(false);
    else
        setTimerRun(true);
}
