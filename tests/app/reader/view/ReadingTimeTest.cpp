// Reading time on the PDF screen, on the manual clock with the stub server: the required time from
// the stored entry, finished and first readings, the visitor's, the footer's label, the reports
// with the seconds not yet handed over, a refused report's seconds sent again, offline reading,
// the back alert's answers, leaving in its order, resigning and becoming active, a person reading.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/reader/model/DocumentSaveData.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/reader/ReaderTestSupport.h"
#include "tests/support/Shots.h"

using namespace reader_test;

namespace {

using pf::Value;
using pf::net::StubAnswer;
using Texts = std::vector<std::string>;

// Follows the reading seconds of a PDF screen from the tick to the server or the offline queue.
// required and watched must be called before present(), because the opening reads the stored entry
// and the last-page answer to choose between notice, label and timer. studySecond() counts this
// opening, while finshSecond adds the time read earlier and is what the label and the back alert
// show. Reports hand over seconds at each 30th tick and on leaving. The tests read the stub's
// requests, the queue and the notifications collected in posted.
const char* const kReadingTimeLastPage = "/v1/37/101/document/getlastviewpage";
// Reports are recognised by this path, whose 37 and 101 come from the project id set in SetUp and
// the courseId given to the screen.
const char* const kReadingTimeStat = "/v1/37/101/document/documentstat";

class ReadingTimeTest : public ReaderFixture {
protected:
    void SetUp() override {
        ReaderFixture::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        pf::UserDefaults::standard().set("lastLoginAccount", Value("li"));
        VisitConfig::sharedInstance().setIsVisit(false);
        // Both notifications go into one list, so a test can check their order as well. The text
        // is the name and, where the key is present, its value, as in "DocumentCtrl_msgCenter
        // popResourceCtrl".
        for (const char* name : {DocumentViewController::kMsgCenter, DocumentViewController::kCourseProcessChange})
            pf::NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const pf::Notification& n) {
                const Value* key = n.userInfo.get(DocumentViewController::kMsgCenterKey);
                posted.push_back(n.name + (key ? " " + key->toText() : ""));
            });
    }
    void TearDown() override {
        // The observer's lambda holds this, so it is removed first; a notification posted while
        // the screen is being released then no longer reaches the fixture.
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        screen.reset();
        VisitConfig::sharedInstance().setIsVisit(false);
        ReaderFixture::TearDown();
    }
    // The catalogue's entry of the document: required seconds = rated × duration.
    static void required(std::int64_t rated, std::int64_t duration = 1) {
        // The ids 7101, 101 and 11 are those that present() passes on. Without a matching entry
        // totalTime stays 0.
        DocumentSaveData::saveResources({Value::object({{"Id", 7101}, {"RatedSeconds", rated}, {"Duration", duration}})},
                                        "101", "11");
    }
    // The screen takes these seconds over as alreadyLookTime; 0 marks a first reading if nothing
    // is stored on the device.
    void watched(std::int64_t seconds) {
        stub->on("POST", kReadingTimeLastPage, StubAnswer::envelope(Value::object({{"PageIndex", 1}, {"WatchedDuration", seconds}})));
    }
    // Reports are accepted unless the test answered them first (the stub's first rule holds).
    std::shared_ptr<DocumentViewController> present(bool animated = false) {
        stub->on("POST", kReadingTimeStat, StubAnswer::envelope(Value::object({{"Result", true}})));
        screen = DocumentViewController::create(Value::object({{"fileTitle", "课程讲义"},
                                                              {"path", kSample.string()},
                                                              {"courseId", 101},
                                                              {"catalogId", 11},
                                                              {"documentId", 7101}}));
        host->presentViewController(screen, animated);
        // An animated opening needs half a second to finish before the screen can be checked.
        animated ? settle(0.5) : settle();
        return screen;
    }
    static void offline() { pf::net::Reachability::shared().setStatusForTests(0); }
    // The seconds of each report in the order sent. A request with an empty form gives "", a form
    // without the field "-".
    std::vector<std::string> reportedSeconds() const {
        std::vector<std::string> out;
        for (const auto& request : stub->requests())
            if (request.path == kReadingTimeStat) out.push_back(request.form.empty() ? "" : formValue(request, "seconds"));
        return out;
    }
    static std::string formValue(const pf::net::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.form)
            if (key == name) return value;
        return "-";
    }
    std::string timeLabel() const { return screen->viewFooter->labelStudyTime->text(); }
    // The label's own flag, which does not depend on whether the footer itself has faded.
    bool timeShown() const { return !screen->viewFooter->labelStudyTime->hidden(); }
    static int queued() { return OfflineDataManage::sharedInstance()->getOfflineDataCount(); }
    // An alert without a title adds an empty text, so the size of the list is still the number of
    // alerts shown.
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> out;
        for (const auto& alert : pf::ui::AlertCenter::shared().shown()) out.push_back(alert->alertTitle().value_or(""));
        return out;
    }
    static void press(const std::string& title) { pf::ui::AlertCenter::shared().pressButton(title); }
    // The back button as a person reaches it: the controls brought back by a tap when they faded.
    void back() {
        // Controls fade after some idle seconds, and a tap on a hidden button would not reach it.
        // The 0.3 seconds let them return before btnBack is tapped.
        if (screen->controlsHidden()) {
            tapAt({160, 300});
            settle(0.3);
        }
        pf::ui::tap(*screen->viewHeader->btnBack);
    }
    bool noticeShown() const { return !pf::ui::findViewsByText(*window, DocumentViewController::kWatchWarnText).empty(); }

    // The test keeps its own reference, so the counters can still be read after the screen has
    // been dismissed.
    std::shared_ptr<DocumentViewController> screen;
    Texts posted;
};

