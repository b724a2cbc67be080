// The panel's views, the showing of a question and the navigation between questions.
#include "app/player/quiz/QuizView.h"

#include "app/player/question/VMQuestionModel.h"
#include "app/player/view/PlayerImage.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/Application.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Label> makeLabel(Rect frame, Color color, double size) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->textColor = color;
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(size));
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

// Leaves the panel empty: build() hands out shared and weak references to the panel, which can't
// exist while the constructor runs. Create panels through initWithFrame, or the child views and
// both request models stay null.
QuizView::QuizView(Rect frame) : View(frame) {}

// Covers a panel that goes away without unloadData() having been called; the notification centre
// files its handlers under this pointer.
QuizView::~QuizView() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<QuizView> QuizView::initWithFrame(Rect frame) {
    auto panel = std::make_shared<QuizView>(frame);
    panel->build();
    return panel;
}

// Shares ownership with the panel but points at its Responder base, so holding the result keeps
// the whole panel alive rather than a separate object.
std::shared_ptr<pf::fw::Responder> QuizView::responderRef() {
    return std::shared_ptr<pf::fw::Responder>(shared(), this);
}

// The order matters: buildError() copies the pager's frame and so needs the pager to exist, and
// updateContinueButton() needs the button made in buildHeader(). Subviews added later lie on top,
// which lets the error view cover the pager.
void QuizView::build() {
    registerHandler(&QuizView::onApiRoutine);
    getVideoQuestionModel = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(responderRef());
    saveVideoAnswerModel = pf::fw::Model::modelWithObserver<SaveVideoAnswerModel>(responderRef());

    const double width = bounds().size.width, height = bounds().size.height;
    backgroundView = pf::ui::make<pf::ui::ImageView>(player::stretchedImage("video_answer_bg.png"));
    backgroundView->setFrame(bounds());
    backgroundView->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    addSubview(backgroundView);
    buildHeader();
    // The pager starts below the 44-high header: a 320 by 480 panel gives it a frame of (0, 44,
    // 320, 436). It locks its controller before each call, so passing the panel here makes no
    // ownership cycle.
    questionScrollView = VMQuestionScrollView::initWithFrame_Controller(
        Rect(0, 44, width, height - 44), std::shared_ptr<VMQuestionScrollViewDelegate>(shared(), this));
    questionScrollView->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    addSubview(questionScrollView);
    buildError();
    startObserving();
    updateContinueButton();
}

void QuizView::buildHeader() {
    const double width = bounds().size.width;
    headerView = pf::ui::make<pf::ui::View>(Rect(0, 0, width, 44));
    headerView->setBackgroundColor(Color::hex(0x1F1F1F));
    headerView->autoresizingMask = pf::ui::FlexibleWidth;
    addSubview(headerView);

    // The panel owns the buttons and the buttons keep this handler, so a strong capture would keep
    // the panel alive for good. The handler serves both buttons, and defaultMsgCenter() tells them
    // apart by tag.
    std::weak_ptr<QuizView> weak = std::static_pointer_cast<QuizView>(shared());
    auto report = [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) self->defaultMsgCenter(sender.tag);
    };
    closeButton = VMButton::initWithFrame_hightlightImage(Rect(0, 0, 50, 44), player::image("video_hover1.png"));
    closeButton->setImage(player::image("video_answer_back"));
    closeButton->setImage(player::image("video_answer_back_hover"), pf::ui::ControlStateHighlighted);
    closeButton->tag = kCloseTag;
    closeButton->addTarget(this, report, pf::ui::ControlEventTouchUpInside);
    headerView->addSubview(closeButton);

    continueButton = VMButton::initWithFrame_hightlightImage(Rect(width - 100, 0, 100, 44), player::image("video_hover1.png"));
    continueButton->setBackgroundColor(Color::clear());
    continueButton->setTitle(std::string("下一题"));
    continueButton->setTitleColor(Color::hex(0xFF8D14));
    continueButton->setTitleColor(Color::hex(0x555555), pf::ui::ControlStateDisabled);
    continueButton->autoresizingMask = pf::ui::FlexibleLeftMargin;
    continueButton->tag = kContinueTag;
    continueButton->addTarget(this, report, pf::ui::ControlEventTouchUpInside);
    headerView->addSubview(continueButton);

    // The same inset of 80 on both sides keeps the centred text in the middle of the panel
    // although the two buttons differ in width.
    questionIndexLabel = makeLabel(Rect(80, 0, width - 160, 44), Color::hex(0xFFFFFF), 20);
    questionIndexLabel->autoresizingMask = pf::ui::FlexibleWidth;
    headerView->addSubview(questionIndexLabel);
}

