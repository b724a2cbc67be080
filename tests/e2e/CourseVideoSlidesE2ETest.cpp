// End to end: the sample video 5006 of course 101 (question points, slides and subtitles on the
// 30 s lesson) on the course page with real libvlc against the devserver: the slide document's
// addresses come before the player gets the video, the player shows the devserver's page of the
// current second and the default subtitles' line under the video. Real threads and the real
// clock: every wait is bounded.
#include <gtest/gtest.h>

#include "app/course/view/CourseMainViewController.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/NavigationController.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

class CourseVideoSlidesE2E : public tc::test::QAWindowWorld {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        pf::media::MediaPlayer::resetForTests();  // the libvlc engine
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
        ASSERT_TRUE(waitFor([&] { return page->myCtrl && page->myCtrl->playerState() == pf::media::PlayerState::Playing; }));
        player = page->myCtrl;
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
    std::size_t indexOf(const std::string& ending) const {
        const auto& received = server.received();
        for (std::size_t i = 0; i < received.size(); ++i)
            if (received[i].path.ends_with(ending)) return i;
        return received.size();
    }

    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
    std::shared_ptr<VLCMovieViewCtrl> player;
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

}  // namespace
