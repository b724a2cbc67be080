// The panel's answering side: option taps, the model's events, recording and saving answers, and
// the answers of both requests.
#include <algorithm>

#include "app/player/question/VMQuestionModel.h"
#include "app/player/quiz/QuizView.h"
#include "app/question/model/QuestionValues.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"

using pf::fw::MessageState;

namespace {

// These are the cell types optionCellType() gives to question types 10, 20, 25 and 30. Types 4 and
// 5 are left out because their options are marked and unmarked independently.
bool isSingleOptionCell(std::int32_t type) { return type == 3 || type == 6 || type == 7 || type == 8; }

// The pair is the sub-question number and the option number, both as text and counted from 1: the
// second option of a lone question is {"1", "2"}.
pf::ValueList pairOf(const VMQuestionCellView& cell) {
    return pf::ValueList(cell.optionIndexArray.begin(), cell.optionIndexArray.end());
}

// Whether the model holds the cell's option among the choices of its sub-question.
bool holdsChoice(const VMQuestionModel& model, const VMQuestionCellView& cell) {
    // Cells that are not options, such as a stem or an explanation, carry no such pair, and the
    // reads below need both entries.
    if (cell.optionIndexArray.size() != 2) return false;
    const auto choices =
        QuestionValues::texts(model.curAlreadySelectDictionary, QuestionValues::text(cell.optionIndexArray[0]));
    return std::find(choices.begin(), choices.end(), QuestionValues::text(cell.optionIndexArray[1])) != choices.end();
}

}  // namespace

void QuizView::cellViewSingleClick(VMQuestionCellView& cell) {
    VMQuestionModel& model = VMQuestionModel::shareInstance();
    const std::int32_t type = model.curQuestion ? model.curQuestion->questionType : 0;
    // A tap counts as an attempt except for types 15 and 18, where the increment is skipped by the
    // short circuit and the commit button does the counting. The flag is set before doCellClick()
    // so that the model can take it into account for this very tap.
    if (type != 15 && type != 18 && ++answerCount >= maxAnswerCount) model.isArriveMaxAnswerCount = true;
    const bool added = model.doCellClick(pairOf(cell));
    // In a set the neighbours lose their marks before the tapped cell gets its own. The walk
    // starts one cell away, so it doesn't touch the tapped cell.
    if (type == 50 && isSingleOptionCell(cell.cellType)) clearNeighbourMarks(cell);
    // In a set a second tap takes a single choice back too: the mark follows what the model holds.
    if (added) cell.setMarkImageState(true);
    else if (cell.cellType == 4 || cell.cellType == 5 || (type == 50 && !holdsChoice(model, cell))) cell.setMarkImageState(false);
}

// Walks up to nine cells each way from the tapped one and stops at the first of another type.
// Options lie between their sub-question's subject and explanation cells, so the walk stays inside
// one sub-question. With the subject at 1, options at 2 to 5 and the explanation at 6, a tap on 3
// clears 4 and 5, stops at 6, then clears 2 and stops at 1.
void QuizView::clearNeighbourMarks(const VMQuestionCellView& cell) {
    const int k = cell.tag - VMQuestionScrollView::kCellTagBase;
    for (int step : {1, -1}) {
        for (int n = 1; n <= 9; ++n) {
            auto neighbour = questionScrollView->cellAt(k + step * n);
            if (!neighbour || neighbour->cellType != cell.cellType) break;
            neighbour->setMarkImageState(false);
        }
    }
}

// Carries out on the pager what the model announces by event name; an unknown name does nothing.
void QuizView::receiveModelNotification(const pf::Notification& notification) {
    const pf::Value& info = notification.userInfo;
    const std::string event = QuestionValues::text(info, "eventName");
    const pf::Value* first = info.get("eventParameter1");
    // A named list is needed because the reference below binds either to the notification's list
    // or to this one, without a copy. Events that need a list are skipped when it is empty.
    const pf::ValueList empty;
    const pf::ValueList& list = first && first->listValue() ? *first->listValue() : empty;
    VMQuestionModel& model = VMQuestionModel::shareInstance();
    if (event == "allViewUpdate") {
        questionScrollView->webViewReloadHtml(first && first->toBool() ? 9 : 0);
    } else if (event == "allExplainUpdate") {
        // The explanations go into the cells before the reload, so that the reloaded pages show
        // them. Afterwards the question is closed: no commit button and no taps on options.
        if (first && first->toBool()) questionScrollView->explainViewReadData(model.getExplainData());
        questionScrollView->webViewReloadHtml(0);
        questionScrollView->setCommitBtnHidden(true);
        questionScrollView->setAllOptionViewClick(false);
    } else if (event == "selectAnswerUpdate" && !list.empty()) {
        questionScrollView->updateSelectAnswerImageView_isDisplay(list, true);
    } else if (event == "currentAnswerUpdate" && !list.empty()) {
        // Marks the options and then reports each returned cell's pair back to the model, passing
        // false so that this restoring is not judged as an answer.
        for (const auto& cell : questionScrollView->updateCurrentAnswerYetSelectImageView_isSelect(list, true))
            model.setCurrentAnswerSelectArray_isJudgeAnswerResult(pairOf(*cell), false);
    } else if (event == "trueOrFlaseImageUpdate" && !list.empty()) {
        questionScrollView->updateAllExplainViewTrueOrFlaseImage(list);
    } else if (event == "updateAnswer") {
        recordAnswer();
    }
}

