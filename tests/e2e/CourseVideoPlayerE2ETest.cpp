// End to end: a catalogue video of course 101 played on the course page with real libvlc against
// the devserver, signed in as the sample learner. The player resumes at the server's position and
// plays on from there at the engine's pace; its reports reach "video/videostat" under the course
// with the video id, the interval in "vs" and the record token, at ten seconds of study and at the
// close; with the network gone they are merged into one, queued, and sent when the course page
// next appears; a first host that answers 404 falls back to the second; the watched duration
// follows the reports only as they join up from second 0. Over the playing lesson the notes tab's
// editors add, change and delete a note, and the player's ask button has the page present the
// question editor, whose question the server then lists.
// Real threads and the real clock: every wait is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/course/view/CourseMainViewController.h"
#include "app/player/model/SaveVideoStatModel.h"
#include "app/player/model/UserVideoModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/qa/model/ModelQAList.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/qa/view/editor/NoteEditView.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MediaPlayer.h"
#include "platform/net/Reachability.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/player/VideoTestSupport.h"
#include "tests/e2e/CoursePageHost.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

using pf::fw::MessageState;
using pf::media::PlayerState;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kCourseVideoPlayerCourse = 101;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The interval a report's "vs" carries: "v<video>u<course>s<start>e<end>" and one check digit.
std::pair<std::int64_t, std::int64_t> intervalOf(const devserver::Request& report) {
    const std::string vs = report.param("vs").value_or("");
    const auto s = vs.find('s');
    const auto e = vs.find('e', s);
    if (s == std::string::npos || e == std::string::npos || vs.size() < e + 3) return {-1, -1};
    return {std::stoll(vs.substr(s + 1, e - s - 1)), std::stoll(vs.substr(e + 1, vs.size() - e - 2))};
}

class CourseVideoPlayerE2E : public tc::test::QAWindowWorld {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        pf::media::MediaPlayer::resetForTests();  // the libvlc engine
        signInAs("learner", "pw");
    }
    void TearDown() override {
        if (page) page->closeBtnPress();
        pf::RunLoop::main().runFor(0.5);
        nav.reset();
        page.reset();
        pf::media::MediaPlayer::resetForTests();
        QAWindowWorld::TearDown();
    }
    void open() {
        page = tc::test::showCoursePage(*window, nav, kCourseVideoPlayerCourse, "安全生产入门");
        ASSERT_TRUE(waitFor([&] { return page->tableViewCourseMain->numberOfSections() == 4; }));
    }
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
        stat->courseId = kCourseVideoPlayerCourse;
        stat->startSecond = start;
        stat->endSecond = end;
        stat->firstPage();
        ASSERT_TRUE(answered());
    }
    // Requests of the client fail as with no network; the lesson's media, which libvlc fetches
    // itself, still arrives.
    void goOffline() {
        offline->setFallback(pf::net::StubAnswer::failure("no network"));
        pf::net::HttpClient::setShared(offline);
        pf::net::Reachability::shared().setStatusForTests(pf::net::NotReachable);
    }
    void comeBackOnline() {
        pf::net::HttpClient::setShared(client);
        pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
    }
    // The tab's button tapped, and its page scrolled fully into view.
    void showTab(const char* title, std::int64_t tab) {
        auto tabs = pf::ui::findViewsByText(*page->segmentView, title);
        ASSERT_FALSE(tabs.empty()) << title;
        pf::ui::tap(*tabs.front());
        const double x = static_cast<double>(tab - 1) * page->scrollView->bounds().width();
        ASSERT_TRUE(waitFor([&] { return page->scrollView->contentOffset().x == x; }));
    }
    static void pressSubmit(QAEditorScreen& editor) { pf::ui::tap(*editor.navigationView()->m_rightBtn()); }
    // What the page presents, the navigation controller shows over everything.
    std::shared_ptr<pf::ui::ViewController> presented() const { return nav->presentedViewController(); }
    template <class Editor>
    std::shared_ptr<Editor> presentedEditor() {
        std::shared_ptr<Editor> editor;
        EXPECT_TRUE(waitFor([&] {
            editor = std::dynamic_pointer_cast<Editor>(presented());
            return editor && editor->textViewComment;
        }));
        return editor;
    }
    CourseNoteTableViewCell* noteRow(const std::string& text) const {
        page->noteView->tableView->layoutIfNeeded();
        for (auto* view : pf::ui::findViewsByClass(*page->noteView->tableView, "CourseNoteTableViewCell",
                                                   pf::ui::Visibility::VisibleOnly))
            if (static_cast<CourseNoteTableViewCell*>(view)->note == text) return static_cast<CourseNoteTableViewCell*>(view);
        return nullptr;
    }
    std::shared_ptr<UserVideoEntity> watched(std::int64_t video) {
        auto model = ZTDataModel::modelWithObserver<UserVideoModel>(observer);
        model->getUserVideoInfo(video, kCourseVideoPlayerCourse);
        EXPECT_TRUE(answered());
        return model->entity();
    }

    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
    std::shared_ptr<video_test::RecordingObserver> observer = std::make_shared<video_test::RecordingObserver>();
    std::shared_ptr<pf::net::StubHttpClient> offline = std::make_shared<pf::net::StubHttpClient>();
};

