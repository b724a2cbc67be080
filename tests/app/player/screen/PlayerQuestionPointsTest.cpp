// The question points of a video on the player screen: the answered rule, the stop at the first
// unanswered point passed (by playing, after a seek, when the thumb is dragged onto a mark), the
// portrait and landscape roads to the question panel and back, the answers kept in the list and
// in the cached video record, and the replay from the start.
#include <gtest/gtest.h>

#include <cmath>

#include "app/player/model/GetVideoUrlModel.h"
#include "app/shell/guide/FirstGuide.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/player/screen/PlayerScreenSupport.h"

using namespace player_test;

namespace {

// The second and the ids go in just as the server would send them, so a test can mix number and
// text ids or give a point with no ids.
Value point(std::int64_t second, pf::ValueList ids) {
    return Value::object({{"QuestionInTime", second}, {"QuestionIds", Value(std::move(ids))}});
}

// The id keeps the type it is given, number or text, which the matching rule below depends on. The
// result is a fixed "A", so a test that checks a changed answer uses another letter.
Value answer(Value id) { return Value::object({{"QuestionId", std::move(id)}, {"LastResult", "A"}}); }

class PlayerQuestionPointsTest : public PlayerFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first: it also calls answerReports, which clears the stub's
        // rules, so a learner record given before it would be replaced by the one watched to 120 s
        // and stopped at 300 s.
        PlayerFixture::SetUp();
        // The whole video watched, last stopped at its start: no resume seek in the way.
        answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})), userVideo(600, 0));
    }
    // Points at 60 s (questions 11 and 12) and 30 s (question 10, answered), as the server lists them.
    void openWithPoints(pf::ValueList answers = {answer(Value(10))}) {
        Value info = playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})}));
        // The later point is listed first on purpose. The player sorts by second, so in the tests
        // index 0 is the point at 30 s and index 1 the one at 60 s, the reverse of this list.
        info.set("questionInfoArr", Value::list({point(60, {Value(11), Value(12)}), point(30, {Value(10)})}));
        info.set("answerArr", Value(std::move(answers)));
        open(info);
        startPlaying();
    }
    // A turned view gets its frame through a rotation, which can leave tiny fractions. Rounding to
    // whole numbers lets the test compare rectangles with plain equality.
    static pf::ui::Rect rounded(pf::ui::Rect r) {
        return {std::round(r.x()), std::round(r.y()), std::round(r.width()), std::round(r.height())};
    }
    // Counts instead of just finding, so that a second alert stacked on the first shows up as 2.
    // Only direct children of the player's view are looked at, and the class name is checked
    // because a tag alone does not prove that the view is an alert.
    std::size_t shownAlerts(int tag) const {
        std::size_t count = 0;
        for (const auto& child : player->view()->subviews())
            if (child->tag == tag && !child->hidden() && child->className().find("AlertView") != std::string::npos) ++count;
        return count;
    }
    // Speaks to the player as the question panel does, by notification, with the event name added
    // to whatever fields the event carries. The short settle lets work queued by the handler run
    // before the test looks at the result.
    static void quizEvent(const char* event, Value extra = Value::object({})) {
        extra.set("Event", Value(event));
        pf::NotificationCenter::defaultCenter().post(VLCMovieViewCtrl::kQuizViewNotification, nullptr, std::move(extra));
        settle(0.05);
    }
    // Counts the orientation commands among the recorded notifications. The fixture clears that
    // record in its set-up, so the number runs from the start of the test.
    std::int64_t switches() const {
        const auto all = commands();
        return std::count(all.begin(), all.end(), std::string(VLCMovieViewCtrl::kSwitchOrientation));
    }
};

