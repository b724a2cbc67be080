// Reading time of an image-group document on the manual clock with the stub server: the required
// time from the stored entry, the first reading's alert, the visitor's, a finished document, the
// footer's label, the seconds and the page of each report (ticks, swipes, back), offline reading,
// resigning and becoming active.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/reader/model/DocumentSaveData.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/reader/ImageGroupFixture.h"

using namespace reader_test;

namespace {

using pf::Value;
using pf::net::StubAnswer;
using Texts = std::vector<std::string>;

// Checks how an image-group reader counts seconds and hands them to the server. A test sets the
// stored entry with required and the server's answer with watched, both before openImageGroup,
// because the opening decides from them whether the alert appears and the timer starts. It then
// moves the clock with settle and reads studySecond, the label, or the reports recorded by the
// stub. Waits ending in .05 stop just after a tick, so that the tick of the last full second has
// been counted.
const char* const kLastPage = "/v1/37/101/document/getlastviewpage";
// Project 37 and course 101 are part of the path, so a report for another course would not be
// found by reports().
const char* const kImageGroupReadingTimeStat = "/v1/37/101/document/documentstat";

class ImageGroupReadingTimeTest : public ImageGroupFixture {
protected:
    void SetUp() override {
        ImageGroupFixture::SetUp();
        // The visitor flag lives in a shared instance and outlasts a test, so it is cleared both
        // before and after.
        VisitConfig::sharedInstance().setIsVisit(false);
        servePictures(3);
    }
    void TearDown() override {
        VisitConfig::sharedInstance().setIsVisit(false);
        ImageGroupFixture::TearDown();
    }
    // The required time is RatedSeconds × Duration, here the given seconds × 1. The ids must match
    // those of the opened document, or it counts as having no entry.
    static void required(std::int64_t seconds) {
        DocumentSaveData::saveResources({Value::object({{"Id", 7102}, {"RatedSeconds", seconds}, {"Duration", 1}})}, "101",
                                        "11");
    }
    // The answer names page 2, yet the first reports below carry page 1: the reader does not jump
    // to the stored page.
    void watched(std::int64_t seconds) {
        stub->on("POST", kLastPage, StubAnswer::envelope(Value::object({{"PageIndex", 2}, {"WatchedDuration", seconds}})));
    }
    // "seconds@page" of every report sent.
    Texts reports() const {
        Texts out;
        for (const auto& request : stub->requests())
            if (request.path == kImageGroupReadingTimeStat) out.push_back(field(request, "seconds") + "@" + field(request, "currentPage"));
        return out;
    }
    // A missing field gives "-", which keeps it apart from a field sent empty.
    static std::string field(const pf::net::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.form)
            if (key == name) return value;
        return "-";
    }
    bool alertShown() const { return !pf::ui::findViewsByText(*window, ImageGroupReader::kWatchWarnText).empty(); }
    // Looks at the label's own hidden flag, so controls that have faded do not make the time count
    // as hidden.
    bool timeShown() const { return !reader->footerView->labelStudyTime->hidden(); }
    std::string timeLabel() const { return reader->footerView->labelStudyTime->text(); }
    // An unset queue counts as empty. value_or returns a copy, which lives until the loop ends.
    static std::vector<int> queuedKinds() {
        std::vector<int> out;
        for (const auto& entry : OfflineDataManage::sharedInstance()->offlineDataArray.value_or(OfflineDataManage::Records{}))
            out.push_back(entry->kind());
        return out;
    }
    // The header's back button, brought back by a tap when the controls have faded.
    void back() {
        // A single tap brings the controls back; without it btnBack could not be reached after
        // five idle seconds.
        if (reader->areControlsHidden()) tapAt({160, 300});
        pf::ui::tap(*reader->headerView->btnBack);
        settle(0.5);
    }
};

// An entry with 0 seconds read makes this a first reading. Three seconds under the alert count
// nothing; closing it starts the timer, and 2.05 seconds give 2 ticks.
TEST_F(ImageGroupReadingTimeTest, TheFirstReadingStopsTheTimerUntilTheAlertIsClosedAndShowsOnce) {
    required(60);
    watched(0);
    openImageGroup(3);
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(reader->watchWarnAlertView->tag, ImageGroupReader::kWatchWarnTag);
    EXPECT_FALSE(reader->idleTimer);
    settle(3);
    EXPECT_EQ(reader->studySecond, 0);
    pf::ui::tap(*pf::ui::findViewsByText(*window, "我知道了").front());
    EXPECT_FALSE(alertShown());
    settle(2.05);
    EXPECT_EQ(reader->studySecond, 2);
    EXPECT_TRUE(timeShown());
    EXPECT_EQ(timeLabel(), "00:02 / 01:00");

    back();
    // The server still answers 0 seconds, so the alert stays away because of something kept on the
    // device, and the timer starts at once.
    openImageGroup(3);
    EXPECT_FALSE(alertShown());
    EXPECT_TRUE(reader->idleTimer);
}

