// The preparation screen of a downloaded exercise as the downloads screen opens it: the buttons
// and the best-result area by status, the best result's counts and rate ring, the offline look,
// and a person starting, redoing, reviewing and leaving, with the answering screen handed the start.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/question/answer/card/QuestionCardViewController.h"
#include "app/question/answer/prepare/AnswerPrepareViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/question/answer/AnswerScreenFixture.h"
#include "tests/support/Shots.h"

using namespace answer_test;

namespace {

// The exercise the screen opens unless a test gives another. Status, flags and kept answers are
// stored under this number, so helpers must use the same one.
constexpr std::int64_t kUnit = 5101;

// The payload of a best-result answer. It has no wrong count; the screen works that out as done
// less right.
Value bestAnswer(std::int64_t right, std::int64_t done, std::int64_t total) {
    return Value::object({{"CorrectCount", right}, {"DoneCount", done}, {"TotalCount", total}});
}

// Serves a start and its questions, opens the screen on top of host, and reads back what it shows
// and keeps. A test that needs a best result calls serveBest before openPrepare, because the
// request goes out on opening.
class PrepareScreen : public AnswerScreenFixture {
protected:
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveStartAndQuestions();
    }
    // The first rule that matches answers, so a new best result starts the rules again.
    void serveStartAndQuestions() {
        // Two parts, with 9001 and 9006 in the first and 9002 in the second. The answering screen
        // is later expected to hold them as one list in this order.
        stub->on("POST", path("start"),
                 StubAnswer::envelope(Value::object(
                     {{"SerialId", "S1"},
                      {"Summary", "说明"},
                      {"PaperPart", Value::list({Value::object({{"Title", "一"}, {"QuestionIds", Value::list({9001, 9006})}}),
                                                 Value::object({{"Title", "二"}, {"QuestionIds", Value::list({9002})}})})}})));
        serveQuestions({9001, 9006, 9002});
    }
    void TearDown() override {
        // Lets the screen go before the base fixture takes down what it was running on.
        prepare.reset();
        AnswerScreenFixture::TearDown();
    }

    // As the downloads screen opens it: the inputs, then the push.
    std::shared_ptr<AnswerPrepareViewController> openPrepare(std::int64_t status, std::int64_t total = 10,
                                                             std::int64_t unit = kUnit) {
        prepare = AnswerPrepareViewController::create();
        prepare->catalogTitle = "第一章 用电安全";
        prepare->answerTitle = "用电安全练习";
        prepare->courseId = 101;
        prepare->catalogId = 7;
        prepare->unitResourceId = unit;
        prepare->exerciseType = 3;
        prepare->exerciseStatus = status;
        prepare->totoalCount = total;
        navigation->pushViewController(prepare, false);
        settle();
        return prepare;
    }
    // Clearing drops the start and question rules as well, so they are put back before the best
    // result is added.
    void serveBest(std::int64_t right, std::int64_t done, std::int64_t total) {
        stub->clearRules();
        serveStartAndQuestions();
        stub->on("POST", path("getbestresult"), StubAnswer::envelope(bestAnswer(right, done, total)));
    }
    // A button without a background gives an empty name, so a missing picture fails the comparison
    // instead of crashing.
    static std::string imageName(const pf::ui::Button& button) {
        auto image = button.backgroundImageForState(pf::ui::ControlStateNormal);
        return image ? image->name() : std::string();
    }
    static std::uint32_t titleColour(const pf::ui::Button& button) {
        auto colour = button.titleColorForState(pf::ui::ControlStateNormal);
        return colour ? colour->rgbHex() : 0;
    }
    // Reads the flag through a model of its own, so it sees what was stored for the unit and not
    // what the screen holds in memory.
    static bool firstStudyFlag() {
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->unitResourceId = kUnit;
        return status->getFirstStudyStatus();
    }
    // In the order right, wrong, not done, as the expected lists below are written.
    std::vector<std::string> counts() const {
        return {prepare->rightCountLabel->text(), prepare->wrongCountLabel->text(), prepare->undoCountLabel->text()};
    }
    // Null when another screen is on top, for instance the card during a review.
    std::shared_ptr<AnswerViewController> answering() const {
        return std::dynamic_pointer_cast<AnswerViewController>(navigation->topViewController());
    }

    std::shared_ptr<AnswerPrepareViewController> prepare;
};

