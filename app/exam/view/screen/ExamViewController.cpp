/*
 * Runs the screen on which an exam is taken: its bar and question strip, the marks for unsure
 * questions, the entry for subjective answers, and the ways out. On loading it subscribes to
 * notifications, restores the stored answers, card and position, gets the clock going and then
 * sets up the questions. Results of requests come back through one dispatcher that hands each to
 * the method for its model. The question card is kept both in memory and in the store, and changes
 * to a mark go through one method that updates the two together.
 */
#include "app/exam/view/screen/ExamViewController.h"

#include "app/exam/view/card/ExamQuestionCardCtrl.h"
#include "app/exam/view/entry/SubjectiveQuestionAnswerCtrl.h"
#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/question/view/ExerciseInstructionViewController.h"
#include "app/service/config/timeInfo.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using answer_ui::place;
using pf::ui::Rect;

constexpr double kTopHeight = 44;
// Used for the footer's layout, and as the fallback height in setCommitViewOpen when there is no
// footer view.
constexpr double kFooterHeight = 49;

// The bar's own contents (card button, instructions button, the time left), the question number
// strip under the bar with the unsure mark, and the footer with its submit button.
void buildExamLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const auto size = root->bounds().size;
    // Without an owner the views are built but neither outlets nor button actions are set.
    auto* owner = load.owner<ExamViewController>();
    const double bar = navigationBarHeight();
    // Starts 60 from the left, which leaves room for the back button, and fills the lowest 44 of
    // the bar. Label centring in createNavContainerUI has to make up for this offset.
    auto nav = place<pf::ui::View>(load, *root, Rect(60, bar - 44, size.width - 60, 44));
    auto card = place<pf::ui::Button>(load, *nav, Rect(nav->frame().size.width - 52, 0, 44, 44));
    auto info = place<pf::ui::Button>(load, *nav, Rect(0, 0, 30, 30));
    auto left = place<pf::ui::Label>(load, *nav, Rect(nav->frame().size.width / 2 - 90, 4, 120, 16));
    auto progress = place<pf::ui::Label>(load, *nav, Rect(nav->frame().size.width / 2 - 90, 20, 120, 22));
    auto strip = place<pf::ui::View>(load, *root, Rect(0, bar, size.width, kTopHeight));
    auto index = place<pf::ui::Label>(load, *strip, Rect(15, 6, 30, 32));
    auto total = place<pf::ui::Label>(load, *strip, Rect(48, 14, 40, 20));
    auto type = place<pf::ui::Label>(load, *strip, Rect(100, 0, 140, kTopHeight));
    auto mark = place<pf::ui::ImageView>(load, *strip, Rect(size.width - 45, 7, 30, 30));
    auto result = place<pf::ui::ImageView>(load, *strip, Rect(size.width - 80, 7, 30, 30));
    // The footer starts at x = 320, off the right edge of a screen 320 wide; setCommitViewOpen
    // slides it in to 0 and back out.
    auto footer = place<pf::ui::View>(load, *root, Rect(320, size.height - kFooterHeight, size.width, kFooterHeight));
    auto commit = place<pf::ui::Button>(load, *footer, Rect(0, 0, size.width, kFooterHeight));
    left->textAlignment = pf::ui::TextAlignment::Center;
    progress->textAlignment = pf::ui::TextAlignment::Center;
    commit->setTitle(std::string("交卷"));
    if (owner) {
        owner->navContainView = nav;
        owner->answerCardButton = card;
        owner->infoButton = info;
        owner->leftTimeLabel = left;
        owner->progressLabel = progress;
        owner->topView = strip;
        owner->currentQuizIndexLabel = index;
        owner->totalQuziCountLabel = total;
        owner->quizTypeLabel = type;
        owner->markImageView = mark;
        owner->answerResultImageView = result;
        owner->footerView = footer;
        owner->commitButton = commit;
        const unsigned up = pf::ui::ControlEventTouchUpInside;
        load.connect(*card, up, *owner, &ExamViewController::questionCardPress);
        load.connect(*info, up, *owner, &ExamViewController::infoButtonPress);
        load.connect(*commit, up, *owner, &ExamViewController::commitButtonPress);
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(ExamViewController::kLayout, buildExamLayout);

std::shared_ptr<pf::ui::Label> guideText(pf::ui::View& guide, Rect frame, const char* text, double size,
                                         pf::ui::TextAlignment alignment) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(std::string(text));
    label->textColor = pf::ui::Color::whiteColor();
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setFont(pf::ui::Font::systemFont(size));
    label->textAlignment = alignment;
    guide.addSubview(label);
    return label;
}