TEST_F(ReadingTimeTest, WithoutAnEntryNoTimeShowsAndBackLeavesAtOnce) {
    watched(5);
    present();
    settle(2);
    EXPECT_EQ(screen->totalTime, 0);
    EXPECT_FALSE(timeShown());
    // With no required time there is nothing left to earn, so back asks no question. The progress
    // change is posted before the message that closes the screen.
    back();
    EXPECT_TRUE(alertTitles().empty());
    EXPECT_EQ(posted, (Texts{"CourseCenter_courseProcessChange", "DocumentCtrl_msgCenter popResourceCtrl"}));
}

TEST_F(ReadingTimeTest, AFinishedDocumentHasNoNoticeNoLabelButStillReports) {
    required(60);
    DocumentSaveData::finishLookDocumentWithCourseId("101", "11", "7101");
    watched(0);
    present();
    // One tick past 30, so exactly one periodic report is due; a finished document still sends it.
    settle(31);
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(timeShown());
    EXPECT_EQ(reportedSeconds(), (std::vector<std::string>{"30"}));
    back();
    EXPECT_TRUE(alertTitles().empty());
}

TEST_F(ReadingTimeTest, AFirstReadingStopsTheTimerUntilTheNoticeIsClosedAndShowsOnce) {
    required(60);
    watched(0);
    present();
    ASSERT_TRUE(noticeShown());
    EXPECT_FALSE(screen->idleTimer);
    EXPECT_EQ(screen->_watchWarnAlertViewP->tag, DocumentViewController::kWatchWarnTag);
    tc::test::shot(*window, "pdf-reader-first-reading");
    // The notice holds the timer: three seconds pass and none is counted.
    settle(3);
    EXPECT_EQ(screen->studySecond(), 0);
    pf::ui::tap(*pf::ui::findViewsByText(*window, "我知道了").front());
    EXPECT_FALSE(noticeShown());
    settle(2.05);
    EXPECT_EQ(screen->studySecond(), 2);
    EXPECT_EQ(timeLabel(), "00:02 / 01:00");
    host->dismissViewControllerAnimated(false);
    screen.reset();
    // The server's answer is still 0 seconds, so a mark kept on the device prevents a second
    // notice, and the timer now starts at once.
    present();
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(screen->idleTimer);
}

