// The question card as the learner meets it: the grid at two widths, the cell looks by card mode
// and status, the bottom button, the look-back header with its ring, taps and the closings.
#include <gtest/gtest.h>

#include "app/question/answer/card/QuestionCardGrid.h"
#include "app/question/answer/card/QuestionCardViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/question/answer/AnswerScreenFixture.h"
#include "tests/support/Shots.h"

using namespace answer_test;

namespace {

// Turns each delegate call into one text in call order, so a test can compare the whole log at
// once. An unexpected extra call then fails the comparison just as a missing one does.
class CardReceiver : public QuestionCardViewDelegate {
public:
    // The index is written as it arrives, counted from zero: "select 1" is the cell titled 2.
    void questionCardSelected(int index) override { log.push_back("select " + std::to_string(index)); }
    void questionCardCommitAnswer() override { log.push_back("commit"); }
    void questionCardRestartAnswer() override { log.push_back("restart"); }
    void questionCardRestartIncorrectAnswer() override { log.push_back("wrong"); }
    std::vector<std::string> log;
};

// Builds one part per inner list and one question per number, which becomes its status. The ids
// run on across the parts: {{0, 0}, {0}} gives 1 and 2, then 3. An empty inner list gives a part
// with a title and no questions.
PaperCard cardOf(const std::vector<std::vector<std::int64_t>>& statuses) {
    PaperCard card;
    std::int64_t id = 1;
    for (const auto& part : statuses) {
        auto paper = std::make_shared<CPaperPart>();
        // The size is read before this part is pushed, so the first part gets number 1. The tags
        // are there on purpose, because the grid test expects the title without them.
        paper->Title = "<p>第<b>" + std::to_string(card.size() + 1) + "</b>部分</p>";
        pf::fw::ObjectList entries;
        for (auto status : part) {
            auto entry = std::make_shared<CQuestionCard>();
            entry->sub_id = std::to_string(id++);
            entry->status = status;
            entries.emplace_back(entry);
        }
        paper->QuestionIds = std::move(entries);
        card.push_back(paper);
    }
    return card;
}

class QuestionCardScreen : public AnswerScreenFixture {
protected:
    // Fills the controller before presenting it, then settles so that the layout and the
    // non-animated presentation are done when the test looks. The look-back flag is not set here;
    // tests that need it build their own controller and push it on the navigation instead.
    std::shared_ptr<QuestionCardViewController> present(const PaperCard& card, std::int64_t mode, int current = 0) {
        auto screenCard = QuestionCardViewController::create();
        screenCard->answerArr = card;
        screenCard->questionMode = mode;
        screenCard->currentAnswerIndex = current;
        screenCard->unitResourceId = 5101;
        screenCard->courseId = 101;
        screenCard->delegate = receiver;
        host->presentViewController(screenCard, false);
        settle();
        return screenCard;
    }
    // The tag is 600 plus a question index that runs through the parts without restarting. With
    // parts of 5, 0 and 2 questions, index 5 is the first question of the third part. The result
    // is null when the view is not there or is not a button.
    std::shared_ptr<pf::ui::Button> cell(QuestionCardViewController& card, int index) const {
        return std::dynamic_pointer_cast<pf::ui::Button>(card.scrollView->viewWithTag(600 + index));
    }
    // A button without an image gives an empty name, so the comparison fails with a message
    // instead of dereferencing null.
    static std::string background(pf::ui::Button& button) {
        auto image = button.backgroundImageForState(pf::ui::ControlStateNormal);
        return image ? image->name() : std::string();
    }
    std::shared_ptr<CardReceiver> receiver = std::make_shared<CardReceiver>();
};

TEST_F(QuestionCardScreen, TheGridFollowsTheWidthAndThePartsCounts) {
    // The three widths agree with whole columns of 64 points: 320 / 64 is 5, 375 / 64 is 5.86 and
    // gives 5, 414 / 64 is 6.47 and gives 6.
    EXPECT_EQ(card_grid::columns(320), 5);
    EXPECT_EQ(card_grid::columns(375), 5);
    EXPECT_EQ(card_grid::columns(414), 6);
    // The first part fills its row exactly, the second is empty and the third is short, which
    // covers the edge cases of the row count in one card.
    auto card = present(cardOf({{0, 0, 0, 0, 0}, {}, {0, 0}}), 2);
    auto headers = pf::ui::findViewsByText(*window, "    第2部分");
    ASSERT_EQ(headers.size(), 1u) << "titles without tags, after four spaces";
    // 5 entries on 5 columns still take a second row: 38 + 2 x 55 + 37 below the first header.
    EXPECT_DOUBLE_EQ(headers.front()->frame().origin.y, 38 + 2 * 55 + 37);
    auto third = pf::ui::findViewsByText(*window, "    第3部分");
    ASSERT_EQ(third.size(), 1u);
    // In numbers, the second header is at 185 and the third at 223.
    EXPECT_DOUBLE_EQ(third.front()->frame().origin.y, headers.front()->frame().origin.y + 38) << "an empty part adds its header only";
    auto fifth = cell(*card, 4);
    ASSERT_TRUE(fifth);
    // The fifth cell sits in the last of five columns: four columns of 64 plus an inset of 15 is
    // 271.
    EXPECT_DOUBLE_EQ(fifth->frame().origin.x, 4 * 64 + 15);
    EXPECT_EQ(fifth->titleForState(pf::ui::ControlStateNormal), "5");
    // The empty part uses up no index, so index 5 belongs to the third part. Its y is 223 + 38 +
    // 22 = 283.
    EXPECT_DOUBLE_EQ(cell(*card, 5)->frame().origin.y, third.front()->frame().origin.y + 38 + 22);
    tc::test::shot(*window, "exercise_card");
}

TEST_F(QuestionCardScreen, CellLooksByModeAndStatusWithTheCurrentVariant) {
    struct Case {
        std::int64_t mode, status;
        bool current;
        const char* image;
    };
    // The same status looks different by mode: 2 gives tika_yida_normal in mode 2 but
    // tika_cuo_normal in mode 3. No name in the table is contained in another, so the substring
    // search below cannot match the wrong one.
    const Case cases[] = {
        {2, 0, false, "tika_undo_normal"}, {2, 2, false, "tika_yida_normal"}, {2, 3, true, "tika_current_yida"},
        {3, 2, false, "tika_cuo_normal"},  {3, 3, false, "tika_dui_normal"},  {3, 3, true, "tika_dui_current_normal"},
        {1, 2, true, "tika_cuo_current_normal"}, {1, 10, false, "tika_yida_normal"}, {3, 0, true, "tika_current_normal"},
    };
    for (const auto& c : cases) {
        // The second question is only there to be the current one when the examined first cell
        // must not be.
        auto card = present(cardOf({{c.status, 0}}), c.mode, c.current ? 0 : 1);
        auto first = cell(*card, 0);
        EXPECT_NE(background(*first).find(c.image), std::string::npos) << c.mode << "/" << c.status << " " << background(*first);
        // The host presents one card at a time, so this one has to be gone before the next case.
        card->dismissViewControllerAnimated(false);
        settle();
    }
}

TEST_F(QuestionCardScreen, TheBottomButtonSubmitsOrRestarts) {
    auto card = present(cardOf({{0, 0}}), 2);
    EXPECT_EQ(card->commitButton->titleForState(pf::ui::ControlStateNormal), "提交练习");
    // With no question answered there is nothing to submit; below, one status other than 0 among
    // two is enough to enable the button.
    EXPECT_FALSE(card->commitButton->enabled());
    card->dismissViewControllerAnimated(false);
    settle();
    card = present(cardOf({{3, 0}}), 2);
    EXPECT_TRUE(card->commitButton->enabled());
    pf::ui::tap(*card->commitButton);
    settle();
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"commit"}));

    // One wrong answer in ten offers the redo of the wrong ones, ten right in ten offers a new
    // start. The counts come from the fields set here, not from the single question in the card.
    for (auto [right, title, choice] : {std::tuple{9, "错题重做", "wrong"}, std::tuple{10, "重新练习", "restart"}}) {
        // The receiver is shared by the whole test and still holds the earlier commit.
        receiver->log.clear();
        auto review = QuestionCardViewController::create();
        review->answerArr = cardOf({{3}});
        review->questionMode = 3;
        review->rigntCount = right;
        review->totoalCount = 10;
        review->delegate = receiver;
        review->isFromMiniLookBackScreen = true;
        navigation->pushViewController(review, false);
        settle();
        EXPECT_EQ(review->commitButton->titleForState(pf::ui::ControlStateNormal), title);
        pf::ui::tap(*review->commitButton);
        settle();
        EXPECT_EQ(receiver->log, (std::vector<std::string>{choice}));
        // The card has taken itself off the navigation, which also leaves the host on top for the
        // next round.
        EXPECT_EQ(navigation->topViewController(), host);
    }
}