TEST_F(CourseVideoPlayerE2E, TheWatchedDurationGrowsOnlyAsTheIntervalsJoinUpFromSecondZero) {
    report(5003, 10, 20);
    EXPECT_EQ(watched(5003)->WatchedDuration, 0);
    report(5003, 0, 10);
    EXPECT_EQ(watched(5003)->WatchedDuration, 20);
}

TEST_F(CourseVideoPlayerE2E, TheLessonResumesAtTheServersPositionAndReportsAtTenSecondsAndAtTheClose) {
    report(5003, 0, 12);
    // The learner's viewing record as the device keeps it from an earlier viewing: the player
    // takes its resume point from it when it appears, before the server's fresh answer is in.
    EXPECT_EQ(watched(5003)->CurrentPlayPosition, 12);
    open();
    server.clearReceived();
    const auto playing = Clock::now();
    play(5003, "安全帽的佩戴");
    auto player = page->myCtrl;
    ASSERT_TRUE(waitFor([&] { return player->curPosition_ >= 12; }));
    // From the resume point on, the lesson plays no faster than the clock.
    EXPECT_LE(player->curPosition_, 12 + secondsSince(playing) + 1);
    EXPECT_TRUE(player->movieView->layer().contents != nullptr || waitFor([&] { return player->movieView->layer().contents != nullptr; }));

    // Ten seconds of study: the open interval, from the resume point, is reported.
    ASSERT_TRUE(waitFor([&] { return !reports().empty(); }));
    const double studied = secondsSince(playing);
    const auto first = reports().front();
    EXPECT_EQ(first.param("videoId"), std::optional<std::string>("5003"));
    const auto [start, end] = intervalOf(first);
    EXPECT_EQ(start, 12);
    EXPECT_GT(end, start);
    EXPECT_LE(end, 12 + studied + 1);
    EXPECT_TRUE(first.param("record"));

    const std::size_t before = reports().size();
    page->closeBtnPress();
    ASSERT_TRUE(waitFor([&] { return reports().size() > before; }));
    pf::RunLoop::main().runFor(0.5);
    const auto last = intervalOf(reports().back());
    EXPECT_GE(last.second, end);
    EXPECT_EQ(watched(5003)->WatchedDuration, last.second);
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

TEST_F(CourseVideoPlayerE2E, ReportsMadeOfflineAreMergedQueuedAndSentWhenTheCoursePageNextAppears) {
    open();
    play(5003, "安全帽的佩戴");
    auto player = page->myCtrl;
    goOffline();
    server.clearReceived();

    // The tenth second of study keeps its interval on the device; the close merges the open one in.
    ASSERT_TRUE(waitFor([&] { return player->myOfflineDataArray.size() == 1; }));
    const std::int64_t kept = player->myOfflineDataArray.front()->endSecond;
    ASSERT_TRUE(waitFor([&] { return player->curPosition_ >= static_cast<double>(kept) + 2; }));
    pf::ui::tap(*page->closeBtn);
    auto queue = OfflineDataManage::sharedInstance();
    ASSERT_TRUE(waitFor([&] { return queue->getOfflineDataCount() == 1; }));
    EXPECT_TRUE(player->myOfflineDataArray.empty());
    const auto tried = offline->requestsTo("/v1/37/101/video/videostat");
    ASSERT_EQ(tried.size(), 1u) << offline->describe();
    EXPECT_TRUE(reports().empty());

    comeBackOnline();
    open();
    ASSERT_TRUE(waitFor([&] { return reports().size() == 1 && queue->getOfflineDataCount() == 0; }));
    const auto sent = reports().front();
    EXPECT_EQ(sent.param("vs"), tried.front().formValue("vs"));
    const auto [start, end] = intervalOf(sent);
    EXPECT_EQ(start, 0);
    EXPECT_GE(end, kept + 2);
    EXPECT_FALSE(sent.param("accessToken").value_or("").empty());
    EXPECT_EQ(watched(5003)->WatchedDuration, end);
    ASSERT_TRUE(waitFor([&] { return page->indicatorView->hidden(); }));
}

TEST_F(CourseVideoPlayerE2E, OverThePlayingLessonTheNotesTabAddsChangesAndDeletesANote) {
    open();
    play(5003, "安全帽的佩戴");
    showTab("笔记", CourseMainViewController::kNotes);
    ASSERT_TRUE(waitFor([&] { return page->noteView->noteList->dataLevel2 != nullptr; }));
    const auto total = page->noteView->noteList->dataLevel2->TotalCount;

    pf::ui::tap(*page->noteView->recordButton);
    auto add = presentedEditor<AddNoteView>();
    ASSERT_TRUE(add);
    pf::ui::typeText(*add->textViewComment, "看视频时记的笔记");
    pressSubmit(*add);
    ASSERT_TRUE(waitFor([&] { return !presented() && noteRow("看视频时记的笔记"); }));
    EXPECT_EQ(server.receivedAt("/v1/37/101/note/create").back().formValue("content"), "看视频时记的笔记");

    pf::ui::tap(*noteRow("看视频时记的笔记")->editButton);
    auto edit = presentedEditor<NoteEditView>();
    ASSERT_TRUE(edit);
    pf::ui::typeText(*edit->textViewComment, "（改过）");
    pressSubmit(*edit);
    ASSERT_TRUE(waitFor([&] { return !presented(); }));
    // The edit's "提交成功" toast lies over the list until it has faded.
    ASSERT_TRUE(waitFor([&] { return pf::ui::findViewsByText(*window, "提交成功").empty() && noteRow("看视频时记的笔记（改过）"); }));

    pf::ui::tap(*noteRow("看视频时记的笔记（改过）")->delButton);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("删除"));
    ASSERT_TRUE(waitFor([&] {
        return !noteRow("看视频时记的笔记（改过）") && page->noteView->noteList->dataLevel2->TotalCount == total;
    }));
}

