// Playback on the scripted engine and the manual clock: the resume point, seeks within the watched
// part, stops and the end of a video, the history tip, aspect and speed, and the watch-time reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/service/offline/OfflineDataManage.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/player/screen/PlayerScreenSupport.h"

using namespace player_test;

namespace {

// The common ground of the playback tests: a learner whose record for the video is already cached
// when the screen opens, and an offline queue emptied around each test. The helpers read results
// from where the screen leaves them: the engine's calls, the stored defaults and the view tree.
class PlayerPlaybackTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The offline queue is shared by the whole process, so it is cleared before and after each
        // test. Otherwise reports queued by one test would be counted in another.
        OfflineDataManage::resetForTests();
        cacheUserVideo();
    }
    void TearDown() override {
        OfflineDataManage::resetForTests();
        PlayerFixture::TearDown();
    }
    // Counts the seeks to exactly this position in the engine's call list. The engine takes
    // milliseconds while the screen's positions are seconds, so 120 s is looked up as 120000.
    std::size_t setTimes(std::int64_t ms) const {
        const std::string call = "setTime " + std::to_string(ms);
        return static_cast<std::size_t>(std::count(engine().calls().begin(), engine().calls().end(), call));
    }
    // Keeps "nothing stored" apart from a stored 0. The key is asked from the current player, so
    // the result belongs to the video it holds.
    std::optional<std::int64_t> history() const {
        auto stored = pf::UserDefaults::standard().object(player->getSaveHistoryPositionKey());
        return stored ? std::optional<std::int64_t>(stored->toInt()) : std::nullopt;
    }
    // Looks at direct children of the screen's view and leaves out hidden ones, so a dismissed
    // alert no longer counts. The pointers are not owning and hold as long as the view keeps its
    // children.
    std::vector<pf::ui::View*> alertsWithTag(int tag) const {
        std::vector<pf::ui::View*> found;
        for (const auto& child : player->view()->subviews())
            if (child->tag == tag && !child->hidden()) found.push_back(child.get());
        return found;
    }
};

TEST_F(PlayerPlaybackTest, OnlineTheServerPositionResumesButNeverBeyondTheWatchedPart) {
    open();
    // The last position on the server is 300 s, the one the history tip shows as 05:00, but 120 s
    // have been watched. The smaller value wins.
    EXPECT_EQ(player->firstStartPosition_, 120);
    EXPECT_EQ(player->startPosition_, 120);
    startPlaying();
    EXPECT_EQ(setTimes(120000), 1u);
    // The resume point is used up by the seek and set to 0, so later time changes do not jump back
    // to it.
    EXPECT_EQ(player->firstStartPosition_, 0);
    // The resume seek writes no history; the next time change does.
    EXPECT_EQ(history(), std::nullopt);
    playTo(121);
    EXPECT_EQ(history(), 121);
}

// The first opening of the video in this course: nothing cached, so the appearance takes the
// stored history as the start; the learner's watched part arrives before the first time change.
class FirstOpeningTest : public PlayerFixture {
protected:
    // Leaves out cacheUserVideo(), unlike the fixture above: the learner's record must still be
    // unknown when the screen appears.
    void SetUp() override {
        PlayerFixture::SetUp();
        OfflineDataManage::resetForTests();
    }
    void TearDown() override {
        OfflineDataManage::resetForTests();
        PlayerFixture::TearDown();
    }
};

TEST_F(FirstOpeningTest, TheResumeSeekStopsAtTheWatchedPartThatArrivedAfterTheAppearance) {
    // A second screen that is not opened. It serves to build the defaults key for video 5001, so
    // the history can be stored before the real player exists.
    auto probe = VLCMovieViewCtrl::create();
    probe->videoId = "5001";
    pf::UserDefaults::standard().set(probe->getSaveHistoryPositionKey(), Value(300));
    open();
    ASSERT_EQ(player->firstStartPosition_, 300);
    // The learner's record arrives during this wait, after 300 was taken as the start. The resume
    // seek must therefore check the limit again when it runs, and lands on 120.
    settle(0.3);
    ASSERT_TRUE(player->userVideoEntity);
    startPlaying();
    EXPECT_EQ(engine().time(), 120000);
    EXPECT_EQ(player->startPosition_, 120);
    playTo(130);
    // Ticks up to the next multiple of ten, where a report is due. With studySecond_ at 3 that is
    // 7 ticks, and with 0 it is a full 10.
    tick(10 - player->studySecond_ % 10);
    EXPECT_EQ(lastReport(), vs(120, 130));
}

