// End to end: the sample video 5006 of course 101 (question points, slides and subtitles on the
// 30 s lesson) on the course page against the devserver. On real libvlc: the slide document's
// addresses come before the player gets the video, the player shows the devserver's page of the
// current second and the default subtitles' line under the video. On the scripted engine: the
// video plays to its question point, the learner enters the questions the devserver serves,
// answers them and plays on to the next point; in landscape the slides follow the layout buttons,
// a pick in the page picker and the resync button. Real threads and the real clock: every wait is
// bounded.
#include <gtest/gtest.h>

#include "app/course/view/CourseMainViewController.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/NavigationController.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// Video 5006 chosen on the course page, its player made; the engine is the test world's scripted
// one unless a fixture installs libvlc first.
class SampleVideoOnCoursePage : public tc::test::QAWindowWorld {
protected:
    void openVideo() {
        signInAs("learner", "pw");
        auto record = std::make_shared<CourseListEntity>();
        record->CourseId = 101;
        record->CourseTitle = "安全生产入门";
        page = pf::fw::makeBoard<CourseMainViewController>();
        page->setEntity(record);
        nav = std::make_shared<pf::ui::NavigationController>(page);
        window->setRootViewController(nav);
        ASSERT_TRUE(waitFor([&] { return page->tableViewCourseMain->numberOfSections() > 0; }));
        server.clearReceived();
        page->showResource(1, 5006, pf::Value::object({{"Title", "安全帽的佩戴"}, {"CatalogId", 11}, {"CatalogTitle", "视频课程"}}));
    }
    void TearDown() override {
        if (page) page->closeBtnPress();
        pf::RunLoop::main().runFor(0.5);
        nav.reset();
        page.reset();
        player.reset();
        pf::media::MediaPlayer::resetForTests();
        QAWindowWorld::TearDown();
    }

    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
    std::shared_ptr<VLCMovieViewCtrl> player;
};

class CourseVideoSlidesE2E : public SampleVideoOnCoursePage {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        pf::media::MediaPlayer::resetForTests();  // the libvlc engine
        openVideo();
        ASSERT_TRUE(waitFor([&] { return page->myCtrl && page->myCtrl->playerState() == pf::media::PlayerState::Playing; }));
        player = page->myCtrl;
    }
    std::size_t indexOf(const std::string& ending) const {
        const auto& received = server.received();
        for (std::size_t i = 0; i < received.size(); ++i)
            if (received[i].path.ends_with(ending)) return i;
        return received.size();
    }
};

TEST_F(CourseVideoSlidesE2E, TheSlideDocumentComesFirstAndThePlayerShowsThePageOfTheSecond) {
    EXPECT_LT(indexOf("/document/getdocumenturls"), indexOf("/video/recordVideo"));
    EXPECT_EQ(player->imgFileDir, server.baseUrl() + "/media/document/slides/");
    EXPECT_TRUE(player->isMutilScreen_);
    // The first unanswered point stops the video; the page shown is the one of that second (pages
    // from seconds 0, 1 and 2 on), loaded from the devserver.
    ASSERT_TRUE(waitFor([&] { return player->isPlayerPause_ && player->lectureView->image() != nullptr; }));
    const double second = player->curPosition_;
    const std::int64_t page = second > 2 ? 3 : second > 1 ? 2 : 1;
    EXPECT_EQ(player->curLectureIndex_, page - 1) << second;
    EXPECT_EQ(player->lectureView->address(), server.baseUrl() + "/media/document/slides/" + std::to_string(page) + ".jpg");
    EXPECT_GT(player->lectureView->image()->size().width, 0);
}

TEST_F(CourseVideoSlidesE2E, TheDefaultSubtitlesShowTheLineOfTheSecondUnderThePlayingVideo) {
    ASSERT_TRUE(waitFor([&] { return !player->subTitleLabel_->text().empty(); }));
    const auto second = static_cast<std::int64_t>(player->curPosition_);
    EXPECT_EQ(player->subTitleLabel_->text(), player->loadSubtitleByTime(second));
    EXPECT_EQ(player->subtitleArr_, (std::vector<std::string>{"中文", "English"}));
}

