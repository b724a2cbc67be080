// A question page in a window driven as the answering screen drives it: a person taps options
// through the pages' touch bridge, submits, and sees the marks, verdicts and explanations.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/question/view/PageFixture.h"
#include "tests/support/Shots.h"

namespace {

using pf::Value;
using tc::test::answerOf;
using tc::test::sampleQuestion;

// What the answering screen does with its page and the model's events.
class AnsweringController : public QLQuestionScrollViewDelegate, public std::enable_shared_from_this<AnsweringController> {
public:
    // The controller must already be owned by a shared_ptr, since shared_from_this throws
    // otherwise. The window is kept as a plain pointer and has to outlive the controller.
    void start(pf::ui::Window& window) {
        // The observer closure holds a weak reference; a strong one would keep the controller
        // alive from inside the notification centre, and its destructor, which unregisters it,
        // would not run.
        std::weak_ptr<AnsweringController> self = shared_from_this();
        pf::NotificationCenter::defaultCenter().addObserver(
            this, QLQuestionModel::kEventNotification, nullptr,
            [self](const pf::Notification& note) {
                if (auto controller = self.lock()) controller->receiveModelNotification(note.userInfo);
            },
            self);
        submit = pf::ui::make<pf::ui::Button>(pf::ui::Rect(0, 528, 320, 40));
        submit->tag = 999;
        submit->setTitle(std::string("提交"));
        submit->setBackgroundColor(pf::ui::Color::hex(0x39A5EC));
        submit->addTarget(this, [](pf::ui::Control&, pf::ui::ControlEvent) { model().finishAnswer(); },
                          pf::ui::ControlEventTouchUpInside);
        window.setBackgroundColor(pf::ui::Color::whiteColor());
        window.addSubview(submit);
        this->window = &window;
    }
    ~AnsweringController() override { pf::NotificationCenter::defaultCenter().removeObserver(this); }

    // Loads the question with its stored answer, builds the page for the mode and runs its refresh.
    void show(const std::shared_ptr<CQuestion>& question, int mode, std::shared_ptr<CAnwers> answer) {
        if (page) page->removeFromSuperview();
        // The model is loaded before the page is filled, because loadDisplayData_withInit is
        // handed the model's questionDisplayData as it stands at that moment.
        model().loadQuestionData_UserArray(question, answer);
        model().setQuestionDisplayMode(mode);
        page = QLQuestionScrollView::initWithFrame_Controller(pf::ui::Rect(0, 20, 320, 508), shared_from_this());
        page->setBackgroundColor(pf::ui::Color::whiteColor());
        window->addSubview(page);
        page->loadDisplayData_withInit(model().questionDisplayData, true);
        // The mode picks one of three model refreshes, whose results reach the page through
        // receiveModelNotification. Other modes, 9 among them, get none here.
        if (mode == 1 || mode == 3 || mode == 8) model().AllViewControllerViewRefresh();
        else if (mode == 4) model().EXAMAllViewControllerViewRefresh();
        else if (mode == 2 || mode == 6 || mode == 7 || mode == 10) model().AllLookEcplainViewControllerVoewRefresh();
        // Work queued by loading and refreshing runs out here, so a test can read the page as soon
        // as show returns.
        pf::RunLoop::main().runUntilIdle();
    }

    void allCellViewsDidFinishLoad() override { ++layouts; }
    bool answersCellViewSingleClick() const override { return true; }
    bool answersScrollViewLeftAndRightDarg() const override { return true; }

    // Turns a tapped cell into an answer: the model takes or refuses the cell's option indexes,
    // the marks follow its reply, and an accepted change is submitted at once. The model's events
    // then come back through receiveModelNotification.
    void cellViewSingleClick(QLQuestionCellView& cell) override {
        const pf::ValueList pair(cell.optionIndexArray.begin(), cell.optionIndexArray.end());
        const bool added = model().doCellClick(pair);
        const std::int64_t mode = model().getDisplayMode();
        const std::int32_t type = model().curQuestion->questionType;
        // Outside types 15, 18 and 50, modes 4 and 9 hold one choice at a time, so the marks of
        // the cells listed under cellViewTag are cleared first. This must precede marking the
        // tapped cell, or the new mark would be wiped too: tapping cell 3 and then 2 ends with 2
        // alone marked.
        if ((mode == 4 || mode == 9) && type != 15 && type != 18 && type != 50) {
            page->updateCurrentAnswerYetSelectImageView_isSelect(
                *model().questionDisplayData.get("cellViewTag")->listValue(), false);
            model().isFinishSingleAnswer = false;
        }
        // When nothing was added, a cell of type 4 or 5 loses its mark and the shorter answer is
        // still submitted. Other cells return early, so a refused tap submits nothing.
        if (added) cell.setMarkImageState(true);
        else if (cell.cellType == 4 || cell.cellType == 5) cell.setMarkImageState(false);
        else return;
        model().finishAnswer();
    }

