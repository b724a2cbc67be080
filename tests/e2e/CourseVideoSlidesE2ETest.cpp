// End to end: the sample video 5001 of course 101 on the course page with real libvlc against the
// devserver. Its slide document's addresses are fetched before the player gets the video, and the
// player shows the devserver's page image of the current second; its default subtitles show a
// line under the playing video. Real threads and the real clock: every wait is bounded.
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
        page->showResource(1, 5001, pf::Value::object({{"Title", "安全帽的佩戴"}, {"CatalogId", 11}, {"CatalogTitle", "视频课程"}}));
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
    // The first question point stops the video at second 1, where the second page applies.
    ASSERT_TRUE(waitFor([&] { return player->curLectureIndex_ == 1 && player->lectureView->image() != nullptr; }));
    EXPECT_EQ(player->lectureView->address(), server.baseUrl() + "/media/document/slides/2.jpg");
    EXPECT_GT(player->lectureView->image()->size().width, 0);
}

TEST_F(CourseVideoSlidesE2E, TheDefaultSubtitlesShowALineUnderThePlayingVideo) {
    ASSERT_TRUE(waitFor([&] { return !player->subTitleLabel_->text().empty(); }));
    const std::string line = player->subTitleLabel_->text();
    EXPECT_TRUE(line == "安全第一\n预防为主" || line == "请戴好安全帽") << line;
    EXPECT_EQ(player->subtitleArr_, (std::vector<std::string>{"中文", "English"}));
}

}  // namespace
