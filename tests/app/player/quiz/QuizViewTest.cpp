// The in-video question panel over a stand-in player view, driven as a learner would: options
// tapped, "提 交", "下一题", "继续播放" and the close button pressed, swipes between questions; the
// tests read the view tree, the requests sent, the offline queue and "QuizViewNotification".
#include <gtest/gtest.h>

#include "app/player/question/VMQuestionModel.h"
#include "app/player/quiz/QuizView.h"
#include "app/screen/util/QLImgServer.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/app/player/VideoTestSupport.h"
#include "tests/app/question/QuestionSamples.h"
#include "tests/support/Shots.h"

namespace {

using namespace video_test;
using pf::ui::Rect;
using Events = std::vector<std::string>;

// The question goes inside a list because that is the shape the question request reads, taking the
// first entry.
StubAnswer question(std::int64_t id) { return StubAnswer::envelope(Value::list({tc::test::sampleQuestionJson(id)})); }
// The reply names 9001 whichever question was answered; tests that answer 9006 or 9002 use it too.
StubAnswer saved() { return StubAnswer::envelope(Value::list({Value::object({{"QuestionId", 9001}})})); }

// Drives a real panel inside a plain view in a window, so that touches go through hit testing. A
// test sets its stub rules, calls open(), then taps, and reads the outcome from the panel's public
// parts, the stub's requests and quizEvents(). Most helpers end with a settle, so replies and
// animations have time to finish before the next check.
class QuizPanel : public VideoFixture {
protected:
    const std::string questionsAt = path("101/video/videoquestionlist");
    const std::string answersAt = path("101/video/savevideoanswer");

    void SetUp() override {
        VideoFixture::SetUp();
        pf::Device::current().setScreen(568, 320, 2);  // the player's landscape layout
        CommonData::setProjectStyle(std::string("B-Blue"));
        // Tests start online; those that go offline change this shared state, and the next SetUp
        // puts it back.
        pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        playerView = pf::ui::make<pf::ui::View>(Rect(0, 0, 568, 320));
        playerView->setBackgroundColor(pf::ui::Color::hex(0x000000));
        window->addSubview(playerView);
        // Default reply for saved answers. A test that calls clearRules() loses it and must add
        // its own before it commits an answer.
        stub->on("POST", answersAt, saved());
    }
    void TearDown() override {
        // The panel is unloaded while its window still exists, and the run loop is drained before
        // the base class tears down, so that work still waiting does not run into the next test.
        if (panel) panel->unloadData();
        panel.reset();
        window.reset();
        pf::RunLoop::main().runUntilIdle();
        VideoFixture::TearDown();
    }