TEST_F(PlayerPlaybackTest, OfflineTheStoredHistoryResumes) {
    network(0);
    // Stores 0 under the key of a screen without a video. The 75 stored for video 5001 has to be
    // found instead, so the key must depend on the video id.
    pf::UserDefaults::standard().set(VLCMovieViewCtrl::create()->getSaveHistoryPositionKey(), Value(0));
    auto probe = VLCMovieViewCtrl::create();
    probe->videoId = "5001";
    pf::UserDefaults::standard().set(probe->getSaveHistoryPositionKey(), Value(75));
    open(playInfo(Value::list({file(2, "v.mp4", {"/nowhere/v.mp4"})})));
    EXPECT_EQ(player->firstStartPosition_, 75);
}

TEST_F(PlayerPlaybackTest, ASeekBeyondTheWatchedPartIsCutWithThePortraitAlertAndReportedFirst) {
    open();
    startPlaying();
    playTo(130);
    // Opens the interval at 100 so that its start differs from the cut position of 120. The report
    // of 100 to 130 then proves that it was made before the seek moved startPosition_.
    player->startPosition_ = 100;
    player->progressSlider->setValue(0.5);  // 300 s of 600
    player->progressDidChange(*player->progressSlider);
    EXPECT_EQ(lastReport(), vs(100, 130));
    EXPECT_EQ(player->startPosition_, 120);
    // One seek to 120 s was the resume and the second is the cut one. The requested 300 s is not
    // where playback goes, and it waits paused under the alert.
    EXPECT_EQ(setTimes(120000), 2u);
    EXPECT_EQ(alertsWithTag(VLCMovieViewCtrl::kWatchSeekPortraitTag).size(), 1u);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
}

TEST_F(PlayerPlaybackTest, TheNextVideoOnTheSameScreenIsHeldAtItsOwnWatchedPart) {
    open();
    startPlaying();
    playTo(120);
    // The answer for the next video has to be in place before it opens, as its record is requested
    // then. Its watched part is 30 s, much less than the video before had.
    answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})), userVideo(30, 0));
    openNextVideo();
    EXPECT_EQ(stub->last(path("uservideo")).formValue("videoId"), "5002");
    startPlaying();
    player->progressSlider->setValue(0.9);  // 540 s of 600
    player->progressDidChange(*player->progressSlider);
    EXPECT_EQ(setTimes(540000), 0u);
    // The seek to 540 s is cut to the 30 s of this video. A limit left over from the first one
    // would have led to another second.
    EXPECT_EQ(setTimes(30000), 1u);
    EXPECT_EQ(alertsWithTag(VLCMovieViewCtrl::kWatchSeekPortraitTag).size(), 1u);
}

TEST_F(PlayerPlaybackTest, InLandscapeTheSeekLimitShowsTheLandscapeAlertAndAVisitorNone) {
    open();
    startPlaying();
    player->setPortraitDisplayMode(false);
    player->progressSlider->setValue(0.5);
    player->progressDidChange(*player->progressSlider);
    EXPECT_EQ(alertsWithTag(VLCMovieViewCtrl::kWatchSeekTag).size(), 1u);

    VisitConfig::sharedInstance().setIsVisit(true);
    // Takes away the learner's record, so no watched part is known. For a visitor the seek then
    // goes through uncut: 0.75 of 600 s is 450 s.
    player->userVideoEntity.reset();
    player->progressSlider->setValue(0.75);
    player->progressDidChange(*player->progressSlider);
    EXPECT_EQ(setTimes(450000), 1u);
}

// A stop at 200 of 600 s is not the end. The position goes into firstStartPosition_, from which
// the next start resumes, and the interval watched so far, 120 to 200, is reported.
TEST_F(PlayerPlaybackTest, AStopBeforeTheEndKeepsTheRestartPoint) {
    open();
    startPlaying();
    playTo(200);
    engine().tellState(PlayerState::Stopped);
    settle();
    EXPECT_EQ(player->firstStartPosition_, 200);
    EXPECT_EQ(player->startPosition_, 200);
    EXPECT_EQ(lastReport(), vs(120, 200));
}

