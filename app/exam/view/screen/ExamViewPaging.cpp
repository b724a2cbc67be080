// The paging area of the exam screen: loading the paper's questions, the pages around the question
// shown, the hand-over of each question to the question model, the model's events and option taps.
#include "app/exam/view/screen/ExamViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/question/view/QuestionModelEvents.h"
#include "app/service/util/PubFunction.h"

namespace {

using pf::ui::Rect;

QLQuestionModel& model() { return QLQuestionModel::shareInstance(); }

}  // namespace

void ExamViewController::createQuizView() {
    const auto size = view()->frame().size;
    const double top = navigationBarHeight() + (quizTypeLabel ? quizTypeLabel->frame().size.height : 0);
    if (!realQuestionScrollView) {
        realQuestionScrollView = pf::ui::make<pf::ui::ScrollView>(Rect(0, top, size.width, size.height - top));
        realQuestionScrollView->scrollEnabled = false;
        realQuestionScrollView->pagingEnabled = true;
        realQuestionScrollView->showsHorizontalScrollIndicator = false;
        realQuestionScrollView->showsVerticalScrollIndicator = false;
        realQuestionScrollView->setBackgroundColor(pf::ui::Color::clear());
        realQuestionScrollView->setDelegate(std::shared_ptr<pf::ui::ScrollViewDelegate>(
            shared_from_this(), static_cast<pf::ui::ScrollViewDelegate*>(static_cast<QLQuestionScrollViewDelegate*>(this))));
        view()->addSubview(realQuestionScrollView);
    }
    const auto pages = realQuestionScrollView->subviews();
    for (const auto& page : pages) page->removeFromSuperview();
    questionScrollViewArray.clear();
    isInitArray.clear();
    // The content follows the paper shown, also after a restart opened one of another length.
    realQuestionScrollView->setContentSize(pf::ui::Size{size.width * questionCount(), size.height - top});
    std::shared_ptr<QLQuestionScrollViewDelegate> controller(shared_from_this(), static_cast<QLQuestionScrollViewDelegate*>(this));
    for (int i = 0; i < questionCount(); ++i) {
        auto page = QLQuestionScrollView::initWithFrame_Controller(Rect(i * size.width, 0, size.width, size.height - top), controller);
        page->tag = i;
        page->userInteractionEnabled = true;
        page->setBackgroundColor(pf::ui::Color::clear());
        realQuestionScrollView->addSubview(page);
        questionScrollViewArray.push_back(page);
        isInitArray.push_back(false);
    }
    if (footerView) view()->bringSubviewToFront(footerView.get());
    if (navContainView) view()->bringSubviewToFront(navContainView.get());
}

void ExamViewController::initQuestionData() {
    auto fetch = ownModel(myGetExamModel);
    fetch->questionIds = questionIdArr;
    fetch->examId = exam_id;
    fetch->loadCache();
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
    setCommitViewOpen(index == questionCount() - 1);
    store().saveLastQuestionIndex(index);
    displayQuestionAtIndex(index);
    if (realQuestionScrollView) realQuestionScrollView->scrollEnabled = true;
}

std::shared_ptr<CAnwers> ExamViewController::answerRecord(const CQuestion& question) const {
    auto record = std::make_shared<CAnwers>();
    record->questionId = question.questionId;
    record->result = 1;
    const pf::Value* stored = userAnswerDic.find(std::to_string(question.questionId));
    const pf::ValueList none;
    const pf::ValueList& list = stored && stored->isList() ? *stored->listValue() : none;
    const std::size_t subs = std::max<std::size_t>(1, question.subQquestions.size());
    for (std::size_t j = 0; j < subs; ++j) {
        auto answer = std::make_shared<CAnwersObj>();
        if (2 * j < list.size()) answer->answer = list[2 * j].toText();
        answer->objResult = 2 * j + 1 < list.size() ? static_cast<std::int32_t>(list[2 * j + 1].toInt()) : 0;
        if (answer->objResult == 2) record->result = 2;
        record->answersArray.push_back(answer);
    }
    if (list.size() < 2 * subs) record->result = 0;
    return record;
}

void ExamViewController::displayQuestionAtIndex(int index) {
    if (index < 0 || index >= questionCount()) return;
    auto question = questionAt(index);
    loadingQuestionAtIndex(index);
    updateQuestionIndexLabel(question.get());
    const double width = realQuestionScrollView ? realQuestionScrollView->frame().size.width : 0;
    if (realQuestionScrollView) realQuestionScrollView->setContentOffset(pf::ui::Point{index * width, 0}, true);
    if (question) SetModelQuestion_answerResult_index_isInit(question, answerRecord(*question), index, false);
}

void ExamViewController::loadingQuestionAtIndex(int index) {
    const int to = std::min(questionCount(), index + 4);
    for (int i = std::max(0, index - 4); i < to; ++i) {
        if (isInitArray[static_cast<std::size_t>(i)]) continue;
        auto question = questionAt(i);
        if (!question) continue;
        updateQuestionIndexLabel(question.get());
        SetModelQuestion_answerResult_index_isInit(question, answerRecord(*question), i, true);
        isInitArray[static_cast<std::size_t>(i)] = true;
    }
    loadingView()->setHidden(true);
}