void QuizView::recordAnswer() {
    VMQuestionModel& model = VMQuestionModel::shareInstance();
    // A wrong answer with attempts left is not recorded. With maxAnswerCount 2, a wrong first
    // answer stops here as 1 < 2, and the second is recorded whether right or wrong.
    if (!model.isRight && answerCount < maxAnswerCount) return;
    const pf::ValueList answers = model.getCurUserAnswerInfo();
    const std::string id = shownQuestionId();
    auto found = questionDic.find(id);
    // Has to precede updateContinueButton(), which enables the button by finding this entry. A
    // later answer to the same question replaces the earlier one.
    userAnswerDic[id] = answers;
    updateContinueButton();
    saveQuestionAnswer(answers, found == questionDic.end() ? nullptr : found->second);
    pf::Value info = pf::Value::object({{"Event", "CommitAnswer"}});
    // The event is posted even without answers, but then lacks both fields, so listeners must
    // check for them. For a set, "Answer" holds just the first entry of the list.
    if (!answers.empty()) {
        info.set("Answer", answers.front());
        info.set("QuestionId", id);
    }
    postEvent(std::move(info));
    // Turns off the scroll to the top in the pager's next layout, so the learner stays at the
    // place where the answer was given.
    questionScrollView->setIsAgainDisplay(false);
}

void QuizView::saveQuestionAnswer(const pf::ValueList& answers, const std::shared_ptr<CQuestion>& question) {
    if (answers.empty() || !question) return;
    std::vector<std::string> texts;
    if (question->questionType == 50) {
        // Takes the texts at the even positions and fills gaps with empty text, so that each place
        // still matches its sub-question. Three sub-questions with {"A", 1, "C", 2} give "A", "C"
        // and an empty third, because index 4 is past the end.
        for (std::size_t i = 0; i < question->subQquestions.size(); ++i)
            texts.push_back(2 * i < answers.size() ? answers[2 * i].textOr() : std::string());
    } else {
        texts.push_back(answers.front().textOr());
    }
    // One model serves all saves, so every field is set again before firstPage() sends them. The
    // time spent is a fixed amount per save, not measured.
    saveVideoAnswerModel->answers = std::move(texts);
    saveVideoAnswerModel->courseId = courseId;
    saveVideoAnswerModel->serialId = serialId;
    saveVideoAnswerModel->costSeconds = kSecondsPerAnswer;
    saveVideoAnswerModel->questionId = std::to_string(question->questionId);
    saveVideoAnswerModel->firstPage();
}

// Both requests report here and are told apart by the result class each model expects; routines of
// any other class are ignored.
void QuizView::onApiRoutine(ApiRoutine& routine) {
    if (getVideoQuestionModel && routine.resClassName == getVideoQuestionModel->entityClassLevel1) questionAnswered(routine);
    else if (saveVideoAnswerModel && routine.resClassName == saveVideoAnswerModel->entityClassLevel1) answerSaved(routine);
}

// The framework's loading tip over the panel while a request is sending; true while it is.
bool QuizView::showsSending(const ApiRoutine& routine) {
    auto& tips = pf::fw::TipCenter::shared();
    if (routine.state() == MessageState::Sending) {
        tips.presentLoadingTips({}, this);
        return true;
    }
    // Taken down before the callers go on, so the failure tip questionAnswered() may show next is
    // not dismissed with it.
    tips.dismissTips(this);
    return false;
}

void QuizView::questionAnswered(ApiRoutine& routine) {
    if (showsSending(routine)) return;
    // One model serves every question, so the answer names its question by what it parsed or
    // by the ids the routine itself carried, never by the model's latest ids.
    auto question = routine.state() == MessageState::Succeeded ? getVideoQuestionModel->question : nullptr;
    const pf::ValueObject& params = routine.request->params();
    const pf::Value* asked = params.find("qIds");
    const std::string id = question ? std::to_string(question->questionId) : asked ? asked->toText() : std::string();
    // Kept even if the learner has moved on meanwhile: coming back then needs no fetch, while the
    // check below stops a late answer from replacing the question on screen.
    if (question) questionDic[id] = question;
    if (id != shownQuestionId()) return;
    if (routine.state() == MessageState::Succeeded && question) {
        displayQuestion(question);
    } else if (routine.state() == MessageState::Failed) {
        errorTextLabel->setText(PubFunction::isConnectNetWork() ? "练习加载失败" : "网络连接失败");
        errorView->setHidden(false);
        // Makes applicationDidBecomeActive() try this question again.
        isGetQuestionFailed = true;
        pf::fw::TipCenter::shared().presentFailureTips("获取题目失败！", this);
    }
}

// Only a failed save needs work. It is queued when the device is offline, or when it is online but
// no answer came; a failure that did bring an answer while online is dropped.
void QuizView::answerSaved(ApiRoutine& routine) {
    if (showsSending(routine)) return;
    if (routine.state() != MessageState::Failed) return;
    // A save that got no answer at all goes to the queue also while the network reads as
    // connected; one the server refused would only be refused again.
    if (PubFunction::isConnectNetWork() && routine.hasAnswer()) return;
    OfflineDataManage::sharedInstance()->addOfflineData(
        OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kPosts));
    // Done after the offline entry has been made from the routine; the queued save then no longer
    // counts as failed.
    routine.markState(MessageState::Succeeded);
    routine.cancel();
}