TEST_F(PlayerPlaybackTest, ASeekWhileStoppedRestartsAtTheChosenSecond) {
    struct Case {
        const char* what;
        std::function<void(VLCMovieViewCtrl&)> seek;
        std::int64_t second;
    };
    // The stop is at 110 s with 120 s watched. The slider gives 0.05 * 600 = 30, and the drag
    // takes 30 s off 110 and gives 80. The slider at 300 s is cut to 120, which is above the stop,
    // so a restart at the old position would be noticed.
    const std::vector<Case> cases = {
        {"the slider at 5 %", [](VLCMovieViewCtrl& screen) {
             screen.progressSlider->setValue(0.05);
             screen.progressDidChange(*screen.progressSlider);
         }, 30},
        // Steps of 10 points: the drag begins 10 points on, so 300 points after it are 30 s.
        {"a drag 30 s back", [](VLCMovieViewCtrl& screen) { pf::ui::pan(*screen.movieView, {310, 100}, {0, 100}, 0.1, 31); }, 80},
        {"the slider beyond the watched part", [](VLCMovieViewCtrl& screen) {
             screen.progressSlider->setValue(0.5);
             screen.progressDidChange(*screen.progressSlider);
         }, 120},
    };
    for (const auto& c : cases) {
        open();
        startPlaying();
        playTo(110);
        engine().tellState(PlayerState::Stopped);
        settle();
        c.seek(*player);
        // The seek happens while the engine is stopped, so the chosen second has to be remembered
        // by the screen. The engine's time is read after playback has started again.
        settle();
        startPlaying();
        EXPECT_EQ(engine().time(), c.second * 1000) << c.what;
        EXPECT_EQ(player->startPosition_, static_cast<double>(c.second)) << c.what;
    }
}

// One way for a video to end. showType and the orientation decide between two forms of the alert
// and the plain replay button.
struct EndCase {
    const char* name;
    std::int64_t showType;
    bool portrait;
    int alertTag;  // 0: the replay form instead
};

class VideoEndTest : public PlayerPlaybackTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(VideoEndTest, TheEndOfAVideoAsksOrOffersTheReplay) {
    open();
    player->ShowType = GetParam().showType;
    startPlaying();
    if (!GetParam().portrait) player->setPortraitDisplayMode(false);
    // Second 599 of 600 is near enough for a stop to count as the end, unlike the stop at 200
    // above. The position is then rounded up to the full 600, and startPosition_ returns to 0 for
    // a replay.
    playTo(599);
    engine().tellState(PlayerState::Stopped);
    settle();
    if (GetParam().alertTag) EXPECT_EQ(alertsWithTag(GetParam().alertTag).size(), 1u);
    else EXPECT_EQ(player->playBtn->tag, VLCMovieViewCtrl::kReplayTag);
    EXPECT_EQ(player->curPosition_, 600);
    EXPECT_EQ(player->startPosition_, 0);
    EXPECT_EQ(player->progressLabel->text(), "10:00/10:00");
}

INSTANTIATE_TEST_SUITE_P(Ends, VideoEndTest,
                         ::testing::Values(EndCase{"EmbeddedPortrait", 1, true, VLCMovieViewCtrl::kResumePortraitTag},
                                           EndCase{"EmbeddedLandscape", 1, false, VLCMovieViewCtrl::kResumeTag},
                                           EndCase{"FromDownloads", 2, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPlaybackTest, TheFirstBufferingOffersTheLastPositionAndItsButtonRestartsFromZero) {
    open();
    engine().tellState(PlayerState::Buffering);
    settle();
    ASSERT_TRUE(player->popView);
    EXPECT_EQ(player->popView->tag, VLCMovieViewCtrl::kHistoryTipTag);
    EXPECT_EQ(player->popView->title, "您上次观看到 05:00");
    // Empties the call list so that the "play" found below was caused by the tip's button and not
    // by the opening.
    engine().clearCalls();
    player->VMPopoverView_btnPress(*player->popView, *player->popView->tipButton);
    EXPECT_EQ(player->startPosition_, 0);
    EXPECT_EQ(player->firstStartPosition_, 0);
    EXPECT_NE(std::find(engine().calls().begin(), engine().calls().end(), "play"), engine().calls().end());
    settle(0.4);
    // Keeps the hidden tip to compare it after a second buffering. The same object in popView
    // means that no new tip was made.
    auto tip = player->popView;
    EXPECT_TRUE(tip->hidden());
    engine().tellState(PlayerState::Buffering);
    settle();
    EXPECT_EQ(player->popView, tip);
}

TEST_F(PlayerPlaybackTest, TheNextVideoOnTheSameScreenOffersItsOwnLastPosition) {
    open();
    engine().tellState(PlayerState::Buffering);
    settle();
    startPlaying();
    // The second value is the last position: 90 s, shown as 01:30. The first video's tip has
    // already been offered on this screen, and that must not keep the next one from offering its
    // own.
    answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})), userVideo(600, 90));
    openNextVideo();
    engine().tellState(PlayerState::Buffering);
    settle();
    ASSERT_TRUE(player->popView);
    EXPECT_EQ(player->popView->tag, VLCMovieViewCtrl::kHistoryTipTag);
    EXPECT_EQ(player->popView->title, "您上次观看到 01:30");
    EXPECT_FALSE(player->popView->hidden());
}