TEST_F(PrepareScreen, TheViewsAsCreated) {
    serveBest(8, 10, 10);
    openPrepare(2);
    EXPECT_TRUE(shows("第一章 用电安全"));
    EXPECT_TRUE(shows("练习说明:"));
    EXPECT_EQ(prepare->bestScoreLabel->text(), "  最好成绩");
    EXPECT_EQ(prepare->correctRateLabel->text(), "正确率");
    EXPECT_DOUBLE_EQ(prepare->topBgView->frame().origin.y, 64);
    // The last subview is drawn over the others.
    EXPECT_EQ(prepare->view()->subviews().back(), prepare->topBgView.lock()) << "the head is in front";
    EXPECT_DOUBLE_EQ(prepare->praticeButton->frame().origin.y, 286);
    EXPECT_DOUBLE_EQ(prepare->explainButton->frame().origin.y, 345);
    EXPECT_EQ(prepare->explainButton->titleForState(pf::ui::ControlStateNormal), "回顾上次练习");
    EXPECT_EQ(imageName(*prepare->explainButton), "btn_chakanjiexi_normal");
    EXPECT_EQ(prepare->infoView->image()->name(), "common_bg_e8");
    EXPECT_EQ(prepare->scoreImageView->image()->name(), "answer_prepare_rate");
    EXPECT_DOUBLE_EQ(prepare->rightCountSeparator->frame().size.height, 0.5);
    // The scroll area ends exactly at the label's lower edge, so the whole description can be
    // reached.
    EXPECT_DOUBLE_EQ(prepare->infoScrollView->contentSize().height,
                     prepare->infoContentLabel->frame().origin.y + prepare->infoContentLabel->frame().size.height);
    EXPECT_GT(prepare->infoContentLabel->frame().size.height, 20) << "the description wraps over lines";
}