TEST_F(PlayerQuestionPointsTest, APointIsAnsweredWhenEachOfItsIdsMatchesAnAnswerAsText) {
    struct Case {
        const char* what;
        pf::ValueList ids;
        pf::ValueList answers;
        bool answered;
    };
    const std::vector<Case> cases = {
        {"number ids, both answered", {Value(11), Value(12)}, {answer(Value(12)), answer(Value(11))}, true},
        {"part of the point answered", {Value(11), Value(12)}, {answer(Value(11))}, false},
        {"a number id and a text answer", {Value(11)}, {answer(Value("11"))}, true},
        {"a text id and a number answer", {Value("11")}, {answer(Value(11))}, true},
        {"texts compare whole", {Value("11")}, {answer(Value("011"))}, false},
        {"no answers at all", {Value(11)}, {}, false},
        {"a point without ids", {}, {}, true},
    };
    open();
    for (const auto& c : cases) {
        // Both lists are written straight into the player, past the play info and its sorting, so
        // the one screen serves the whole table and index 0 is the point of the current case.
        player->questionInfoArr = {point(5, c.ids)};
        player->answerArr = c.answers;
        EXPECT_EQ(player->checkQuesitonIsAnswerAtIndex(0), c.answered) << c.what;
    }
    // The list still holds the last case's single point, which counts as answered, so false here
    // can only come from the index being outside the list: 1 is just past the end and -1 lies
    // before it.
    EXPECT_FALSE(player->checkQuesitonIsAnswerAtIndex(1));
    EXPECT_FALSE(player->checkQuesitonIsAnswerAtIndex(-1));
    // This point has no id list at all, unlike the empty list in the table. Second 10 is past its
    // second 5, and with no answers left from the last case it still must not hold the video up.
    player->questionInfoArr = {Value::object({{"QuestionInTime", 5}})};
    EXPECT_TRUE(player->checkVideoSecondIsAnswerAtSecond(10));
}

TEST_F(PlayerQuestionPointsTest, TheMarksAreSortedFractionsAndAZeroDurationHasNone) {
    openWithPoints();
    // The marks pass through float before they become double. 30 / 600 is 0.05, but 0.05 narrowed
    // to float and widened again is not the same double, so the expected values take the same
    // route or equality would fail.
    EXPECT_EQ(player->getKeyPointArr(), (pf::ValueList{Value(static_cast<double>(static_cast<float>(30.0 / 600))),
                                                       Value(static_cast<double>(static_cast<float>(60.0 / 600)))}));
    EXPECT_EQ(player->questionInfoArr.front().get("QuestionInTime")->toInt(), 30);
    EXPECT_EQ(player->progressSlider->keyPointArr().size(), 2u);
    // Both the learner's record and the engine are set to zero, so neither can supply a length to
    // divide by. The result has to be an empty list, not fractions with a zero divisor.
    player->userVideoEntity->Duration = 0;
    engine().setLength(0);
    EXPECT_TRUE(player->getKeyPointArr().empty());
}

TEST_F(PlayerQuestionPointsTest, TheNextVideoOnTheSameScreenCarriesOnlyItsOwnMarks) {
    openWithPoints();
    openNextVideo();
    startPlaying();
    // Both the slider's data and its mark views are checked, since an emptied list could still
    // leave the previous video's marks drawn on the bar.
    EXPECT_TRUE(player->progressSlider->keyPointArr().empty());
    EXPECT_EQ(player->progressSlider->viewWithTag(VMSlider::kKeyPointTagBase), nullptr);

    Value third = nextVideoInfo();
    third.set("videoId", Value("5003"));
    // One point at 90 s of 600 s gives the mark 0.15. Coming after a video without points, it
    // shows that clearing the marks does not keep new ones from being drawn.
    third.set("questionInfoArr", Value::list({point(90, {Value(13)})}));
    openNextVideo(third);
    startPlaying();
    EXPECT_EQ(player->progressSlider->keyPointArr(), (pf::ValueList{Value(static_cast<double>(static_cast<float>(90.0 / 600)))}));
    EXPECT_NE(player->progressSlider->viewWithTag(VMSlider::kKeyPointTagBase), nullptr);
}

