/*
 * Runs a horizontal pager of questions over the one shared QLQuestionModel. addPages lays out the
 * pages; SetModelQuestion_answerResult_index_isInit then loads a question with its record from
 * answerRecord into the model, draws the page and makes it questionScrollView. Taps go through
 * cellViewSingleClick into the model, and the model's events come back through
 * receiveModelNotification to that page. Labels and page turns start from showQuestionIndex, which
 * is only read here, so the subclass has to keep it current.
 */
#include "app/question/answer/screen/QuestionPagesController.h"

#include <algorithm>

#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/screen/LeaveAlert.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/question/view/QuestionModelEvents.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using pf::ui::Rect;

bool isOneChoiceCell(std::int32_t type) { return type == 3 || type == 6 || type == 7 || type == 8; }

}  // namespace

QuestionPagesController::QuestionPagesController(std::int64_t mode, bool padsMissingAnswers)
    : questionMode(mode), padsMissingAnswers_(padsMissingAnswers) {}

void QuestionPagesController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::LoadData: loadData(); break;
    case pf::fw::ScreenSignal::WillAppear:
        setLeftPanPopCtrlEnabled(false);
        willAppear();
        break;
    case pf::fw::ScreenSignal::FreeData:
        // The observer goes before dataFreed, so no model event can reach a screen that has
        // already let its data go.
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        dataFreed();
        break;
    default: break;
    }
}

std::shared_ptr<pf::ui::ScrollView> QuestionPagesController::makePager(Rect frame) {
    auto pager = pf::ui::make<pf::ui::ScrollView>(frame);
    pager->pagingEnabled = true;
    pager->showsHorizontalScrollIndicator = false;
    pager->showsVerticalScrollIndicator = false;
    pager->setBackgroundColor(pf::ui::Color::clear());
    // Points at the delegate base but shares ownership of the controller. shared_from_this needs a
    // controller already held by a shared_ptr, so neither this nor addPages can run in the
    // constructor.
    pager->setDelegate(std::shared_ptr<pf::ui::ScrollViewDelegate>(
        shared_from_this(), static_cast<pf::ui::ScrollViewDelegate*>(static_cast<QLQuestionScrollViewDelegate*>(this))));
    return pager;
}

void QuestionPagesController::addPages(double pageHeight) {
    // Both arrays are emptied and refilled in step, so one index means the same question here and
    // in questionIdArr.
    questionScrollViewArray.clear();
    isInitArray.clear();
    const auto size = realQuestionScrollView->frame().size;
    // The content follows the paper shown, also after a restart opened one of another length.
    realQuestionScrollView->setContentSize(pf::ui::Size{size.width * questionCount(), size.height});
    std::shared_ptr<QLQuestionScrollViewDelegate> controller(shared_from_this(), static_cast<QLQuestionScrollViewDelegate*>(this));
    for (int i = 0; i < questionCount(); ++i) {
        auto page = QLQuestionScrollView::initWithFrame_Controller(Rect(i * size.width, 0, size.width, pageHeight), controller);
        page->tag = i;
        realQuestionScrollView->addSubview(page);
        questionScrollViewArray.push_back(page);
        isInitArray.push_back(false);
    }
}

// The stored list is flat: sub-question j has its answer at 2j and its result at 2j + 1. With
// three sub-questions and four values, two are answered; padding adds a third entry with result 0,
// otherwise the loop stops. A question without sub-questions is read as having one.
std::shared_ptr<CAnwers> QuestionPagesController::answerRecord(const CQuestion& question) const {
    auto record = std::make_shared<CAnwers>();
    record->questionId = question.questionId;
    record->result = 1;
    const pf::Value* stored = userAnswerDic.find(std::to_string(question.questionId));
    const pf::ValueList none;
    const pf::ValueList& list = stored && stored->isList() ? *stored->listValue() : none;
    const std::size_t subs = std::max<std::size_t>(1, question.subQquestions.size());
    for (std::size_t j = 0; j < subs; ++j) {
        const bool answered = 2 * j + 1 < list.size();
        if (!answered && !padsMissingAnswers_) break;
        auto answer = std::make_shared<CAnwersObj>();
        if (2 * j < list.size()) answer->answer = list[2 * j].toText();
        answer->objResult = answered ? static_cast<std::int32_t>(list[2 * j + 1].toInt()) : 0;
        if (answer->objResult == 2) record->result = 2;
        record->answersArray.push_back(answer);
    }
    // Comes last because an incomplete list outweighs a result of 2 found above: four values for
    // three sub-questions are fewer than six, so the record gets 0.
    if (list.size() < 2 * subs) record->result = 0;
    return record;
}

