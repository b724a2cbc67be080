// The catalogue's download buttons on the course page: what a press does by the task's state, the
// network and the mobile-data setting; a video's task with all its addresses, the requests of its
// questions not yet on the device and its slide images in the image cache; an exercise's status,
// review start and question task; two quick presses on two videos.
#include <gtest/gtest.h>

#include "app/download/model/QLQuestionDownloadInfo.h"
#include "app/player/question/GetVideoQuestionModel.h"
#include "app/shell/CommonData.h"
#include "platform/framework/CachingImageView.h"
#include "tests/app/course/CourseResourceSupport.h"

using namespace course_test;

namespace {

Value videoRecord(Value questions = Value::list({}), std::int64_t linkDocument = 0) {
    return Value::object({{"Hosts", Value::list({"http://h1/v", "http://h2/v"})},
                          {"Files", Value::list({Value::object({{"Quality", 1}, {"Urls", "c/a_1.mp4"}, {"Size", 3}})})},
                          {"Questions", std::move(questions)},
                          {"LinkDocument", linkDocument},
                          {"LinkDocumentTimeSpan", Value::list({Value::object({{"PageNumber", 1}, {"Duration", 2}}),
                                                                Value::object({{"PageNumber", 2}, {"Duration", 3}})})}});
}

// The question comes wrapped in a list, the form in which the question request is answered. A test
// that needs the question itself takes the front element.
Value questionRecord(std::int64_t id) {
    return Value::list({Value::object({{"QuestionId", id}, {"QuestionType", 1}, {"Title", "题"}})});
}

class CourseDownloadTest : public CourseResourceFixture {
protected:
    // The mobile-data setting and the alert centre are shared by the whole process, so they are
    // put back before and after each test. A setting or an alert left behind would change what the
    // next press does.
    void SetUp() override {
        CourseResourceFixture::SetUp();
        CommonData::sharedInstance().setIsDownloadInAllNetwork(false);
        pf::ui::AlertCenter::shared().resetForTests();
    }
    void TearDown() override {
        pf::net::Reachability::shared().setDataNetworkType(0);
        CommonData::sharedInstance().setIsDownloadInAllNetwork(false);
        pf::ui::AlertCenter::shared().resetForTests();
        CourseResourceFixture::TearDown();
    }
    // The delay leaves room for a second press, or for a check, before the addresses arrive.
    void answerVideo(const Value& record, double delay = 0.2) {
        stub->on("POST", path("7/video/getvideourl"), StubAnswer::envelope(record).after(delay));
    }
    void press(std::int64_t id, std::int64_t type = 1, const char* title = "视频五") { page->download(id, type, dict(title)); }
    // The message of the alert on screen; none without one.
    std::optional<std::string> alertMessage() const {
        auto alert = pf::ui::AlertCenter::shared().top();
        return alert ? alert->alertMessage() : std::nullopt;
    }
    static constexpr const char* kDataNotice = "使用2G/3G/4G网络播放和下载，会消耗流量建议使用Wi-Fi网络播放和下载";
    static constexpr const char* kAllNetworks = "使用2G/3G/4G网络播放和下载，需打开设置中的\"2G/3G/4G\"播放和下载按钮";
    static constexpr const char* kNoNetwork = "请检查你的网络设置";
    static constexpr const char* kTwoG = "2G网络不可下载，建议使用WIFI网络播放和下载";
};

TEST_F(CourseDownloadTest, APressActsByTheTasksStateTheNetworkAndTheSetting) {
    enum Net { WiFi, Mobile, TwoG, None };
    struct Case {
        const char* name;
        std::optional<std::int64_t> status;  // of the video's task; none without one
        Net net;
        bool allNetworks;
        std::optional<std::int64_t> statusAfter;
        std::size_t requests;  // address requests sent
        const char* alert;     // the alert's message, none without an alert
    };
    // Waiting (0), running (1), finished (2) and failed (4) are settled by the status alone, which
    // is why a waiting task starts even offline. A paused task (3) or a missing one goes on to the
    // network checks. 2G refuses even with the setting on. Resuming a paused task on Wi-Fi sends
    // no request, as the task already exists.
    const Case cases[] = {
        {"downloading pauses", 1, Mobile, false, 3, 0, nullptr},
        {"waiting starts at once", 0, None, false, 1, 0, nullptr},
        {"finished does nothing", 2, WiFi, false, 2, 0, nullptr},
        {"failed does nothing", 4, WiFi, false, 4, 0, nullptr},
        {"paused on Wi-Fi is queued again", 3, WiFi, false, 1, 0, nullptr},
        {"none on Wi-Fi asks for the addresses", std::nullopt, WiFi, false, std::nullopt, 1, nullptr},
        {"none offline", std::nullopt, None, false, std::nullopt, 0, kNoNetwork},
        {"none on 2G", std::nullopt, TwoG, true, std::nullopt, 0, kTwoG},
        {"none on mobile, all networks on", std::nullopt, Mobile, true, std::nullopt, 0, kDataNotice},
        {"paused on mobile, all networks on", 3, Mobile, true, 3, 0, kDataNotice},
        {"none on mobile, all networks off", std::nullopt, Mobile, false, std::nullopt, 0, kAllNetworks},
    };
    answerVideo(videoRecord());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // Requests sent while opening the page, or by the case before, would otherwise be counted
        // with those of the press.
        stub->clearRecord();
        pf::ui::AlertCenter::shared().resetForTests();
        if (c.status) placeTask(5, *c.status);
        // The status tells Wi-Fi (2), mobile (1) and no network (0) apart. 2G is also mobile by
        // this value and differs in the data network type set next, where it is 1.
        pf::net::Reachability::shared().setStatusForTests(c.net == WiFi ? 2 : c.net == None ? 0 : 1);
        pf::net::Reachability::shared().setDataNetworkType(c.net == TwoG ? 1 : 3);
        CommonData::sharedInstance().setIsDownloadInAllNetwork(c.allNetworks);
        press(5);
        // The wait is shorter than the 0.2 s answer, so the row without a task on Wi-Fi sees its
        // request sent but still no task.
        settle(0.05);
        auto info = task(5);
        EXPECT_EQ(info ? std::optional<std::int64_t>(info->status) : std::nullopt, c.statusAfter);
        EXPECT_EQ(stub->count(path("7/video/getvideourl")), c.requests);
        EXPECT_EQ(alertMessage(), c.alert ? std::optional<std::string>(c.alert) : std::nullopt);
        // The page notes the pressed id and type in every row, even when the press downloads
        // nothing or ends in an alert.
        EXPECT_EQ(page->resourceId, std::optional<std::string>("5"));
        EXPECT_EQ(page->resType, 1);
        nav.reset();
        page.reset();
        resetDownloads();
    }
}