    // As the player opens a point: the panel over the video, the first question, then the layout.
    void open(std::vector<std::string> ids, int mode) {
        panel = QuizView::initWithFrame(playerView->bounds());
        panel->setCourseId(101);
        panel->setSerialId("VQ-5001");
        playerView->addSubview(panel);
        panel->setQuestionIdArr_answersArr_questionMode(std::move(ids), {}, mode);
        // The index refers to the id list, so the list must be set first. The settle that follows
        // lets the stub's reply arrive before the layout is refreshed.
        panel->showQuestionAtIndex(0);
        settle(0.5);
        panel->refreshLayout(false);
        settle(0.5);
        // Cleared last, so quizEvents() reports only what happens after the panel has opened.
        pf::NotificationCenter::defaultCenter().clearRecorded();
    }
    std::shared_ptr<VMQuestionCellView> cell(int k) const { return panel->questionScrollView->cellAt(k); }
    // Scrolls the column as far as the view needs to be seen whole.
    void reveal(const pf::ui::View& view) {
        auto pager = panel->questionScrollView;
        const double bottom = view.frame().origin.y + view.frame().size.height;
        // With a pager 250 high, a view whose bottom is at 438 needs an offset of 188; one ending
        // at 200 gives a negative number, held at 0.
        const double offset = std::max(0.0, bottom - pager->bounds().size.height);
        // Scrolls down only. A view that lies above the current offset is not brought back into
        // sight.
        if (offset > pager->contentOffset().y) pager->setContentOffset({0, offset});
    }
    // A finger on the option's mark (left of its page), as a learner taps it.
    void tapOption(int k) {
        reveal(*cell(k));
        // The point is converted after reveal(), since scrolling moves the cell within the window.
        const pf::ui::Point at = cell(k)->convertPointTo({50, 19}, window.get());
        pf::ui::tapAt(*window, at);
        settle(0.5);
    }
    // Taps the view where it is, without scrolling. It serves the continue and close buttons; the
    // commit button lies in the scrolling column and has its own helper.
    void press(pf::ui::View& view) {
        pf::ui::tap(view);
        settle(0.5);
    }
    void pressCommit() {
        auto button = panel->questionScrollView->commitButton;
        // The button sits below the options and may be off the visible part of the column, where a
        // tap at its window position would miss it.
        reveal(*button);
        pf::ui::tapAt(*window, button->convertPointTo({20, 20}, window.get()));
        settle(0.5);
    }
    // Turns each panel notification into one line, in the order posted: the event, then the
    // question id and answer if present, such as "CommitAnswer 9001 A" or plain "CloseQuiz". Other
    // notifications in the record are skipped.
    Events quizEvents() const {
        Events out;
        for (const auto& note : pf::NotificationCenter::defaultCenter().recorded()) {
            if (note.name != QuizView::kNotification) continue;
            std::string line = note.userInfo.get("Event")->textOr();
            if (auto* id = note.userInfo.get("QuestionId")) line += " " + id->toText();
            if (auto* answer = note.userInfo.get("Answer")) line += " " + answer->toText();
            out.push_back(line);
        }
        return out;
    }
    std::string continueTitle() const { return panel->continueButton->currentTitle(); }
    // The first cell of type 9 decides, so in a set this speaks for the first sub-question's
    // explanation only. A cell placed at a negative y counts as not shown, even if it is not
    // hidden.
    bool explanationShown() const {
        for (const auto& c : panel->questionScrollView->cells())
            if (c->cellType == 9) return !c->hidden() && c->frame().origin.y >= 0;
        return false;
    }
    static std::string lastTip() { return pf::fw::TipCenter::shared().lastToastText().value_or(""); }
    // Resets the shared manager before reading, so an entry counted here has outlived the instance
    // that queued it. A missing array reads as an empty queue.
    static std::vector<std::shared_ptr<OfflineDataObject>> queued() {
        OfflineDataManage::resetForTests();
        auto queue = OfflineDataManage::sharedInstance();
        return queue->offlineDataArray ? *queue->offlineDataArray : std::vector<std::shared_ptr<OfflineDataObject>>{};
    }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<pf::ui::View> playerView;
    // Null until a test opens a panel and replaced by each open(), which is why loops check it
    // before unloading the previous one.
    std::shared_ptr<QuizView> panel;
};

TEST_F(QuizPanel, ContinueButtonByModeAndState) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::string> ids;
        const char* title;
        bool enabled;
    };
    // The title depends on whether another question follows: one id gives "继续播放", two give "下一题".
    // The mode decides whether the button works at once: mode 1 waits for an answer, mode 2 does
    // not.
    const Case cases[] = {
        {"answering, one question", 1, {"9001"}, "继续播放", false},
        {"answering, first of two", 1, {"9001", "9006"}, "下一题", false},
        {"review, first of two", 2, {"9001", "9006"}, "下一题", true},
        {"review, one question", 2, {"9001"}, "继续播放", true},
    };
    stub->on("POST", questionsAt, question(9001));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (panel) {
            panel->unloadData();
            // open() only replaces the pointer; without this the old panel would stay in the
            // player view beneath the new one.
            panel->removeFromSuperview();
        }
        open(c.ids, c.mode);
        EXPECT_EQ(continueTitle(), c.title);
        EXPECT_EQ(panel->continueButton->enabled(), c.enabled);
        // Checked apart from currentTitle(), because in the review cases the button is enabled and
        // its disabled title would go unseen.
        EXPECT_EQ(panel->continueButton->titleForState(pf::ui::ControlStateDisabled), c.title);
        EXPECT_EQ(panel->questionIndexLabel->text(), "1 单选题");
        EXPECT_EQ(explanationShown(), c.mode == 2);
    }
    // A panel that has been given no questions yet shows the starting state: "下一题", disabled.
    panel = QuizView::initWithFrame(playerView->bounds());
    EXPECT_EQ(continueTitle(), "下一题");
    EXPECT_FALSE(panel->continueButton->enabled());
}