void QuestionPagesController::SetModelQuestion_answerResult_index_isInit(const std::shared_ptr<CQuestion>& question,
                                                                          const std::shared_ptr<CAnwers>& answer, int index,
                                                                          bool isInit) {
    // A missing question or record, or an index without a page, leaves the model and the current
    // page untouched. After this the order matters: questionDisplayData is read once the model has
    // question and mode, and refreshPage runs when questionScrollView is already the new page.
    if (!question || !answer || index < 0 || index >= static_cast<int>(questionScrollViewArray.size())) return;
    auto& model = QLQuestionModel::shareInstance();
    model.loadQuestionData_UserArray(question, answer);
    model.setQuestionDisplayMode(questionMode);
    questionScrollView = questionScrollViewArray[static_cast<std::size_t>(index)];
    questionScrollView->loadDisplayData_withInit(model.questionDisplayData, isInit);
    refreshPage(*question);
}

// Each label starts after the fitted width of the one before, so sizeToFit has to precede the next
// setFrame: an index label at x 10 and 12 wide puts the total at 25. Without a type title the old
// text stays.
void QuestionPagesController::updateQuestionIndexLabel(const CQuestion* question) {
    auto* index = currentQuizIndexLabel.get();
    auto* total = totalQuziCountLabel.get();
    auto* type = quizTypeLabel.get();
    if (!index || !total || !type) return;
    index->setText(std::to_string(showQuestionIndex + 1));
    index->sizeToFit();
    total->setFrame(Rect(index->frame().origin.x + index->frame().size.width + 3, total->frame().origin.y,
                         total->frame().size.width, total->frame().size.height));
    total->setText("/ " + std::to_string(questionCount()));
    total->sizeToFit();
    type->setFrame(Rect(total->frame().origin.x + total->frame().size.width + 20, type->frame().origin.y,
                        type->frame().size.width, type->frame().size.height));
    if (question && question->questionTypeTitle && !question->questionTypeTitle->empty()) type->setText(*question->questionTypeTitle);
}

void QuestionPagesController::receiveModelNotification(const pf::Value& info) {
    if (!questionScrollView) return;
    const pf::Value* nameValue = info.get("eventName");
    const std::string name = nameValue ? nameValue->textOr() : std::string();
    const pf::Value* first = info.get("eventParameter1");
    // An event the page takes stops here; first may be null at this point, as not every event need
    // carry a parameter.
    if (showQuestionModelEvent(*questionScrollView, QLQuestionModel::shareInstance(), name, first)) return;
    const pf::Value* second = info.get("eventParameter2");
    if (name == "updateAnswer") answerUpdated();
    else if (name == "showWaitView" && first && first->toBool() && second && second->isText()) presentMessageTips(second->textOr());
}

int QuestionPagesController::pageForOffset(double x, double width, int current) {
    const float f = static_cast<float>(x - width * current);
    const float w = static_cast<float>(width);
    const float step = f > 0 ? (f - w / 2) / w + 1 : (f - w / 2) / w;
    return current + static_cast<int>(step);
}

void QuestionPagesController::scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) {
    // Only the pager turns pages. showQuestionIndex must still be the page before the swipe, since
    // the offset is measured from it.
    if (!scrollView || scrollView != realQuestionScrollView.get()) return;
    showQuestionAtIndex(pageForOffset(scrollView->contentOffset().x, scrollView->frame().size.width, showQuestionIndex));
}

void QuestionPagesController::scrollViewLeftAndRightDarg(int direction) {
    if (direction == 2) nextQuestion();
    else if (direction == 1) frontQuestion();
}

