// The course page's video side: the gates of a chosen resource, the 1.6 s preview before the player
// gets the video, the 0.8 s preview of a failed address request and its tips, the player embedded
// and reused for the next video, the next row across empty chapters, the player's commands (from its
// own player only), the closing timeline and the one-shot timer.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;
using pf::media::PlayerState;

namespace {

// Drives a course page in a test window against stubbed answers and a fake media engine. Answers
// are registered before open(), which shows the page and its catalogue; a test then chooses a
// resource or taps a row, lets time pass with settle() and reads the page's own fields. Tests that
// need other answers clear the rules and register the catalogue again, since clearing drops
// everything SetUp installed. The notification centre, the tips and the media engine are shared
// objects, so SetUp empties the recordings of the first two. The slides fixture at the end reuses
// all this with a video that needs a second request.
std::shared_ptr<CourseListEntity> courseVideoCourse7() {
    auto record = std::make_shared<CourseListEntity>();
    record->CourseId = 7;
    record->CourseTitle = "安全生产";
    record->CourseHour = 4;
    record->UserHour = 0;
    return record;
}

// Chapter 21 with videos 5 and 6, chapter 22 empty, chapter 23 with video 7.
Value videoCatalogue() {
    // In row paths, which count from zero, video 5 is {0, 0}, video 6 is {0, 1} and video 7 is {2,
    // 0}. Section 1 has no Resources key at all, which is the gap the next-row tests must cross.
    return Value::list({Value::object({{"CatalogId", 21},
                                       {"Title", "一"},
                                       {"Resources", Value::list({resource(5, 1, "视频五", 30, 0, 1, true),
                                                                  resource(6, 1, "视频六", 30, 0, 1)})}}),
                        Value::object({{"CatalogId", 22}, {"Title", "二"}}),
                        Value::object({{"CatalogId", 23},
                                       {"Title", "三"},
                                       {"Resources", Value::list({resource(7, 1, "视频七", 30, 0, 1)})}})});
}

Value courseVideoRecord() {
    return Value::object({{"Hosts", Value::list({"http://h1/v"})},
                          {"Files", Value::list({Value::object({{"Quality", 1}, {"Urls", "c/a_1.mp4"}, {"Size", 3}})})}});
}

// The stub, the window and settle() come from the base fixture, so its SetUp has to run first and
// its TearDown last.
class CourseVideoTest : public CourseFixture {
protected:
    void SetUp() override {
        CourseFixture::SetUp();
        // Recordings left by an earlier test would make posted() true for something this test
        // never caused.
        pf::NotificationCenter::defaultCenter().clearRecorded();
        pf::fw::TipCenter::shared().clearRecords();
        answerCourse(videoCatalogue(), Value::list({}));
        answerVideos();
        OfflineDataManage::resetForTests();
    }
    // The address takes 0.2 s, long enough for a test to look at the page before the answer and
    // well short of the 1.6 s preview, so it is the preview that decides when the player appears.
    void answerVideos() {
        stub->on("POST", path("7/video/getvideourl"), StubAnswer::envelope(courseVideoRecord()).after(0.2));
        stub->on("POST", path("7/video/uservideo"),
                 StubAnswer::envelope(Value::object({{"Duration", 30}, {"WatchedDuration", 30}, {"CurrentPlayPosition", 0}})));
        stub->on("POST", path("7/video/videostat"), StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})));
    }
    // The page is null when a test ended before open(). Its timer is stopped while the page still
    // exists, and the fixture lets go of the stack and the page before the shared offline and
    // download objects are reset.
    void TearDown() override {
        if (page) page->stopIdleTimer();
        nav.reset();
        page.reset();
        OfflineDataManage::resetForTests();
        QLDownloadManage::resetForTests();
        CourseFixture::TearDown();
    }
    // May be called again within one test: each call replaces the page and its navigation stack.
    // The course is set before the page goes into the window, and about 1 s has passed when it
    // returns.
    void open() {
        page = pf::fw::makeBoard<CourseMainViewController>();
        page->setEntity(courseVideoCourse7());
        nav = std::make_shared<pf::ui::NavigationController>(page);
        window->setRootViewController(nav);
        settle(0.5);
        page->qlSegmentSelectBtn(CourseMainViewController::kCatalogue);
        settle(0.5);
    }
    static Value dict(const char* title, std::int64_t catalog) {
        return Value::object({{"Title", title}, {"CatalogId", catalog}, {"CatalogTitle", "一"}});
    }
    // Calls the page directly and bypasses the table, so no row counts as tapped. Tests that
    // depend on the next row use tapRow instead.
    void choose(std::int64_t video, const char* title = "视频五") { page->showResource(1, video, dict(title, 21)); }
    // The cast is unchecked and requires the shared player to be the fake one while these tests
    // run.
    static pf::media::FakeMediaPlayer& engine() {
        return static_cast<pf::media::FakeMediaPlayer&>(*pf::media::MediaPlayer::shared());
    }
    std::size_t addressRequests() const { return stub->count(path("7/video/getvideourl")); }
    // True only for a direct child of the page's view. A null view counts as not shown, so callers
    // need no check of their own.
    bool inPage(const std::shared_ptr<pf::ui::View>& shown) const { return shown && shown->superview() == page->view().get(); }
    // Matches by name alone, whoever the sender was, among everything recorded since the last
    // clearRecorded().
    bool posted(const char* name) const {
        const auto& all = pf::NotificationCenter::defaultCenter().recorded();
        return std::any_of(all.begin(), all.end(), [name](const auto& one) { return one.name == name; });
    }
    // Searches the whole window and passes Visibility::Any, so a match does not depend on the
    // view's visibility state.
    bool shows(const char* text) const { return !pf::ui::findViewsByText(*window, text, pf::ui::Visibility::Any).empty(); }
    // The object is the sender's identity: the page obeys a command only when it is the page's own
    // player. The command's name travels in the payload under kMsgCenterKey.
    void command(const char* name, const void* object) {
        pf::NotificationCenter::defaultCenter().post(VLCMovieViewCtrl::kMsgCenter, object,
                                                     Value::object({{VLCMovieViewCtrl::kMsgCenterKey, name}}));
    }

    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(CourseVideoTest, AVideoWaitsBehindItsPreviewFor16SecondsThenPlaysInThePanel) {
    open();
    choose(5);
    settle(0.05);
    EXPECT_EQ(addressRequests(), 1u);
    EXPECT_EQ(stub->last(path("7/video/getvideourl")).formValue("videoId"), std::optional<std::string>("5"));
    ASSERT_TRUE(page->currentResourseView);
    EXPECT_EQ(page->currentResourseView->className(), "CourseLoadingTipView");
    // At 1.05 s in all the address has long arrived, yet there must be no player. The next wait
    // brings the total to 1.75 s, just past the 1.6 s mark.
    settle(1.0);  // answered at 0.2 s, held by the preview
    EXPECT_FALSE(page->myCtrl);
    settle(0.7);
    ASSERT_TRUE(page->myCtrl);
    EXPECT_TRUE(inPage(page->myCtrl->view()));
    EXPECT_EQ(page->myCtrl->ShowType, 1);
    EXPECT_EQ(page->myCtrl->urlArr, (std::vector<std::string>{"http://h1/v"}));
    EXPECT_EQ(page->getCurrentMovieViewCtrl(), page->myCtrl);
    EXPECT_EQ(page->currentResourseId, 5);
}