TEST_F(QuizPanel, FirstTapFinishesASingleAnswerQuestion) {
    struct Case {
        std::int64_t id;
        int option;  // cell index
        const char* answer;
        bool right;
    };
    // Cell 0 is the stem, so cell 1 is the first option and cell 2 the second: "A" and "B" for
    // 9001, "对" and "错" for 9006.
    for (const Case& c : {Case{9001, 1, "A", false}, Case{9001, 2, "B", true}, Case{9006, 2, "错", true}}) {
        SCOPED_TRACE(std::to_string(c.id) + c.answer);
        stub->clearRules();
        stub->on("POST", answersAt, saved());
        stub->on("POST", questionsAt, question(c.id));
        if (panel) panel->unloadData();
        open({std::to_string(c.id)}, 1);
        tapOption(c.option);
        EXPECT_EQ(quizEvents(), Events{"CommitAnswer " + std::to_string(c.id) + " " + c.answer});
        // The stored list pairs each answer with a result, 1 for right and 2 for wrong: tapping A
        // on 9001 leaves {"A", 2}, tapping B leaves {"B", 1}.
        EXPECT_EQ(panel->userAnswerDic.at(std::to_string(c.id)), (pf::ValueList{c.answer, c.right ? 1 : 2}));
        EXPECT_TRUE(panel->continueButton->enabled());
        EXPECT_TRUE(explanationShown());
        EXPECT_TRUE(panel->questionScrollView->commitButton->hidden());
        EXPECT_FALSE(cell(c.option)->isMayClick);
        const auto body = pf::parseJson(stub->last(answersAt).body);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->get("serialId")->toText(), "VQ-5001");
        const Value& entry = body->get("userAnswers")->listValue()->front();
        // The test sets no duration; 10 is what the panel sends by itself.
        EXPECT_EQ(entry.get("costSecond")->toInt(), 10);
        EXPECT_EQ(entry.get("questionId")->toText(), std::to_string(c.id));
        EXPECT_EQ(entry.get("answers")->toText(), Value::list({c.answer}).toText());
    }
    tc::test::shot(*window, "quiz_panel_answered");
}

TEST_F(QuizPanel, MultipleChoiceWaitsForTheCommitButton) {
    stub->on("POST", questionsAt, question(9002));
    open({"9002"}, 1);
    EXPECT_FALSE(panel->questionScrollView->commitButton->hidden());
    // Cells 1, 2 and 4 are A, B and D. The marks gather without an event or a request until the
    // commit button is pressed, and the letters are then joined as "ABD".
    tapOption(1);
    tapOption(2);
    tapOption(4);
    EXPECT_TRUE(quizEvents().empty());
    EXPECT_EQ(stub->count(answersAt), 0u);
    tc::test::shot(*window, "quiz_panel_answering");
    pressCommit();
    EXPECT_EQ(quizEvents(), Events{"CommitAnswer 9002 ABD"});
    EXPECT_TRUE(panel->questionScrollView->commitButton->hidden());
    EXPECT_FALSE(panel->questionScrollView->cellAt(1)->viewWithTag(VMQuestionCellView::kCorrectMarkTag)->hidden());
}