std::shared_ptr<pf::ui::ImageView> guideImage(pf::ui::View& guide, const char* name, pf::ui::Point origin) {
    // The view takes its size from the image when it is made, so only the origin has to be set
    // afterwards.
    auto image = pf::ui::make<pf::ui::ImageView>(answer_ui::image(name));
    image->setFrame(Rect(origin.x, origin.y, image->frame().size.width, image->frame().size.height));
    guide.addSubview(image);
    return image;
}

}  // namespace

std::shared_ptr<ExamViewController> ExamViewController::create() {
    auto screen = pf::fw::makeBoard<ExamViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

// Exam pages open in mode 5; a question answered in part still hands the model every sub-question.
ExamViewController::ExamViewController() : QuestionPagesController(5, true) {
    registerHandler(&ExamViewController::onApiRoutine);
    // The cast is unchecked: whatever is sent under this name has to be a PrjApiRoutine.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

ExamViewController::~ExamViewController() {
    // The timer, the notification centre and the models may outlive the screen, so each is told to
    // let go of it before it is gone.
    if (idleTimer) idleTimer->invalidate();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    for (pf::fw::Model* model : {static_cast<pf::fw::Model*>(myExamStartModel.get()), static_cast<pf::fw::Model*>(myGetExamModel.get()),
                                 static_cast<pf::fw::Model*>(mySaveExamAnswerModel.get()),
                                 static_cast<pf::fw::Model*>(myExamFinishModel.get())})
        if (model) model->removeObserver(this);
}

// Needs the object to be held by a shared pointer already, so it cannot be used in the
// constructor. Callbacks keep the weak pointer so that they do not hold the screen open.
std::weak_ptr<ExamViewController> ExamViewController::weakSelf() {
    return std::dynamic_pointer_cast<ExamViewController>(shared_from_this());
}

// Goes from position to id to question. The result is null for an index out of range and also for
// an id whose question is not in the dictionary, so callers must check it.
std::shared_ptr<CQuestion> ExamViewController::questionAt(int index) const {
    if (index < 0 || index >= questionCount()) return nullptr;
    auto it = questionDic.find(questionIdArr[static_cast<std::size_t>(index)]);
    return it == questionDic.end() ? nullptr : it->second;
}

void ExamViewController::willAppear() {
    // The footer and its button are hidden at each appearance; setCommitViewOpen moves the footer
    // but does not unhide it.
    if (footerView) footerView->setHidden(true);
    if (commitButton) commitButton->setHidden(true);
    refreshTopUI();
}

void ExamViewController::createViews() {
    setLeftPanPopCtrlEnabled(false);
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    timeMode = 1;
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    const auto size = view()->frame().size;
    const double bar = navigationBarHeight();
    loadingView()->setFrame(Rect(0, bar, size.width, size.height));
    loadingView()->setHidden(true);
    // The bar and the strip are set up from the outlets that the layout has filled.
    createNavContainerUI();
    createTopViewUI();
    createQuizView();
    std::weak_ptr<ExamViewController> weak = weakSelf();
    emptyView()->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->handleTap();
    }));
    if (pf::UserDefaults::standard().integer("isFirstLogin") == 1) {
        // The guide waits half a second, and the weak pointer lets the screen close in the
        // meantime without the guide being opened.
        pf::dispatchAfter(0.5, [weak] {
            if (auto self = weak.lock()) self->showGuideIfFirstUse();
        });
    }
}