// An alert's button acts after the press has returned, so the id has to survive until then. The
// request must carry the id of the resource whose press raised the alert.
TEST_F(CourseDownloadTest, TheAlertsButtonsRequestTheAddressesOfThePressedResource) {
    answerVideo(videoRecord());
    open();
    online(true);
    pf::net::Reachability::shared().setStatusForTests(1);
    CommonData::sharedInstance().setIsDownloadInAllNetwork(true);
    press(5);
    ASSERT_EQ(alertMessage(), std::optional<std::string>(kDataNotice));
    // Going on from the data notice needs no change of the setting, which is on already. It sends
    // the address request that the press had held back.
    pf::ui::AlertCenter::shared().pressButton(0);
    settle(0.3);
    ASSERT_TRUE(task(5));
    EXPECT_EQ(stub->last(path("7/video/getvideourl")).formValue("videoId"), std::optional<std::string>("5"));

    CommonData::sharedInstance().setIsDownloadInAllNetwork(false);
    press(6, 1, "视频六");
    ASSERT_EQ(alertMessage(), std::optional<std::string>(kAllNetworks));
    // This button does two things: it turns the mobile-data setting on and then downloads. Both
    // the stored setting and task 6 are checked for that reason.
    pf::ui::AlertCenter::shared().pressButton("打开并下载");
    settle(0.3);
    EXPECT_TRUE(CommonData::sharedInstance().isDownloadInAllNetwork());
    EXPECT_TRUE(task(6));
}

TEST_F(CourseDownloadTest, AVisitorIsOnlyAskedToSignIn) {
    VisitConfig::sharedInstance().setIsVisit(true);
    open();
    press(5);
    settle(0.3);
    EXPECT_TRUE(pf::ui::AlertCenter::shared().top()) << "the login prompt";
    EXPECT_EQ(stub->count(path("7/video/getvideourl")), 0u);
    // The visitor check comes before the page notes the press. Elsewhere a press sets resourceId
    // even when nothing is downloaded; here it stays empty.
    EXPECT_FALSE(page->resourceId);
}