TEST_F(ImageGroupReadingTimeTest, AVisitorGetsNoAlertAndTheTimerWaitsForTheApplicationToBecomeActive) {
    VisitConfig::sharedInstance().setIsVisit(true);
    required(60);
    watched(0);
    openImageGroup(3);
    EXPECT_FALSE(alertShown());
    settle(3);
    EXPECT_EQ(reader->studySecond, 0);
    // With no alert to close, the change from background to active is what starts the visitor's
    // timer.
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    settle(1.05);
    EXPECT_EQ(reader->studySecond, 1);
}

TEST_F(ImageGroupReadingTimeTest, AFinishedDocumentShowsNoAlertNoLabelButCountsAndReports) {
    required(60);
    watched(0);
    DocumentSaveData::finishLookDocumentWithCourseId("101", "11", "7102");
    openImageGroup(3);
    // The 30th tick still sends a report, although the document is finished and the label stays
    // hidden.
    settle(30.05);
    EXPECT_FALSE(alertShown());
    EXPECT_FALSE(timeShown());
    EXPECT_EQ(reports(), (Texts{"30@1"}));
}

TEST_F(ImageGroupReadingTimeTest, WithoutAnEntryTheLabelNeverShows) {
    // With 5 seconds already read this is no first reading, so the timer runs and the hidden label
    // is due to the missing entry alone.
    watched(5);
    openImageGroup(3);
    settle(3.05);
    EXPECT_EQ(reader->totalTime, 0);
    EXPECT_FALSE(timeShown());
}

TEST_F(ImageGroupReadingTimeTest, TheLabelGoesForGoodOnceTheReadTimeReachesTheRequiredTime) {
    required(10);
    watched(7);
    openImageGroup(3);
    settle(2.05);
    EXPECT_TRUE(timeShown());
    EXPECT_EQ(timeLabel(), "00:09 / 00:10");
    // 7 + 2 gives 00:09; the third tick reaches 10 and hides the label, and later ticks must not
    // bring it back.
    settle(1);
    EXPECT_FALSE(timeShown());
    settle(5);
    EXPECT_FALSE(timeShown());
}

// Each report carries the seconds counted since the one before and the page on screen.
TEST_F(ImageGroupReadingTimeTest, ReportsCarryTheSecondsSinceTheLastReportAndThePageOnScreen) {
    required(300);
    watched(5);
    openImageGroup(3);
    settle(30.05);
    EXPECT_EQ(reports(), (Texts{"30@1"}));
    // The swipe comes at tick 45 and hands over 45 - 30 = 15 with the page arrived at. The
    // periodic report still falls on tick 60 and carries the 15 since the swipe.
    settle(15);
    swipePage(1);
    EXPECT_EQ(reports(), (Texts{"30@1", "15@2"}));
    settle(15);
    EXPECT_EQ(reports(), (Texts{"30@1", "15@2", "15@2"}));
    settle(7);
    back();
    // What was counted after the 60th tick goes with back.
    EXPECT_EQ(reports(), (Texts{"30@1", "15@2", "15@2", std::to_string(reader->studySecond - 60) + "@2"}));
    // The swipe and the way back may take clock time themselves, so 30 + 15 + 15 + 7 = 67 is a
    // lower bound.
    EXPECT_GE(reader->studySecond, 67);
    EXPECT_FALSE(reader->idleTimer);
    EXPECT_EQ(navigation->topViewController(), below);
    EXPECT_TRUE(queuedKinds().empty());
}

TEST_F(ImageGroupReadingTimeTest, OfflineTicksSendNothingAndSwipesAndBackWaitInTheQueue) {
    required(300);
    watched(5);
    failReports();
    openImageGroup(3);
    // The reader opens while the network is up, and a moment passes for its first answers before
    // the connection is cut.
    settle(0.1);
    pf::net::Reachability::shared().setStatusForTests(0);
    settle(40);
    EXPECT_TRUE(reports().empty());
    // Tick 30 sent nothing, so the swipe carries all 40 seconds; back then carries what came after
    // them.
    swipePage(1);
    settle(5);
    back();
    EXPECT_EQ(reports(), (Texts{"40@2", std::to_string(reader->studySecond - 40) + "@2"}));
    settle();
    // Both attempts failed and wait as two entries of kind 1.
    EXPECT_EQ(queuedKinds(), (std::vector<int>{1, 1}));
}

TEST_F(ImageGroupReadingTimeTest, ResigningStopsTheTimerAndBecomingActiveStartsIt) {
    required(60);
    watched(5);
    openImageGroup(3);
    settle(2.05);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    EXPECT_FALSE(reader->idleTimer);
    settle(3);
    EXPECT_EQ(reader->studySecond, 2);
    // Going to the background sends no report; the 2 seconds stay counted and the next tick makes
    // 3.
    EXPECT_EQ(reports(), Texts{});
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    settle(1.05);
    EXPECT_EQ(reader->studySecond, 3);
}

}  // namespace