void ExamViewController::createNavContainerUI() {
    auto* nav = navContainView.get();
    if (!nav) return;
    nav->setBackgroundColor(pf::ui::Color::clear());
    nav->userInteractionEnabled = true;
    view()->bringSubviewToFront(nav);
    if (auto* card = answerCardButton.get()) {
        card->setBackgroundColor(pf::ui::Color::clear());
        card->setImage(answer_ui::image("answer_footer_tika_white_normal"));
        card->setImage(answer_ui::image("answer_footer_tika_white_click"), pf::ui::ControlStateHighlighted);
    }
    if (auto* info = infoButton.get()) {
        auto normal = answer_ui::image("course_topTips_normal");
        // If the image is missing, 30 by 30 is used so that the button still has an area to touch.
        const auto imageSize = normal ? normal->size() : pf::ui::Size{30, 30};
        info->setBackgroundColor(pf::ui::Color::clear());
        info->setImage(normal);
        info->setImage(answer_ui::image("course_topTips_click"), pf::ui::ControlStateHighlighted);
        // The instructions button is centred 45 to the right of the card button's centre.
        // refreshTopUI keeps the same distance when it moves the card button.
        const double cardCentre = answerCardButton ? answerCardButton->frame().origin.x + answerCardButton->frame().size.width / 2 : 0;
        info->setFrame(Rect(cardCentre + 45 - imageSize.width / 2, 22 - imageSize.height / 2, imageSize.width, imageSize.height));
    }
    for (auto* label : {leftTimeLabel.get(), progressLabel.get()}) {
        if (!label) continue;
        label->setBackgroundColor(pf::ui::Color::clear());
        label->textColor = pf::ui::Color::whiteColor();
        // Centres the label on the screen, not on the container. At a width of 320 the container
        // is 260 wide at x = 60, so the centre is 130 - 30 = 100 inside it, which is 160 on the
        // screen.
        label->setCenter(pf::ui::Point{nav->frame().size.width / 2 - nav->frame().origin.x / 2, label->center().y});
        nav->bringSubviewToFront(label);
    }
    if (leftTimeLabel) {
        leftTimeLabel->setText(std::string("剩余时间"));
        leftTimeLabel->setFont(pf::ui::Font::systemFont(12));
    }
    if (progressLabel) progressLabel->setFont(pf::ui::Font::systemFont(17));
}

void ExamViewController::createTopViewUI() {
    auto* strip = topView.get();
    if (!strip) return;
    strip->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    if (auto* label = currentQuizIndexLabel.get()) {
        label->setBackgroundColor(pf::ui::Color::clear());
        label->textColor = ColorScheme::sharedInstance().QuestionNumColor;
        label->setFont(pf::ui::Font::systemFont(26));
    }
    if (auto* label = totalQuziCountLabel.get()) {
        label->setBackgroundColor(pf::ui::Color::clear());
        label->textColor = pf::ui::Color::hex(0x999999);
        label->setFont(pf::ui::Font::systemFont(14));
    }
    if (auto* label = quizTypeLabel.get()) {
        label->setBackgroundColor(pf::ui::Color::clear());
        label->textColor = pf::ui::Color::hex(0x333333);
        label->setFont(pf::ui::Font::systemFont(17));
    }
    auto* mark = markImageView.get();
    if (!mark) return;
    const double width = view()->frame().size.width;
    mark->setImage(answer_ui::image("exam_answerMark_close"));
    const auto imageSize = mark->image() ? mark->image()->size() : pf::ui::Size{20, 20};
    mark->setFrame(Rect(width - 15 - imageSize.width, (kTopHeight - imageSize.height) / 2, imageSize.width, imageSize.height));
    mark->userInteractionEnabled = true;
    // Gives the small mark a larger target. With a width of 320 and a mark 20 wide, the mark
    // covers x 285 to 305 and this area 270 to 310. It is centred on the mark's height, so the
    // mark's frame must be set first.
    markTapArea = pf::ui::make<pf::ui::View>(Rect(width - 50, mark->center().y - 16, 40, 32));
    markTapArea->setBackgroundColor(pf::ui::Color::clear());
    std::weak_ptr<ExamViewController> weak = weakSelf();
    // The image lies over the area and takes the touches on itself, so it answers them too.
    for (pf::ui::View* target : {markTapArea.get(), static_cast<pf::ui::View*>(mark)})
        target->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer&) {
            if (auto self = weak.lock()) self->TapAction();
        }));
    strip->addSubview(markTapArea);
    // The area is added after the mark and would cover it, so the mark is brought back to the
    // front.
    strip->bringSubviewToFront(mark);
}

// Makes room for the submit footer and slides it in, or does the reverse. The question area
// changes its height at once, while the footer takes 0.3 seconds.
void ExamViewController::setCommitViewOpen(bool open) {
    const double bar = navigationBarHeight();
    const double typeHeight = quizTypeLabel ? quizTypeLabel->frame().size.height : 0;
    const double footer = footerView ? footerView->frame().size.height : kFooterHeight;
    if (questionScrollView) {
        auto frame = questionScrollView->frame();
        // With a view 568 high, a bar of 64, a type label of 44 and a footer of 49, the height is
        // 460 when closed and 411 when open.
        frame.size.height = view()->frame().size.height - bar - typeHeight - (open ? footer : 0);
        questionScrollView->setFrame(frame);
    }
    auto* panel = footerView.get();
    if (!panel) return;
    // The animation holds the footer weakly, so it does nothing if the view has gone by then.
    std::weak_ptr<pf::ui::View> weak = panel->weak_from_this();
    pf::ui::animate(0.3, [weak, open] {
        if (auto v = weak.lock()) v->setFrame(Rect(open ? 0 : 320, v->frame().origin.y, v->frame().size.width, v->frame().size.height));
    });
}