TEST_F(QuizPanel, ASetAnswersPerSubQuestion) {
    stub->on("POST", questionsAt, question(9007));
    open({"9007"}, 1);
    // Stem 0; sub 1: stem 1, options 2-5, explanation 6; sub 2: stem 7, options 8-11, 12; sub 3: 13, 14-15, 16.
    tapOption(3);
    tapOption(2);  // another option of the same single-choice sub-question: the first loses its mark
    EXPECT_EQ(quizEvents(), Events{});
    // Cells 8 and 9 are A and B of the second sub-question, which takes several answers, so both
    // stay chosen; cell 15 is "错" of the third.
    tapOption(8);
    tapOption(9);
    tapOption(15);
    pressCommit();
    // The event carries the first sub-question's answer only, while the request below carries all
    // three.
    EXPECT_EQ(quizEvents(), Events{"CommitAnswer 9007 A"});
    const Value entry = pf::parseJson(stub->last(answersAt).body)->get("userAnswers")->listValue()->front();
    EXPECT_EQ(entry.get("answers")->toText(), Value::list({"A", "AB", "错"}).toText());
    // One flat list holds answer and result in turn, so sub-question k is at 2k and 2k + 1. Here
    // the first two are wrong and the third is right.
    EXPECT_EQ(panel->userAnswerDic.at("9007"), (pf::ValueList{"A", 2, "AB", 2, "错", 1}));

    // A list with gaps sends an empty text for each sub-question without an answer.
    panel->saveQuestionAnswer({"B", 1, Value(), 2}, panel->questionDic.at("9007"));
    settle();
    const Value gaps = pf::parseJson(stub->last(answersAt).body)->get("userAnswers")->listValue()->front();
    // The list passed in has "B" for the first sub-question, an empty value for the second and
    // nothing at all for the third. The result still has three entries, one for each sub-question
    // of 9007.
    EXPECT_EQ(gaps.get("answers")->toText(), Value::list({"B", "", ""}).toText());
}

// A new question opens at its top. A finger scrolling the column from an option presses nothing;
// an option tapped further down a set (its mark reloads the option's page, and the column is laid
// out again) leaves the page where the learner scrolled it.
TEST_F(QuizPanel, AnOptionTappedDownASetKeepsThePageWhereItIs) {
    stub->on("POST", questionsAt, question(9007));
    open({"9007"}, 1);
    auto pager = panel->questionScrollView;
    EXPECT_EQ(pager->contentOffset().y, 0);
    auto letterOf = [this](int k) { return std::dynamic_pointer_cast<pf::ui::Label>(cell(k)->viewWithTag(VMQuestionCellView::kLetterTag)); };
    // Taken before the drag, as the colour the letter must still have after it.
    const pf::ui::Color unmarked = letterOf(3)->textColor;
    const pf::ui::Point on = cell(3)->convertPointTo({300, 19}, window.get());
    // The finger goes down on option cell 3 and moves up 150 points. The cell must drop its touch
    // highlight and stay unchosen once the movement turns into a scroll.
    pf::ui::pan(*window, on, {on.x, on.y - 150}, 1.0, 20);
    settle(1);
    const double scrolled = pager->contentOffset().y;
    ASSERT_GT(scrolled, 100);
    EXPECT_NE(cell(3)->backgroundColor(), cell(3)->bgHighLightColor);
    EXPECT_EQ(letterOf(3)->textColor, unmarked);

    // tapOption() is avoided here because its reveal() could scroll the column and spoil the
    // offset check; the two assertions make sure the option is already on screen.
    const pf::ui::Point option = cell(9)->convertPointTo({50, 19}, window.get());
    ASSERT_GT(option.y, 0);
    ASSERT_LT(option.y, window->bounds().height());
    pf::ui::tapAt(*window, option);
    settle(0.5);
    EXPECT_EQ(letterOf(9)->textColor, pf::ui::Color::black());
    EXPECT_EQ(pager->contentOffset().y, scrolled);
}

TEST_F(QuizPanel, ASecondTapOnASetsSingleChoiceTakesItsMarkAway) {
    stub->on("POST", questionsAt, question(9007));
    open({"9007"}, 1);
    auto markOf = [this](int k) {
        return std::dynamic_pointer_cast<pf::ui::ImageView>(cell(k)->viewWithTag(VMQuestionCellView::kStateMarkTag));
    };
    auto letterOf = [this](int k) { return std::dynamic_pointer_cast<pf::ui::Label>(cell(k)->viewWithTag(VMQuestionCellView::kLetterTag)); };
    // The picture of an unchosen option is fetched by name, and pixels are compared rather than
    // pointers, so two separate copies of the same image still count as equal.
    const auto unmarked = QLImgServer::shareInstance().getImageByName(std::string("video_answer_dx"), std::string("png"));
    tapOption(3);
    EXPECT_NE(markOf(3)->image()->pixels(), unmarked->pixels());
    tapOption(3);  // the choice is taken back
    EXPECT_EQ(markOf(3)->image()->pixels(), unmarked->pixels());
    EXPECT_EQ(letterOf(3)->textColor, pf::ui::Color::hex(0xC3C3C3));
    // A third tap must choose the option again, which shows that taking the choice back left it
    // usable.
    tapOption(3);
    EXPECT_NE(markOf(3)->image()->pixels(), unmarked->pixels());
    EXPECT_EQ(letterOf(3)->textColor, pf::ui::Color::black());
}

