// The watch-time report as the server receives it, its check text, and reports sent one after
// another all reaching the server.
#include <gtest/gtest.h>

#include "app/player/model/SaveVideoStatModel.h"
#include "tests/app/player/VideoTestSupport.h"

using namespace video_test;

namespace {

// A report is a watched interval of one video, sent as a form whose vs text is worked out from the
// video, the course and the two seconds. report() fills a model without sending it, so a test can
// add further fields before it calls firstPage(). The form tests take the expected text from
// encryptVideoId() itself and so check which numbers go in; the table at the end fixes the text
// those numbers give.
class SaveVideoStatModelTest : public VideoFixture {
protected:
    std::shared_ptr<SaveVideoStatModel> report(const char* videoId, std::int64_t start, std::int64_t end) {
        auto m = model<SaveVideoStatModel>();
        m->videoId = videoId;
        m->courseId = 101;
        m->startSecond = start;
        m->endSecond = end;
        return m;
    }
};

TEST_F(SaveVideoStatModelTest, TheFormHoldsTheVideoTheCheckTextAndTheTerminalOnly) {
    stub->setFallback(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})));
    auto m = report("5001", 10, 20);
    m->catalogId = 3;
    m->unitId = 4;
    m->taskId = "T-9";
    m->firstPage();
    settle();
    const std::string at = path("101/video/videostat");
    EXPECT_EQ(fields(at), (Fields{"accessToken=tok", "videoId=5001", "vs=" + SaveVideoStatModel::encryptVideoId(5001, 101, 10, 20),
                                  "terminalType=2"}));
    EXPECT_EQ(observer->heard.back().answerClass, "SaveVideoStatRespone");
    EXPECT_EQ(observer->states().back(), MessageState::Succeeded);

    // The list above had no record field. Once a token is set, the same model sends it with its
    // next report.
    m->record = "R-1";
    m->firstPage();
    settle();
    EXPECT_EQ(stub->last(at).formValue("record"), "R-1");

    // A video id that is not a number goes out as 0, and the check text is made from that same 0,
    // so the two fields still agree.
    auto odd = report("abc", 0, 0);
    odd->firstPage();
    settle();
    EXPECT_EQ(stub->last(at).formValue("videoId"), "0");
    EXPECT_EQ(stub->last(at).formValue("vs"), SaveVideoStatModel::encryptVideoId(0, 101, 0, 0));
}

TEST_F(SaveVideoStatModelTest, ReportsSentOneAfterAnotherAllReachTheServer) {
    // The delay leaves the three reports pending together. Unlike the address request, a later one
    // must not cancel those before it, or watched time would be lost.
    stub->setFallback(StubAnswer::envelope(Value::object({{"Result", 1}})).after(1));
    std::vector<std::shared_ptr<SaveVideoStatModel>> stored;
    for (std::int64_t start : {0, 10, 20}) {
        stored.push_back(report("5001", start, start + 10));
        stored.back()->firstPage();
    }
    settle(2);
    EXPECT_EQ(stub->count(path("101/video/videostat")), 3u);
    std::size_t succeeded = 0;
    for (const auto& state : observer->states()) succeeded += state == MessageState::Succeeded;
    EXPECT_EQ(succeeded, 3u);
}

struct CheckCase {
    // The second number is called unit here, but the form test fills that place with the course id
    // 101.
    std::int64_t video, unit, start, end;
    const char* vs;
};

class VideoCheckTextTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(VideoCheckTextTest, EachNumberBehindItsTagThenOneCheckDigit) {
    const auto& c = GetParam();
    EXPECT_EQ(SaveVideoStatModel::encryptVideoId(c.video, c.unit, c.start, c.end), c.vs);
}

// In each row the closing digit is the last digit of the four numbers' sum: 7+8+9+9 = 33 gives 3,
// and 5001+101+10+20 = 5132 gives 2. No tag parts it from the end second, so "e202" is 20 followed
// by 2.
INSTANTIATE_TEST_SUITE_P(Reports, VideoCheckTextTest,
                         ::testing::Values(CheckCase{0, 0, 0, 0, "v0u0s0e00"}, CheckCase{5001, 101, 0, 0, "v5001u101s0e02"},
                                           CheckCase{5001, 101, 10, 20, "v5001u101s10e202"},
                                           CheckCase{7, 8, 9, 9, "v7u8s9e93"}));

}  // namespace