TEST_F(PlayerPlaybackTest, AspectModesAndTheFullScreenCropByScreenRatio) {
    open();
    player->setMovieContentMode(1, std::nullopt);
    EXPECT_EQ(engine().videoAspectRatio(), "4:3");
    player->setMovieContentMode(2, std::nullopt);
    EXPECT_EQ(engine().videoAspectRatio(), "16:9");
    player->setMovieContentMode(3, std::nullopt);  // portrait: 16:10 without a crop
    EXPECT_EQ(engine().videoAspectRatio(), "16:10");
    EXPECT_EQ(engine().videoCropGeometry(), std::nullopt);
    // The result of mode 3 depends on the orientation. In landscape the screen is 568:320, about
    // 1.775, which is close to 16:9, so the picture is cropped to that and no aspect ratio is
    // forced. Going back to mode 0 must lift the crop again.
    pf::ui::Application::shared().setStatusBarOrientation(pf::ui::InterfaceOrientation::LandscapeRight);
    player->setMovieContentMode(3, std::nullopt);  // 568 by 320
    EXPECT_EQ(engine().videoAspectRatio(), std::nullopt);
    EXPECT_EQ(engine().videoCropGeometry(), "16:9");
    player->setMovieContentMode(0, std::nullopt);
    EXPECT_EQ(engine().videoCropGeometry(), std::nullopt);
}

TEST_F(PlayerPlaybackTest, SpeedModesAndAnIndexOutOfRange) {
    open();
    player->setMovieSpeedMode(1);
    EXPECT_DOUBLE_EQ(engine().rate(), 1.5);
    // There is no speed with index 3. The call changes neither the rate nor the stored mode, so
    // 1.5 remains from the call before.
    player->setMovieSpeedMode(3);
    EXPECT_DOUBLE_EQ(engine().rate(), 1.5);
    EXPECT_EQ(player->curMovieSpeed_, 1);
    player->setMovieSpeedMode(2);
    EXPECT_DOUBLE_EQ(engine().rate(), 2.0);
}

// ---- reports ----

TEST_F(PlayerPlaybackTest, EveryTenthTickReportsTheOpenIntervalPausedOrNot) {
    open();
    startPlaying();
    // Playback resumed at 120, so the interval is opened at 0 by hand. Otherwise its end at 8
    // would lie before its start and nothing could be reported.
    player->startPosition_ = 0;
    playTo(8);
    tick(9);
    settle(0.05);
    EXPECT_EQ(reports(), std::vector<std::string>{});
    tick(1);
    settle(0.05);
    EXPECT_EQ(reports(), (std::vector<std::string>{vs(0, 8)}));
    playTo(12);
    player->receiveMsc(*player->playBtn);  // pause
    // Both rounds of ten ticks report although playback is paused. The second and third report are
    // equal, because a report leaves the start at 0 and the position no longer moves.
    tick(10);
    tick(10);
    settle(0.05);
    EXPECT_EQ(reports(), (std::vector<std::string>{vs(0, 8), vs(0, 12), vs(0, 12)}));
    EXPECT_EQ(stub->last(path("videostat")).formValue("record"), "R-1");
}