    void receiveModelNotification(const Value& info) {
        const std::string name = info.get("eventName")->textOr();
        const Value* first = info.get("eventParameter1");
        const pf::ValueList none;
        // A payload that is missing or not a list becomes an empty list, which the guarded
        // branches below skip. The reference points into the notification or at the local, so it
        // must not outlive this call.
        const pf::ValueList& list = first && first->isList() ? *first->listValue() : none;
        if (name == "allViewUpdate") {
            page->webViewReloadHtml(first->toBool() ? 9 : 0);
        } else if (name == "allExplainUpdate") {
            // The explanation is read into the page before the reload, so the new HTML can include
            // it. After that the options stop taking taps.
            if (first->toBool()) page->explainViewReadData(model().getExplainData());
            page->webViewReloadHtml(0);
            page->setCommitBtnHidden(true);
            page->setAllOptionViewClick(false);
        } else if (name == "selectAnswerUpdate" && !list.empty()) {
            page->updateSelectAnswerImageView_isDisplay(list, true);
        } else if (name == "currentAnswerUpdate" && !list.empty()) {
            // Marks the cells of the current answer and hands the option indexes of the returned
            // cells back to the model, so its selection agrees with what the page shows.
            for (const auto& cell : page->updateCurrentAnswerYetSelectImageView_isSelect(list, true))
                model().setCurrentAnswerSelectArray_isJudgeAnswerResult(
                    pf::ValueList(cell->optionIndexArray.begin(), cell->optionIndexArray.end()), false);
        } else if (name == "updateAnswer") {
            storedAnswer = model().getCurUserAnswerInfo(model().curQuestion->questionType);
        } else if (name == "trueOrFlaseImageUpdate" && !list.empty()) {
            page->updateAllExplainViewTrueOrFlaseImage(list);
        }
    }

    static QLQuestionModel& model() { return QLQuestionModel::shareInstance(); }

    pf::ui::Window* window = nullptr;
    std::shared_ptr<QLQuestionScrollView> page;
    std::shared_ptr<pf::ui::Button> submit;
    pf::ValueList storedAnswer;
    int layouts = 0;
};

class QuestionPageScreen : public tc::test::CellFixture {
protected:
    void SetUp() override {
        CellFixture::SetUp();
        // start calls shared_from_this, so the controller has to be made by make_shared; the base
        // SetUp comes first because start needs the window.
        screen = std::make_shared<AnsweringController>();
        screen->start(*window);
    }
    void TearDown() override {
        // Released before the fixture is torn down, so the observer is gone while the window still
        // exists.
        screen.reset();
        CellFixture::TearDown();
    }

    // A finger resting on the option's text and lifting again, as the page's script reports it.
    void tapOption(int k) {
        // Cell 0 precedes the options, which start at 1, so k = 2 is option B. The run loop drains
        // between the two messages so that the start is dealt with before the end arrives.
        auto web = screen->page->cellAt(k)->textView(0);
        for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
            web->simulateNavigation(url);
            pf::RunLoop::main().runUntilIdle();
        }
    }
    // Selection is read from the letter's colour: white means chosen.
    bool selected(int k) const {
        auto cell = screen->page->cellAt(k);
        auto letter = std::dynamic_pointer_cast<pf::ui::Label>(cell->viewWithTag(QLQuestionCellView::kLetterTag));
        return letter->textColor == pf::ui::Color::whiteColor();
    }
    // A tick marks a right option, whether chosen or not; a cell with no tick view counts as
    // unticked.
    bool ticked(int k) const {
        auto tick = screen->page->cellAt(k)->viewWithTag(QLQuestionCellView::kTickTag);
        return tick && !tick->hidden();
    }
    std::string shownHtml(int k, std::size_t text = 0) const {
        return screen->page->cellAt(k)->textView(text)->loadedHTML();
    }

    std::shared_ptr<AnsweringController> screen;
};

TEST_F(QuestionPageScreen, AnExerciseTakesASingleChoiceWithoutRevealingIt) {
    screen->show(sampleQuestion(9001), 4, nullptr);
    tapOption(3);
    tapOption(2);  // the new choice replaces the old one
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(3));
    EXPECT_FALSE(ticked(2));
    // With four options in cells 1 to 4, cell 5 is the explanation, and mode 4 keeps it hidden.
    EXPECT_TRUE(screen->page->cellAt(5)->hidden());
    EXPECT_EQ(screen->storedAnswer, (pf::ValueList{"B", 1}));
    tc::test::shot(*window, "question_single_choice_answering");
}