TEST_F(CourseVideoTest, ChoosingTheShownResourceAgainOrDuringTheAnimationDoesNothing) {
    open();
    choose(5);
    settle(0.05);
    choose(5);
    // The flag is set by hand, so the second gate is tested without hitting the moment of a real
    // animation. The first gate is the repeated id 5 above; one request in total shows that both
    // held.
    page->isPreviewAnimation = true;
    choose(6, "视频六");
    settle(0.05);
    EXPECT_EQ(addressRequests(), 1u);
    EXPECT_EQ(page->currentResourseId, 5);
}

TEST_F(CourseVideoTest, AVisitorWithoutAPreviewIsAskedToSignIn) {
    // Visitor mode is switched on before the page is created. The test then checks that no address
    // is asked for and that no resource becomes the current one.
    VisitConfig::sharedInstance().setIsVisit(true);
    open();
    page->showResource(0, 0, std::nullopt);
    settle(0.05);
    EXPECT_EQ(addressRequests(), 0u);
    EXPECT_EQ(page->currentResourseId, 0);
}

TEST_F(CourseVideoTest, AFailedAddressClosesThePreviewAfter08SecondsWithItsTip) {
    // Clearing removes the catalogue's rules too, so they are registered again before the failing
    // address rule.
    stub->clearRules();
    answerCourse(videoCatalogue(), Value::list({}));
    stub->on("POST", path("7/video/getvideourl"), StubAnswer::failure().after(0.1));
    open();
    choose(5);
    // The failure arrives at 0.1 s. At 0.5 s the tip is already up while the preview still stands;
    // at 1.0 s, past the 0.8 s limit, the resource is closed.
    settle(0.5);
    EXPECT_TRUE(shows("获取视频地址失败"));
    EXPECT_NE(page->currentResourseId, 0);  // the preview holds until 0.8 s
    settle(0.5);
    EXPECT_EQ(page->currentResourseId, 0);
    EXPECT_FALSE(page->myCtrl);
}