void QuizView::buildError() {
    errorView = pf::ui::make<pf::ui::View>(questionScrollView->frame());
    errorView->setBackgroundColor(Color::clear());
    errorView->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    errorView->setHidden(true);
    const pf::ui::Size size = errorView->bounds().size;
    errorImgView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, 125, 125));
    errorImgView->setImage(player::image("load_error"));
    // Image and text sit as a pair a little above the middle. In a view 436 high the image centre
    // is at 436 / 2 - 30 = 188, its top at 188 - 62.5 = 125.5, and the text starts at 125.5 + 125
    // + 15 = 265.5.
    errorImgView->setCenter({size.width / 2, size.height / 2 - 30});
    errorView->addSubview(errorImgView);
    const double below = errorImgView->frame().origin.y + 125 + 15;
    errorTextLabel = makeLabel(Rect(0, below, size.width, 30), Color::hex(0xCCCCCC), 17);
    errorTextLabel->setText("练习加载失败");
    errorView->addSubview(errorTextLabel);
    addSubview(errorView);
}

// Both handlers hold the panel weakly, because the default centre outlives it and must not keep it
// alive. Registering under this is what lets unloadData() and the destructor drop both with one
// call.
void QuizView::startObserving() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<QuizView> weak = std::static_pointer_cast<QuizView>(shared());
    centre.addObserver(this, VMQuestionModel::kEventNotification, nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->receiveModelNotification(n);
    }, weak);
    centre.addObserver(this, pf::ui::Application::didBecomeActiveNotification, nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->applicationDidBecomeActive(n);
    }, weak);
}

void QuizView::unloadData() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (getVideoQuestionModel) getVideoQuestionModel->removeObserver(this);
    if (saveVideoAnswerModel) saveVideoAnswerModel->removeObserver(this);
}

// Stores the list without showing anything: showQuestionAtIndex() or refreshLayout() has to
// follow. The current index, the loaded questions and the recorded answers stay as they were.
void QuizView::setQuestionIdArr_answersArr_questionMode(std::vector<std::string> ids, pf::ValueList answers,
                                                         std::int64_t mode) {
    questionIdArr = std::move(ids);
    answerArr = std::move(answers);
    questionMode = mode;
    // In review there is nothing to answer first, so the button is open at once; in other modes it
    // waits for a recorded answer, see updateContinueButton().
    continueButton->setEnabled(mode == 2);
}

// An index outside the list gives an empty id instead of a bad access. The cast to an unsigned
// type makes a negative index huge, so the one comparison rejects both ends.
std::string QuizView::shownQuestionId() const {
    const auto index = static_cast<std::size_t>(showQuestionIndex);
    return index < questionIdArr.size() ? questionIdArr[index] : std::string();
}

void QuizView::updateContinueButton() {
    // With three ids, index 2 is the last since 2 + 1 >= 3. An empty list doesn't count as being
    // at the last question, so the title then stays that of moving on.
    const bool last = !questionIdArr.empty() && showQuestionIndex + 1 >= static_cast<std::int64_t>(questionIdArr.size());
    const std::string title = last ? "继续播放" : "下一题";
    continueButton->setTitle(title);
    // The title is set for the disabled state too, so the text is the same whether or not the
    // question has been answered.
    continueButton->setTitle(title, pf::ui::ControlStateDisabled);
    continueButton->setEnabled(userAnswerDic.contains(shownQuestionId()) || questionMode == 2);
}

// Looks for the question in memory, then in the model's cache, and asks the network last. The
// first two display it at once; a fetched one comes back through questionAnswered(). An index
// outside the list is ignored and leaves the current question in place.
void QuizView::showQuestionAtIndex(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(questionIdArr.size())) return;
    // Attempts belong to one question. Showing the same index again, as refreshLayout() and the
    // retry on activation do, keeps the count, so a redraw gives the learner no extra attempts.
    if (index != showQuestionIndex) answerCount = 0;
    // Must be set before the request goes out, because questionAnswered() compares the answer's id
    // with the shown one and displays nothing on a mismatch.
    showQuestionIndex = index;
    const std::string id = shownQuestionId();
    if (auto found = questionDic.find(id); found != questionDic.end()) return displayQuestion(found->second);
    getVideoQuestionModel->courseId = courseId;
    getVideoQuestionModel->qIds = id;
    getVideoQuestionModel->loadCache();
    if (auto cached = getVideoQuestionModel->question) {
        questionDic[id] = cached;
        return displayQuestion(cached);
    }
    getVideoQuestionModel->firstPage();
}