TEST_F(ReadingTimeTest, AVisitorsFirstReadingShowsNoNoticeAndTheTimerStaysStopped) {
    VisitConfig::sharedInstance().setIsVisit(true);
    required(60);
    watched(0);
    present();
    EXPECT_FALSE(noticeShown());
    settle(3);
    EXPECT_EQ(screen->studySecond(), 0);
    // A visitor has no notice to close; coming back from the background starts the timer, and the
    // next 2.05 seconds give 2 ticks.
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    settle(2.05);
    EXPECT_EQ(screen->studySecond(), 2);
}

// Opened with an animation, the screen appears after the last-page answer has come.
TEST_F(ReadingTimeTest, AFirstReadingOpenedWithAnAnimationKeepsTheTimerStopped) {
    for (const bool visitor : {false, true}) {
        SCOPED_TRACE(visitor ? "visitor" : "learner");
        // The first pass leaves its mark under this key. Without the removal the visitor's pass
        // would not be a first reading.
        pf::UserDefaults::standard().remove(DocumentSaveData::returnKeyWithCourseId_andCatalogId_andDocumentId("101", "11", "7101"));
        VisitConfig::sharedInstance().setIsVisit(visitor);
        required(60);
        watched(0);
        present(true);
        EXPECT_EQ(noticeShown(), !visitor);
        // The end of the opening animation must not start a timer that the answer has already
        // stopped, for the learner or for the visitor.
        EXPECT_FALSE(screen->idleTimer);
        settle(3);
        EXPECT_EQ(screen->studySecond(), 0);
        if (visitor) {
            pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
            pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
        } else {
            pf::ui::tap(*pf::ui::findViewsByText(*window, "我知道了").front());
        }
        settle(2.05);
        EXPECT_EQ(screen->studySecond(), 2);
        host->dismissViewControllerAnimated(false);
        screen.reset();
        // The dismissal and what it leaves pending are finished before the next pass opens a new
        // screen.
        settle();
    }
}

TEST_F(ReadingTimeTest, TheLabelCountsUpAndHidesForGoodAtTheRequiredTime) {
    required(20);
    watched(15);
    present();
    EXPECT_TRUE(timeShown());
    settle(2.05);
    EXPECT_EQ(timeLabel(), "00:17 / 00:20");
    // 15 read before plus 2 gives 17; at the fifth tick 20 is reached and the label goes. Two more
    // seconds must not show it again.
    settle(3);
    EXPECT_FALSE(timeShown());
    EXPECT_EQ(screen->finshSecond, 20);
    settle(2);
    EXPECT_FALSE(timeShown());
    // The controls have faded as well by now, so the label has to be checked by its own flag.
    EXPECT_TRUE(screen->controlsHidden());
}

TEST_F(ReadingTimeTest, ReportsHandEachSecondOverOnceAndARefusedReportsSecondsGoAgain) {
    required(600);
    watched(40);
    // Set before present(), whose accepting rule would otherwise answer first. The first report is
    // refused, the next accepted.
    stub->onSequence("POST", kReadingTimeStat, {StubAnswer::envelope(Value::object({{"Result", false}})),
                                     StubAnswer::envelope(Value::object({{"Result", true}}))});
    present();
    settle(30.05);
    settle(30);
    settle(30);
    // The refused 30 stay open, so tick 60 sends 30 + 30 = 60. That is accepted, and tick 90 sends
    // just the 30 since then.
    EXPECT_EQ(reportedSeconds(), (std::vector<std::string>{"30", "60", "30"}));
    const auto& last = stub->requests().back();
    EXPECT_EQ(formValue(last, "currentPage"), "1");
    EXPECT_EQ(formValue(last, "duration"), "30");
    // A refusal is an answer, not a failed request, so its seconds wait in the screen and not in
    // the offline queue.
    EXPECT_EQ(queued(), 0);
}