void ExamViewController::refreshTopUI() {
    if (!examInfo.empty() && !isExamInfoDisplayed) {
        // Set before the instructions open, because this method runs again when the screen
        // reappears and would otherwise present them a second time.
        isExamInfoDisplayed = true;
        infoButtonPress();
    }
    if (infoButton) infoButton->setHidden(examInfo.empty());
    if (auto* card = answerCardButton.get(); card && navContainView) {
        // Without instructions the card button keeps its place at the right; with them it moves 50
        // further left. In a container 260 wide, x goes from 208 to 158 and the instructions
        // button is centred at 180 + 45 = 225.
        const double x = navContainView->frame().size.width - (examInfo.empty() ? 52 : 102);
        card->setFrame(Rect(x, card->frame().origin.y, card->frame().size.width, card->frame().size.height));
        if (infoButton) infoButton->setCenter(pf::ui::Point{card->center().x + 45, infoButton->center().y});
    }
    if (auto question = currentQuestion()) updateHasMarkedImage(*question);
}

void ExamViewController::TapAction() {
    auto question = currentQuestion();
    if (!question) return;
    // The mark must be changed first: updateHasMarkedImage reads the stored card, which this call
    // has just written.
    updateQuestionCardArr(*question);
    updateHasMarkedImage(*question);
}

void ExamViewController::updateQuestionCardArr(const CQuestion& question) {
    // A mark that was never set counts as 0, so the first tap turns it to 1 and the next one back
    // to 0.
    updateCardEntry(question, [](CQuestionCard& entry) { entry.hasMarked = entry.hasMarked.value_or(0) != 0 ? 0 : 1; });
}

// Applies a change to the card entries that belong to a question, then stores the whole card. Ids
// are compared as text, since the entries hold them that way. The card is saved even if no entry
// matched.
void ExamViewController::updateCardEntry(const CQuestion& question, const std::function<void(CQuestionCard&)>& change) {
    const std::string id = std::to_string(question.questionId);
    ExamPaperCard rebuilt;
    for (const auto& part : questionCardArr) {
        // Null parts are left out of the rebuilt card, while parts without question ids are kept
        // as they are.
        if (!part) continue;
        if (part->QuestionIds)
            for (const auto& element : *part->QuestionIds)
                if (auto entry = element.as<CQuestionCard>(); entry && entry->sub_id == id) change(*entry);
        rebuilt.push_back(part);
    }
    questionCardArr = std::move(rebuilt);
    store().saveLastQuestionCardData(questionCardArr);
}

void ExamViewController::updateHasMarkedImage(const CQuestion& question) {
    const std::string id = std::to_string(question.questionId);
    // The stored card wins over the one in memory, which serves only when nothing is stored. A
    // change made in memory alone would therefore not show here.
    const ExamPaperCard card = store().getLastQuestionCardData().value_or(questionCardArr);
    for (const auto& part : card) {
        if (!part || !part->QuestionIds) continue;
        for (const auto& element : *part->QuestionIds) {
            auto entry = element.as<CQuestionCard>();
            if (!entry || entry->sub_id != id) continue;
            if (markImageView)
                markImageView->setImage(answer_ui::image(entry->hasMarked.value_or(0) != 0 ? "exam_answerMark_open" : "exam_answerMark_close"));
            // The first matching entry decides the picture. If none matches, the image keeps what
            // it last showed.
            return;
        }
    }
}

void ExamViewController::openQuestionCardCtrl() {
    auto card = ExamQuestionCardCtrl::create();
    // This form of shared pointer shares ownership with the screen but points at its delegate
    // part, so no second owner with its own count arises.
    card->delegate = std::shared_ptr<ExamQuestionCardDelegate>(shared_from_this(), static_cast<ExamQuestionCardDelegate*>(this));
    card->answerArr = questionCardArr;
    // The done, open and unsure lists are sorted out of the stored card, while the full list above
    // comes from memory. With nothing stored, the three are built from an empty card.
    const ExamPaperCard stored = store().getLastQuestionCardData().value_or(ExamPaperCard{});
    card->doneAnswerArr = ExamAnswerStore::resetDoneQuestionCardArray(stored);
    card->notYetAnswerArr = ExamAnswerStore::resetUndoQuestionCardArray(stored);
    card->unSureAnswerArr = ExamAnswerStore::resetUnSureQuestionCardArray(stored);
    card->questionMode = 2;
    card->currentAnswerIndex = showQuestionIndex;
    presentViewController(card, true);
}