void QuizView::displayQuestion(const std::shared_ptr<CQuestion>& question) {
    // A question shown from memory after a failed fetch must not stay under the error view.
    errorView->setHidden(true);
    isGetQuestionFailed = false;
    // Comes after showQuestionIndex has moved, since both the title and the enabled state are
    // worked out from it.
    updateContinueButton();
    questionIndexLabel->setText(
        pf::format("%d %@", showQuestionIndex + 1, question->questionTypeTitle.value_or(std::string())));

    // Rebuilds the learner's earlier answer in the form the model takes. The stored list
    // alternates answer text and result, one pair per sub-question, so pair i sits at 2i and 2i +
    // 1. For two sub-questions, {"A", 1, "B", 2} gives entries A with 1 and B with 2, and the 2
    // makes the whole record 2.
    auto record = std::make_shared<CAnwers>();
    record->questionId = question->questionId;
    record->result = 1;
    const pf::ValueList given = [&] {
        // recordAnswer() files answers under the id text from questionIdArr while this looks them
        // up by the number as text, so the ids in that list have to be in plain decimal form to
        // match.
        auto found = userAnswerDic.find(std::to_string(question->questionId));
        return found == userAnswerDic.end() ? pf::ValueList{} : found->second;
    }();
    for (std::size_t i = 0; i < question->subQquestions.size(); ++i) {
        auto entry = std::make_shared<CAnwersObj>();
        if (2 * i + 1 < given.size()) {
            entry->answer = given[2 * i].textOr();
            entry->objResult = static_cast<std::int32_t>(given[2 * i + 1].toInt());
        }
        if (entry->objResult == 2) record->result = 2;
        record->answersArray.push_back(std::move(entry));
    }
    // A list too short to cover the sub-questions means not answered, whatever the loop set: with
    // two sub-questions and one stored pair, 2 < 4 gives 0. The reload further down depends on
    // this value.
    if (given.size() < 2 * question->subQquestions.size()) record->result = 0;

    VMQuestionModel& model = VMQuestionModel::shareInstance();
    // The old cells go before the new ones are built, and the model is loaded before the pager
    // reads its display data. The refresh calls come last, because the model's events act on cells
    // that must already exist.
    questionScrollView->clearLastTimeQuestionView();
    questionScrollView->setIsAnimation(false);
    model.loadQuestionData_UserArray(question, record);
    model.setQuestionDisplayMode(questionMode);
    // Passed by reference on purpose: the pager writes the tags of its option cells back into the
    // model's own display data, and a copy would lose them.
    questionScrollView->loadDisplayData(model.questionDisplayData);
    // An answered question shown again while answering gets no reload from the model's full
    // refresh, so its column is loaded whole here (with the explanations it reveals).
    if (questionMode == 1 && record->result != 0) questionScrollView->webViewReloadHtml(0);
    if (questionMode == 1) model.AllViewControllerViewRefresh();
    else if (questionMode == 2) model.AllLookEcplainViewControllerVoewRefresh();
}

// Rebuilds the current question for the new layout, whichever orientation is passed. A question
// already in questionDic is drawn without a request; one that is missing is looked up again.
void QuizView::refreshLayout(bool) {
    questionIndexLabel->setHidden(false);
    showQuestionAtIndex(showQuestionIndex);
}

// Mode 1 holds the learner on a question until an answer is recorded; review moves freely.
// defaultMsgCenter() calls this only while another question follows, so within the panel the
// last-question tip answers a swipe.
void QuizView::nextQuestion() {
    auto& tips = pf::fw::TipCenter::shared();
    if (showQuestionIndex + 1 >= static_cast<std::int64_t>(questionIdArr.size())) {
        tips.presentMessageTips("当前题目为最后一题!", this);
    } else if (questionMode == 1 && !userAnswerDic.contains(shownQuestionId())) {
        tips.presentMessageTips("回答完成才能进入下一题!", this);
    } else {
        showQuestionAtIndex(showQuestionIndex + 1);
    }
}

void QuizView::frontQuestion() {
    if (showQuestionIndex <= 0) {
        pf::fw::TipCenter::shared().presentMessageTips("当前题目为第一题!", this);
        return;
    }
    showQuestionAtIndex(showQuestionIndex - 1);
}

// Direction 2 moves forward and 1 moves back; other values are ignored.
void QuizView::scrollViewLeftAndRightDarg(int direction) {
    if (direction == 2) nextQuestion();
    else if (direction == 1) frontQuestion();
}

void QuizView::postEvent(pf::Value userInfo) {
    pf::NotificationCenter::defaultCenter().post(kNotification, nullptr, std::move(userInfo));
}

// Receives the header buttons and, through receiveMsc(), the pager's commit button; the tag
// decides, and an unknown tag does nothing.
void QuizView::defaultMsgCenter(int tag) {
    VMQuestionModel& model = VMQuestionModel::shareInstance();
    if (tag == VMQuestionScrollView::kCommitTag) {
        // A commit finishes the question when the answer is right or the attempts run out. With
        // maxAnswerCount 1 the first commit finishes either way; with 2, a wrong first commit
        // leaves the question open and the second closes it.
        ++answerCount;
        if (answerCount >= maxAnswerCount || model.getUserAnswerResult()) model.finishAnswer();
    } else if (tag == kContinueTag) {
        // On the last question the same button hands control back to the player, which has to act
        // on the event itself.
        if (showQuestionIndex + 1 < static_cast<std::int64_t>(questionIdArr.size())) nextQuestion();
        else postEvent(pf::Value::object({{"Event", "ContinueVideo"}}));
    } else if (tag == kCloseTag) {
        postEvent(pf::Value::object({{"Event", "CloseQuiz"}}));
    }
}

void QuizView::applicationDidBecomeActive(const pf::Notification&) {
    // Tries a failed question again on return to the app. The flag is cleared when a question is
    // displayed, so a retry that fails too leaves it set for the next activation.
    if (isGetQuestionFailed) showQuestionAtIndex(showQuestionIndex);
}