TEST_F(PlayerQuestionPointsTest, PlayingPassesTheAnsweredPointAndStopsAtTheFirstUnansweredOne) {
    openWithPoints();
    // 45 s lies past the point at 30 s, whose question 10 is answered, and before the one at 60 s,
    // so nothing may stop here.
    playTo(45);
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    EXPECT_FALSE(player->isPlayerPause_);
    playTo(61);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    EXPECT_TRUE(player->isPlayerPause_);
    EXPECT_EQ(player->showQuestionIndex_, 1);
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kPortraitAnswerUndoTag), 1u);
    // In portrait the panel is not built along with the alert. In landscape it already exists,
    // hidden, which the landscape tests rely on.
    EXPECT_EQ(player->quizView, nullptr);
    // Further time changes while the alert stands change nothing.
    playTo(62);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kPortraitAnswerUndoTag), 1u);
}

TEST_F(PlayerQuestionPointsTest, AnAlertOfTheFirstTimeChangeKeepsTheVideoPaused) {
    struct Case {
        const char* what;
        bool landscape;
        bool mobileData;
        int alertTag;
    };
    const std::vector<Case> cases = {
        {"a question at 0 s in landscape", true, false, VLCMovieViewCtrl::kAnswerUndoTag},
        {"a question at 0 s in portrait", false, false, VLCMovieViewCtrl::kPortraitAnswerUndoTag},
        {"mobile data", true, true, VLCMovieViewCtrl::kNetworkConnectTag},
    };
    for (const auto& c : cases) {
        Value info = playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})}));
        // No answers are given, so the point at 0 s is open from the start. The mobile data case
        // gets no points, which leaves the network as the only reason for its alert.
        if (!c.mobileData) info.set("questionInfoArr", Value::list({point(0, {Value(11)})}));
        open(info);
        if (c.landscape) landscape();
        if (c.mobileData) network(1);
        engine().setLength(600000);
        // The time is told by hand instead of through startPlaying, because the first time change
        // is itself under test: it does its own first-start work and must not set the video going
        // again behind the alert.
        engine().tellTime(1000);
        settle(0.5);
        EXPECT_NE(engine().state(), PlayerState::Playing) << c.what;
        EXPECT_EQ(shownAlerts(c.alertTag), 1u) << c.what;
        // The network status is shared between cases, so it goes back to the fixture's value
        // before the next screen opens.
        network(2);
    }
}

TEST_F(PlayerQuestionPointsTest, ASeekOrADragPastAnUnansweredPointStopsThere) {
    openWithPoints({});
    landscape();
    // 0.2 of 600 s is 120 s, past both points. With no answers the stop belongs to the earlier
    // one, so the panel below holds question 10 and not 11 and 12.
    player->progressSlider->setValue(0.2);  // 120 s
    player->progressDidChange(*player->progressSlider);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kAnswerUndoTag), 1u);
    ASSERT_NE(player->quizView, nullptr);
    EXPECT_TRUE(player->quizView->hidden());
    EXPECT_FALSE(player->progressSlider->enabled());
    // The ids reach the panel as text even though the play info gave the number 10.
    EXPECT_EQ(player->quizView->questionIdArr, (std::vector<std::string>{"10"}));

    player->closeQuestionView();
    // The stop is undone by hand, so that the next pause can only come from the drag. Question 10
    // is then marked answered, which leaves the point at 60 s as the first open one.
    player->isPlayerPause_ = false;
    engine().play();
    player->answerArr = {answer(Value(10))};
    player->progressSlider->setValue(0.11);  // the thumb reaches the mark at 60 s
    // True tells the slider that the drag ends at this mark. Once 11 and 12 are answered the same
    // call gives false and the thumb may pass.
    EXPECT_TRUE(player->slider_panAtKeyPointIndex(*player->progressSlider, 1));
    EXPECT_FALSE(player->progressSlider->isUpdatethumbRect());
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    player->answerArr.push_back(answer(Value(11)));
    player->answerArr.push_back(answer(Value(12)));
    player->closeQuestionView();
    EXPECT_FALSE(player->slider_panAtKeyPointIndex(*player->progressSlider, 1));
}