class CourseVideoSlidesScreenE2E : public SampleVideoOnCoursePage {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        openVideo();
        ASSERT_TRUE(waitFor([&] { return page->myCtrl && page->myCtrl->mediaPlayer() && page->myCtrl->userVideoEntity; }));
        player = page->myCtrl;
        engine().setLength(30000);
        playTo(0.2);
    }
    static pf::media::FakeMediaPlayer& engine() {
        return static_cast<pf::media::FakeMediaPlayer&>(*pf::media::MediaPlayer::shared());
    }
    static void run(double seconds) { pf::RunLoop::main().runFor(seconds); }
    void playTo(double second) {
        engine().tellTime(static_cast<std::int64_t>(second * 1000));
        run(0.2);
    }
    void command(const char* name) {
        pf::NotificationCenter::defaultCenter().post(VLCMovieViewCtrl::kMsgCenter, player.get(),
                                                     pf::Value::object({{VLCMovieViewCtrl::kMsgCenterKey, name}}));
        run(0.5);
    }
    static void quizEvent(pf::Value userInfo) {
        pf::NotificationCenter::defaultCenter().post(VLCMovieViewCtrl::kQuizViewNotification, nullptr, std::move(userInfo));
        run(0.1);
    }
    bool pageShown(int number) {
        const std::string address = server.baseUrl() + "/media/document/slides/" + std::to_string(number) + ".jpg";
        return waitFor([&] { return player->lectureView->address() == address && player->lectureView->image(); });
    }

};

TEST_F(CourseVideoSlidesScreenE2E, TheVideoStopsAtItsPointAndPlaysOnOnceItsQuestionsAreAnswered) {
    playTo(1.5);
    ASSERT_TRUE(player->portraitAlertView);
    EXPECT_EQ(engine().state(), pf::media::PlayerState::Paused);
    auto alert = player->portraitAlertView;
    player->VMPortraitAlertView_clickedButtonAtIndex(*alert, 1);  // "进入答题"
    alert->dismissAnimated(false);
    ASSERT_TRUE(player->quizView);
    EXPECT_EQ(player->quizView->questionIdArr, (std::vector<std::string>{"9001", "9006", "9002"}));
    ASSERT_TRUE(waitFor([&] { return !player->quizView->questionDic.empty(); }));
    // The panel's answers, as it reports them.
    for (const char* id : {"9006", "9002"})
        quizEvent(pf::Value::object({{"Event", "CommitAnswer"}, {"QuestionId", id}, {"Answer", "A"}}));
    quizEvent(pf::Value::object({{"Event", "ContinueVideo"}}));
    EXPECT_FALSE(player->quizView);
    EXPECT_EQ(engine().state(), pf::media::PlayerState::Playing);
    EXPECT_TRUE(player->checkQuesitonIsAnswerAtIndex(0));
    playTo(1.8);
    EXPECT_EQ(engine().state(), pf::media::PlayerState::Playing);
    playTo(2.4);  // the second point's set is not answered
    EXPECT_EQ(engine().state(), pf::media::PlayerState::Paused);
    EXPECT_EQ(player->showQuestionIndex_, 1);
}

TEST_F(CourseVideoSlidesScreenE2E, InLandscapeTheSlidesFollowTheButtonsThePickerAndTheResync) {
    command(VLCMovieViewCtrl::kSwitchOrientation);
    ASSERT_FALSE(player->isPortraitDisplayMode_);
    EXPECT_TRUE(player->mutilScreenBtn->selected());
    EXPECT_FALSE(player->lectureScrollView->hidden());
    ASSERT_TRUE(pageShown(1));
    playTo(0.9);
    player->receiveMsc(*player->documentBtn);
    run(0.4);
    EXPECT_EQ(player->lectureScrollView->frame(), player->view()->bounds());
    EXPECT_FALSE(player->lectureIndexLabel->hidden());
    player->receiveMsc(*player->mutilScreenBtn);
    run(0.4);
    EXPECT_EQ(player->lectureScrollView->frame(), player->lecturnOriginFrame_);

    player->lectureIndexView->btnSelect.lock()->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    run(0.4);
    ASSERT_TRUE(player->lectureIndexSelectView->tableView.lock()->tapRow({0, 2}));
    EXPECT_TRUE(pageShown(3));
    EXPECT_FALSE(player->isFileSyn_);
    playTo(0.95);
    EXPECT_FALSE(player->resumeFileSynBtn->hidden());
    player->receiveMsc(*player->resumeFileSynBtn);
    EXPECT_TRUE(pageShown(1));
    EXPECT_TRUE(player->isFileSyn_);
}

}  // namespace