TEST_F(QuizPanel, AnEmptyAnswerListCommitsOnlyTheEvent) {
    // The question has a body but no sub-questions, so there is nothing to collect when it is
    // committed.
    stub->on("POST", questionsAt,
             StubAnswer::envelope(Value::list({Value::object({{"Id", 9100}, {"BaseQuestionType", 50}, {"ComplexBody", "<p>空</p>"}})})));
    open({"9100"}, 1);
    pressCommit();
    // The line is the bare event name: the notification carries neither a question id nor an
    // answer.
    EXPECT_EQ(quizEvents(), Events{"CommitAnswer"});
    EXPECT_EQ(stub->count(answersAt), 0u);
}

TEST_F(QuizPanel, NavigationTipsAndAQuestionShownAgain) {
    // The first request gets 9001 and the second 9006. The count of 2 checked after going back
    // shows that the first question was not fetched again.
    stub->onSequence("POST", questionsAt, {question(9001), question(9006)});
    open({"9001", "9006"}, 1);
    // A swipe to the right goes back and one to the left goes forward. Going forward needs an
    // answer in this mode; going back does not, as the later return from the unanswered second
    // question shows.
    pf::ui::swipe(*panel->questionScrollView, pf::ui::SwipeRight);
    settle();
    EXPECT_EQ(lastTip(), "当前题目为第一题!");
    press(*panel->continueButton);  // disabled: nothing
    pf::ui::swipe(*panel->questionScrollView, pf::ui::SwipeLeft);
    settle();
    EXPECT_EQ(lastTip(), "回答完成才能进入下一题!");
    EXPECT_EQ(panel->showQuestionIndex, 0);

    tapOption(1);  // A, wrong
    press(*panel->continueButton);
    EXPECT_EQ(panel->questionIndexLabel->text(), "2 判断题");
    EXPECT_EQ(continueTitle(), "继续播放");
    pf::ui::swipe(*panel->questionScrollView, pf::ui::SwipeLeft);
    settle();
    EXPECT_EQ(lastTip(), "当前题目为最后一题!");

    pf::ui::swipe(*panel->questionScrollView, pf::ui::SwipeRight);
    settle();
    EXPECT_EQ(panel->showQuestionIndex, 0);
    EXPECT_EQ(stub->count(questionsAt), 2u);
    EXPECT_TRUE(panel->continueButton->enabled());
    EXPECT_TRUE(explanationShown());
    EXPECT_FALSE(cell(1)->isMayClick);
    auto mark = std::dynamic_pointer_cast<pf::ui::ImageView>(cell(1)->viewWithTag(VMQuestionCellView::kStateMarkTag));
    // Cell 3 was not tapped, so its mark serves as the unchosen picture to compare with cell 1.
    auto unmarked = std::dynamic_pointer_cast<pf::ui::ImageView>(cell(3)->viewWithTag(VMQuestionCellView::kStateMarkTag));
    EXPECT_NE(mark->image()->pixels(), unmarked->image()->pixels());  // the earlier choice A
    EXPECT_FALSE(cell(2)->viewWithTag(VMQuestionCellView::kCorrectMarkTag)->hidden());  // right answer B
    // With the stem at 0 and four options at 1 to 4, cell 5 is the explanation, and its text names
    // the learner's wrong choice.
    EXPECT_NE(cell(5)->textView(0)->loadedHTML().find("您错答为:A"), std::string::npos);
}

