// The course page's video player against the loopback devserver on the scripted engine, signed in
// as the sample learner who has watched the first 20 s of lesson 5003: the lesson is tapped in the
// catalogue, waits out its preview, resumes at second 20, pauses and plays again, is dragged back
// on the slider and forward on the picture (held at the watched part), plays at another speed
// picked in the full-screen settings, comes back to the panel and is closed. The view tree and the
// engine's calls are read at every step. The engine's time goes only as far as the test tells it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/course/view/CourseMainViewController.h"
#include "app/player/model/SaveVideoStatModel.h"
#include "app/player/model/UserVideoModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/CoursePageHost.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

using pf::media::PlayerState;

constexpr std::int64_t kCourse = 101;
constexpr const char* kLesson = "安全帽的佩戴";

class CoursePlayerLoopback : public tc::test::QAWindowWorld {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        signInAs("learner", "pw");
    }
    void TearDown() override {
        nav.reset();
        page.reset();
        QAWindowWorld::TearDown();
    }
    static pf::media::FakeMediaPlayer& engine() {
        return static_cast<pf::media::FakeMediaPlayer&>(*pf::media::MediaPlayer::shared());
    }
    bool called(const std::string& call) const {
        const auto& calls = engine().calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // The first seconds watched in an earlier viewing, whose record the device keeps.
    void watchedBefore(std::int64_t seconds) {
        auto stat = pf::fw::Model::modelWithObserver<SaveVideoStatModel>(observer);
        stat->videoId = "5003";
        stat->courseId = kCourse;
        stat->startSecond = 0;
        stat->endSecond = seconds;
        stat->firstPage();
        ASSERT_TRUE(waitFor([&] { return !server.receivedAt("/v1/37/101/video/videostat").empty(); }));
        auto record = ZTDataModel::modelWithObserver<UserVideoModel>(observer);
        record->getUserVideoInfo(5003, kCourse);
        ASSERT_TRUE(waitFor([&] { return record->entity() && record->entity()->CurrentPlayPosition == seconds; }));
    }
    void openPage() {
        page = tc::test::showCoursePage(*window, nav, kCourse, "安全生产入门");
        ASSERT_TRUE(waitFor([&] { return page->tableViewCourseMain->numberOfSections() == 4; }));
    }
    // The catalogue row that shows the lesson's title, scrolled into view and tapped.
    void tapLesson(const char* title) {
        auto& table = *page->tableViewCourseMain;
        for (int section = 0; section < table.numberOfSections(); ++section)
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
                table.scrollToRowAtIndexPath({section, row}, pf::ui::TableViewScrollPosition::Middle, false);
                table.layoutIfNeeded();
                auto cell = table.cellForRowAtIndexPath({section, row});
                if (!cell || pf::ui::findViewsByText(*cell, title).empty()) continue;
                table.tapRow({section, row});
                return;
            }
        FAIL() << "no row shows " << title;
    }
    // The controls hide after five idle seconds; a person brings them back before pressing one.
    void showControls() const {
        if (player->controlsHidden_) player->setControlsHidden(false, false);
    }
    void playTo(double seconds) {
        engine().tellTime(static_cast<std::int64_t>(seconds * 1000));
        pf::RunLoop::main().runFor(0.05);
    }
    std::string timeLabel() const { return player->progressLabel->text(); }
    bool shows(pf::ui::View& root, const char* className) const {
        return !pf::ui::findViewsByClass(root, className, pf::ui::Visibility::VisibleOnly).empty();
    }

    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
    std::shared_ptr<VLCMovieViewCtrl> player;
    std::shared_ptr<pf::fw::Responder> observer = std::make_shared<pf::fw::Responder>();
};

