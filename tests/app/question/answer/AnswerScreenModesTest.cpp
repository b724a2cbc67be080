// The answering screen's modes and taps: the review footer and strip, hidden notes, the guide,
// fetch failures and lost batches, the countdown, the card's way back, and the taps on a set's
// options and on the review buttons, everything on the manual clock over the stub server.
#include <gtest/gtest.h>

#include <functional>

#include "app/question/answer/card/QuestionCardGrid.h"
#include "app/question/answer/card/QuestionCardViewController.h"
#include "app/question/answer/prepare/AnswerPrepareViewController.h"
#include "app/question/answer/result/CoursePracticeMiniView.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/service/offline/OfflineDataManage.h"
#include "tests/app/question/answer/AnswerScreenFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Toast.h"
#include "tests/support/Shots.h"

using namespace answer_test;

namespace {

// Each test builds its state first (stub rules, cached status, stored answers, defaults), then
// opens the screen through info() and open(), because the screen takes these in while it opens. It
// then calls the screen or taps its views, advances the manual clock with settle() and reads the
// views back. The keys must agree throughout: info() hands over unit 5101 and serial "S1", so
// statuses and answer stores written here use the same pair. Tests that need other answers from
// the server call stub->clearRules() first.
class AnswerScreenModes : public AnswerScreenFixture {
protected:
    // Serves the two parts most tests here open, {9001, 9006} and {9002}. A test that opens fewer
    // of these ids needs no rule of its own.
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveQuestions({9001, 9006, 9002});
    }
    // Writes a status with Status 2 to the cache for unit 5101, the unit info() hands over. Call
    // it before open(), since the footer's title is expected to follow from the cached counts.
    static void cacheStatus(std::int64_t right, std::int64_t total) {
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->unitResourceId = 5101;
        status->exerciseStatusData = std::make_shared<ExerciseStatusData>();
        status->exerciseStatusData->Status = 2;
        status->exerciseStatusData->CorrectCount = right;
        status->exerciseStatusData->TotalCount = total;
        status->saveCache();
    }
};

// The result screen, the course page's panel, the preparation screen and the card of the last
// attempt each set the sign right after their number, short or long, not at a fixed place far from a short one.
TEST_F(AnswerScreenModes, EveryPercentSignStandsRightAfterItsNumber) {
    // The controllers are pushed without animation and settled before the table below is built,
    // because the table takes raw pointers to their labels and these have to exist by then. The
    // panel is a plain view with a frame of its own and is never put in the window.
    auto result = ScoreStatisticsViewController::create();
    navigation->pushViewController(result, false);
    auto prepare = AnswerPrepareViewController::create();
    navigation->pushViewController(prepare, false);
    auto panel = CoursePracticeMiniView::create(pf::ui::Rect(0, 64, 320, 200));
    auto card = QuestionCardViewController::create();
    navigation->pushViewController(card, false);
    settle();
    // One row per screen, with a way to set the score and the two labels to measure. The label
    // pointers own nothing; they stay valid because the shared pointers above live until the end
    // of the test.
    struct Screen {
        const char* name;
        std::function<void(int correct)> show;  // of 12
        const pf::ui::Label* number;
        const pf::ui::Label* sign;
    } screens[] = {
        {"result", [&](int correct) { result->setCorrectRate(correct, 12); }, result->progressValueLabel.get(),
         result->percentLabel.get()},
        {"preparation", [&](int correct) { prepare->setCorrectRate(correct / 12.0); }, prepare->progressValueLabel.get(),
         prepare->progressPercentage.get()},
        {"panel",
         [&](int correct) {
             // The panel takes its score through fields, and the labels follow once freshData()
             // has run, so the counts are set before the call.
             panel->rigntCount = correct;
             panel->totoalCount = 12;
             panel->freshData(true);
         },
         panel->pecentNumLab.get(), panel->pecentLab.get()},
        {"card of the last attempt",
         [&](int correct) {
             card->rigntCount = correct;
             card->doneCount = correct;
             card->totoalCount = 12;
             card->updateLastScoreShow();
         },
         card->progressValueLabel.get(), card->percentLabel.get()},
    };
    // The scores give numbers of one, three and one digits: 1 of 12 is 8.33 percent and shows "8",
    // 12 of 12 shows "100", 0 of 12 shows "0". A sign at a fixed place could fit one of these
    // widths but not both.
    for (const auto& screen : screens)
        for (auto [correct, shown] : {std::pair{1, "8"}, std::pair{12, "100"}, std::pair{0, "0"}}) {
            screen.show(correct);
            ASSERT_TRUE(screen.number && screen.sign) << screen.name;
            ASSERT_EQ(screen.number->text(), shown) << screen.name;
            // The end of the digits is worked out from the text, not from the label's frame, which
            // may be wider. With the text centred at 100 and 20 wide the digits end at 110, so the
            // sign has to start between 110 and 114. This assumes centred text and labels in one
            // coordinate space.
            const double numberEnd = screen.number->center().x + screen.number->sizeThatFits({0, 0}).width / 2;
            const double gap = screen.sign->frame().minX() - numberEnd;
            EXPECT_GE(gap, 0) << screen.name << " " << shown;
            EXPECT_LE(gap, 4) << screen.name << " " << shown;
        }
}