TEST_F(CourseVideoTest, OfflineTheFailureTipNamesTheMissingNetwork) {
    stub->clearRules();
    answerCourse(videoCatalogue(), Value::list({}));
    stub->on("POST", path("7/video/getvideourl"), StubAnswer::failure().after(0.1));
    open();
    choose(5);
    // The network goes away after the choice but before the failure at 0.1 s. The request fails
    // just as in the test above, so only the network state can account for the different tip.
    online(false);
    settle(0.5);
    EXPECT_TRUE(shows("当前无网络连接，请检查网络后重试"));
    settle(0.5);
    EXPECT_EQ(page->currentResourseId, 0);
}

TEST_F(CourseVideoTest, AnAnswerWithoutFilesShowsNoPlayer) {
    stub->clearRules();
    answerCourse(videoCatalogue(), Value::list({}));
    stub->on("POST", path("7/video/getvideourl"), StubAnswer::envelope(Value::object({{"Hosts", Value::list({})}})));
    open();
    choose(5);
    settle(2.0);
    // Waits 2.0 s, past the preview, so a late player would be seen. A controller that exists
    // without its view in the page also passes.
    EXPECT_FALSE(page->myCtrl && inPage(page->myCtrl->view()));
}

TEST_F(CourseVideoTest, TheNextVideoReusesThePlayerWithItsLoadingTip) {
    open();
    choose(5);
    settle(2.0);
    ASSERT_TRUE(page->myCtrl);
    auto first = page->myCtrl;
    command(VLCMovieViewCtrl::kSwitchOrientation, first.get());  // full screen: the player stays for the next video
    settle(0.5);
    ASSERT_FALSE(page->isMiniShowMode);
    // Set by hand so that the test can see the switch to the next video clear it.
    page->hasNext = true;
    page->currentResourseId = 5;
    page->showResource(1, 6, dict("视频六", 21));
    settle(0.05);
    // In full screen the loading tip belongs inside the player's own view, not in the page where
    // the first video's preview stood.
    EXPECT_TRUE(page->tipView && page->tipView->superview() == first->view().get());
    settle(2.0);
    // The same controller must survive the switch, with only its content changed: the title now
    // names video 6.
    EXPECT_EQ(page->myCtrl, first);
    EXPECT_EQ(page->currentResourseId, 6);
    EXPECT_FALSE(page->hasNext);
    EXPECT_EQ(first->fileTitle, std::optional<std::string>("视频六"));
}