TEST_F(QuestionPageScreen, AnsweringASingleChoiceRevealsTheAnswer) {
    screen->show(sampleQuestion(9001), 1, nullptr);
    EXPECT_TRUE(screen->page->cellAt(5)->hidden());  // the explanation waits for the answer
    EXPECT_FALSE(screen->page->cellAt(1)->hidden());
    tapOption(2);  // B
    EXPECT_TRUE(selected(2));

    tapOption(3);  // a second tap is refused: the answer is given
    EXPECT_FALSE(selected(3));
    EXPECT_TRUE(ticked(2));
    EXPECT_FALSE(ticked(3));
    EXPECT_FALSE(screen->page->cellAt(5)->hidden());
    EXPECT_NE(shownHtml(5).find("您答对了"), std::string::npos);
    EXPECT_NE(shownHtml(5, 1).find("答案解析:"), std::string::npos);
    EXPECT_FALSE(screen->page->cellAt(1)->isMayClick);
    EXPECT_EQ(screen->storedAnswer, (pf::ValueList{"B", 1}));
}

TEST_F(QuestionPageScreen, AMultipleChoiceIsGradedOnSubmitAndReviewed) {
    screen->show(sampleQuestion(9002), 4, nullptr);
    EXPECT_TRUE(screen->page->cellAt(5)->hidden());
    for (int k : {1, 2}) tapOption(k);
    EXPECT_TRUE(selected(1));
    EXPECT_TRUE(selected(2));
    tapOption(2);  // taken back
    EXPECT_FALSE(selected(2));
    tapOption(2);
    pf::ui::tap(*screen->submit);
    EXPECT_EQ(screen->storedAnswer, (pf::ValueList{"AB", 2}));
    EXPECT_TRUE(screen->page->cellAt(5)->hidden());  // answering mode shows no explanation

    // The exercise is handed in: the question comes back for review with the stored answer.
    auto answer = std::make_shared<CAnwers>();
    QLQuestionModel::shareInstance().setCAnswerInfo_curUserAnswers(answer, screen->storedAnswer);
    screen->show(sampleQuestion(9002), 2, answer);
    EXPECT_TRUE(selected(1));
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(4));
    // The right answer is A, B and D, while AB was given: cell 4 is ticked without being selected,
    // and the verdict is wrong.
    for (int k : {1, 2, 4}) EXPECT_TRUE(ticked(k)) << k;
    EXPECT_FALSE(ticked(3));
    EXPECT_NE(shownHtml(5).find("您错答为:AB"), std::string::npos);
    EXPECT_NE(shownHtml(5, 1).find("灭火器是消防器材"), std::string::npos);
    auto verdict = std::dynamic_pointer_cast<pf::ui::ImageView>(screen->page->cellAt(0)->viewWithTag(QLQuestionCellView::kVerdictTag));
    ASSERT_TRUE(verdict && verdict->image());
    EXPECT_FALSE(screen->page->cellAt(5)->hidden());
    tapOption(3);  // review takes no taps
    EXPECT_FALSE(selected(3));
    tc::test::shot(*window, "question_multiple_choice_finished");
}

TEST_F(QuestionPageScreen, AQuestionSetInReview) {
    // The questions of the set share one cell numbering: answer B is cell 3, AC is cells 8 and 10,
    // and 错 is cell 15, with the explanations in cells 6, 12 and 16.
    screen->show(sampleQuestion(9007), 2, answerOf({{"B", 1}, {"AC", 2}, {"错", 1}}, 2));
    EXPECT_EQ(screen->layouts, 1);
    for (int k : {3, 8, 10, 15}) EXPECT_TRUE(selected(k)) << k;
    // Cell 9 is ticked though it was not chosen: the second question wants A, B and C, so AC is
    // judged wrong.
    for (int k : {3, 8, 9, 10}) EXPECT_TRUE(ticked(k)) << k;
    for (int k : {6, 12, 16}) EXPECT_FALSE(screen->page->cellAt(k)->hidden()) << k;
    EXPECT_NE(shownHtml(12).find("您错答为:AC"), std::string::npos);
    EXPECT_NE(shownHtml(16, 1).find("暂无解析"), std::string::npos);
    EXPECT_GT(screen->page->contentSize().height, screen->page->bounds().size.height);
    tc::test::shot(*window, "question_set_review");
}

}  // namespace