// The report of 0 to 40 must be made while startPosition_ is still 0. Only then does the start
// move to 40 and the engine go; in the other order the interval would be empty.
TEST_F(PlayerPlaybackTest, LeavingReportsTheIntervalBeforeTheStartMoves) {
    open();
    startPlaying();
    player->startPosition_ = 0;
    playTo(40);
    host->view()->subviews().front()->removeFromSuperview();
    settle();
    EXPECT_EQ(lastReport(), vs(0, 40));
    EXPECT_EQ(player->startPosition_, 40);
    EXPECT_FALSE(player->mediaPlayer());
}

TEST_F(PlayerPlaybackTest, ResigningReportsOnlineAndFlushesOfflineWithTheOpenInterval) {
    open();
    startPlaying();
    player->startPosition_ = 0;
    playTo(30);
    // The report is checked right after the notification, with no settle between, since the
    // application may be suspended soon after resigning.
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::willResignActiveNotification);
    EXPECT_EQ(lastReport(), vs(0, 30));
    network(0);
    answerReports(StubAnswer::failure());
    player->curPosition_ = 50;
    // Offline, the due report goes into the screen's own list and not yet into the shared queue.
    tick(10 - player->studySecond_ % 10);
    EXPECT_EQ(player->myOfflineDataArray.size(), 1u);
    player->curPosition_ = 70;
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::willResignActiveNotification);
    settle(0.5);
    EXPECT_EQ(lastReport(), vs(0, 70));
    EXPECT_TRUE(player->myOfflineDataArray.empty());
    // The intervals 0 to 50 and 0 to 70 overlap, so a single entry is left in the queue. The
    // screen's list is empty, having been handed over.
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
}

// Before the engine's first time change the end of the open interval is still 0, behind the
// resume point: nothing is reported, online or offline, whatever asks for a report.
class NoTimeYetTest;

// One occasion that could ask for a report. act takes the test itself, which is why its class is
// declared ahead of this struct.
struct NoTimeYetCase {
    const char* name;
    bool online;
    void (*act)(NoTimeYetTest&);
};

class NoTimeYetTest : public PlayerPlaybackTest, public ::testing::WithParamInterface<NoTimeYetCase> {
public:
    // The actions are static so that they fit the plain function pointer of the case, and public
    // so that the instantiation below can name them.
    static void tenTicks(NoTimeYetTest&) { tick(10); }
    static void tapBack(NoTimeYetTest& test) {
        test.landscape();
        test.player->ShowType = 2;
        // A tap on a hidden button would do nothing, and the test would then pass without anyone
        // having left the screen.
        ASSERT_FALSE(test.player->backBtn->hidden());
        pf::ui::tap(*test.player->backBtn);
    }
    static void leave(NoTimeYetTest& test) { test.host->view()->subviews().front()->removeFromSuperview(); }
};