TEST_F(CoursePlayerLoopback, ALearnerPlaysPausesSeeksChangesSpeedGoesFullScreenAndClosesTheLesson) {
    watchedBefore(20);
    openPage();

    // Tapped in the catalogue: the loading preview, then the player in the panel.
    tapLesson(kLesson);
    EXPECT_TRUE(shows(*page->view(), "CourseLoadingTipView"));
    ASSERT_TRUE(waitFor([&] { return page->myCtrl && page->myCtrl->view()->superview() == page->view().get(); }));
    player = page->myCtrl;
    EXPECT_FALSE(shows(*page->view(), "CourseLoadingTipView"));
    ASSERT_TRUE(engine().media());
    // On Wi-Fi the preferred quality is the higher one.
    EXPECT_TRUE(engine().media()->location.ends_with("/media/video/lesson_hd.mp4")) << engine().media()->location;
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    EXPECT_TRUE(player->isPortraitDisplayMode_);
    ASSERT_TRUE(waitFor([&] { return !page->closeBtn->hidden(); }));

    // The first time change seeks to where the learner stopped, within the watched part.
    ASSERT_TRUE(waitFor([&] { return player->userVideoEntity != nullptr; }));
    engine().setLength(30000);
    playTo(0.2);
    EXPECT_TRUE(called("setTime 20000"));
    ASSERT_TRUE(waitFor([&] { return engine().state() == PlayerState::Playing; }));
    playTo(20);
    EXPECT_EQ(timeLabel(), "00:20/00:30");

    // Pause and play again: the big button shows while paused.
    showControls();
    pf::ui::tap(*player->playBtn);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    EXPECT_FALSE(player->midPlayBtn->hidden());
    pf::ui::tap(*player->midPlayBtn);
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    playTo(21);

    // Back to second 10 on the slider.
    showControls();
    auto& slider = *player->progressSlider;
    const pf::ui::Rect track = slider.trackRectForBounds(slider.bounds());
    const pf::ui::Rect thumb = slider.thumbRect();
    pf::ui::pan(slider, {thumb.midX(), thumb.midY()}, {track.x() + track.width() / 3, thumb.midY()}, 0.2, 10);
    EXPECT_NEAR(static_cast<double>(engine().time()), 10000, 1000);
    playTo(10);
    EXPECT_EQ(timeLabel(), "00:10/00:30");

    // Forward on the picture to second 25, past the watched part (second 20, or 21 once the
    // slider's reports are answered): held there, with the seek-limit alert.
    pf::ui::pan(*player->movieView, {0, 100}, {160, 100}, 0.2, 16);
    ASSERT_TRUE(player->userVideoEntity && player->userVideoEntity->WatchedDuration);
    EXPECT_LT(*player->userVideoEntity->WatchedDuration, 25);
    EXPECT_GE(engine().time(), 20000);
    EXPECT_LE(engine().time(), *player->userVideoEntity->WatchedDuration * 1000);
    EXPECT_TRUE(shows(*player->view(), "VMPortraitAlertView"));
    auto alert = pf::ui::findViewsByClass(*player->view(), "VMPortraitAlertView", pf::ui::Visibility::VisibleOnly);
    ASSERT_FALSE(alert.empty());
    EXPECT_EQ(alert.front()->tag, VLCMovieViewCtrl::kWatchSeekPortraitTag);
    auto ok = pf::ui::findViewsByText(*alert.front(), "继续学习", pf::ui::Visibility::VisibleOnly);
    ASSERT_FALSE(ok.empty());
    pf::ui::tap(*ok.front());
    pf::RunLoop::main().runFor(0.4);
    EXPECT_FALSE(shows(*player->view(), "VMPortraitAlertView"));
    playTo(20);

    // Full screen: the player fills the turned page and offers its settings; 1.5 times the speed.
    showControls();
    pf::ui::tap(*player->switchBtn);
    ASSERT_TRUE(waitFor([&] { return !player->isPortraitDisplayMode_; }));
    EXPECT_EQ(player->view()->bounds().size, (pf::ui::Size{568, 320}));
    playTo(21);
    showControls();
    pf::ui::tap(*player->settingBtn);
    ASSERT_TRUE(player->settingView);
    EXPECT_TRUE(shows(*player->view(), "VMOptionSelectView"));
    EXPECT_FALSE(pf::ui::findViewsByText(*player->settingView, "设置").empty());
    auto fast = pf::ui::findViewsByText(*player->settingView, "1.5", pf::ui::Visibility::VisibleOnly);
    ASSERT_FALSE(fast.empty());
    pf::ui::tap(*fast.front());
    EXPECT_DOUBLE_EQ(engine().rate(), 1.5);
    EXPECT_FALSE(shows(*player->view(), "VMOptionSelectView"));

    // The header's back button brings the panel back.
    playTo(22);
    showControls();
    pf::ui::tap(*player->backBtn);
    ASSERT_TRUE(waitFor([&] { return player->isPortraitDisplayMode_; }));
    EXPECT_EQ(player->view()->frame(), (pf::ui::Rect{0, 20, 320, 182}));

    // Closed: playback stops at once, the panel empties and the last interval reaches the server.
    server.clearReceived();
    playTo(23);
    engine().clearCalls();
    pf::ui::tap(*page->closeBtn);
    EXPECT_TRUE(called("stop"));
    ASSERT_TRUE(waitFor([&] { return !page->getCurrentMovieViewCtrl() && !player->view()->superview(); }));
    ASSERT_TRUE(waitFor([&] { return !server.receivedAt("/v1/37/101/video/videostat").empty(); }));
    EXPECT_TRUE(page->closeBtn->hidden());
}

}  // namespace