TEST_F(PlayerQuestionPointsTest, DraggingTheThumbOntoAnUnansweredMarkInLandscapeLeavesTheAlertToAnswer) {
    openWithPoints();
    landscape();
    player->progressSlider->setValue(0.11);  // the thumb reaches the mark at 60 s
    EXPECT_TRUE(player->slider_panAtKeyPointIndex(*player->progressSlider, 1));
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kAnswerUndoTag), 1u);
    ASSERT_NE(player->quizView, nullptr);
    EXPECT_TRUE(player->quizView->hidden());
    // The button "进入答题" (go to the questions) is what uncovers the waiting panel; until it is
    // pressed the alert alone is in front.
    ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kAnswerUndoTag, "进入答题"));
    EXPECT_FALSE(player->quizView->hidden());
    // A later stop still brings its alert.
    quizEvent("CloseQuiz");
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kAnswerUndoTag), 1u);
}

TEST_F(PlayerQuestionPointsTest, QuestionsKeptOffScreenByTheSeekLimitAlertShowAtOnce) {
    openWithPoints();
    landscape();
    // The set-up counts the whole video as watched, so the limit has to be lowered for a seek to
    // be cut. 62 s still lies past the mark, so the limit and the question apply to the same seek.
    player->userVideoEntity->WatchedDuration = 62;
    player->progressSlider->setValue(0.11);  // 66 s, cut to 62 s, past the mark at 60 s
    player->progressDidChange(*player->progressSlider);
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kWatchSeekTag), 1u);
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kAnswerUndoTag), 0u);
    ASSERT_NE(player->quizView, nullptr);
    // The seek alert takes the place of the question alert, so there is no button to uncover the
    // panel. Left hidden, it would keep the learner from the questions.
    EXPECT_FALSE(player->quizView->hidden());
}

TEST_F(PlayerQuestionPointsTest, TheTipOfAnUnansweredPointInLandscapeAsksFirstWithTheQuestionsWaiting) {
    openWithPoints();
    landscape();
    player->slider_pressKeyPointIndex(*player->progressSlider, 1);
    // The tip is made by the press on the mark and is used on the next line, so the test has to
    // end here if it is missing.
    ASSERT_TRUE(player->popView && player->popView->tipButton);
    pf::ui::tap(*player->popView->tipButton);
    settle(0.05);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    ASSERT_NE(player->quizView, nullptr);
    EXPECT_TRUE(player->quizView->hidden());
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kAnswerUndoTag), 1u);
    ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kAnswerUndoTag, "进入答题"));
    EXPECT_FALSE(player->quizView->hidden());
}

TEST_F(PlayerQuestionPointsTest, InLandscapeTheLearnerAnswersThenContinuesWhereItStopped) {
    openWithPoints();
    landscape();
    // The half second matters: the player must go back to exactly 61500 ms, not to the mark at 60
    // s or to a whole second.
    playTo(61.5);
    ASSERT_NE(player->quizView, nullptr);
    ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kAnswerUndoTag, "进入答题"));
    EXPECT_FALSE(player->quizView->hidden());
    EXPECT_EQ(player->quizView->frame(), (pf::ui::Rect{0, 0, 568, 320}));
    // The panel reports its ids as text while the point lists numbers, so continuing without
    // another stop also depends on ids being matched as text.
    quizEvent("CommitAnswer", Value::object({{"QuestionId", "11"}, {"Answer", "B"}}));
    quizEvent("CommitAnswer", Value::object({{"QuestionId", "12"}, {"Answer", "C"}}));
    // Earlier calls are dropped so that the setTime looked for below can only come from
    // ContinueVideo.
    engine().clearCalls();
    quizEvent("ContinueVideo");
    EXPECT_EQ(player->quizView, nullptr);
    EXPECT_TRUE(player->progressSlider->enabled());
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    EXPECT_FALSE(player->isPlayerPause_);
    EXPECT_NE(std::find(engine().calls().begin(), engine().calls().end(), "setTime 61500"), engine().calls().end());
    // 63 s is still past the mark at 60 s. The video plays on because both questions are now
    // answered, not because the point is behind it.
    playTo(63);
    EXPECT_EQ(engine().state(), PlayerState::Playing);
}