TEST_F(QuizPanel, ReviewMovesOnAndClosesAnswered) {
    stub->onSequence("POST", questionsAt, {question(9001), question(9006)});
    open({"9001", "9006"}, 2);
    EXPECT_FALSE(cell(1)->isMayClick);
    tc::test::shot(*window, "quiz_panel_review");
    press(*panel->continueButton);
    EXPECT_EQ(panel->showQuestionIndex, 1);
    // The first press only moved to the second question and posted nothing; on the last question
    // the same button posts "ContinueVideo".
    press(*panel->continueButton);
    press(*panel->closeButton);
    EXPECT_EQ(quizEvents(), (Events{"ContinueVideo", "CloseQuiz"}));
    // Looking through questions in review records no answers.
    EXPECT_TRUE(panel->userAnswerDic.empty());
}

TEST_F(QuizPanel, ACachedQuestionSendsNoRequest) {
    stub->on("POST", questionsAt, question(9006));
    open({"9006"}, 1);
    panel->unloadData();
    EXPECT_EQ(stub->count(questionsAt), 1u);
    // open() makes a new panel with no questions in memory, so without a request the question can
    // only come from the cache on the device.
    open({"9006"}, 1);
    EXPECT_EQ(stub->count(questionsAt), 1u);
    EXPECT_EQ(panel->questionIndexLabel->text(), "1 判断题");
}

TEST_F(QuizPanel, AFailedFetchByNetworkStateAndAgainOnBecomingActive) {
    // The stub fails in both rounds; the network state only picks the text of the error label, and
    // the tip is the same. No fetch of 9001 has succeeded, so nothing is cached and each open
    // sends a request.
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        stub->clearRules();
        stub->on("POST", questionsAt, StubAnswer::failure());
        pf::net::Reachability::shared().setStatusForTests(online ? pf::net::ReachableViaWiFi : pf::net::NotReachable);
        if (panel) panel->unloadData();
        open({"9001"}, 1);
        EXPECT_FALSE(panel->errorView->hidden());
        EXPECT_EQ(panel->errorTextLabel->text(), online ? "练习加载失败" : "网络连接失败");
        EXPECT_EQ(lastTip(), "获取题目失败！");
        EXPECT_TRUE(panel->isGetQuestionFailed);
    }
    stub->clearRules();
    stub->on("POST", questionsAt, question(9001));
    const std::size_t before = stub->count(questionsAt);
    // The network still reads as not reachable from the last round, yet the retry goes out: the
    // failed fetch alone triggers it. The first round's panel was unloaded but is still in the
    // player view, so exactly one more request also shows that it does not fetch.
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::didBecomeActiveNotification);
    settle(0.5);
    EXPECT_EQ(stub->count(questionsAt), before + 1);
    EXPECT_TRUE(panel->errorView->hidden());
    EXPECT_EQ(panel->questionIndexLabel->text(), "1 单选题");
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::didBecomeActiveNotification);
    settle(0.5);
    EXPECT_EQ(stub->count(questionsAt), before + 1);  // nothing failed: nothing fetched again
}

TEST_F(QuizPanel, AQuestionShownAfterAFailedFetchIsNotCoveredByTheError) {
    stub->on("POST", questionsAt, question(9006));
    open({"9006"}, 1);  // 9006 is on the device from now on
    panel->unloadData();
    stub->clearRules();
    stub->on("POST", questionsAt, StubAnswer::failure());
    // Mode 2 lets the learner move past a question that failed to load; in mode 1 it would need an
    // answer first.
    open({"9001", "9006"}, 2);
    ASSERT_FALSE(panel->errorView->hidden());
    EXPECT_EQ(lastTip(), "获取题目失败！");

    press(*panel->continueButton);  // review: on to the cached question
    EXPECT_EQ(panel->questionIndexLabel->text(), "2 判断题");
    EXPECT_TRUE(panel->errorView->hidden());
    EXPECT_FALSE(panel->isGetQuestionFailed);
    // The pager takes the learner's touches again: a swipe back tries the first question anew.
    const pf::ui::Point middle = panel->questionScrollView->convertPointTo({200, 100}, window.get());
    // hitTest() gives the innermost view at the point, so the loop climbs until it meets the
    // pager. Had the error view taken the touch, the climb would end at null.
    const pf::ui::View* touched = window->hitTest(middle);
    while (touched && touched != panel->questionScrollView.get()) touched = touched->superview();
    EXPECT_EQ(touched, panel->questionScrollView.get());
    const std::size_t before = stub->count(questionsAt);
    pf::ui::swipe(*panel->questionScrollView, pf::ui::SwipeRight);
    settle();
    // The failed 9001 was kept nowhere, so going back to it asks the server again, and the error
    // returns when that fails too.
    EXPECT_EQ(stub->count(questionsAt), before + 1);
    EXPECT_FALSE(panel->errorView->hidden());
}

