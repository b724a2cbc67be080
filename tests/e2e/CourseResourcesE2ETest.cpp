// End to end: the sample course's page against the devserver, signed in as the sample learner.
// The download buttons keep a video with its in-video questions and slide images, and an
// exercise's questions; with the network gone the video then plays from the device in the real
// engine and the exercise opens its practice panel and answering screen from what is stored.
// Real threads and the real clock: every wait is bounded.
#include <gtest/gtest.h>

#include "app/player/question/GetVideoQuestionModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MediaPlayer.h"
#include "platform/net/Reachability.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/e2e/CoursePageWorld.h"

namespace {

using pf::media::PlayerState;

constexpr std::int64_t kVideo = 5001, kCourseResourcesExercise = 5101;

class CourseResourcesE2E : public tc::test::CoursePageWorld {
protected:
    void SetUp() override {
        CoursePageWorld::SetUp();
        pf::media::MediaPlayer::resetForTests();  // the libvlc engine
    }
    void pageClosed() override { pf::media::MediaPlayer::resetForTests(); }
    static bool finished(std::int64_t id) { return task(id) && task(id)->status == 2; }
    static bool questionStored(const char* id) {
        auto model = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(nullptr);
        model->qIds = id;
        model->loadCache();
        return model->question != nullptr;
    }
    std::size_t received(const std::string& tail) const {
        std::size_t n = 0;
        for (const auto& request : server.received()) n += request.path.ends_with(tail);
        return n;
    }
};

TEST_F(CourseResourcesE2E, AKeptVideoAndExerciseOpenFromTheDeviceWithoutTheNetwork) {
    open();
    page->download(kVideo, 1, pf::Value::object({{"Title", "安全生产的意义"}, {"CatalogId", 11}, {"CatalogTitle", "安全生产概述"}}));
    ASSERT_TRUE(waitFor([] { return finished(kVideo); }));
    ASSERT_TRUE(waitFor([] {
        for (const char* id : {"9001", "9006", "9002", "9007", "9003"})
            if (!questionStored(id)) return false;
        return true;
    }));
    EXPECT_TRUE(waitFor([&] { return received("/media/document/slides/1.jpg") > 0 && received("/media/document/slides/2.jpg") > 0; }))
        << "the slide images were fetched for the image cache";

    page->download(kCourseResourcesExercise, 4, pf::Value::object({{"Title", "用电安全练习"}, {"CatalogId", 11}, {"CatalogTitle", "安全生产概述"}, {"Size", 5}}));
    ASSERT_TRUE(waitFor([] { return finished(kCourseResourcesExercise); }));

    pf::net::Reachability::shared().setStatusForTests(0);
    page->showResource(1, kVideo, pf::Value::object({{"Title", "安全生产的意义"}, {"CatalogId", 11}, {"CatalogTitle", "安全生产概述"}}));
    ASSERT_TRUE(waitFor([&] { return page->myCtrl && page->myCtrl->playerState() == PlayerState::Playing; }));
    EXPECT_EQ(page->myCtrl->urlArr, std::vector<std::string>{task(kVideo)->localPath}) << "played from the device";
    page->closeBtnPress();
    pf::RunLoop::main().runFor(0.6);

    page->showResource(4, kCourseResourcesExercise, pf::Value::object({{"Title", "用电安全练习"}, {"CatalogId", 11}, {"CatalogTitle", "安全生产概述"}, {"Size", 5}}));
    ASSERT_TRUE(waitFor([&] { return page->preView && page->preView->exerciseStatus.has_value(); }));
    EXPECT_EQ(page->preView->labelPraticeCount->text(), "共5题");
    pf::RunLoop::main().runFor(0.3);
    pf::ui::tap(*page->preView->btnEnterStudy);
    std::shared_ptr<AnswerViewController> answer;
    ASSERT_TRUE(waitFor([&] {
        answer = std::dynamic_pointer_cast<AnswerViewController>(nav->topViewController());
        return answer != nullptr;
    }));
    EXPECT_EQ(answer->questionIdArr.size(), 5u);
    EXPECT_EQ(answer->unitResourceId, std::optional<std::int64_t>(kCourseResourcesExercise));
}

}  // namespace