TEST_F(PlayerQuestionPointsTest, ClosingWithQuestionsOpenBringsTheAlertBackWhilePaused) {
    openWithPoints();
    landscape();
    playTo(61);
    ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kAnswerUndoTag, "进入答题"));
    // The answer is put into the panel's own record without a CommitAnswer, so closing has to look
    // there too. Only 11 of the pair 11 and 12 is filled, which leaves the point open.
    player->quizView->userAnswerDic["11"] = {Value("B")};
    quizEvent("CloseQuiz");
    ASSERT_NE(player->quizView, nullptr);
    EXPECT_TRUE(player->quizView->hidden());
    EXPECT_EQ(shownAlerts(VLCMovieViewCtrl::kAnswerUndoTag), 1u);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    EXPECT_TRUE(player->isPlayerPause_);
    // With both answered the close goes on playing.
    player->quizView->userAnswerDic["12"] = {Value("C")};
    quizEvent("CloseQuiz");
    EXPECT_EQ(player->quizView, nullptr);
    EXPECT_EQ(engine().state(), PlayerState::Playing);
}

TEST_F(PlayerQuestionPointsTest, InPortraitTheQuestionsOpenTurnedUprightAndTheScreenSwitchesBack) {
    openWithPoints();
    playTo(61);
    ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kPortraitAnswerUndoTag, "进入答题"));
    EXPECT_EQ(switches(), 1);
    EXPECT_TRUE(player->portraitQuizView_);
    ASSERT_NE(player->quizView, nullptr);
    // The frame is the box in the player's coordinates and the bounds are the panel's own. 568 by
    // 320 outside and 320 by 568 inside together show a quarter turn, which neither size would
    // show alone.
    EXPECT_EQ(rounded(player->quizView->frame()), (pf::ui::Rect{0, 0, 568, 320}));
    EXPECT_EQ(rounded(player->quizView->bounds()).size, (pf::ui::Size{320, 568}));
    // While it is open the screen stays in its portrait form whatever it is asked.
    player->setPortraitDisplayMode(false);
    EXPECT_TRUE(player->isPortraitDisplayMode_);
    // The panel closes on this event although no answer was committed, and the second orientation
    // command undoes the one sent when it opened.
    quizEvent("ContinueVideo");
    EXPECT_EQ(switches(), 2);
    EXPECT_FALSE(player->portraitQuizView_);
    EXPECT_EQ(player->quizView, nullptr);
}

TEST_F(PlayerQuestionPointsTest, ALearnerSentToFullScreenToAnswerIsSparedTheGestureGuide) {
    // A video alone, and one with slides beside it, whose side-by-side guide would otherwise lie
    // under the questions and stay over the panel after them.
    for (bool slides : {false, true}) {
        SCOPED_TRACE(slides ? "with slides" : "alone");
        // Set inside the loop and before the screen opens, so both kinds of video start from the
        // same guide setting.
        FirstGuide::settingFirstLogin();
        Value info = playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})}));
        info.set("questionInfoArr", Value::list({point(60, {Value(11), Value(12)}), point(30, {Value(10)})}));
        info.set("answerArr", Value::list({answer(Value(10))}));
        if (slides) {
            info.set("imgFileDir", Value("http://img/"));
            info.set("synFileArr", Value::list({Value::object({{"Duration", 0}, {"PageNumber", 1}})}));
        }
        open(info);
        startPlaying();
        playTo(61);
        ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kPortraitAnswerUndoTag, "进入答题"));
        // The page turned the player on its side; its look at the status bar lays it out wide.
        pf::ui::Application::shared().setStatusBarOrientation(pf::ui::InterfaceOrientation::LandscapeRight, false);
        // The helper landscape() would not do here: it asks for setPortraitDisplayMode(false),
        // which is refused while the portrait panel is open. The frame is set first so that the
        // layout works with the wide size.
        player->view()->setFrame({0, 0, 568, 320});
        player->updateInterfaceOrientationDisplay();
        // The guide is recognised by the text of its button, "我知道了" (got it), anywhere under the
        // player's view.
        EXPECT_TRUE(pf::ui::findViewsByText(*player->view(), "我知道了").empty());
        pf::ui::Application::shared().setStatusBarOrientation(pf::ui::InterfaceOrientation::Portrait, false);
        quizEvent("CommitAnswer", Value::object({{"QuestionId", "11"}, {"Answer", "B"}}));
        quizEvent("CommitAnswer", Value::object({{"QuestionId", "12"}, {"Answer", "C"}}));
        quizEvent("ContinueVideo");
        EXPECT_TRUE(pf::ui::findViewsByText(*player->view(), "我知道了").empty());
        if (slides) continue;
        // The guide must also stay away when the learner later goes to full screen in the ordinary
        // way, with the panel already gone.
        landscape();
        EXPECT_FALSE(player->isPortraitDisplayMode_);
        EXPECT_TRUE(pf::ui::findViewsByText(*player->view(), "我知道了").empty());
    }
}

