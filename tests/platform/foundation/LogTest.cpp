/*
 * Pins down what reaches the debug sink and what the loggers hand to their appenders. Sink lines
 * are stamped from a fixed clock and zone, masked, cut at a byte limit and kept in order even when
 * one is made later; a capture stands in for the output so the text can be compared exactly.
 * Logger events run through a recording appender or through a layout and a writer into a temporary
 * file. Clock, zone and loggers are global state, which the fixtures put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

namespace {

class DebugSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shanghai is eight hours ahead of UTC, so the instant set below reads 08:00:00.123 in the
        // stamps.
        pf::Locale::setTimeZone("Asia/Shanghai");
        pf::WallClock::set(1388534400.123);  // 2014-01-01 00:00:00.123 UTC
    }
    void TearDown() override {
        pf::WallClock::useSystem();
        pf::Locale::resetForTests();
    }
};

TEST_F(DebugSinkTest, CapturesTimedMaskedLines) {
    pf::DebugSinkCapture capture;
    pf::DebugSink::writeTimedLine("[Api.mm 12]\tSENDED:http://h/x?accessToken=S3cr3t&a=1 ");
    pf::DebugSink::writeLine("100% done, pwd=abc");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "08:00:00.123 [Api.mm 12]\tSENDED:http://h/x?accessToken=******&a=1 ");
    // The text is the captured lines with a newline after each. The percent sign comes through as
    // written, and a value with nothing after it is masked up to the end of the line.
    EXPECT_EQ(capture.text(), capture.lines()[0] + "\n100% done, pwd=******\n");
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DebugSinkTest, LongLinesAreCutBetweenCharactersAndSayHowMuchWasLeftOut) {
    pf::DebugSinkCapture capture;
    // The name and its equals sign take 12 bytes, so the line is 12 over the limit. The note
    // counts bytes of the unmasked text, although masking then makes the kept part much shorter.
    std::string answer = "accessToken=" + std::string(pf::kMaxLogLineBytes, 'x');
    pf::DebugSink::writeLine(answer);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_LT(capture.lines()[0].size(), pf::kMaxLogLineBytes);
    EXPECT_EQ(capture.lines()[0], "accessToken=****** ... (12 more bytes left out)");

    // A value cut where the line ends runs to the end of what is kept in every form: it is masked
    // there, and the note after it stays.
    for (std::string head : {"{token = ", "{\"token\":\"", "Token: "}) {
        capture.clear();
        pf::DebugSink::writeLine(head + std::string(pf::kMaxLogLineBytes, 'x') + ";}");
        ASSERT_EQ(capture.lines().size(), 1u);
        // The line holds the head, a full limit of x and the two closing bytes, so head.size() + 2
        // bytes fall past the limit. For "Token: " that is 7 + 2 = 9.
        EXPECT_EQ(capture.lines()[0], head + "****** ... (" + std::to_string(head.size() + 2) + " more bytes left out)");
    }

    // A timed line is cut as a whole, its time included.
    capture.clear();
    // The stamp takes 13 bytes and the y run the limit less 14, so "中" starts one byte before the
    // limit and would be split. The cut moves back before it and leaves out its 3 bytes and the 4
    // of "tail", 7 in all.
    pf::DebugSink::writeTimedLine(std::string(pf::kMaxLogLineBytes - 14, 'y') + "中tail");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "08:00:00.123 " + std::string(pf::kMaxLogLineBytes - 14, 'y') + " ... (7 more bytes left out)");

    // "中" is three bytes: a cut inside it moves back to its first byte.
    EXPECT_EQ(pf::boundedLogLine("ab中", 3), "ab ... (3 more bytes left out)");
    // Two letters and one three-byte character make exactly 5 bytes: a text that just fits gets no
    // note.
    EXPECT_EQ(pf::boundedLogLine("ab中", 5), "ab中");
}

TEST_F(DebugSinkTest, NestedCaptureTakesOverUntilItEnds) {
    pf::DebugSinkCapture outer;
    {
        // The inner capture takes the lines alone while it lives; the outer one gets no copy of
        // them and resumes when the block ends.
        pf::DebugSinkCapture inner;
        pf::DebugSink::writeLine("inner");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner"});
    }
    pf::DebugSink::writeLine("outer");
    EXPECT_EQ(outer.lines(), std::vector<std::string>{"outer"});
}

// A line made on the sink's thread reads as the same line written at once would, stamped when it
// was written, and the lines written while it is made, from any thread, come after it.
TEST_F(DebugSinkTest, ALineMadeLaterKeepsItsPlaceAndReadsAsIfWrittenAtOnce) {
    // Holds a credential and is longer than the limit, so the line made later has to match in
    // masking and in cutting as well.
    const std::string body = "{token = S3cr3t; list = (" + std::string(pf::kMaxLogLineBytes, 'x');
    std::string atOnce;
    {
        pf::DebugSinkCapture capture;
        pf::DebugSink::writeTimedLine("[Api.cpp 7]\t", body, 12, " ");
        atOnce = capture.lines().at(0);
    }
    ASSERT_NE(atOnce.find("{token = ******; list = (x"), std::string::npos);
    ASSERT_NE(atOnce.find(" more bytes left out)"), std::string::npos);

    pf::DebugSinkCapture capture;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    pf::DebugSink::writeLine("before");
    // The body is read by reference on another thread, so it must outlive the making of the line.
    // The shared future is copied into the callback and holds it there until the release below.
    pf::DebugSink::writeTimedLineLater("[Api.cpp 7]\t", [&, released] {
        released.wait();
        return pf::LineBody{body, 12};
    }, " ");
    // Moved on while the line is still held: it must keep the 08:00:00.123 of its call, and only
    // the next timed line may read 08:01:00.500.
    pf::WallClock::set(1388534460.5);
    pf::DebugSink::writeTimedLine("after");
    // Joined before the release, so a write that waited for the held line to be finished would
    // hang the test here.
    std::thread([] { pf::DebugSink::writeLine("after, elsewhere"); }).join();
    release.set_value();
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"before", atOnce, "08:01:00.500 after", "after, elsewhere"}));

    // Once it is written, lines go straight out again.
    pf::DebugSink::writeLine("last");
    EXPECT_EQ(capture.lines().back(), "last");
}

// The end of the process waits for a line still being made.
TEST(DebugSinkEnd, TheProcessEndsAfterTheLinesStillBeingMade) {
    // In this style gtest starts the test binary afresh for the child instead of only forking,
    // which matters once other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body waits for a promise that only the exit handler fulfils, so the line cannot be
    // complete before exit has begun. The child's error output must then still show it.
    EXPECT_EXIT(
        {
            static std::promise<void> ending;
            pf::DebugSink::writeTimedLineLater("[End.cpp 1]\t", [] {
                ending.get_future().wait();
                return pf::LineBody{"made as the process ends", 0};
            }, " ");
            // Runs before the sink's own handler, which was registered with the line.
            std::atexit([] { ending.set_value(); });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "\\[End\\.cpp 1\\]\tmade as the process ends");
}

TEST_F(DebugSinkTest, TimeStampFollowsTheDeviceZone) {
    EXPECT_EQ(pf::DebugSink::timeStamp(), "08:00:00.123 ");
    pf::Locale::setTimeZone("UTC");
    EXPECT_EQ(pf::DebugSink::timeStamp(), "00:00:00.123 ");
}

// The full formatter is the reference for the stamp. The times sit at the edges of a millisecond,
// a second and a minute, and the last one steps backwards; Kolkata adds an offset that is not a
// whole number of hours. Anything wrongly carried over from the previous second or zone shows up
// as a difference.
TEST_F(DebugSinkTest, TimeStampReadsAsTheFullPatternAcrossSecondsAndZones) {
    pf::DateFormatter full("HH:mm:ss.SSS ");
    full.setLocale("en_US_POSIX");
    for (const char* zone : {"Asia/Shanghai", "UTC", "Asia/Kolkata"}) {
        pf::Locale::setTimeZone(zone);
        for (double at : {1388534400.0, 1388534400.0004, 1388534400.9989, 1388534400.9995, 1388534401.0, 1388534401.001,
                          1388534459.999, 1388534460.5, 1388534400.123}) {
            pf::WallClock::set(at);
            EXPECT_EQ(pf::DebugSink::timeStamp(), full.format(pf::currentDate())) << zone << " " << std::to_string(at);
        }
    }
}

struct Recorder : pf::LogAppender {
    std::vector<pf::LogEvent> events;
    // Stores a copy as a plain LogEvent, so the fields can be checked after the call but anything
    // a derived event adds is lost.
    void append(pf::LogEvent& e) override { events.push_back(e); }
};

struct Tagged : pf::LogEvent {
    std::string key;
};

struct DropsTagged : pf::LogLayout {
    // Returning nothing tells the appender to skip the event; a plain event is written as its text
    // after "L ".
    std::optional<std::string> format(pf::LogEvent& e) override {
        if (auto* t = dynamic_cast<Tagged*>(&e)) {
            t->key = "seen";
            return std::nullopt;
        }
        return "L " + e.renderedText();
    }
};

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { pf::WallClock::set(1000.0); }
    void TearDown() override {
        pf::Logger::resetForTests();
        pf::WallClock::useSystem();
    }
};

TEST_F(LoggerTest, UnconfiguredHasNoAppender) {
    auto logger = pf::Logger::named("BaseViewController");
    EXPECT_EQ(logger, pf::Logger::named("BaseViewController"));
    EXPECT_EQ(logger->appenderCount(), 0u);
    EXPECT_EQ(pf::Logger::root().appenderCount(), 0u);
}

TEST_F(LoggerTest, EventsCarrySourceAndTime) {
    auto recorder = std::make_shared<Recorder>();
    auto logger = pf::Logger::named("ApiRoutine");
    logger->addAppender(recorder);
    // The message is taken as finished text: "%d" must arrive untouched, with no argument looked
    // up for it.
    logger->log(pf::LogLevel::Debug, "ApiRoutine.mm", 40, "send", "first %d");
    pf::WallClock::set(1000.25);
    logger->log(pf::LogLevel::Debug, "ApiRoutine.mm", 41, "send", "second");
    // Trace lies below the level an unconfigured logger lets through, so only two events are
    // recorded.
    logger->log(pf::LogLevel::Trace, "ApiRoutine.mm", 42, "send", "below the level");
    ASSERT_EQ(recorder->events.size(), 2u);
    const pf::LogEvent& first = recorder->events[0];
    EXPECT_EQ(first.loggerName, "ApiRoutine");
    EXPECT_EQ(first.fileName, "ApiRoutine.mm");
    EXPECT_EQ(first.lineNumber, 40);
    EXPECT_EQ(first.methodName, "send");
    EXPECT_EQ(first.renderedText(), "first %d");
    EXPECT_EQ(first.millisecondsSinceStart, 0);
    // The first event at 1000.0 counts as 0 and this one at 1000.25 as 250. A quarter is exact in
    // binary, so no rounding enters.
    EXPECT_EQ(recorder->events[1].millisecondsSinceStart, 250);
    EXPECT_DOUBLE_EQ(recorder->events[1].timeStamp.seconds, 1000.25);
}

TEST_F(LoggerTest, WriterAppenderMasksAndLayoutsMayDrop) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // The appender hangs on the root while the events go to "A", so the output also shows that
    // events pass up to the root's appenders.
    pf::Logger::root().addAppender(std::make_shared<pf::WriterAppender>(std::make_shared<DropsTagged>(), out));
    pf::Logger::named("A")->log(pf::LogLevel::Info, "A.mm", 1, "m", "token=S3cr3t&x=1");
    // From here new events are of the Tagged type, which the layout drops: the file must gain
    // nothing, not even an empty line.
    pf::Logger::setEventFactory([] { return std::make_unique<Tagged>(); });
    pf::Logger::named("A")->log(pf::LogLevel::Info, "A.mm", 2, "m", "dropped");
    // The stream was last written to, and C requires a flush or a repositioning before it may be
    // read.
    std::rewind(out);
    char buffer[128] = {};
    std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, n), "L token=******&x=1\n");
}

}  // namespace