// Taps run through the whole catalogue: {0, 0} leads to {0, 1}, {0, 1} jumps over empty section 1
// to {2, 0}, and {2, 0}, the last video, has no successor.
TEST_F(CourseVideoTest, TheNextRowSkipsEmptyChaptersAndEndsAfterTheLast) {
    open();
    auto& table = *page->tableViewCourseMain;
    ASSERT_TRUE(table.tapRow({0, 0}));
    EXPECT_EQ(page->hasNextIndex(), (std::optional<pf::ui::IndexPath>(pf::ui::IndexPath{0, 1})));
    ASSERT_TRUE(table.tapRow({0, 1}));
    EXPECT_EQ(page->hasNextIndex(), (std::optional<pf::ui::IndexPath>(pf::ui::IndexPath{2, 0})));
    ASSERT_TRUE(table.tapRow({2, 0}));
    EXPECT_EQ(page->hasNextIndex(), std::nullopt);
}

TEST_F(CourseVideoTest, TheNextVideoOpensEvenWhenItsRowIsScrolledOutOfView) {
    pf::ValueList videos;
    // Twelve videos, ids 5 to 16, in a single chapter, so that the table is taller than its frame
    // and row {0, 1} can be scrolled away.
    for (std::int64_t id = 5; id < 17; ++id) videos.push_back(resource(id, 1, "视频", 30, 0, 1, id == 5));
    stub->clearRules();
    answerCourse(Value::list({Value::object({{"CatalogId", 21}, {"Title", "一"}, {"Resources", Value(videos)}})}), Value::list({}));
    answerVideos();
    open();
    auto& table = *page->tableViewCourseMain;
    ASSERT_TRUE(table.tapRow({0, 0}));
    settle(2.0);
    ASSERT_TRUE(page->myCtrl);
    table.layoutIfNeeded();
    // Scrolls to the very end; the lower bound of 0 keeps the offset valid if the content were
    // shorter than the frame. The layout pass that follows lets the table drop the cells that left
    // the view.
    table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.frame().size.height)});
    table.layoutIfNeeded();
    ASSERT_FALSE(table.cellForRowAtIndexPath({0, 1})) << "the next row lies out of view";
    command(VLCMovieViewCtrl::kPlayNextResource, page->myCtrl.get());
    settle(0.05);
    EXPECT_EQ(page->currentResourseId, 6);
    EXPECT_EQ(stub->last(path("7/video/getvideourl")).formValue("videoId"), std::optional<std::string>("6"));
}

// Choosing a second video while the first plays makes the catalogue ask for the learner's states
// again, and its answer reloads the table: the next video still follows the one last tapped.
TEST_F(CourseVideoTest, TheNextRowFollowsTheLastTappedRowAfterTheCatalogueReloads) {
    struct Case {
        pf::ui::IndexPath tapped;
        std::optional<pf::ui::IndexPath> next;
    };
    // The first case must still find {2, 0} across the empty chapter, the second must still find
    // nothing after the last video.
    for (const Case& one : {Case{{0, 1}, pf::ui::IndexPath{2, 0}}, Case{{2, 0}, std::nullopt}}) {
        SCOPED_TRACE(one.tapped.section * 10 + one.tapped.row);
        open();
        ASSERT_TRUE(page->tableViewCourseMain->tapRow({0, 0}));
        settle(2.0);
        ASSERT_TRUE(page->myCtrl);
        // Counted before the second tap, so that a higher count afterwards proves the catalogue
        // really was asked for again. Without that proof the test could pass with no reload at
        // all.
        const std::size_t states = stub->count(path("7/course/usercataloglist"));
        ASSERT_TRUE(page->tableViewCourseMain->tapRow(one.tapped));
        settle(2.5);
        ASSERT_GT(stub->count(path("7/course/usercataloglist")), states);  // the reload happened
        EXPECT_EQ(page->hasNextIndex(), one.next);
        // The next round replaces the page, and TearDown stops the timer of the last page only.
        page->stopIdleTimer();
    }
}

