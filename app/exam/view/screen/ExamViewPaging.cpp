// The paging area of the exam screen: loading the paper's questions, the pages around the question
// shown, the model's refresh of a page and its events.
#include "app/exam/view/screen/ExamViewController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/service/util/PubFunction.h"

namespace {

using pf::ui::Rect;

// Loads the paper's questions and moves the learner between their pages. A fetch starts from the
// cached questions; its reply, or the cache alone when offline, leads to displayQuestionAtIndex,
// while a restarted attempt is reset first. Moves by button or card go through
// showQuestionAtIndex, which saves the position and then displays. Displaying fills the pages
// around the index, scrolls there and hands the question with its answer record to the shared
// question model. The model's events come back through answerUpdated, which passes the choices to
// keepAnswer.
QLQuestionModel& model() { return QLQuestionModel::shareInstance(); }

}  // namespace

void ExamViewController::createQuizView() {
    const auto size = view()->frame().size;
    const double top = navigationBarHeight() + (quizTypeLabel ? quizTypeLabel->frame().size.height : 0);
    if (!realQuestionScrollView) {
        // Scrolling waits for the questions.
        realQuestionScrollView = makePager(Rect(0, top, size.width, size.height - top));
        realQuestionScrollView->scrollEnabled = false;
        view()->addSubview(realQuestionScrollView);
    }
    // The list is copied before the loop, so taking pages out of the pager does not disturb the
    // iteration.
    const auto pages = realQuestionScrollView->subviews();
    for (const auto& page : pages) page->removeFromSuperview();
    addPages(size.height - top);
    // A pager just added lies above the views added before it, so the footer and the bar are
    // raised again.
    if (footerView) view()->bringSubviewToFront(footerView.get());
    if (navContainView) view()->bringSubviewToFront(navContainView.get());
}

void ExamViewController::initQuestionData() {
    auto fetch = ownModel(myGetExamModel);
    fetch->questionIds = questionIdArr;
    fetch->examId = exam_id;
    fetch->loadCache();
    // An empty cache leaves the questions already held in place, so the offline branch below can
    // still go on with them.
    if (!fetch->questionDic.empty()) questionDic = fetch->questionDic;
    if (PubFunction::isConnectNetWork()) {
        fetch->firstPage();
        return;
    }
    // Offline the attempt goes on from the questions fetched before, where it was left.
    if (questionDic.empty()) {
        showFetchFailure("网络不给力，请稍后重试");
        return;
    }
    // No reply will come offline, so this branch does what getQuestionInfoApi does after a
    // successful fetch: status, page, then scrolling.
    userStatus = 1;
    displayQuestionAtIndex(showQuestionIndex);
    if (realQuestionScrollView) realQuestionScrollView->scrollEnabled = true;
}

void ExamViewController::showFetchFailure(const std::string& tip) {
    emptyView()->setEmptyImg(std::nullopt, std::string("获取题目失败，请点击重新获取"));
    emptyView()->setHidden(false);
    view()->bringSubviewToFront(emptyView().get());
    presentFailureTips(tip);
}

void ExamViewController::getQuestionInfoApi(ApiRoutine& routine) {
    const auto state = routine.state();
    if (state == pf::fw::MessageState::Sending) return;
    dismissTips();
    if (state == pf::fw::MessageState::Succeeded) {
        emptyView()->setHidden(true);
        startFailed = false;
        userStatus = 1;
        questionDic = myGetExamModel->questionDic;
        // restartPratice set this flag before two requests in a row, the start and then these
        // questions. The reset waits until now because it shows the first page from the new
        // questionDic. Clearing the flag makes a later plain reload keep the learner's place and
        // answers.
        if (isRestartExam) {
            isRestartExam = false;
            restartPraticeResetData();
        } else {
            displayQuestionAtIndex(showQuestionIndex);
        }
        if (realQuestionScrollView) realQuestionScrollView->scrollEnabled = true;
        return;
    }
    if (state != pf::fw::MessageState::Failed) return;
    showFetchFailure(serverMessageOr(routine, "网络不给力，请稍后重试"));
}