TEST_F(ReadingTimeTest, AFailedReportWaitsOfflineWithItsSecondsAndIsNotSentAgain) {
    required(600);
    watched(40);
    // Here the request itself fails. Its 30 seconds move to the queue, and the second report
    // carries its own 30 alone; adding the first ones again would count them twice.
    stub->onSequence("POST", kReadingTimeStat, {StubAnswer::failure(), StubAnswer::envelope(Value::object({{"Result", true}}))});
    present();
    settle(60.05);
    EXPECT_EQ(reportedSeconds(), (std::vector<std::string>{"30", "30"}));
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(OfflineDataManage::sharedInstance()->offlineDataArray->front()->kind(), 1);
}

TEST_F(ReadingTimeTest, OfflineNoPeriodicReportAndTheBackStepQueuesTheOpeningsSecondsOnce) {
    required(600);
    watched(40);
    offline();
    // The failing rule has to precede present(), which adds an accepting one.
    stub->on("POST", kReadingTimeStat, StubAnswer::failure());
    present();
    // Tick 30 falls within this wait and sends nothing while offline.
    settle(35.05);
    EXPECT_TRUE(reportedSeconds().empty());
    EXPECT_FALSE(timeShown());
    back();
    settle(0.5);
    // The back step's report and the leaving step's carry every second of the opening between them.
    const auto reports = reportedSeconds();
    ASSERT_FALSE(reports.empty());
    // Offline the 40 seconds from the server do not arrive, so finshSecond holds this opening's
    // seconds alone. The first report carries them all, less what a second one brings.
    EXPECT_EQ(reports.front(), std::to_string(screen->finshSecond - (reports.size() > 1 ? std::stoi(reports[1]) : 0)));
    std::int64_t sum = 0;
    for (const auto& seconds : reports) sum += std::stoi(seconds);
    // However the seconds are split between the two steps, the sum must be what was counted: none
    // lost, none sent twice.
    EXPECT_EQ(sum, screen->studySecond());
    EXPECT_GE(sum, 35);
    EXPECT_EQ(DocumentSaveData::getAlreadyLookTimeWithCourseId("101", "11", "7101"), screen->finshSecond);
    EXPECT_EQ(posted, (Texts{"CourseCenter_courseProcessChange", "DocumentCtrl_msgCenter popResourceCtrl"}));
    // The screen has now finished leaving, and this must add no further report. The queue holds
    // one entry for each one sent.
    settle(0.5);
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_EQ(reportedSeconds(), reports);
    EXPECT_EQ(queued(), static_cast<int>(reports.size()));
}

TEST_F(ReadingTimeTest, TheBackAlertKeepsTheLearnerReadingOrLetsThemGo) {
    required(60);
    watched(5);
    present();
    // 5 read before and 5 ticks make 10 of 60, so the alert and the progress window both say
    // 00:00:10.
    settle(5.05);
    back();
    ASSERT_EQ(alertTitles(), (Texts{"继续阅读获取学时"}));
    EXPECT_EQ(pf::ui::AlertCenter::shared().shown().front()->alertMessage(), "已阅读00:00:10，需要阅读00:01:00可获得学时");
    tc::test::shot(*window, "pdf-reader-back-alert");
    auto progress = screen->viewDocumentReadProgress.lock();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->tag, DocumentViewController::kProgressWindowTag);
    EXPECT_TRUE(progress->hidden());
    EXPECT_EQ(progress->labStudyTime->text(), "00:00:10 / 00:01:00");
    // Shown for the picture alone and hidden again, as the screen keeps it.
    progress->setHidden(false);
    settle(1.6);
    tc::test::shot(*progress, "pdf-reader-progress-window");
    progress->setHidden(true);
    // Gives up the test's strong reference; with it the window would stay alive and the last check
    // below would fail.
    progress.reset();
    // The alert holds the timer: 1.6 and 5 seconds pass, and the count stays at 5.
    settle(5);
    EXPECT_EQ(screen->studySecond(), 5);
    // Resumed at once, then every second.
    press("继续阅读");
    // 5, one more at the press and three ticks make 9.
    settle(3.05);
    EXPECT_EQ(screen->studySecond(), 9);
    EXPECT_TRUE(posted.empty());
    back();
    // Taken before the answer, because back() may use clock time of its own. Fewer than 30 seconds
    // were counted, so no periodic report came before and this one carries them all.
    const auto counted = std::to_string(screen->studySecond());
    press("下次再看");
    EXPECT_EQ(posted, (Texts{"CourseCenter_courseProcessChange", "DocumentCtrl_msgCenter popResourceCtrl"}));
    settle();
    EXPECT_EQ(reportedSeconds(), (std::vector<std::string>{counted}));
    settle(0.5);
    EXPECT_FALSE(host->presentedViewController());
    // Leaving after the answer must not report the same seconds again.
    EXPECT_EQ(reportedSeconds().size(), 1u);
    EXPECT_FALSE(screen->idleTimer);
    EXPECT_FALSE(screen->viewDocumentReadProgress);
}