TEST_F(CourseDownloadTest, AVideosTaskCarriesAllItsAddressesAndOnlyUncachedQuestionsAreFetched) {
    // Question 31 is saved under its id first, so that the page finds it on the device when the
    // video's questions are looked through.
    auto cached = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(nullptr);
    cached->qIds = "31";
    // The element is copied out of the temporary list into a named value, because the next call
    // takes its address.
    const Value question = questionRecord(31).listValue()->front();
    cached->question = CQuestion::objectWithDictionary(&question);
    ASSERT_TRUE(cached->question);
    cached->saveCache();
    stub->on("POST", path("7/video/videoquestionlist"), StubAnswer::envelope(questionRecord(32)).after(0.1));
    // The first point in the video needs 31 and 32, the second 31 again. With 31 already saved,
    // one request remains, and it asks for "32" alone.
    answerVideo(videoRecord(Value::list({Value::object({{"QuestionInTime", 1}, {"QuestionIds", Value::list({31, 32})}}),
                                         Value::object({{"QuestionInTime", 2}, {"QuestionIds", Value::list({31})}})})));
    open();
    press(5);
    settle(0.3);
    auto info = task(5);
    ASSERT_TRUE(info);
    // The addresses follow the order of the hosts, with the same file path under both.
    EXPECT_EQ(info->urls, (std::vector<std::string>{"http://h1/v/c/a_1.mp4", "http://h2/v/c/a_1.mp4"}));
    EXPECT_EQ(info->script1, "安全生产");
    EXPECT_EQ(info->script2, "视频五");
    EXPECT_EQ(info->resourceType, 1);
    const auto asked = stub->requestsTo(path("7/video/videoquestionlist"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().formValue("qIds"), std::optional<std::string>("32"));
    EXPECT_EQ(stub->count(path("7/document/getdocumenturls")), 0u) << "no slide document";
}

TEST_F(CourseDownloadTest, TheSlideImagesGoIntoTheImageCacheThroughHiddenImageViews) {
    struct Case {
        const char* name;
        Value document;
        std::vector<std::string> loaded;
    };
    // The folder is joined with the page number: "slides" and page 2 give slides/2.jpg. A folder
    // that already ends in a slash must not get a second one. A PDF offers no pictures, so no
    // image view is added.
    const Case cases[] = {
        {"image folder", documentRecord("http://h1/doc", file("image", "slides")),
         {"http://h1/doc/slides/1.jpg", "http://h1/doc/slides/2.jpg"}},
        {"folder with its slash", documentRecord("http://h1/doc", file("image", "slides/")),
         {"http://h1/doc/slides/1.jpg", "http://h1/doc/slides/2.jpg"}},
        {"no image address", documentRecord("http://h1/doc", file("pdf", "a.pdf")), {}},
    };
    answerVideo(videoRecord(Value::list({}), 700));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub->on("POST", path("7/document/getdocumenturls"), StubAnswer::envelope(c.document).after(0.1));
        open();
        press(5);
        // The video's answer takes 0.2 s and the slide document's 0.1 s after it, so half a second
        // covers both requests in turn.
        settle(0.5);
        EXPECT_EQ(stub->last(path("7/document/getdocumenturls")).formValue("documentId"), std::optional<std::string>("700"));
        std::vector<std::string> loaded;
        // The image views are direct children of the page's view, and being hidden they load
        // pictures without showing them. Addresses are collected in the order of the subviews, so
        // the comparison also fixes the page order.
        for (const auto& child : page->view()->subviews())
            if (auto image = std::dynamic_pointer_cast<pf::fw::CachingImageView>(child)) {
                EXPECT_TRUE(image->hidden());
                loaded.push_back(image->address().value_or(""));
            }
        EXPECT_EQ(loaded, c.loaded);
        nav.reset();
        page.reset();
        resetDownloads();
        // The document answer of this case has to go before the next one. As that clears the other
        // rules too, the course and the video are answered anew.
        stub->clearRules();
        answerCourse(resourceCatalogue(), Value::list({}));
        answerVideo(videoRecord(Value::list({}), 700));
    }
}

TEST_F(CourseDownloadTest, AVideoWithoutAddressesTellsTheLearner) {
    // With neither hosts nor files no address can be built. The request itself succeeds, so the
    // tip comes from the empty result and no task may be added.
    answerVideo(Value::object({{"Hosts", Value::list({})}, {"Files", Value::list({})}}));
    open();
    press(5);
    settle(0.3);
    EXPECT_FALSE(task(5));
    EXPECT_TRUE(tipped("获取视频地址失败"));
}