TEST_F(CourseVideoTest, OnlyItsOwnPlayersCommandsAreObeyed) {
    open();
    choose(5);
    settle(2.0);
    ASSERT_TRUE(page->myCtrl);
    // The address of a local variable serves as a sender that is certainly not the page's player.
    int other = 0;
    command(VLCMovieViewCtrl::kPopResourceCtrl, &other);
    command("noSuchCommand", page->myCtrl.get());
    settle(0.5);
    EXPECT_EQ(page->currentResourseId, 5);
    command(VLCMovieViewCtrl::kPopResourceCtrl, page->myCtrl.get());
    settle(0.05);
    EXPECT_EQ(page->currentResourseId, 0);
}

TEST_F(CourseVideoTest, ClosingStopsAtOnceAndRemovesThePlayerAfter03Seconds) {
    open();
    choose(5);
    settle(2.0);
    ASSERT_TRUE(page->myCtrl);
    // Keeps the player alive after the page lets go of it, so that its view can still be examined.
    auto player = page->myCtrl;
    settle(1.0);
    pf::NotificationCenter::defaultCenter().clearRecorded();
    const std::size_t points = stub->count(path("point/checkcoursepoint"));
    page->closeBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    // Checked with no settle() in between: the sound stops and the progress notice goes out within
    // the button's own action. Only the removal of the view waits, still there at 0.2 s and gone
    // at 0.4 s.
    EXPECT_NE(engine().state(), PlayerState::Playing);
    EXPECT_TRUE(posted(CourseMainViewController::kProcessChange));
    settle(0.2);
    EXPECT_TRUE(inPage(player->view()));
    settle(0.2);
    EXPECT_FALSE(inPage(player->view()));
    EXPECT_FALSE(page->getCurrentMovieViewCtrl());
    EXPECT_GT(stub->count(path("point/checkcoursepoint")), points);
    EXPECT_TRUE(nav->isLeftPanPopEnabled());
}

TEST_F(CourseVideoTest, APlayerReplacedByAnotherResourceStaysSilentWhenATopicReturns) {
    open();
    choose(5);
    settle(2.0);
    ASSERT_TRUE(page->myCtrl);
    choose(6, "视频六");
    // Video 6 is still behind its preview here and stays there through the 0.2 s wait below, 0.5 s
    // in all against 1.6 s. If the engine played, it could only be the replaced player.
    settle(0.3);
    ASSERT_EQ(page->currentResourseView->className(), "CourseLoadingTipView");
    EXPECT_NE(engine().state(), PlayerState::Playing);
    // What a topic screen's back button posts.
    pf::NotificationCenter::defaultCenter().post(VLCMovieViewCtrl::kBackToQAList, nullptr, Value());
    settle(0.2);
    EXPECT_NE(engine().state(), PlayerState::Playing) << "the replaced player plays nothing out of sight";
}

TEST_F(CourseVideoTest, ClosingThePreviewTellsNoProgress) {
    open();
    choose(5);
    settle(0.05);
    pf::NotificationCenter::defaultCenter().clearRecorded();
    // Closes at 0.05 s, before the address answer at 0.2 s. The later wait of 2.0 s goes past both
    // that answer and the end of the preview, so a player opened by the late answer would show.
    page->closeBtnPress();
    settle(0.5);
    EXPECT_FALSE(posted(CourseMainViewController::kProcessChange));
    EXPECT_EQ(page->currentResourseId, 0);
    settle(2.0);
    EXPECT_FALSE(page->myCtrl && inPage(page->myCtrl->view()));  // the held answer is dropped
}