void ExamViewController::answerBtnSingleClick(QLQuestionCellView&) {
    auto question = currentQuestion();
    mySubAnswerCtrl = SubjectiveQuestionAnswerCtrl::create();
    mySubAnswerCtrl->exam_id = exam_id;
    mySubAnswerCtrl->targetExamId = targetExamId;
    mySubAnswerCtrl->parperId = parperId;
    // The entry keeps its delegate weakly, so although it is held by this screen the two do not
    // keep each other alive.
    mySubAnswerCtrl->delegate =
        std::shared_ptr<SubjectiveQuestionAnswerCtrlDelegate>(shared_from_this(), static_cast<SubjectiveQuestionAnswerCtrlDelegate*>(this));
    if (question) {
        const pf::Value* kept = userAnswerDic.find(std::to_string(question->questionId));
        // A kept answer is a list whose first element is the text typed earlier. If it is absent,
        // of another kind or empty, the entry opens blank.
        if (kept && kept->isList() && !kept->listValue()->empty()) mySubAnswerCtrl->answerText = kept->listValue()->front().toText();
        if (!question->subQquestions.empty()) mySubAnswerCtrl->answerSubText = question->subQquestions.front()->body;
    }
    // Stays set until the entry posts "backFromSubQUestionVC", which it does on every close,
    // whether or not text was handed back.
    isOpenSubjectiveVC = true;
    presentViewController(mySubAnswerCtrl, true);
}

void ExamViewController::infoButtonPress() { presentViewController(ExerciseInstructionViewController::create(examInfo, true), true); }

void ExamViewController::showGuideIfFirstUse() {
    if (takeGuideTurn("Exam")) initGuideView();
}

void ExamViewController::initGuideView() {
    using pf::ui::TextAlignment;
    // Comes before the pieces below because they are added to guideBg, which is dereferenced
    // without a check.
    openGuide();
    // The arrow has two positions because refreshTopUI puts the card button further left when the
    // instructions button is shown.
    if (infoButton && !infoButton->hidden()) {
        auto arrow = guideImage(*guideBg, "guide_icon_circledown", {228, 25});
        const auto f = arrow->frame();
        // The text is right-aligned in a box 200 wide that starts 195 left of the arrow's middle,
        // so it ends 5 beyond that middle.
        guideText(*guideBg, Rect(f.origin.x + f.size.width / 2 - 195, f.size.height + 35, 200, 25), "点击展开提卡", 15, TextAlignment::Right);
    } else {
        auto arrow = guideImage(*guideBg, "guide_icon_circledown2", {244, 25});
        const auto f = arrow->frame();
        guideText(*guideBg, Rect(f.origin.x - 195, f.size.height + 35, 200, 25), "点击展开题卡", 15, TextAlignment::Right);
    }
    auto markArrow = guideImage(*guideBg, "guide_icon_circledown", {280, 70});
    if (markImageView) {
        const auto m = markImageView->frame();
        // The mark's frame is relative to the strip, which lies below the bar, so 64 is added to
        // bring the copy down to it on the guide.
        guideImage(*guideBg, "exam_answerMark_open", {m.origin.x, m.origin.y + 64});
    }
    const auto a = markArrow->frame();
    guideText(*guideBg, Rect(a.origin.x + a.size.width / 2 - 195, a.origin.y + a.size.height + 10, 200, 25), "点击对题目进行标记", 15,
              TextAlignment::Right);
    closeGuide();
}

// The back button is set up with 1 in createViews. Commands other than 1 and 999 are ignored.
void ExamViewController::defaultMsgCenter(int command) {
    if (command == 1) leaveTap();
    else if (command == 999) finishAnswerAction();
}

void ExamViewController::finishAnswerAction() { QLQuestionModel::shareInstance().finishAnswer(); }

void ExamViewController::leaveTap() {
    // The state is stored before leaveOrAsk, so it is kept whichever way the user then decides.
    // loadData reads the position and the card back the next time.
    const ExamAnswerStore kept = store();
    kept.saveLastQuestionIndex(showQuestionIndex);
    // Only the seconds the server has not heard of yet: those already sent would count twice.
    kept.saveAnswerHadCostSecond(lastSec);
    kept.saveLastQuestionCardData(questionCardArr);
    leaveOrAsk();
}