void ExamViewController::SetModelQuestion_answerResult_index_isInit(const std::shared_ptr<CQuestion>& question,
                                                                     const std::shared_ptr<CAnwers>& answer, int index, bool isInit) {
    if (!question || !answer || index < 0 || index >= static_cast<int>(questionScrollViewArray.size())) return;
    model().loadQuestionData_UserArray(question, answer);
    model().setQuestionDisplayMode(questionMode);
    questionScrollView = questionScrollViewArray[static_cast<std::size_t>(index)];
    questionScrollView->loadDisplayData_withInit(model().questionDisplayData, isInit);
    if (question->questionType == 25) model().EXAMAllViewControllerViewRefresh_exam();
    else model().EXAMAllViewControllerViewRefresh();
}

void ExamViewController::updateQuestionIndexLabel(const CQuestion* question) {
    auto* index = currentQuizIndexLabel.get();
    auto* total = totalQuziCountLabel.get();
    auto* type = quizTypeLabel.get();
    if (!index || !total || !type) return;
    index->setText(std::to_string(showQuestionIndex + 1));
    index->sizeToFit();
    total->setFrame(Rect(index->frame().origin.x + index->frame().size.width + 3, total->frame().origin.y, total->frame().size.width,
                         total->frame().size.height));
    total->setText("/ " + std::to_string(questionCount()));
    total->sizeToFit();
    type->setFrame(Rect(total->frame().origin.x + total->frame().size.width + 20, type->frame().origin.y, type->frame().size.width,
                        type->frame().size.height));
    if (question && question->questionTypeTitle && !question->questionTypeTitle->empty()) type->setText(*question->questionTypeTitle);
}

void ExamViewController::nextQuestion() {
    if (showQuestionIndex < questionCount() - 1) showQuestionAtIndex(showQuestionIndex + 1);
    else presentMessageTips("当前题目为最后一题!");
}

void ExamViewController::frontQuestion() {
    if (showQuestionIndex <= 0) presentMessageTips("当前题目为第一题!");
    else showQuestionAtIndex(showQuestionIndex - 1);
}

void ExamViewController::scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) {
    if (!scrollView || scrollView != realQuestionScrollView.get()) return;
    showQuestionAtIndex(AnswerViewController::pageForOffset(scrollView->contentOffset().x, scrollView->frame().size.width, showQuestionIndex));
}

void ExamViewController::scrollViewLeftAndRightDarg(int direction) {
    if (direction == 2) nextQuestion();
    else if (direction == 1) frontQuestion();
}

void ExamViewController::allCellViewsDidFinishLoad() {
    loadingView()->setHidden(true);
    reBeginTime();
}

void ExamViewController::receiveModelNotification(const pf::Value& info) {
    if (!questionScrollView) return;
    const pf::Value* nameValue = info.get("eventName");
    const std::string name = nameValue ? nameValue->textOr() : std::string();
    const pf::Value* first = info.get("eventParameter1");
    if (showQuestionModelEvent(*questionScrollView, model(), name, first)) return;
    const pf::Value* second = info.get("eventParameter2");
    if (name == "updateAnswer") {
        auto question = currentQuestion();
        if (!question) return;
        if (question->questionType == 25) {
            const pf::Value* kept = userAnswerDic.find(std::to_string(question->questionId));
            keepAnswer(kept && kept->isList() ? std::optional<pf::ValueList>(*kept->listValue()) : std::nullopt);
        } else {
            keepAnswer(model().getCurUserAnswerInfo(question->questionType));
        }
    } else if (name == "showWaitView" && first && first->toBool() && second && second->isText()) {
        presentMessageTips(second->textOr());
    }
}

void ExamViewController::cellViewSingleClick(QLQuestionCellView& cell) {
    const pf::ValueList pair(cell.optionIndexArray.begin(), cell.optionIndexArray.end());
    const bool chosen = model().doCellClick(pair);
    auto question = model().curQuestion;
    if (!question || !questionScrollView) return;
    const auto type = question->questionType;
    if (type != 15 && type != 18 && type != 50) {
        if (const pf::Value* tags = model().questionDisplayData.get("cellViewTag"); tags && tags->isList())
            for (const auto& tag : *tags->listValue())
                if (auto other = std::dynamic_pointer_cast<QLQuestionCellView>(questionScrollView->viewWithTag(static_cast<int>(tag.toInt()))))
                    other->setMarkImageState(false);
        model().isFinishSingleAnswer = false;
    }
    if (type == 50 && (cell.cellType == 3 || cell.cellType == 6 || cell.cellType == 7 || cell.cellType == 8)) {
        for (int step : {-1, 1}) {
            for (int k = 1; k <= 9; ++k) {
                auto other = std::dynamic_pointer_cast<QLQuestionCellView>(questionScrollView->viewWithTag(cell.tag + step * k));
                if (!other || other->cellType != cell.cellType) break;
                other->setMarkImageState(false);
            }
        }
    }
    if (chosen) cell.setMarkImageState(true);
    else if (cell.cellType == 4 || cell.cellType == 5) cell.setMarkImageState(false);
    else return;
    finishAnswerAction();
    if (type == 10 || type == 30) {
        if (showQuestionIndex < questionCount() - 1) nextQuestion();
        else submitExercise();
    }
}