TEST_F(CourseDownloadTest, AnExerciseAsksItsStatusThenAReviewStartThenAddsOneQuestionTask) {
    // The two requests run one after the other at 0.1 s each, so the 0.5 s wait covers both. The
    // start answer carries the question ids, 11 and 12, that end up in the task.
    stub->on("POST", path("7/exercise/status"),
             StubAnswer::envelope(Value::object({{"Status", 0}, {"TotalCount", 2}})).after(0.1));
    stub->on("POST", path("7/exercise/start"),
             StubAnswer::envelope(Value::object({{"SerialId", "S-9"},
                                                 {"PaperPart", Value::list({Value::object(
                                                                   {{"Title", "一"}, {"QuestionIds", Value::list({11, 12})}})})}}))
                 .after(0.1));
    open();
    press(81, 4, "练习");
    settle(0.5);
    EXPECT_EQ(stub->count(path("7/exercise/status")), 1u);
    ASSERT_EQ(stub->count(path("7/exercise/start")), 1u);
    // The page starts the exercise with isStart false, which marks it as a review start.
    EXPECT_EQ(stub->last(path("7/exercise/start")).formValue("isStart"), std::optional<std::string>("false"));
    // The cast checks the kind of task as well: an exercise is stored as a question task, which
    // has question ids and a course id of its own.
    auto info = std::dynamic_pointer_cast<QLQuestionDownloadInfo>(task(81));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->questionIds, (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(info->script2, "练习");
    EXPECT_EQ(info->courseId, std::optional<std::int64_t>(7));
    EXPECT_EQ(page->downloadResourseModelArray.size(), 2u);
}

TEST_F(CourseDownloadTest, TwoQuickPressesOnTwoVideosAddOnlyTheSecondsTask) {
    answerVideo(videoRecord(), 0.3);
    open();
    press(5);
    // Video 6 is pressed at 0.05 s, while the answer for 5 is due at 0.3 s. The later press of the
    // same kind wins, and the answer to the earlier one must add nothing.
    settle(0.05);
    press(6, 1, "视频六");
    settle(0.6);
    EXPECT_FALSE(task(5));
    ASSERT_TRUE(task(6));
    EXPECT_EQ(task(6)->script2, "视频六");
}

// Each task is named and typed after its own resource, whichever press came last.
TEST_F(CourseDownloadTest, EachTaskKeepsTheTitleAndTypeOfItsOwnPress) {
    struct Press {
        std::int64_t id;
        std::int64_t type;
        const char* title;
        int taskType;
    };
    // For the video and the document the task's type equals the pressed type. An exercise is
    // pressed as type 4, but its task carries the question task's own type.
    const Press video{5, 1, "视频五", 1}, document{71, 2, "讲义", 2},
        exercise{81, 4, "练习", QLQuestionDownloadInfo::kResourceType};
    // Both pairs run in both orders. Unlike two videos, two resources of different kinds do not
    // displace each other, so both tasks are expected.
    for (const auto& order : {std::vector<Press>{video, document}, std::vector<Press>{document, video},
                              std::vector<Press>{exercise, video}, std::vector<Press>{video, exercise}}) {
        SCOPED_TRACE(std::string(order.front().title) + " first");
        answerVideo(videoRecord(), 0.2);
        // The document's answer takes 1 s and the video's 0.2 s. With the document pressed first,
        // its answer comes after the video's press and answer, when the page's resourceId and
        // resType belong to the video. Its task must still be named 讲义 and have type 2.
        stub->on("POST", path("7/document/getdocumenturls"),
                 StubAnswer::envelope(documentRecord("http://h1/doc", file("pdf", "a.pdf"))).after(1));
        stub->on("POST", path("7/exercise/status"),
                 StubAnswer::envelope(Value::object({{"Status", 0}, {"TotalCount", 2}})).after(0.1));
        stub->on("POST", path("7/exercise/start"),
                 StubAnswer::envelope(Value::object(
                                          {{"SerialId", "S-9"},
                                           {"PaperPart", Value::list({Value::object({{"Title", "一"}, {"QuestionIds", Value::list({11, 12})}})})}}))
                     .after(0.1));
        open();
        for (const auto& one : order) {
            press(one.id, one.type, one.title);
            // The short gap puts the second press before any answer to the first, so both
            // downloads are under way together.
            settle(0.05);
        }
        // Two seconds outlast the slowest chain, the document's 1 s answer after a press at 0.05
        // s.
        settle(2);
        for (const auto& one : order) {
            auto info = task(one.id);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->script2, one.title);
            EXPECT_EQ(info->resourceType, one.taskType);
        }
        nav.reset();
        page.reset();
        resetDownloads();
    }
}

}  // namespace
