/*
 * Checks how two log layouts turn trace events into text lines and elapsed times, and what the
 * upload layout puts in the upload manager's queue. Events are built by hand, with a tab-separated
 * record as message and a chosen millisecond stamp, and go one after another to a layout, which
 * returns a line or nothing and writes the measured time into the event's useTime. A layout
 * remembers earlier stamps, so the order of events matters. The upload manager, notification
 * center and logger are shared by the process and are reset here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/log/LqLogEvent.h"
#include "app/service/log/LqSimpleLayout.h"
#include "app/service/log/LqUploadAppender.h"
#include "app/service/log/LqUploadLayout.h"
#include "app/service/log/ZTUserLogUploadManager.h"
#include "app/service/log/ZtFormatLogRecord.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

struct Step {
    const char* status;
    std::int64_t at;
};

// Its address is the identity of the traced object, so the steps of a sequence belong together.
const int kObject = 0;

// The message comes from the real record formatter, which cuts the status to ten characters:
// "start(LoadView)" reaches the layout as "start(Load".
std::unique_ptr<LqLogEvent> traceEvent(const char* status, std::int64_t at,
                                       const char* file = "CourseViewController.mm", const void* object = &kObject) {
    auto event = std::make_unique<LqLogEvent>();
    event->millisecondsSinceStart = at;
    event->fileName = file;
    event->lineNumber = 42;
    event->message = ZtFormatLogRecord("CourseViewController", object, status, 0, std::nullopt);
    return event;
}

class TraceLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::NotificationCenter::defaultCenter().resetForTests();
        ZTUserLogUploadManager::sharedInstance().resetForTests();
    }
    // No online parameters arrive in these tests, so an uploaded line stays in this array and can
    // be counted.
    static std::size_t queued() { return ZTUserLogUploadManager::sharedInstance().tmpUserLogArray.size(); }
};

// The screen's own records, then a signal record after it appeared.
const std::vector<Step> kScreenSteps = {
    {"init", 20}, {"start(LoadView)", 100}, {"DidLoadEND", 350}, {"DidAppear", 500}, {"createViews", 900}};

TEST_F(TraceLayoutTest, SimpleLayoutShowsOnlyTheTimeFromLoadedToAppeared) {
    LqSimpleLayout layout;
    std::vector<std::int64_t> times;
    for (const Step& step : kScreenSteps) {
        auto event = traceEvent(step.status, step.at);
        ASSERT_TRUE(layout.format(*event));
        times.push_back(event->useTime);
    }
    // DidAppear is measured from DidLoadEND, 500 - 350 = 150. DidLoadEND itself stays 0 here
    // although a start came before it.
    EXPECT_EQ(times, (std::vector<std::int64_t>{0, 0, 0, 150, 0}));
}

TEST_F(TraceLayoutTest, UploadLayoutMeasuresLoadAndAppearThenForgetsTheObject) {
    LqUploadLayout layout;
    std::vector<std::int64_t> times;
    for (const Step& step : kScreenSteps) {
        auto event = traceEvent(step.status, step.at);
        ASSERT_TRUE(layout.format(*event)) << step.status;
        times.push_back(event->useTime);
    }
    // This layout times the load as well: 350 - 100 = 250 from the start to DidLoadEND, then 500 -
    // 350 = 150 to DidAppear.
    EXPECT_EQ(times, (std::vector<std::int64_t>{0, 0, 250, 150, 0}));
    EXPECT_TRUE(layout.logDic().empty());
}

TEST_F(TraceLayoutTest, UploadLayoutTimesRequestsAndClearsOnFinish) {
    LqUploadLayout layout;
    const int request = 0;
    auto init = traceEvent("init", 10, "ApiRoutine.cpp", &request);
    auto show = traceEvent("show", 40, "ApiRoutine.cpp", &request);
    auto finish = traceEvent("finish", 100, "ApiRoutine.cpp", &request);
    layout.format(*init);
    layout.format(*show);
    layout.format(*finish);
    // Times run from the step before, not from init: 40 - 10 = 30 for show, then 100 - 40 = 60 for
    // finish.
    EXPECT_EQ(show->useTime, 30);
    EXPECT_EQ(finish->useTime, 60);
    EXPECT_TRUE(layout.logDic().empty());
    EXPECT_NE(finish->status()->find("finish"), std::string::npos);
}

TEST_F(TraceLayoutTest, AppearingWithoutAStartGivesNoLineAndNoUpload) {
    LqUploadLayout layout;
    auto appeared = traceEvent("DidAppear", 500);
    // With no earlier stamp there is nothing to measure from, so the layout drops the event
    // altogether.
    EXPECT_FALSE(layout.format(*appeared));
    EXPECT_EQ(queued(), 0u);

    // Same object, still no stamp: a status that is not timed passes, so the refusal above belongs
    // to DidAppear.
    auto other = traceEvent("somethingElse", 600);
    EXPECT_TRUE(layout.format(*other));
    EXPECT_EQ(queued(), 1u);
}

TEST_F(TraceLayoutTest, UploadLineCarriesTheSourceTagAndLevel) {
    struct Case {
        const char* file;
        const char* tagField;
        // Levels are single bits that an upload mask can combine: 2 + 4 = 6 admits VC and Api
        // lines.
        std::int64_t level;
    };
    // The file name decides tag and level. "ViewControllerApiRoutine.mm" fits both VC and Api, and
    // Api must win. A name that fits none reads "(null)", six characters that are not cut to the
    // five of the other tags.
    const Case cases[] = {
        {"AppDelegate.mm", "App  ", 1},
        {"HomeViewController.mm", "VC   ", 2},
        {"ApiRoutine.cpp", "Api  ", 4},
        {"ViewControllerApiRoutine.mm", "Api  ", 4},
        {"Helper.mm", "(null)", 0},
    };
    for (const Case& c : cases) {
        // Empties the shared queue again, since the size check below expects this case's line
        // alone.
        SetUp();
        LqUploadLayout layout;
        auto event = traceEvent("init", 7, c.file);
        std::optional<std::string> line = layout.format(*event);
        ASSERT_TRUE(line);
        EXPECT_EQ(*line, "       7ms\t   0ms\t\t(  42:" + std::string(c.tagField) + ") \t " + event->message) << c.file;
        const auto& queuedLines = ZTUserLogUploadManager::sharedInstance().tmpUserLogArray;
        ASSERT_EQ(queuedLines.size(), 1u);
        EXPECT_EQ(queuedLines[0].get("Level")->toInt(), c.level) << c.file;
        EXPECT_EQ(queuedLines[0].get("Log")->toText(), *line);
    }
}

TEST_F(TraceLayoutTest, TextWithoutTabsHasNoKeyAndNoTiming) {
    LqSimpleLayout layout;
    LqLogEvent event;
    event.millisecondsSinceStart = 5;
    // Directories are dropped and the name is cut to twenty characters, which leaves
    // "SomeQuiteLongSourceF".
    event.fileName = "/src/app/very/long/path/SomeQuiteLongSourceFileName.cpp";
    event.message = "plain text";
    std::optional<std::string> line = layout.format(event);
    ASSERT_TRUE(line);
    EXPECT_FALSE(event.key());
    EXPECT_EQ(event.useTime, 0);
    EXPECT_NE(line->find("(   0:SomeQuiteLongSourceF) \t plain text"), std::string::npos) << *line;
    EXPECT_TRUE(layout.logDic().empty());
}

TEST_F(TraceLayoutTest, EventFactoryMakesTraceEventsForTheFramework) {
    pf::Logger::resetForTests();
    // Set before the log call, so that the event built there is one the layout can read a key and
    // status from.
    pf::Logger::setEventFactory(LqLogEvent::factory());
    auto layout = std::make_shared<LqSimpleLayout>();
    auto appender = std::make_shared<LqUploadAppender>(layout);
    pf::Logger::named("CourseViewController")->addAppender(appender);
    pf::Logger::named("CourseViewController")
        ->log(pf::LogLevel::Debug, "CourseViewController.mm", 3, "viewDidLoad",
              ZtFormatLogRecord("CourseViewController", &kObject, "init", 0, std::nullopt));
    // One remembered status shows that the record passed from logger through appender to layout
    // with its fields intact.
    EXPECT_EQ(layout->dictPreStatus().size(), 1u);
    pf::Logger::resetForTests();
}

}  // namespace