TEST_F(CourseVideoPlayerE2E, ThePlayersAskButtonHasThePagePresentTheQuestionEditorAndTheServerListsTheQuestion) {
    open();
    play(5003, "安全帽的佩戴");
    auto player = page->myCtrl;
    player->setControlsHidden(false, false);
    pf::ui::tap(*player->switchBtn);
    ASSERT_TRUE(waitFor([&] { return !player->isPortraitDisplayMode_; }));
    player->setControlsHidden(false, false);
    pf::ui::tap(*player->askBtn);
    auto editor = presentedEditor<MyQACreateCtrl>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->courseId, std::optional<std::string>("101"));
    pf::ui::typeText(*editor->textViewComment, "视频里这一步为什么要这样做？");
    const double asked = player->curPosition_;
    pressSubmit(*editor);
    ASSERT_TRUE(waitFor([&] { return !presented(); }));
    // Back from the editor the lesson plays on from where it stood.
    EXPECT_TRUE(waitFor([&] { return player->playerState() == PlayerState::Playing && player->curPosition_ > asked; }))
        << static_cast<int>(player->playerState()) << " at " << player->curPosition_;
    EXPECT_LT(player->curPosition_, asked + 10);
    ASSERT_FALSE(server.receivedAt("/v1/37/101/quiz/create").empty());
    EXPECT_EQ(server.receivedAt("/v1/37/101/quiz/create").back().formValue("content"), "视频里这一步为什么要这样做？");

    auto list = pf::fw::Model::modelWithObserver<ModelQAList>(observer);
    list->getData_Pstart(0, 10, std::string("101"), 1);
    ASSERT_TRUE(waitFor([&] { return list->dataLevel2 != nullptr; }));
    ASSERT_FALSE(list->contentArray.empty());
    EXPECT_EQ(list->contentArray.front()->Content, "视频里这一步为什么要这样做？");
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

}  // namespace