TEST_F(PlayerQuestionPointsTest, AnAnswerReplacesItsEntryInPlaceOrJoinsAndTheCachedRecordKeepsThem) {
    auto cache = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(std::make_shared<pf::fw::Responder>());
    // The record is saved under the id of the video that the fixture opens, before it opens, so
    // the commits below have a cached record to update.
    cache->videoId = 5001;
    cache->videoData = std::make_shared<CVideoData>();
    cache->videoData->SerialId = "S1";
    cache->saveCache();
    openWithPoints({answer(Value(10)), answer(Value(11))});
    // The text "11" matches the stored number 11, so the entry at index 1 is replaced and the
    // order kept. 12 has no entry and joins at the end, which makes three, not four.
    quizEvent("CommitAnswer", Value::object({{"QuestionId", "11"}, {"Answer", "D"}}));
    quizEvent("CommitAnswer", Value::object({{"QuestionId", 12}, {"Answer", "C"}}));
    ASSERT_EQ(player->answerArr.size(), 3u);
    EXPECT_EQ(player->answerArr[1], (Value::object({{"QuestionId", "11"}, {"LastResult", "D"}})));
    EXPECT_EQ(player->answerArr[2].get("QuestionId")->toInt(), 12);
    // The two entries differ in shape: a replaced one holds the choice under LastResult, while a
    // joined one keeps it under Answer as the event brought it.
    EXPECT_EQ(player->answerArr[2].get("Answer")->toText(), "C");

    // The next opening, offline, reads them from the device.
    network(0);
    // A new model object is used, so the answers it shows come from the stored cache and not from
    // the memory of the first one.
    auto again = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(std::make_shared<pf::fw::Responder>());
    again->videoId = 5001;
    again->loadCache();
    ASSERT_TRUE(again->videoData && again->videoData->Answers);
    ASSERT_EQ(again->videoData->Answers->size(), 3u);
    EXPECT_EQ(pf::fw::Object(*again->videoData->Answers).toJson().listValue()->at(1).get("LastResult")->toText(), "D");
}

TEST_F(PlayerQuestionPointsTest, ReplayStartsFromSecondZeroAndTheNextReportStartsThere) {
    openWithPoints();
    playTo(61);
    // "重播" (replay) leaves the questions at 60 s open. The test then plays only to 8 s, before
    // both points, so no stop disturbs the report.
    ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kPortraitAnswerUndoTag, "重播"));
    EXPECT_EQ(player->curPosition_, 0);
    EXPECT_EQ(player->startPosition_, 0);
    EXPECT_EQ(engine().time(), 0);
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    EXPECT_EQ(player->progressSlider->value(), 0);
    playTo(8);
    // Ten one-second ticks bring the study timer to a report. Its span ends at 8 and not 10,
    // because the end is the position played to and not the time that passed; its start is the
    // zero set by the replay.
    tick(10);
    EXPECT_EQ(lastReport(), vs(0, 8));
}

}  // namespace