TEST_F(ReadingTimeTest, ResigningStopsTheTimerAndBecomingActiveStartsIt) {
    required(60);
    watched(5);
    present();
    settle(2.05);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    EXPECT_FALSE(screen->idleTimer);
    settle(3);
    // Three seconds in the background add nothing; the count goes on from 2 when the application
    // is active again.
    EXPECT_EQ(screen->studySecond(), 2);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    settle(1.05);
    EXPECT_EQ(screen->studySecond(), 3);
}

TEST_F(ReadingTimeTest, AnEmbeddedStripTakenOutStopsItsTimerForGood) {
    required(600);
    watched(5);
    screen = DocumentViewController::create(Value::object({{"path", kSample.string()}, {"courseId", 101},
                                                          {"catalogId", 11}, {"documentId", 7101}}));
    // The mode is set before view() is first asked for. The strip is added as a subview and not
    // presented, so present() and its accepting rule are not used.
    screen->isMiniShowMode = true;
    stub->on("POST", kReadingTimeStat, StubAnswer::envelope(Value::object({{"Result", true}})));
    host->view()->addSubview(screen->view());
    settle(2.05);
    EXPECT_EQ(screen->studySecond(), 2);
    // Taking the view out plays the part of leaving: the timer stops and the 2 seconds counted are
    // reported.
    screen->view()->removeFromSuperview();
    EXPECT_FALSE(screen->idleTimer);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    // Becoming active normally starts the timer again; for a strip that was taken out it must not.
    // The 40 seconds after it would otherwise reach a periodic report.
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    settle(40);
    EXPECT_EQ(screen->studySecond(), 2);
    EXPECT_EQ(reportedSeconds(), (std::vector<std::string>{"2"}));
}

TEST_F(ReadingTimeTest, TheStoredLastPageAnswerReplayedAtOpeningIsNotActedOn) {
    required(600);
    watched(77);
    present();
    EXPECT_EQ(screen->alreadyLookTime, 77);
    host->dismissViewControllerAnimated(false);
    screen.reset();
    offline();
    // The second opening has no network, and the stored answer with 77 seconds is not taken over:
    // alreadyLookTime stays 0.
    present();
    EXPECT_EQ(screen->alreadyLookTime, 0);
    EXPECT_FALSE(screen->getLastViewPageInfo);
    std::size_t asked = 0;
    // Each comparison adds 0 or 1. A total of 1 means that the offline opening sent no request of
    // its own.
    for (const auto& request : stub->requests()) asked += request.path == kReadingTimeLastPage;
    EXPECT_EQ(asked, 1u);
}

TEST_F(ReadingTimeTest, TheProgressWindowsContinueHidesItAndResumesTheTimer) {
    required(60);
    watched(5);
    present();
    settle(1.05);
    auto progress = screen->viewDocumentReadProgress.lock();
    ASSERT_TRUE(progress);
    // Stopped by hand after the first tick, so that any further counting comes from the button.
    screen->setTimerRun(false);
    // The screen keeps its window hidden (and under itself); shown and brought up, it answers.
    progress->setHidden(false);
    progress->superview()->bringSubviewToFront(progress.get());
    pf::ui::tap(*progress->btnContinue);
    EXPECT_TRUE(progress->hidden());
    // 1 counted before, one at once on continuing and two ticks in 2.05 seconds make 4.
    settle(2.05);
    EXPECT_EQ(screen->studySecond(), 4);
}

}  // namespace