TEST_F(QuestionCardScreen, ATapClosesTheCardAndShowsTheQuestion) {
    // The tapped index 1 is also the current one, so a card that ignored a tap on its current cell
    // would fail here.
    auto card = present(cardOf({{3, 2, 0}}), 2, 1);
    pf::ui::tap(*cell(*card, 1));
    settle();
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"select 1"})) << "the current question's cell too";
    EXPECT_FALSE(host->presentedViewController());
}

TEST_F(QuestionCardScreen, TheLookBackHeaderFillsItsRingInSteps) {
    auto card = QuestionCardViewController::create();
    card->answerArr = cardOf({{3, 3, 2}});
    card->questionMode = 3;
    card->isFromMiniLookBackScreen = true;
    card->rigntCount = 2;
    card->doneCount = 3;
    card->totoalCount = 3;
    navigation->pushViewController(card, false);
    // Only a hundredth of a second passes, so the labels are checked while the ring has hardly
    // begun to fill.
    pf::RunLoop::main().advance(0.01);
    EXPECT_TRUE(shows("上次累计成绩"));
    // 2 of 3 is 66.67 %, cut to 66 and not rounded up. The wrong count is done minus right, 3 - 2
    // = 1, and the undone count is total minus done, 3 - 3 = 0.
    EXPECT_EQ(card->progressValueLabel->text(), "66");
    EXPECT_EQ(card->rightCountLabel->text(), "2");
    EXPECT_EQ(card->wrongCountLabel->text(), "1");
    EXPECT_EQ(card->undoCountLabel->text(), "0");
    EXPECT_LT(card->progressView->progress(), 0.1);
    settle(0.75);
    // The tolerance leaves room for about one hundredth, because the ring moves in steps and need
    // not stand exactly at the middle.
    EXPECT_NEAR(card->progressView->progress(), 0.66, 0.011) << "half way at half the time";
    settle(1.0);
    EXPECT_DOUBLE_EQ(card->progressView->progress(), 1.32) << "66 % of the circle, which is progress 2";
    tc::test::shot(*window, "exercise_card_look_back");

    std::vector<std::string> posted;
    // The callback holds a reference to the local list, so the observer must be removed before
    // this test returns.
    pf::NotificationCenter::defaultCenter().addObserver(this, "needTobackToMiniScreen", nullptr,
                                                        [&](const pf::Notification&) { posted.push_back("mini"); });
    card->defaultMsgCenter(1);
    settle();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(posted, (std::vector<std::string>{"mini"}));
    EXPECT_EQ(navigation->topViewController(), host);
}