TEST_F(CourseVideoTest, TheOneShotTimerIsHeldUntilStoppedEvenAfterItFired) {
    open();
    int first = 0, second = 0, third = 0;
    page->resetIdleTimerWithTimeInterval(0.5, [&first] { ++first; });
    // Refused rather than put in place of the first: a timer is already held. After the first
    // fires at 0.5 s it still occupies the place, so the request at line two of this kind is
    // refused as well and second stays 0.
    page->resetIdleTimerWithTimeInterval(0.2, [&second] { ++second; });
    settle(1.0);
    page->resetIdleTimerWithTimeInterval(0.2, [&second] { ++second; });
    settle(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Stopping is what frees the place, so the third timer is accepted and fires once.
    page->stopIdleTimer();
    page->resetIdleTimerWithTimeInterval(0.2, [&third] { ++third; });
    settle(0.5);
    EXPECT_EQ(third, 1);
}

TEST_F(CourseVideoTest, SwitchOrientationPutsThePlayerInFullScreenAndBack) {
    open();
    choose(5);
    settle(2.0);
    ASSERT_TRUE(page->myCtrl);
    command(VLCMovieViewCtrl::kSwitchOrientation, page->myCtrl.get());
    settle(0.5);
    EXPECT_FALSE(page->myCtrl->isPortraitDisplayMode_);
    // The same command toggles, so sending it a second time brings the portrait display back.
    command(VLCMovieViewCtrl::kSwitchOrientation, page->myCtrl.get());
    settle(0.5);
    EXPECT_TRUE(page->myCtrl->isPortraitDisplayMode_);
}

}  // namespace

// A video linked to slide document 70: its addresses are asked for, and only their answer hands
// the video to the player, with the page folder in its play information.
class CourseVideoSlidesTest : public CourseVideoTest {
protected:
    // Replaces the rules made by SetUp, so it must be called before open(). The document's answer
    // is left to the caller, who can delay it or make it fail; the two time spans give one entry
    // each for pages 1 and 2.
    void answerVideoWithSlides(StubAnswer document) {
        stub->clearRules();
        answerCourse(videoCatalogue(), Value::list({}));
        Value record = courseVideoRecord();
        record.set("LinkDocument", Value(70));
        record.set("LinkDocumentTimeSpan", Value::list({Value::object({{"PageNumber", 1}, {"Duration", 0}}),
                                                       Value::object({{"PageNumber", 2}, {"Duration", 10}})}));
        stub->on("POST", path("7/video/getvideourl"), StubAnswer::envelope(record).after(0.1));
        stub->on("POST", path("7/document/getdocumenturls"), std::move(document));
    }
    static Value slideDocument() {
        return Value::object({{"Hosts", Value::list({"http://h1/doc"})},
                              {"Files", Value::list({Value::object({{"Type", "image"}, {"Urls", "slides"}})})}});
    }
};

TEST_F(CourseVideoSlidesTest, TheSlideAddressesComeBeforeThePlayerAndNameItsPageFolder) {
    answerVideoWithSlides(StubAnswer::envelope(slideDocument()).after(0.5));
    open();
    choose(5);
    // The video address arrives at 0.1 s and sets off the document request, whose answer takes 0.5
    // s more. At 0.3 s the request is therefore out and still unanswered.
    settle(0.3);
    ASSERT_EQ(stub->count(path("7/document/getdocumenturls")), 1u);
    EXPECT_EQ(stub->last(path("7/document/getdocumenturls")).formValue("documentId"), std::optional<std::string>("70"));
    EXPECT_FALSE(page->myCtrl);  // the video waits for its slides
    settle(1.5);
    ASSERT_TRUE(page->myCtrl);
    EXPECT_EQ(page->myCtrl->synFileArr.size(), 2u);
    EXPECT_TRUE(page->myCtrl->isMutilScreen_);
    EXPECT_EQ(page->myCtrl->imgFileDir, "http://h1/doc/slides/");
    // The first slide shown is page 1, addressed as the folder followed by the page number and
    // ".jpg".
    EXPECT_EQ(page->myCtrl->lectureView->address(), std::optional<std::string>("http://h1/doc/slides/1.jpg"));
}

TEST_F(CourseVideoSlidesTest, WithoutItsSlidesTheVideoIsNotPlayed) {
    answerVideoWithSlides(StubAnswer::failure().after(0.1));
    open();
    choose(5);
    settle(0.5);
    EXPECT_TRUE(shows("获取文档地址失败"));
    // Waits past the 1.6 s preview, when a video with its slides would have started, to show that
    // the failed document request stops playback altogether and does not merely delay it.
    settle(2.0);
    EXPECT_FALSE(page->myCtrl);
}