TEST_F(QuizPanel, FailedSavesQueueOnlyWithoutAnAnswer) {
    struct Case {
        const char* name;
        bool online;
        StubAnswer answer;
        bool queued;
    };
    // What counts is whether the server replied. A transport failure queues the answer even when
    // the device is online, while a refusal with code 5 is a reply and queues nothing.
    const Case cases[] = {
        {"offline", false, StubAnswer::failure(), true},
        {"transport failure online", true, StubAnswer::failure(), true},
        {"refused online", true, StubAnswer::envelope(Value(), 5, "不能保存"), false},
        {"saved", true, saved(), false},
    };
    stub->on("POST", questionsAt, question(9006));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub->clearRules();
        stub->on("POST", questionsAt, question(9006));
        stub->on("POST", answersAt, c.answer);
        // Entries outlive a panel, so one left by an earlier case would be counted in the next.
        OfflineDataManage::sharedInstance()->cleanOfflineData();
        pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
        if (panel) panel->unloadData();
        open({"9006"}, 1);
        // The state changes only after the question has opened online, so it affects the save and
        // not the fetch.
        pf::net::Reachability::shared().setStatusForTests(c.online ? pf::net::ReachableViaWiFi : pf::net::NotReachable);
        tapOption(1);
        // The event is posted in each case, whatever becomes of the save.
        EXPECT_EQ(quizEvents(), Events{"CommitAnswer 9006 对"});
        const auto entries = queued();
        ASSERT_EQ(entries.size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(entries[0]->kind(), OfflineDataObject::kPosts);
            // The queued entry keeps the whole request body, including the serial id, so it does
            // not depend on the panel later.
            EXPECT_NE(entries[0]->postBodyString.value_or("").find("\"VQ-5001\""), std::string::npos);
        }
    }
}

TEST_F(QuizPanel, ALateAnswerForALeftQuestionIsNotShown) {
    // The first reply takes 2 seconds and the second comes at once, so they arrive in the opposite
    // order to the requests.
    stub->onSequence("POST", questionsAt, {question(9001).after(2), question(9006)});
    panel = QuizView::initWithFrame(playerView->bounds());
    panel->setCourseId(101);
    playerView->addSubview(panel);
    panel->setQuestionIdArr_answersArr_questionMode({"9001", "9006"}, {}, 2);
    panel->showQuestionAtIndex(0);
    settle(0.1);
    panel->nextQuestion();  // review: the learner moves on before the first has come
    settle(0.5);
    EXPECT_EQ(panel->questionIndexLabel->text(), "2 判断题");
    // By now about 2.6 seconds have passed and the late 9001 reply is in. It must be stored under
    // its own id without replacing the label or the shared current question.
    settle(2);
    EXPECT_EQ(panel->questionIndexLabel->text(), "2 判断题");
    EXPECT_EQ(VMQuestionModel::shareInstance().curQuestion->questionId, 9006);
    ASSERT_TRUE(panel->questionDic.contains("9001"));
    EXPECT_EQ(panel->questionDic.at("9001")->questionId, 9001);
    EXPECT_EQ(panel->questionDic.at("9006")->questionId, 9006);
    // Going back finds 9001 in questionDic, put there by the late reply, so the request count
    // stays at 2.
    panel->frontQuestion();
    settle(0.5);
    EXPECT_EQ(panel->questionIndexLabel->text(), "1 单选题");
    EXPECT_EQ(stub->count(questionsAt), 2u);
}

}  // namespace