TEST_F(QuestionCardScreen, ARateOfNothingTakesNoSteps) {
    auto card = QuestionCardViewController::create();
    card->answerArr = cardOf({{2}});
    card->isFromMiniLookBackScreen = true;
    card->totoalCount = 1;
    card->doneCount = 1;
    navigation->pushViewController(card, false);
    // Two seconds is longer than the fill in the look-back test needs, so a ring that moved at all
    // would show it by now.
    settle(2);
    EXPECT_EQ(card->progressValueLabel->text(), "0");
    EXPECT_DOUBLE_EQ(card->progressView->progress(), 0);
}

TEST_F(QuestionCardScreen, TheStatusComesFromTheCacheOrTheRequest) {
    // The helper sets no counts on the card, so the fours checked below can only come from this
    // answer.
    stub->on("POST", path("status"), StubAnswer::envelope(Value::object({{"Status", 2}, {"TotalCount", 4}, {"DoneCount", 4}, {"CorrectCount", 4}})));
    auto card = present(cardOf({{3}}), 3);
    EXPECT_EQ(stub->count(path("status")), 1u);
    EXPECT_EQ(card->totoalCount, 4);
    EXPECT_EQ(card->rigntCount, 4);
    card->dismissViewControllerAnimated(false);
    settle();
    // A new controller with the same unit and course ids: its counts cannot be left over from the
    // first, and the request count staying at 1 shows that the server was not asked again.
    card = present(cardOf({{3}}), 3);
    EXPECT_EQ(stub->count(path("status")), 1u) << "the cached status answers";
    EXPECT_EQ(card->rigntCount, 4);
}

}  // namespace