void ExamViewController::handleTap() {
    emptyView()->setHidden(true);
    if (startFailed) restartPratice();
    else initQuestionData();
}

void ExamViewController::showQuestionAtIndex(int index) {
    if (index < 0 || index >= questionCount()) return;
    showQuestionIndex = index;
    refreshTopUI();
    // The commit view is open on the last question and closed on the others; with 20 questions it
    // opens at index 19.
    setCommitViewOpen(index == questionCount() - 1);
    store().saveLastQuestionIndex(index);
    displayQuestionAtIndex(index);
    if (realQuestionScrollView) realQuestionScrollView->scrollEnabled = true;
}

void ExamViewController::displayQuestionAtIndex(int index) {
    if (index < 0 || index >= questionCount()) return;
    auto question = questionAt(index);
    // The neighbours come first because that loop also calls updateQuestionIndexLabel for each
    // page it fills. The call after it leaves the last word to the question shown.
    loadingQuestionAtIndex(index);
    updateQuestionIndexLabel(question.get());
    const double width = realQuestionScrollView ? realQuestionScrollView->frame().size.width : 0;
    if (realQuestionScrollView) realQuestionScrollView->setContentOffset(pf::ui::Point{index * width, 0}, true);
    // The page shown is passed to the model on each display with isInit false, even when the loop
    // above has just filled it with isInit true.
    if (question) SetModelQuestion_answerResult_index_isInit(question, answerRecord(*question), index, false);
}

void ExamViewController::loadingQuestionAtIndex(int index) {
    // The end is exclusive, so the window holds four pages behind and three ahead: index 10 of 50
    // fills 6 to 13, and index 0 fills 0 to 3. Pages already filled are skipped.
    const int to = std::min(questionCount(), index + 4);
    for (int i = std::max(0, index - 4); i < to; ++i) {
        if (isInitArray[static_cast<std::size_t>(i)]) continue;
        auto question = questionAt(i);
        // A page whose question is missing is not flagged as filled, so a later display tries it
        // again.
        if (!question) continue;
        updateQuestionIndexLabel(question.get());
        SetModelQuestion_answerResult_index_isInit(question, answerRecord(*question), i, true);
        isInitArray[static_cast<std::size_t>(i)] = true;
    }
    loadingView()->setHidden(true);
}

void ExamViewController::refreshPage(const CQuestion& question) {
    if (question.questionType == 25) model().EXAMAllViewControllerViewRefresh_exam();
    else model().EXAMAllViewControllerViewRefresh();
}

void ExamViewController::nextQuestion() {
    if (showQuestionIndex < questionCount() - 1) showQuestionAtIndex(showQuestionIndex + 1);
    else presentMessageTips("当前题目为最后一题!");
}

void ExamViewController::frontQuestion() {
    if (showQuestionIndex <= 0) presentMessageTips("当前题目为第一题!");
    else showQuestionAtIndex(showQuestionIndex - 1);
}

void ExamViewController::allCellViewsDidFinishLoad() {
    loadingView()->setHidden(true);
    // setTimerRun ignores this when the count is already running, so repeated load events do no
    // harm.
    reBeginTime();
}

// A short answer keeps what is kept for it already (the typed text); the others take the model's choices.
void ExamViewController::answerUpdated() {
    auto question = currentQuestion();
    if (!question) return;
    if (question->questionType == 25) {
        const pf::Value* kept = userAnswerDic.find(std::to_string(question->questionId));
        // With nothing kept the value is nullopt, not an empty list: keepAnswer then saves and
        // recounts, but neither uploads nor changes the card.
        keepAnswer(kept && kept->isList() ? std::optional<pf::ValueList>(*kept->listValue()) : std::nullopt);
    } else {
        keepAnswer(model().getCurUserAnswerInfo(question->questionType));
    }
}