// Both ways begin with the start at 120 and the position at 0: online from the learner's record,
// offline from the stored history. An interval from 120 to 0 runs backwards, so neither the chosen
// action nor leaving afterwards may send or queue it.
TEST_P(NoTimeYetTest, NothingIsReportedBeforeTheFirstTimeChange) {
    if (!GetParam().online) {
        network(0);
        auto probe = VLCMovieViewCtrl::create();
        probe->videoId = "5001";
        pf::UserDefaults::standard().set(probe->getSaveHistoryPositionKey(), Value(120));
    }
    open();
    ASSERT_EQ(player->startPosition_, 120);
    ASSERT_EQ(player->curPosition_, 0);
    GetParam().act(*this);
    settle(0.5);
    leave(*this);
    settle(0.5);
    EXPECT_EQ(reports(), std::vector<std::string>{});
    EXPECT_TRUE(player->myOfflineDataArray.empty());
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Asks, NoTimeYetTest,
                         ::testing::Values(NoTimeYetCase{"TicksOnline", true, &NoTimeYetTest::tenTicks},
                                           NoTimeYetCase{"TicksOffline", false, &NoTimeYetTest::tenTicks},
                                           NoTimeYetCase{"BackOnline", true, &NoTimeYetTest::tapBack},
                                           NoTimeYetCase{"LeaveOffline", false, &NoTimeYetTest::leave}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second interval, from start to end, meets a stored one of 100 to 150. stored is the whole
// list expected afterwards.
struct MergeCase {
    const char* name;
    std::int64_t start, end;
    std::vector<std::pair<std::int64_t, std::int64_t>> stored;
};

class OfflineMergeTest : public PlayerPlaybackTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(OfflineMergeTest, IntervalsMergeWhenTheyOverlapOrTouch) {
    open();
    network(0);
    player->startPosition_ = 100;
    player->curPosition_ = 150;
    // makeMyOfflineData takes its interval from startPosition_ and curPosition_, so each call is
    // prepared by setting both.
    player->makeMyOfflineData();
    player->startPosition_ = static_cast<double>(GetParam().start);
    player->curPosition_ = static_cast<double>(GetParam().end);
    player->makeMyOfflineData();
    std::vector<std::pair<std::int64_t, std::int64_t>> stored;
    for (const auto& report : player->myOfflineDataArray) stored.emplace_back(report->startSecond, report->endSecond);
    EXPECT_EQ(stored, GetParam().stored);
}

// 50 to 160 covers the stored interval and replaces it. 150 to 170 shares just the end point and
// still joins to 100 to 170, while 110 to 120 adds nothing. 20 to 40 stays apart and is appended,
// so the list is in order of arrival and not sorted by time.
INSTANTIATE_TEST_SUITE_P(Merges, OfflineMergeTest,
                         ::testing::Values(MergeCase{"Overlapping", 50, 160, {{50, 160}}},
                                           MergeCase{"Touching", 150, 170, {{100, 170}}},
                                           MergeCase{"Inside", 110, 120, {{100, 150}}},
                                           MergeCase{"Separate", 20, 40, {{100, 150}, {20, 40}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPlaybackTest, TwoReportsOnTheirWayAreBothAnswered) {
    // The answers take 2 s, so the second report is sent while the first is still open. The wait
    // of 3 s below covers both.
    answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})).after(2));
    open();
    startPlaying();
    player->startPosition_ = 0;
    player->updateStudyProgress();
    player->curPosition_ = 10;
    player->updateStudyProgress();
    settle(3);
    std::size_t answered = 0;
    // A request cancelled by its successor would not count, so the 2 below shows that the second
    // report left the first alone.
    for (const auto& request : stub->requests())
        if (request.path == path("videostat") && request.answered && !request.cancelled) ++answered;
    EXPECT_EQ(answered, 2u);
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

// The leave's report and the screen going away: a report unanswered when the screen goes waits in
// the offline queue, one answered or already queued is not queued (again).
struct ScreenGoesCase {
    const char* name;
    bool fails;
    double answerAfter;
    int queued;
};

class ScreenGoesTest : public PlayerPlaybackTest, public ::testing::WithParamInterface<ScreenGoesCase> {};

// The screen is dropped 1 s after the leave. With an answer due after 2 s the outcome is still
// unknown then, so the report is queued even if it later succeeds. With an immediate answer a
// failure has been queued once already, and a success leaves the queue empty.
TEST_P(ScreenGoesTest, AReportOnItsWayOutlivesTheScreen) {
    const auto ok = StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}}));
    answerReports((GetParam().fails ? StubAnswer::failure() : ok).after(GetParam().answerAfter));
    open();
    startPlaying();
    player->startPosition_ = 0;
    playTo(40);
    host->view()->subviews().front()->removeFromSuperview();
    settle(1);
    std::weak_ptr<VLCMovieViewCtrl> screen = player;
    player.reset();
    // If anything else still held the screen, it would live on and hear the answer itself, and the
    // case would not be tested.
    ASSERT_TRUE(screen.expired());
    settle(3);
    EXPECT_EQ(reports(), std::vector<std::string>{vs(0, 40)});
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), GetParam().queued);
}