void QuestionPagesController::cellViewSingleClick(QLQuestionCellView& cell) {
    const pf::ValueList pair(cell.optionIndexArray.begin(), cell.optionIndexArray.end());
    auto& model = QLQuestionModel::shareInstance();
    const bool chosen = model.doCellClick(pair);
    auto question = model.curQuestion;
    if (!question || !questionScrollView) return;
    const auto type = question->questionType;
    // Clearing comes before the tapped cell is marked, as the listed tags may include that cell
    // too.
    if (clearsOtherChoices() && type != 15 && type != 18 && type != 50) {
        if (const pf::Value* tags = model.questionDisplayData.get("cellViewTag"); tags && tags->isList())
            for (const auto& tag : *tags->listValue())
                if (auto other = std::dynamic_pointer_cast<QLQuestionCellView>(questionScrollView->viewWithTag(static_cast<int>(tag.toInt()))))
                    other->setMarkImageState(false);
        model.isFinishSingleAnswer = false;
    }
    if (type == 50 && isOneChoiceCell(cell.cellType)) {
        // The group is found by consecutive tags, up to nine on each side, ending at the first gap
        // or other cell type. With one type at tags 101 to 104, a tap on 102 clears 101, 103 and
        // 104.
        for (int step : {-1, 1}) {
            for (int k = 1; k <= 9; ++k) {
                auto other = std::dynamic_pointer_cast<QLQuestionCellView>(questionScrollView->viewWithTag(cell.tag + step * k));
                if (!other || other->cellType != cell.cellType) break;
                other->setMarkImageState(false);
            }
        }
    }
    // Cells of type 4 and 5 can be switched off, which still finishes the answer; for other cells
    // a tap not chosen by the model ends here.
    if (chosen) cell.setMarkImageState(true);
    else if (cell.cellType == 4 || cell.cellType == 5) cell.setMarkImageState(false);
    else return;
    model.finishAnswer();
    // A one-tap answer moves on by itself, past the last question to the hand-in.
    if (type == 10 || type == 30) {
        if (showQuestionIndex < questionCount() - 1) nextQuestion();
        else submitExercise();
    }
}

bool QuestionPagesController::takeGuideTurn(const char* key) {
    auto& defaults = pf::UserDefaults::standard();
    auto guide = defaults.dictionary("GuideDic");
    if (!guide) return false;
    auto entry = guide->find(key);
    if (!entry || entry->toInt() != 1) return false;
    // A used key is taken out while others remain; with a single entry, "isFirstLogin" is written
    // instead and the dictionary isn't changed.
    if (guide->size() > 1) {
        guide->remove(key);
        defaults.set("GuideDic", pf::Value(*guide));
    } else {
        defaults.set("isFirstLogin", pf::Value("0"));
    }
    return true;
}

// Has to run before closeGuide, which adds to guideBg and only then puts it on the screen,
// together with hints added in between.
void QuestionPagesController::openGuide() {
    const auto size = view()->frame().size;
    guideBg = pf::ui::make<pf::ui::View>(Rect(0, 0, size.width, size.height));
    guideBg->setBackgroundColor(pf::ui::Color::black());
    guideBg->setAlpha(0.6);
}

void QuestionPagesController::closeGuide() {
    const auto size = view()->frame().size;
    auto arrow = pf::ui::make<pf::ui::ImageView>(answer_ui::image("guide_icon-arrowleftright"));
    arrow->setCenter(pf::ui::Point{size.width / 2, size.height / 2});
    guideBg->addSubview(arrow);
    auto text = pf::ui::make<pf::ui::Label>(Rect(0, arrow->frame().origin.y + arrow->frame().size.height + 20, size.width, 30));
    text->setText(std::string("左右滑动，切换题目"));
    text->textColor = pf::ui::Color::whiteColor();
    text->setFont(pf::ui::Font::systemFont(17));
    text->textAlignment = pf::ui::TextAlignment::Center;
    guideBg->addSubview(text);
    auto line = pf::ui::make<pf::ui::View>(Rect(0, size.height - 50, size.width, 0.5));
    line->setBackgroundColor(pf::ui::Color::whiteColor());
    guideBg->addSubview(line);
    auto known = pf::ui::make<pf::ui::Button>(Rect(0, size.height - 50, size.width, 50));
    known->setTitle(std::string("我知道了"));
    known->setTitleColor(pf::ui::Color::whiteColor());
    known->titleLabel().setFont(pf::ui::Font::systemFont(17));
    // The cover holds the button and the button this closure, so a strong pointer would keep the
    // cover alive in a circle.
    std::weak_ptr<pf::ui::View> weak = guideBg;
    known->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto bg = weak.lock()) bg->setHidden(true);
    }, pf::ui::ControlEventTouchUpInside);
    guideBg->addSubview(known);
    view()->addSubview(guideBg);
}

void QuestionPagesController::leaveOrAsk() {
    if (answerCount < 1) {
        popViewCtrl();
        return;
    }
    showLeaveAlert(answerCount, questionCount(), alertDelegate(), kLeaveAlert);
}