void ExamViewController::popViewCtrl() {
    stopIdleTimer();
    // Popping may release the last reference to the screen, so one is held until the method ends.
    // The timer is stopped first, so that it does not go on ticking for a screen that is closed.
    auto keep = shared_from_this();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(false);
}

void ExamViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    switch (alert.tag) {
    // Whichever button closes this alert, the clock is started again.
    case kNoAnswerAlert: reBeginTime(); break;
    case kLeaveAlert:
        // For the leave and submit alerts only button 1 confirms; another index changes nothing
        // here.
        if (index == 1) popViewCtrl();
        break;
    case kSubmitAlert:
        if (index == 1) examSubmitAnswer();
        break;
    default: break;
    }
}

void ExamViewController::observeNotifications() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<ExamViewController> weak = weakSelf();
    // The helper itself captures by reference because it is used only within this method. The
    // closure it registers outlives the method, so it copies the weak pointer and the action.
    auto on = [&](const char* name, std::function<void(ExamViewController&, const pf::Notification&)> action) {
        centre.addObserver(this, name, nullptr, [weak, action](const pf::Notification& note) {
            if (auto self = weak.lock()) action(*self, note);
        }, weak);
    };
    on(QLQuestionModel::kEventNotification, [](ExamViewController& self, const pf::Notification& note) {
        self.receiveModelNotification(note.userInfo);
    });
    on("ScoreStatisticsView_msgCenter", [](ExamViewController& self, const pf::Notification& note) {
        const pf::Value* command = note.userInfo.get("MsgCenter_Key");
        // A notification without the key, or with another text under it, is ignored.
        if (command && command->textOr() == "examViewReStart") self.restartPratice();
    });
    on("ExamVCneedToPushback", [](ExamViewController& self, const pf::Notification&) {
        self.stopIdleTimer();
        // As in popViewCtrl, the screen is kept alive through its own removal from the navigation
        // stack.
        auto keep = self.shared_from_this();
        if (auto* navigation = self.navigationController()) navigation->popViewControllerAnimated(true);
    });
    on("backFromSubQUestionVC", [](ExamViewController& self, const pf::Notification&) { self.isOpenSubjectiveVC = false; });
}

void ExamViewController::loadData() {
    trace("ExamViewController_LOAD_DATAS");
    // Subscribes before anything is requested, so that no model notification set off further down
    // can be missed.
    observeNotifications();
    const ExamAnswerStore kept = store();
    userAnswerDic = kept.getUserAnswerDic().value_or(pf::ValueObject{});
    userCurSubAnswerDic = kept.getUserCurAnswerDic().value_or(pf::ValueObject{});
    // With no stored card, the one already in memory stays.
    if (auto card = kept.getLastQuestionCardData()) questionCardArr = *card;
    const auto stored = kept.getLastQuestionIndex();
    // An index that no longer fits starts at the first question: with 10 questions, a stored 12 or
    // a negative value gives 0, while 9 is kept.
    showQuestionIndex = stored < 0 || stored >= questionCount() ? 0 : static_cast<int>(stored);
    const auto seconds = kept.getAnswerHadCostSecond() - answerHadCostSecond;
    if (seconds > 0) lastSec = seconds;
    // The time left is measured against the server's clock: without a server time from this
    // launch, the count starts on the server's answer (on the device clock if that fails).
    if (timeInfo::sharedInstance()->svrDate) {
        startCount();
    } else {
        serverTimeModel = ZTDataModel::modelWithObserver<ServerTimeModel>(responderRef().lock());
        serverTimeModel->getDataFromUrl();
    }
    // Runs after the answers, the card and the position have been restored, so that the questions
    // are set up with that state in place.
    initQuestionData();
    getHadAnswerInfo();
}

// Each model is asked whether the routine is its own, and the first that claims it decides the
// handler. Models not yet created are skipped, and a routine that none of the four owns is dropped
// without effect.
void ExamViewController::onApiRoutine(ApiRoutine& routine) {
    if (myGetExamModel && myGetExamModel->isOwnRoutine(routine)) getQuestionInfoApi(routine);
    else if (mySaveExamAnswerModel && mySaveExamAnswerModel->isOwnRoutine(routine)) saveExamAnswerApi(routine);
    else if (myExamFinishModel && myExamFinishModel->isOwnRoutine(routine)) examSubmitApi(routine);
    else if (myExamStartModel && myExamStartModel->isOwnRoutine(routine)) examStartApi(routine);
}