INSTANTIATE_TEST_SUITE_P(Answers, ScreenGoesTest,
                         ::testing::Values(ScreenGoesCase{"FailsLater", true, 2, 1},
                                           ScreenGoesCase{"SucceedsLater", false, 2, 1},
                                           ScreenGoesCase{"FailedBefore", true, 0, 1},
                                           ScreenGoesCase{"SucceededBefore", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPlaybackTest, TheBackButtonLeavesTheReportBeforeItsOwnHeard) {
    answerReports(StubAnswer::failure().after(2));
    open();
    startPlaying();
    landscape();
    player->ShowType = 2;
    player->startPosition_ = 0;
    playTo(8);
    // Reaches the tick at which the report of 0 to 8 goes out. Leaving by the back button then
    // adds the one of 0 to 12.
    tick(10 - player->studySecond_ % 10);
    playTo(12);
    pf::ui::tap(*player->movieView);  // the controls hid while playing
    settle(0.8);
    pf::ui::tap(*player->backBtn);
    settle(3);
    EXPECT_EQ(reports(), (std::vector<std::string>{vs(0, 8), vs(0, 12)}));
    // Both reports fail and are queued one by one. They overlap but are not merged here, unlike
    // the intervals a screen collects while offline.
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 2);
}

TEST_F(PlayerPlaybackTest, AnotherTerminalStopsPlaybackWithItsAlertOnce) {
    answerReports(StubAnswer::envelope(Value::object({{"Result", 0}, {"Multiterminal", 1}})));
    open();
    startPlaying();
    playTo(130);
    player->updateStudyProgress();
    settle(0.5);
    EXPECT_FALSE(player->mediaPlayer());
    EXPECT_EQ(alertsWithTag(VLCMovieViewCtrl::kRecordMutiTag).size(), 1u);
    // The same answer comes a second time, after playback has been stopped. The alert already on
    // the screen must not get a twin.
    player->updateStudyProgress();
    settle(0.5);
    EXPECT_EQ(alertsWithTag(VLCMovieViewCtrl::kRecordMutiTag).size(), 1u);
}

TEST_F(PlayerPlaybackTest, AVisitorSendsNothing) {
    // The visitor is set before the screen opens, so that requests made by the opening itself are
    // covered as well. 20 ticks would hold two reports for a learner, and the leave one more.
    VisitConfig::sharedInstance().setIsVisit(true);
    stub->clearRecord();
    open();
    startPlaying();
    tick(20);
    host->view()->subviews().front()->removeFromSuperview();
    settle();
    EXPECT_EQ(stub->count(path("videostat")), 0u);
    EXPECT_EQ(stub->count(path("uservideo")), 0u);
    EXPECT_EQ(stub->count(path("recordVideo")), 0u);
}

// 16 ticks without a time change pass the limit of 15, and the first time change takes the alert
// away. The same wait raises none once isFromDownloadCtrl is set.
TEST_F(PlayerPlaybackTest, FifteenSecondsOfPlayWithoutProgressRaiseThePoorNetworkAlert) {
    open();
    startPlaying();
    tick(16);
    EXPECT_EQ(alertsWithTag(VLCMovieViewCtrl::kNetworkTimeoutTag).size(), 1u);
    playTo(5);
    EXPECT_TRUE(alertsWithTag(VLCMovieViewCtrl::kNetworkTimeoutTag).empty());
    player->isFromDownloadCtrl = true;
    tick(16);
    EXPECT_TRUE(alertsWithTag(VLCMovieViewCtrl::kNetworkTimeoutTag).empty());
}

TEST_F(PlayerPlaybackTest, TheControlsHideAtTheFifthIdleTickAndATapBringsThemBack) {
    open();
    startPlaying();
    // Four idle ticks leave the controls up and the fifth hides them. The settle after it lets the
    // fade end before hidden() is read.
    tick(4);
    EXPECT_FALSE(player->bottomView->hidden());
    tick(1);
    settle(0.4);
    EXPECT_TRUE(player->bottomView->hidden());
    pf::ui::tap(*player->movieView);
    settle(0.8);
    EXPECT_FALSE(player->bottomView->hidden());
    // The tap also sets the idle count back to 0, so the controls get their full time again.
    EXPECT_EQ(player->lastTouchTime_, 0);
}

// The video before ended at its last second; the next one, on the same screen, reports nothing
// until its engine has told a time.
TEST_F(PlayerPlaybackTest, TheNextVideoReportsNothingBeforeItsFirstTimeChange) {
    open();
    startPlaying();
    // The stop at 599.5 counts as the end and leaves the position at 600. If it were carried over,
    // the next video would seem watched from 0 to 600.
    playTo(599.5);
    engine().tellState(PlayerState::Stopped);
    settle();
    answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})), userVideo(30, 0));
    openNextVideo();
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::willResignActiveNotification);
    settle(0.05);
    // Looks for that one wrong report, video 5002 from 0 to 600, because reports of the first
    // video may rightly be in the list.
    for (const auto& sent : reports()) EXPECT_NE(sent, SaveVideoStatModel::encryptVideoId(5002, 7, 0, 600));
}

}  // namespace