TEST_F(PrepareScreen, ButtonsAndTheBestResultAreaFollowTheStatus) {
    struct Case {
        std::int64_t status;
        bool flagBefore;
        const char* title;
        std::uint32_t colour;
        const char* image;
        bool reviewHidden, bestHidden;
    };
    // Status 1 appears twice because the first-study flag decides there: with the flag set the
    // best-result area stays hidden, without it the area shows. Review is offered for status 2 and
    // 3 only.
    const Case cases[] = {
        {0, false, "开始练习", 0xFFFFFF, "btn_chakanjiexi_normal", true, true},
        {1, true, "继续上次练习", 0xFFFFFF, "btn_chakanjiexi_normal", true, true},
        {1, false, "继续上次练习", 0xFFFFFF, "btn_chakanjiexi_normal", true, false},
        {2, false, "重新练习", 0x333333, "btn_white_rect", false, false},
        // A pass over the wrong questions keeps the look the screen was made with.
        {3, false, "开始练习", 0x333333, "btn_white_rect", false, false},
    };
    serveBest(1, 2, 3);
    for (const Case& c : cases) {
        auto flag = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        flag->unitResourceId = kUnit;
        // The status 0 case leaves the flag set on the device, so every case first removes it and
        // then sets it only if the row asks for it.
        flag->removeFirstStudyStatus();
        // Must be stored before the screen opens, as the best-result area depends on it.
        if (c.flagBefore) flag->saveFirstStudyStatus();
        openPrepare(c.status);
        const auto& practice = *prepare->praticeButton;
        EXPECT_EQ(practice.titleForState(pf::ui::ControlStateNormal), c.title) << c.status;
        EXPECT_EQ(titleColour(practice), c.colour) << c.status;
        EXPECT_EQ(imageName(practice), c.image) << c.status;
        EXPECT_EQ(prepare->explainButton->hidden(), c.reviewHidden) << c.status;
        EXPECT_EQ(prepare->bestScoreView->hidden(), c.bestHidden) << c.status << " " << c.flagBefore;
        if (c.status == 0) {
            EXPECT_TRUE(firstStudyFlag()) << "a first look at an exercise not started marks it";
        }
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(PrepareScreen, TheBestResultRaisesTheCountsAndFillsTheRing) {
    struct Case {
        std::int64_t screenTotal;
        std::int64_t right, done, total;
        std::vector<std::string> counts;
        std::string rate;
        std::int64_t shownTotal;
    };
    // Wrong is done less right, and the rate is cut down, not rounded: 2 of 3 gives 66. When the
    // screen's own total is below the done count, the done count becomes the total, so 3 of 7
    // gives 42 with none left. With a screen total of 8 the answer's 10 holds: 3 are left and 3 of
    // 10 gives 30. In doubles 0.29 * 100 falls just under 29, so a plain cut there would show 28.
    const Case cases[] = {
        {10, 8, 10, 10, {"8", "2", "0"}, "80", 10},
        {3, 2, 3, 3, {"2", "1", "0"}, "66", 3},
        {100, 29, 40, 100, {"29", "11", "60"}, "29", 100},
        {5, 3, 7, 10, {"3", "4", "0"}, "42", 7},  // fewer questions than were answered: the done count
        {8, 3, 7, 10, {"3", "4", "3"}, "30", 10},
    };
    // Each case on an exercise of its own: the device keeps the best of every answer.
    std::int64_t unit = kUnit;
    for (const Case& c : cases) {
        serveBest(c.right, c.done, c.total);
        openPrepare(2, c.screenTotal, ++unit);
        EXPECT_EQ(counts(), c.counts) << c.right << "/" << c.total;
        EXPECT_EQ(prepare->progressValueLabel->text(), c.rate) << c.right << "/" << c.total;
        EXPECT_EQ(prepare->answerSubTitleLabel->text(), "本练习共 " + std::to_string(c.shownTotal) + " 题");
        EXPECT_FALSE(prepare->progressPercentage->hidden());
        navigation->popViewControllerAnimated(false);
        // Runs the ring's 1.5 second animation to its end before the next case opens.
        settle(1.5);
    }

    // The cases above used units from 5102 on, so the default unit has no kept best result here to
    // compete with this one.
    serveBest(8, 10, 10);
    openPrepare(2);
    settle(1.5);
    auto& ring = *prepare->progressView;
    EXPECT_EQ(ring.progressImage->name(), "course_main_hea der_progess_finished");
    EXPECT_DOUBLE_EQ(ring.startAngle, 90);
    EXPECT_DOUBLE_EQ(ring.endAngle, 90);
    EXPECT_DOUBLE_EQ(ring.thicknessRatio, 0.04);
    // The ring counts to 2 for a full circle, so its progress is twice the rate: 0.8 gives 1.6.
    EXPECT_DOUBLE_EQ(ring.progress(), 1.6);
    prepare->setCorrectRate(0.8);
    EXPECT_DOUBLE_EQ(ring.progress(), 0) << "a new rate starts from an empty ring";
    // Half of the 1.5 seconds. The ring moves in steps of 0.01 from 0 to 1.6, so half way it
    // stands at 0.8.
    pf::RunLoop::main().advance(0.75);
    EXPECT_DOUBLE_EQ(ring.progress(), 0.8) << "half way through 161 even steps";
    pf::RunLoop::main().advance(0.75);
    EXPECT_DOUBLE_EQ(ring.progress(), 1.6);
    EXPECT_DOUBLE_EQ(ring.arcStartAngle(), -90) << "from the top";
    // 0.8 * 360 = 288 degrees, measured from -90, the top of the circle.
    EXPECT_DOUBLE_EQ(ring.progressAngle() - ring.arcStartAngle(), 288) << "80 % of the circle";
    tc::test::shot(*window, "exercise_prepare_finished");
}

TEST_F(PrepareScreen, ATotalOfNoneShowsNoRateAndNoSteps) {
    // With nothing to divide by, the rate has to come out as a plain 0.
    serveBest(0, 0, 0);
    openPrepare(2, 0);
    EXPECT_EQ(counts(), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(prepare->progressValueLabel->text(), "0");
    // Time for a whole animation, to show that the ring does not move when the rate is 0.
    settle(1.5);
    EXPECT_DOUBLE_EQ(prepare->progressView->progress(), 0);
    EXPECT_TRUE(prepare->progressView->progressImage);
}

TEST_F(PrepareScreen, WithoutABestResultTheCountsAskForTheNetwork) {
    // The request goes out once and fails, and no earlier best result is kept for this unit, so
    // there are no numbers to show.
    stub->on("POST", path("getbestresult"), StubAnswer::failure());
    openPrepare(0);
    EXPECT_EQ(stub->count(path("getbestresult")), 1u);
    EXPECT_EQ(counts(), (std::vector<std::string>{"--", "--", "--"}));
    // The label that normally holds the rate carries the request to go on line instead, in 18
    // point and with the percent sign hidden.
    EXPECT_EQ(prepare->progressValueLabel->text(), "请联网获取");
    EXPECT_DOUBLE_EQ(prepare->progressValueLabel->font().pointSize(), 18);
    EXPECT_TRUE(prepare->progressPercentage->hidden());
    // The total comes from the screen's own input, which does not need the network.
    EXPECT_EQ(prepare->answerSubTitleLabel->text(), "本练习共 10 题");
    EXPECT_TRUE(shows("开始练习"));
    EXPECT_FALSE(shows("回顾上次练习"));
}

TEST_F(PrepareScreen, RedoClearsTheLastAttemptBeforeTheStartGoesOutAndContinueKeepsIt) {
    // Opened on the same unit as the screen, so it reads and writes the attempt that the screen
    // will continue or clear.
    const AnswerStateStore kept(kUnit, std::nullopt);
    // Fills all five things kept about an attempt: the answers and card of the last pass, the
    // total answers and card, and the position.
    auto fill = [&] {
        kept.saveUserAnswerDic(pf::ValueObject{{"9001", Value::list({"A", 1})}});
        kept.saveUserTotalAnswerDic(pf::ValueObject{{"9001", Value::list({"A", 1})}});
        kept.saveLastQuestionCardData(PaperCard{std::make_shared<CPaperPart>()});
        kept.saveLastQuestionTotalCardData(PaperCard{std::make_shared<CPaperPart>()});
        kept.saveLastQuestionIndex(2);
    };
    fill();
    stub->clearRules();
    // The start is never answered, so whatever has changed in the store was done by the press
    // itself and not by handling the answer.
    stub->on("POST", path("start"), StubAnswer::silence());
    openPrepare(1);
    tapText("继续上次练习");
    EXPECT_EQ(stub->count(path("start")), 1u);
    // Checked with the start still pending: continuing must not touch the kept attempt at any
    // point before the answer.
    EXPECT_EQ(kept.getUserAnswerDic().size(), 1u) << "continuing keeps the attempt";
    EXPECT_EQ(kept.getLastQuestionIndex(), 2);
    navigation->popViewControllerAnimated(false);
    settle();

    openPrepare(2);
    tapText("重新练习");
    // The stub keeps counting over both visits, so the redo's start is the second.
    EXPECT_EQ(stub->count(path("start")), 2u);
    EXPECT_EQ(stub->last(path("start")).formValue("isStart"), "true");
    EXPECT_TRUE(kept.getUserAnswerDic().empty());
    EXPECT_TRUE(kept.getUserTotalAnswerDic().empty());
    EXPECT_FALSE(kept.getLastQuestionCardData());
    EXPECT_FALSE(kept.getLastQuestionTotalCardData());
    // A cleared position reads back as 0, the first question.
    EXPECT_EQ(kept.getLastQuestionIndex(), 0);
    EXPECT_FALSE(prepare->isFromLookBack());
}

TEST_F(PrepareScreen, StartingHandsTheAttemptToTheAnsweringScreenWhichClosesBothOnLeaving) {
    serveBest(8, 10, 10);
    openPrepare(2);
    tapText("重新练习");
    auto answer = answering();
    ASSERT_TRUE(answer);
    ASSERT_FALSE(navigation->transitionLog().empty());
    EXPECT_TRUE(navigation->transitionLog().back().animated);
    EXPECT_EQ(answer->courseId, 101);
    EXPECT_EQ(answer->catalogId, 7);
    EXPECT_EQ(answer->unitResourceId, kUnit);
    // The serial id of the start answer becomes the exam id.
    EXPECT_EQ(answer->exam_id, "S1");
    EXPECT_EQ(answer->examTitle, "用电安全练习");
    // The ids of both parts in one list, in paper order and turned from numbers into text.
    EXPECT_EQ(answer->questionIdArr, (std::vector<std::string>{"9001", "9006", "9002"}));
    EXPECT_EQ(answer->questionMode, 4);
    EXPECT_EQ(answer->lastExerciseState, 1) << "a start marks the exercise under way";
    EXPECT_FALSE(answer->isFromMiniLookBackScreen);
    // Lets the animated push finish before the back button is tapped.
    settle(1);
    pf::ui::tap(*answer->navigationView()->m_leftBtn());
    settle(1);
    // One tap takes away both the answering screen and the preparation screen under it.
    EXPECT_EQ(navigation->topViewController(), host) << "back to the offline cache at once";
}

TEST_F(PrepareScreen, PressesWhileTheStartIsOnItsWayOpenOneAnsweringScreen) {
    stub->clearRules();
    serveQuestions({9001, 9006, 9002});
    // The answer is held back by 2, so the second press below falls while the first start is still
    // pending. The settle(3) then lets it arrive.
    stub->on("POST", path("start"),
             StubAnswer::envelope(Value::object({{"SerialId", "S1"},
                                                 {"PaperPart", Value::list({Value::object({{"QuestionIds", Value::list({9001})}})})}}))
                 .after(2));
    openPrepare(0);
    tapText("开始练习");
    tapText("开始练习");
    settle(3);
    EXPECT_EQ(stub->count(path("start")), 1u);
    const auto& stack = navigation->viewControllers();
    // Counts over the whole stack, because a second answering screen lying under the top one would
    // otherwise go unnoticed.
    EXPECT_EQ(std::count_if(stack.begin(), stack.end(),
                            [](const auto& shown) { return std::dynamic_pointer_cast<AnswerViewController>(shown) != nullptr; }),
              1);
    EXPECT_TRUE(answering());
}

TEST_F(PrepareScreen, ReviewOpensTheLastAttemptsCardWithoutAnimation) {
    serveBest(8, 10, 10);
    openPrepare(2);
    // Drops the entry of the screen's own push, so log[0] is the first transition the review
    // makes.
    navigation->clearTransitionLog();
    tapText("回顾上次练习");
    // A review asks for the existing attempt with isStart false, where redo sends true.
    EXPECT_EQ(stub->last(path("start")).formValue("isStart"), "false");
    EXPECT_TRUE(prepare->isFromLookBack());
    const auto& log = navigation->transitionLog();
    ASSERT_GE(log.size(), 2u);
    // The answering screen goes on the stack first and without animation; the card is then opened
    // on top of it, hence at least two entries.
    EXPECT_EQ(log[0].to, "AnswerViewController");
    EXPECT_FALSE(log[0].animated);
    auto card = std::dynamic_pointer_cast<QuestionCardViewController>(navigation->topViewController());
    ASSERT_TRUE(card) << "the card of the last attempt is open";
    EXPECT_TRUE(card->isFromMiniLookBackScreen);
    EXPECT_TRUE(card->isFromDownloadLookBack);
}

TEST_F(PrepareScreen, AWrongQuestionPassRestartsWithTheWrongQuestions) {
    serveBest(8, 10, 10);
    auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->unitResourceId = kUnit;
    status->exerciseStatusData = std::make_shared<ExerciseStatusData>();
    status->exerciseStatusData->Status = 3;
    // Stored before the screen opens, so the restart finds the unit marked as status 3 in the
    // cache as well as in the screen's own input.
    status->saveCache();
    openPrepare(3);
    tapText("回顾上次练习");
    std::shared_ptr<AnswerViewController> answer;
    // Searches the stack rather than the top, as another screen such as the card may lie over the
    // answering screen.
    for (const auto& controller : navigation->viewControllers())
        if (auto found = std::dynamic_pointer_cast<AnswerViewController>(controller)) answer = found;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->lastExerciseState, 3);
    const auto starts = stub->requestsTo(path("start"));
    // The press sends one start for the review and a second one that begins the pass over the
    // wrong questions. Asserted first, because starts[1] is read next.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].formValue("isStart"), "true") << "the restart over the wrong questions";
}

TEST_F(PrepareScreen, BackAndTheCloseNotificationPopTheScreen) {
    serveBest(8, 10, 10);
    openPrepare(2);
    pf::ui::tap(*prepare->navigationView()->m_leftBtn());
    settle();
    EXPECT_EQ(navigation->topViewController(), host);
    openPrepare(2);
    // Other commands share this notification name; the value under MsgCenter_Key decides which
    // screen reacts, so this one must leave the preparation screen in place.
    pf::NotificationCenter::defaultCenter().post("AnswerView_msgCenter", nullptr, Value::object({{"MsgCenter_Key", "answerViewPopCtrl"}}));
    settle();
    EXPECT_EQ(navigation->topViewController(), prepare) << "another command leaves it";
    pf::NotificationCenter::defaultCenter().post("AnswerView_msgCenter", nullptr, Value::object({{"MsgCenter_Key", "preparerViewClose"}}));
    settle();
    EXPECT_EQ(navigation->topViewController(), host);
}

}  // namespace