// The redo's title "错题重做" reads whole beside the bar's note and discussion buttons.
TEST_F(AnswerScreenModes, TheBarsTitleStandsClearOfItsNoteButtons) {
    // The title is set by hand here, so its width can be checked without running a whole
    // wrong-question pass first.
    open(info({{9001, 9006}, {9002}}, 1));
    screen->navigationView()->setTitle(std::string("错题重做"), std::nullopt);
    const auto& title = *screen->navigationView()->m_titleLabel();
    ASSERT_TRUE(title.superview() && screen->noteButton && !screen->noteButton->hidden());
    const double textEnd = title.center().x + title.sizeThatFits({0, 0}).width / 2;
    // The button and the title may sit in different parent views, so the button's frame is
    // converted into the title's parent before the two x values are compared.
    const double buttonStart =
        screen->noteButton->superview()->convertRectTo(screen->noteButton->frame(), title.superview()).minX();
    EXPECT_LE(textEnd, buttonStart);
    // Standing clear of the button could also be had by cutting the title short; a frame at least
    // as wide as the text rules that out.
    EXPECT_GE(title.frame().width(), title.sizeThatFits({0, 0}).width) << "the whole title";
}

// In mode 6, 3 right of 3 gives the title for practising again and 2 of 3 the one for redoing the
// wrong questions. The mode 2 row has equal counts too, 0 of 0, and still expects the redo title,
// so equal counts alone do not decide it.
TEST_F(AnswerScreenModes, TheReviewFooterNamesTheRestartByTheCachedStatus) {
    struct Case {
        std::int64_t mode, right, total;
        const char* title;
    };
    for (const Case& c : {Case{6, 3, 3, "重新练习"}, Case{6, 2, 3, "错题重做"}, Case{2, 0, 0, "错题重做"}}) {
        cacheStatus(c.right, c.total);
        open(info({{9001, 9006}, {9002}}, c.mode));
        EXPECT_EQ(screen->infoButton->titleForState(pf::ui::ControlStateNormal), c.title) << c.mode << " " << c.right;
        EXPECT_TRUE(screen->commitView->hidden());
        EXPECT_FALSE(screen->infoButton->hidden());
        // Index 2 is the last of the three questions, the place where an answering screen slides
        // its drawer in to x 0. That makes it the page on which a review has to prove that the
        // drawer stays out.
        screen->showQuestionAtIndex(2);
        EXPECT_NE(screen->commitView->frame().origin.x, 0) << "no drawer in review";
        EXPECT_EQ(screen->topView->backgroundColor(), pf::ui::Color::hex(0xF1F1F1)) << "no answer: the plain strip";
        // The screen is popped so that the next row opens a fresh one on the host, with its own
        // mode and cached counts.
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

// The stored pair is the answer followed by its result, where 2 stands for wrong, so question 9001
// opens with the error colours and the error image. The answer is saved before open() under the
// same unit and serial the screen is handed.
TEST_F(AnswerScreenModes, AReviewColoursTheStripByTheResult) {
    AnswerStateStore(5101, std::string("S1")).saveUserAnswerDic(pf::ValueObject{{"9001", Value::list({"A", 2})}});
    open(info({{9001, 9006}, {9002}}, 6));
    EXPECT_EQ(screen->topView->backgroundColor(), pf::ui::Color::hex(0xFFEDED));
    EXPECT_EQ(screen->currentQuizIndexLabel->textColor, pf::ui::Color::hex(0xF15959));
    ASSERT_TRUE(screen->answerResultImageView->image());
    EXPECT_EQ(screen->answerResultImageView->image()->name(), "answer_explain_error");
    // Leaving in mode 6 raises no question and needs no delay, although an answer is stored. In
    // mode 2 the pop comes a moment later, as the test on leaving after a submission shows.
    screen->defaultMsgCenter(1);
    settle();
    EXPECT_EQ(navigation->topViewController(), host) << "a look-back leaves at once";
}

// The flag is set before the screen opens, so the bar is laid out with it. The hidden note button
// keeps its frame, and that frame is what the question button's place is compared with.
TEST_F(AnswerScreenModes, HiddenNoteMovesTheQuestionButtonIntoTheNotesPlace) {
    AppConfig::shareInstance().hiddenNote = true;
    open(info({{9001}}));
    EXPECT_TRUE(screen->noteButton->hidden());
    EXPECT_EQ(screen->askButton->frame(), screen->noteButton->frame());
}

// The guide appears when "isFirstLogin" is "1" and "GuideDic" has an "Answer" entry. When it
// appears and there is no "Exam" entry, "isFirstLogin" turns to "0"; with "Exam" present it stays
// "1". The third row lacks "Answer" and the fourth has the flag at "0", so both show nothing and
// leave the flag alone.
TEST_F(AnswerScreenModes, TheGuideNeedsBothEntries) {
    struct Case {
        const char* first;
        pf::ValueObject guide;
        bool shown;
        const char* firstAfter;
    };
    const Case cases[] = {
        {"1", pf::ValueObject{{"Answer", Value("1")}, {"Exam", Value("1")}}, true, "1"},
        {"1", pf::ValueObject{{"Answer", Value("1")}}, true, "0"},
        {"1", pf::ValueObject{{"Exam", Value("1")}}, false, "1"},
        {"0", pf::ValueObject{{"Answer", Value("1")}}, false, "0"},
    };
    for (const auto& c : cases) {
        pf::UserDefaults::standard().set("isFirstLogin", Value(c.first));
        pf::UserDefaults::standard().set("GuideDic", Value(c.guide));
        open(info({{9001}}));
        // Together with the half second in open() this looks 1.1 s after the push, which leaves
        // time for a guide that comes up with a delay.
        settle(0.6);
        EXPECT_EQ(shows("左右滑动，切换题目"), c.shown);
        // The flag is read before the guide is dismissed, so its change belongs to showing the
        // guide and not to the tap on its button.
        EXPECT_EQ(pf::UserDefaults::standard().string("isFirstLogin"), c.firstAfter);
        if (c.shown) {
            tapText("我知道了");
            EXPECT_FALSE(shows("左右滑动，切换题目"));
        }
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(AnswerScreenModes, AFetchFailureShowsTheEmptyViewAndATapFetchesAgain) {
    // SetUp has already set a rule that serves the questions; it is dropped so that the failure is
    // what the screen gets.
    stub->clearRules();
    stub->on("POST", path("questionlist"), StubAnswer::failure());
    open(info({{9001, 9006}}));
    EXPECT_TRUE(shows("获取题目失败，请点击重新获取"));
    EXPECT_FALSE(screen->emptyView()->hidden());
    stub->clearRules();
    serveQuestions({9001, 9006});
    settle(5);  // the failure tip has gone
    pf::ui::tap(*screen->emptyView());
    settle();
    EXPECT_TRUE(screen->emptyView()->hidden());
    // Both questions have arrived, so the tap asked for the whole list again and the hidden empty
    // view is no accident.
    EXPECT_EQ(screen->questionDic.size(), 2u);
}

// A paper of 150 questions comes in two batches, one of which is lost, before or after the other
// is answered: the failure stays in view until a tap has asked again for the lost questions.
class LostBatch : public AnswerScreenModes, public ::testing::WithParamInterface<bool> {};

// The ids 30001 to 30100 form the first batch and 30101 to 30150 the second. The stub answers
// requests in sequence and holds the second answer back by 0.1 s, so the failure comes either
// before or after the good batch. In both orders the empty view must remain: a later success may
// not hide an earlier failure.
TEST_P(LostBatch, IsFetchedAgainOnATap) {
    bool firstLost = GetParam();
    std::vector<std::int64_t> first, second;
    for (std::int64_t id = 30001; id <= 30150; ++id) (id > 30100 ? second : first).push_back(id);
    const auto& lost = firstLost ? first : second;
    stub->clearRules();
    if (firstLost)
        stub->onSequence("POST", path("questionlist"), {StubAnswer::failure(), questionsAnswer(second).after(0.1)});
    else
        stub->onSequence("POST", path("questionlist"), {questionsAnswer(first), StubAnswer::failure().after(0.1)});
    std::vector<std::int64_t> ids = first;
    ids.insert(ids.end(), second.begin(), second.end());
    open(info({ids}));
    settle(5);
    EXPECT_FALSE(screen->emptyView()->hidden());
    stub->clearRules();
    // The new rule serves the lost ids alone. Reaching 150 questions below therefore also proves
    // that the batch already fetched was kept and the new one added to it.
    serveQuestions(lost);
    const auto sent = stub->count(path("questionlist"));
    pf::ui::tap(*screen->emptyView());
    settle();
    ASSERT_EQ(stub->count(path("questionlist")), sent + 1);
    // The ids travel as repeated "qIds" parameters, one for each question. Collecting them in
    // order shows that the request names exactly the lost ids and does not ask again for those
    // already there.
    std::vector<std::string> asked;
    for (const auto& [name, value] : stub->last(path("questionlist")).query)
        if (name == "qIds") asked.push_back(value);
    std::vector<std::string> expected;
    for (std::int64_t id : lost) expected.push_back(std::to_string(id));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(screen->questionDic.size(), 150u);
    EXPECT_TRUE(screen->emptyView()->hidden());
    // A page inside the lost batch is chosen: page 20 is question 30021 of the first, page 120 is
    // question 30121 of the second. Showing it proves that the refetched questions reached their
    // own pages.
    int lostPage = firstLost ? 20 : 120;
    screen->showQuestionAtIndex(lostPage);
    ASSERT_TRUE(QLQuestionModel::shareInstance().curQuestion);
    EXPECT_EQ(QLQuestionModel::shareInstance().curQuestion->questionId, 30001 + lostPage);
}

// The parameter is true when the first batch is lost; the lambda turns it into a readable suffix
// for the test's name.
INSTANTIATE_TEST_SUITE_P(EitherBatch, LostBatch, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FirstLost" : "SecondLost"); });

// From 310 s, the warning is due after 10 s, when 300 are left. Nothing shows at 9.6 s and one
// toast is there at 10.1 s. After 300 s more the clock stands at 310.1, the timer is gone and no
// save has been sent yet; the save follows within the next 2.1 s without any confirmation.
TEST_F(AnswerScreenModes, TheCountdownWarnsAtFiveMinutesAndSubmitsAtTheEnd) {
    auto entry = info({{9001, 9006}});
    entry.emplace("answerTotalSecond", pf::fw::Object(Value(310)));
    // The steps of open() are written out because timeMode has to be set between creating the
    // screen and pushing it.
    screen = AnswerViewController::create();
    screen->setEntryParameters(entry);
    screen->timeMode = 1;
    stub->on("POST", path("savebatch"), StubAnswer::envelope(Value::list({})));
    navigation->pushViewController(screen, false);
    settle(9.6);
    EXPECT_TRUE(pf::ui::ToastCenter::shared().records().empty());
    settle(0.5);
    ASSERT_EQ(pf::ui::ToastCenter::shared().records().size(), 1u);
    EXPECT_EQ(pf::ui::ToastCenter::shared().records().front().text, "     倒计时5分钟啦,加油！     ");
    settle(300);
    EXPECT_FALSE(screen->idleTimer);
    EXPECT_EQ(stub->count(path("savebatch")), 0u);
    settle(2.1);
    EXPECT_EQ(stub->count(path("savebatch")), 1u) << "submitted 2 s after the end";
}

// Both notifications end in a pop back to the host. The second half covers the condition: with
// another controller on top the screen must ignore the post, or it would take that controller off
// the stack instead of itself.
TEST_F(AnswerScreenModes, TheCardLookBackReturnsPopTheScreen) {
    open(info({{9001}}));
    pf::NotificationCenter::defaultCenter().post("needTobackToMiniScreen");
    settle();
    EXPECT_EQ(navigation->topViewController(), host);

    open(info({{9001}}));
    auto other = pf::ui::make<pf::ui::ViewController>();
    navigation->pushViewController(other, false);
    settle();
    pf::NotificationCenter::defaultCenter().post("needTobackDownloadScreen");
    settle();
    EXPECT_EQ(navigation->topViewController(), other) << "only when the screen is on top";
    navigation->popViewControllerAnimated(false);
    settle();
    pf::NotificationCenter::defaultCenter().post("needTobackDownloadScreen");
    settle();
    EXPECT_EQ(navigation->topViewController(), host);
}

}  // namespace

namespace {

// Adds question 9007, a set whose sub-questions share one page. The index given to tapOption() and
// marked() counts the cells of the whole page, so one run of numbers goes through all the
// sub-questions.
class AnswerScreenTaps : public AnswerScreenFixture {
protected:
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveQuestions({9001, 9006, 9002, 9007});
    }
    // A marked option has its letter in white. A cell without a letter label counts as unmarked,
    // so an expectation of false does not prove that the cell is an option.
    bool marked(int k) const {
        auto cell = screen->questionScrollView->cellAt(k);
        auto letter = std::dynamic_pointer_cast<pf::ui::Label>(cell->viewWithTag(QLQuestionCellView::kLetterTag));
        return letter && letter->textColor == pf::ui::Color::whiteColor();
    }
    // Status is left unset here, since the restart is expected to depend on the two counts.
    static void cacheStatus(std::int64_t right, std::int64_t total) {
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->unitResourceId = 5101;
        status->exerciseStatusData = std::make_shared<ExerciseStatusData>();
        status->exerciseStatusData->CorrectCount = right;
        status->exerciseStatusData->TotalCount = total;
        status->saveCache();
    }
};

// Cell 8 is tapped first so that its mark is already there when the taps on cells 2 and 3 clear
// their neighbours. Tapped afterwards, it would show nothing about where the clearing stops.
TEST_F(AnswerScreenTaps, ASetUnmarksItsNeighboursUpToAnotherCellType) {
    open(info({{9007}}));
    tapOption(8);  // the second sub-question's multiple choice
    tapOption(2);  // the first sub-question: A
    tapOption(3);  // then B
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(2)) << "the one-answer neighbour loses its mark";
    EXPECT_TRUE(marked(8)) << "the walk stops at the other cell type";
    EXPECT_EQ(screen->showQuestionIndex, 0) << "a set does not move on";
}

TEST_F(AnswerScreenTaps, ASetKeepsTheStoredAnswersOfItsOtherSubQuestions) {
    // A set stores its sub-questions flat, an answer and its result for each: "B" right, "AB"
    // wrong, and the third empty with 0. The tap may change the last pair only; writing the list
    // anew from the tapped cells would lose the first two.
    AnswerStateStore(5101, std::string("S1")).saveUserAnswerDic(pf::ValueObject{{"9007", Value::list({"B", 1, "AB", 2, "", 0})}});
    open(info({{9007}}));
    tapOption(15);  // the third sub-question: 错
    EXPECT_EQ(*AnswerStateStore(5101, std::string("S1")).getUserAnswerDic().find("9007"),
              Value::list({"B", 1, "AB", 2, "错", 1}));
}

TEST_F(AnswerScreenTaps, TheReviewButtonRestartsByTheCachedStatus) {
    // The start is never answered, so the screen stays in review and the button's return to
    // enabled has to come from the clock and not from a reply.
    stub->on("POST", path("start"), StubAnswer::silence());
    for (auto [right, wrongPass] : {std::pair{3, false}, std::pair{2, true}}) {
        cacheStatus(right, 3);
        open(info({{9001, 9006}, {9002}}, 6));
        // The stub's counts run on through both rounds of the loop, so each round compares with
        // the count taken just before its own tap.
        const auto sent = stub->count(path("start"));
        pf::ui::tap(*screen->infoButton);
        EXPECT_FALSE(screen->infoButton->enabled());
        // The button is disabled at once on the tap, which keeps a double tap from sending two
        // starts. The 0.2 s here and the 0.9 s below add up to 1.1 s, just past the second after
        // which taps count again.
        settle(0.2);
        ASSERT_EQ(stub->count(path("start")), sent + 1);
        EXPECT_EQ(stub->last(path("start")).formValue("isStart"), "true");
        EXPECT_EQ(screen->isWrongQuestionAnswer, wrongPass);
        settle(0.9);
        EXPECT_TRUE(screen->infoButton->enabled()) << "taps count again a second later";
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

// In mode 2 the notification is posted during the call itself, while the screen is still on top,
// and the pop follows within 0.35 s.
TEST_F(AnswerScreenTaps, LeavingTheReviewAfterSubmittingTellsTheCoursePageFirst) {
    open(info({{9001}}, 2));
    int told = 0;
    pf::NotificationCenter::defaultCenter().addObserver(this, "practiceStateNeedTofinish", nullptr,
                                                        [&](const pf::Notification&) { ++told; });
    screen->defaultMsgCenter(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(navigation->topViewController(), screen);
    settle(0.35);
    EXPECT_EQ(navigation->topViewController(), host);
    // The observer's lambda refers to the local counter, so it has to be removed before the test
    // returns; a later post would otherwise write to a variable that is gone.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// A second submission is refused while a save is under way, so a failed save has to lift that
// refusal. The first attempt goes through the card and the second through the drawer's button, and
// the one finish at the end shows that both lead into the same state.
TEST_F(AnswerScreenTaps, AfterAFailedSaveTheLearnerSubmitsAgain) {
    stub->on("POST", path("savebatch"), StubAnswer::envelope(Value(), 3, "答题记录不存在"));
    open(info({{9001, 9006}}));
    tapOption(2);
    screen->questionCardCommitAnswer();
    press("确 定");
    EXPECT_EQ(stub->count(path("finish")), 0u);
    stub->clearRules();
    stub->on("POST", path("savebatch"), StubAnswer::envelope(Value::list({})));
    stub->on("POST", path("finish"), StubAnswer::envelope(Value::object({{"TotalCount", 2}})));
    screen->commitButtonPress();
    press("确 定");
    EXPECT_EQ(stub->count(path("finish")), 1u);
}

}  // namespace
