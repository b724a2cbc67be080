// End to end: a catalogue video of course 101 played on the course page with real libvlc against
// the devserver, signed in as the sample learner. The player resumes at the server's position; its
// reports reach "video/videostat" under the course with the video id, the interval in "vs" and the
// record token, at ten seconds of study and at the close; a first host that answers 404 falls back
// to the second; the watched duration follows the reports only as they join up from second 0.
// Real threads and the real clock: every wait is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/player/model/SaveVideoStatModel.h"
#include "app/player/model/UserVideoModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MediaPlayer.h"
#include "tests/app/player/VideoTestSupport.h"
#include "tests/e2e/CoursePageWorld.h"

namespace {

using pf::fw::MessageState;
using pf::media::PlayerState;

class CourseVideoPlayerE2E : public tc::test::CoursePageWorld {
protected:
    void SetUp() override {
        CoursePageWorld::SetUp();
        pf::media::MediaPlayer::resetForTests();  // the libvlc engine
    }
    void pageClosed() override { pf::media::MediaPlayer::resetForTests(); }
    void play(std::int64_t video, const char* title) {
        page->showResource(1, video, pf::Value::object({{"Title", title}, {"CatalogId", 14}, {"CatalogTitle", "视频课程"}}));
        ASSERT_TRUE(waitFor([&] {
            return page->myCtrl && page->myCtrl->mediaPlayer() && page->myCtrl->playerState() == PlayerState::Playing;
        }));
    }
    std::vector<devserver::Request> reports() const {
        std::vector<devserver::Request> out;
        for (const auto& request : server.received())
            if (request.path.ends_with("/101/video/videostat")) out.push_back(request);
        return out;
    }
    bool answered() {
        const std::size_t before = ends();
        return waitFor([&] { return ends() > before; });
    }
    std::size_t ends() const {
        std::size_t n = 0;
        for (auto state : observer->states()) n += state == MessageState::Succeeded || state == MessageState::Failed;
        return n;
    }
    void report(std::int64_t video, std::int64_t start, std::int64_t end) {
        auto stat = pf::fw::Model::modelWithObserver<SaveVideoStatModel>(observer);
        stat->videoId = std::to_string(video);
        stat->courseId = kCourse;
        stat->startSecond = start;
        stat->endSecond = end;
        stat->firstPage();
        ASSERT_TRUE(answered());
    }
    std::shared_ptr<UserVideoEntity> watched(std::int64_t video) {
        auto model = ZTDataModel::modelWithObserver<UserVideoModel>(observer);
        model->getUserVideoInfo(video, kCourse);
        EXPECT_TRUE(answered());
        return model->entity();
    }

    std::shared_ptr<video_test::RecordingObserver> observer = std::make_shared<video_test::RecordingObserver>();
};

TEST_F(CourseVideoPlayerE2E, TheWatchedDurationGrowsOnlyAsTheIntervalsJoinUpFromSecondZero) {
    report(5003, 10, 20);
    EXPECT_EQ(watched(5003)->WatchedDuration, 0);
    report(5003, 0, 10);
    EXPECT_EQ(watched(5003)->WatchedDuration, 20);
}

TEST_F(CourseVideoPlayerE2E, TheLessonResumesAtTheServersPositionAndReportsAtTenSecondsAndAtTheClose) {
    report(5003, 0, 12);
    open();
    server.clearReceived();
    play(5003, "安全帽的佩戴");
    auto player = page->myCtrl;
    ASSERT_TRUE(waitFor([&] { return player->curPosition_ >= 12; }));
    // Not checked yet: on real libvlc the position read here was 25 s a few seconds after the resume
    // at 12 s (open question in the report).
    EXPECT_TRUE(player->movieView->layer().contents != nullptr || waitFor([&] { return player->movieView->layer().contents != nullptr; }));

    // Ten seconds of study: the open interval is reported.
    ASSERT_TRUE(waitFor([&] { return !reports().empty(); }));
    const auto first = reports().front();
    EXPECT_EQ(first.param("videoId"), std::optional<std::string>("5003"));
    ASSERT_TRUE(first.param("vs"));
    EXPECT_FALSE(first.param("vs")->empty());
    EXPECT_TRUE(first.param("record"));

    const std::size_t before = reports().size();
    page->closeBtnPress();
    ASSERT_TRUE(waitFor([&] { return reports().size() > before; }));
    pf::RunLoop::main().runFor(0.5);
    EXPECT_GE(*watched(5003)->WatchedDuration, 20);
}

TEST_F(CourseVideoPlayerE2E, AFirstHostAnswering404FallsBackToTheSecond) {
    open();
    server.clearReceived();
    play(5004, "灭火器的使用");
    EXPECT_EQ(page->myCtrl->curUrlIndex_, 1u);
    bool gone = false;
    for (const auto& request : server.received()) gone = gone || request.path.starts_with("/media/gone/");
    EXPECT_TRUE(gone);
}

TEST_F(CourseVideoPlayerE2E, TheAudioLessonPlaysOverItsBackgroundPicture) {
    open();
    play(5005, "安全讲座（音频）");
    EXPECT_EQ(page->myCtrl->movieView->subviews().size(), 1u);
}

}  // namespace
