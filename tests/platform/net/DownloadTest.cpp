// Downloads against an in-process devserver, on the real loop clock (a transfer runs on its own
// thread); waits use runUntil with a generous limit, never a sleep.
#include "platform/net/Download.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "devserver/src/DevServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/net/DownloadQueue.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::net;

namespace {

// Upper limit for waitFor. A wait ends as soon as its condition holds, so a generous value costs
// time only when a test fails.
constexpr double kDownloadLimit = 20;

// The content expected from the server's byte routes: position i holds 'a' + i % 26. Because the
// letters depend on the position, a resume joined at the wrong place shows up: byte 300 must be
// 'o' (300 % 26 = 14), while a body wrongly appended from its start would put 'a' there.
std::string alphabet(std::size_t n) {
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string, so
// tests that care about the difference between absent and empty check for existence separately.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DownloadTest : public ::testing::Test {
protected:
    // The main loop is shared by the tests of a process. It is put on the real clock here because
    // the waits and the timeout need time to pass on its own while the transfer's thread works.
    void SetUp() override {
        RunLoop::main().resetForTests();
        RunLoop::main().setManualClock(false);
        server.start();
    }
    // Puts the loop back on the manual clock, so that the choice made in SetUp does not leak into
    // tests that run later in the same process.
    void TearDown() override {
        server.stop();
        RunLoop::main().resetForTests();
        RunLoop::main().setManualClock(true);
    }

    // A download whose callbacks append to `events`.
    std::shared_ptr<Download> make(const std::string& path, const std::string& file, std::vector<std::string>& events) {
        // The callbacks hold `events` by reference, so the vector must outlive the download, but
        // copy `file`, which also serves as the prefix of the event texts. Two downloads made with
        // the same `file` share a destination and with it the temporary file, even if their paths
        // differ; the retry tests build on that.
        DownloadRequest r;
        r.url = server.baseUrl() + path;
        r.destination = dir.path() / "files" / file;
        auto d = Download::create(r);
        // Tests may assign a callback again before start. That replaces the one set here, so its
        // event text is then no longer recorded.
        d->onStarted = [&events, file](Download&) { events.push_back(file + " started"); };
        d->onResponseHeaders = [&events, file](Download& x) { events.push_back(file + " headers " + std::to_string(x.status())); };
        d->onFinished = [&events, file](Download&) { events.push_back(file + " finished"); };
        d->onFailed = [&events, file](Download&, const std::string&) { events.push_back(file + " failed"); };
        return d;
    }

    // Returns false when the limit passes first, which is why callers wrap it in ASSERT_TRUE: the
    // checks after it make no sense on a transfer that is still running.
    bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, kDownloadLimit); }

    // Must be called before start, as the transfer looks for kept bytes in this file. The parent
    // directory is created first because ofstream does not do that, and the unnamed stream closes
    // at the end of its statement, so the bytes are written out by the time this returns.
    static void keep(const std::filesystem::path& temp, const std::string& bytes) {
        std::filesystem::create_directories(temp.parent_path());
        std::ofstream(temp, std::ios::binary) << bytes;
    }

    devserver::DevServer server;
    tc::test::TempDir dir;
};

TEST_F(DownloadTest, FileIsAtItsDestinationWhenFinishedRuns) {
    std::vector<std::string> events;
    auto d = make("/test/bytes/5000", "a.bin", events);
    std::int64_t lastProgress = 0;
    bool fileThereAtFinish = false;
    d->onReceivedBytes = [&](Download& x) {
        // Progress may repeat a value but must not go backwards.
        EXPECT_GE(x.receivedBytes(), lastProgress);
        lastProgress = x.receivedBytes();
        EXPECT_EQ(x.expectedTotal(), 5000);
    };
    // Replaces the callback from make, hence the event without a file name. The two paths are
    // looked up inside the callback because a look after the wait could not tell whether the move
    // came before or after the notification.
    d->onFinished = [&](Download& x) {
        events.push_back("finished");
        fileThereAtFinish = std::filesystem::exists(x.request().destination) && !std::filesystem::exists(x.temporaryPath());
    };
    d->start();
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    EXPECT_TRUE(fileThereAtFinish);
    EXPECT_EQ(events.front(), "a.bin started");
    EXPECT_EQ(events.back(), "finished");
    EXPECT_EQ(lastProgress, 5000);
    EXPECT_EQ(d->contentLength(), 5000);
    EXPECT_EQ(readFile(dir.path() / "files" / "a.bin"), alphabet(5000));
}

// With 300 bytes kept, the request asks for "bytes=300-" and the server sends the remaining 700.
TEST_F(DownloadTest, ResumesFromTheTemporaryFileWithARange) {
    std::vector<std::string> events;
    auto d = make("/test/bytes/1000", "r.bin", events);
    std::filesystem::create_directories(d->temporaryPath().parent_path());
    std::ofstream(d->temporaryPath(), std::ios::binary) << alphabet(300);
    d->start();
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    ASSERT_TRUE(d->isFinished()) << events.back();
    EXPECT_EQ(d->status(), 206);
    EXPECT_EQ(d->header("Content-Range"), "bytes 300-999/1000");
    EXPECT_EQ(d->expectedTotal(), 1000);
    // Counts the 300 kept bytes as well as the 700 transferred, so that it can be set against
    // expectedTotal.
    EXPECT_EQ(d->receivedBytes(), 1000);
    EXPECT_EQ(readFile(d->request().destination), alphabet(1000));
    auto got = server.receivedAt("/test/bytes/1000");
    // One request is enough: the kept size goes straight into the first one, with no probing
    // beforehand.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].header("Range"), "bytes=300-");
}

TEST_F(DownloadTest, RedirectHeadersAreReportedToo) {
    std::vector<std::string> events;
    std::vector<std::optional<std::string>> locations;
    auto d = make("/test/redirect/test/bytes/10", "m.bin", events);
    // status() and header() speak of the answer at hand, so Location is read within the callback,
    // while the 302 is still the current one.
    d->onResponseHeaders = [&](Download& x) {
        events.push_back("headers " + std::to_string(x.status()));
        locations.push_back(x.header("Location"));
    };
    d->start();
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"m.bin started", "headers 302", "headers 200", "m.bin finished"}));
    EXPECT_EQ(locations.front(), "/test/bytes/10");
    EXPECT_EQ(readFile(d->request().destination), alphabet(10));
}

// An HTTP error reaches onFailed as a text with the status in it, and the error page must not end
// up where the file was wanted.
TEST_F(DownloadTest, ErrorStatusFailsAndLeavesNoDestination) {
    std::vector<std::string> events;
    auto d = make("/test/status/404", "x.bin", events);
    std::string error;
    d->onFailed = [&](Download&, const std::string& e) { error = e; };
    d->start();
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    EXPECT_EQ(error, "HTTP status 404");
    EXPECT_FALSE(std::filesystem::exists(d->request().destination));
}

TEST_F(DownloadTest, AnErrorAnswerLeavesTheTemporaryFileAsItWasAndTheRetryCompletesIt) {
    struct Case {
        // Bytes in the temporary file before the error answer: fewer than the error page, so
        // the resumed request gets the 503 (past its end the answer would be a 416).
        std::size_t kept;
        // Empty when the retry must send no Range header at all, as there is nothing to resume.
        std::optional<std::string> retryRange;
    };
    // With 0 kept, the failure leaves no temporary file and the retry fetches all 1000 bytes. With
    // 10 kept, those 10 survive the 503, and the retry asks for "bytes=10-" and adds the other
    // 990.
    const Case cases[] = {{0, std::nullopt}, {10, "bytes=10-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        // Both rows use one server, and the count of requests further down would otherwise include
        // those of the row before.
        server.clearReceived();
        std::vector<std::string> events;
        const std::string file = std::to_string(c.kept) + ".bin";
        auto failing = make("/test/status/503", file, events);
        if (c.kept > 0) {
            std::filesystem::create_directories(failing->temporaryPath().parent_path());
            std::ofstream(failing->temporaryPath(), std::ios::binary) << alphabet(c.kept);
        }
        int reported = 0;
        failing->onReceivedBytes = [&reported](Download&) { ++reported; };
        std::string error;
        failing->onFailed = [&error](Download&, const std::string& e) { error = e; };
        failing->start();
        ASSERT_TRUE(waitFor([&] { return !failing->isRunning(); }));
        EXPECT_EQ(error, "HTTP status 503");
        EXPECT_EQ(reported, 0) << "the error page is no received byte";
        // With nothing kept, not even an empty temporary file may appear; the content check after
        // this could not see one, since an absent file reads as empty too.
        EXPECT_EQ(std::filesystem::exists(failing->temporaryPath()), c.kept > 0);
        EXPECT_EQ(readFile(failing->temporaryPath()), alphabet(c.kept));

        // Another path but the same file name, so this download finds the temporary file the
        // failed one left.
        auto retry = make("/test/bytes/1000", file, events);
        retry->start();
        ASSERT_TRUE(waitFor([&] { return !retry->isRunning(); }));
        ASSERT_TRUE(retry->isFinished()) << events.back();
        EXPECT_EQ(readFile(retry->request().destination), alphabet(1000));
        auto got = server.receivedAt("/test/bytes/1000");
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].header("Range"), c.retryRange);
    }
}

TEST_F(DownloadTest, QueueRunsOneAtATimeAndAFailureDoesNotStopTheRest) {
    std::vector<std::string> events;
    DownloadQueue queue;
    // Held back so that all three can be added, and the first seen not to run, before anything
    // starts.
    queue.setSuspended(true);
    auto first = make("/test/bytes/2000", "1.bin", events);
    auto broken = make("/test/status/500", "2.bin", events);
    auto third = make("/test/bytes/30", "3.bin", events);
    int runningAtStart = 0;
    for (auto& d : {first, broken, third}) {
        // Keeps the recording callback from make and calls it after the count. It is captured by
        // copy because this variable ends with the loop's round, long before the download starts.
        auto previous = d->onStarted;
        d->onStarted = [&, previous](Download& x) {
            // A download counts itself as it starts, so three starts with nothing else running add
            // up to 3; an overlap would add more.
            for (const auto& op : queue.operations()) runningAtStart += op->isRunning() ? 1 : 0;
            previous(x);
        };
    }
    DownloadRequest keyed = first->request();
    queue.add(first);
    queue.add(broken);
    queue.add(third);
    EXPECT_FALSE(first->isRunning()) << "suspended";
    queue.go();
    // Operations leave the queue when they end, whether finished or failed, so an empty queue
    // means that all three are through.
    ASSERT_TRUE(waitFor([&] { return queue.operations().empty(); }));
    EXPECT_EQ(runningAtStart, 3) << "exactly one running at each start";
    EXPECT_EQ(events, (std::vector<std::string>{"1.bin started", "1.bin headers 200", "1.bin finished", "2.bin started",
                                                "2.bin headers 500", "2.bin failed", "3.bin started", "3.bin headers 200",
                                                "3.bin finished"}));
}

TEST_F(DownloadTest, QueueFindsByKeyAndCancelAllSilencesEverything) {
    std::vector<std::string> events;
    DownloadQueue queue;
    DownloadRequest r;
    r.url = server.baseUrl() + "/test/hold";
    r.destination = dir.path() / "held.bin";
    // The queue's find compares its argument with the "key" entry of this object.
    r.userInfo = Value::object({{"key", "course-7"}});
    auto held = Download::create(r);
    held->onStarted = [&](Download&) { events.push_back("started"); };
    held->onFailed = [&](Download&, const std::string&) { events.push_back("failed"); };
    queue.add(held);
    queue.add(make("/test/bytes/10", "later.bin", events));
    EXPECT_EQ(queue.find("course-7"), held);
    EXPECT_EQ(queue.find("other"), nullptr);
    // Comes before the loop has run, so even the start of the first download must stay unreported,
    // and the second must not move up into its place.
    queue.cancelAll();
    // The held answer is let go after the cancel, so a callback that could still slip through gets
    // its chance while the probe below runs.
    server.releaseHeld();
    EXPECT_TRUE(queue.operations().empty());
    // A later download on the same loop completes; nothing of the cancelled ones arrives.
    auto probe = make("/test/bytes/10", "probe.bin", events);
    probe->start();
    ASSERT_TRUE(waitFor([&] { return !probe->isRunning(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"probe.bin started", "probe.bin headers 200", "probe.bin finished"}));
}

TEST_F(DownloadTest, TimeOutOnTheLoopClockFailsTheDownload) {
    std::vector<std::string> events;
    DownloadRequest r;
    r.url = server.baseUrl() + "/test/hold";
    r.destination = dir.path() / "slow.bin";
    // Far below the limit of waitFor, so it is the download's own timeout that ends the wait. The
    // route sends nothing until releaseHeld, which is called once the failure has been seen.
    r.timeout = 0.3;
    auto d = Download::create(r);
    std::string error;
    d->onFailed = [&](Download&, const std::string& e) { error = e; };
    d->start();
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    EXPECT_EQ(error, "timed out");
    server.releaseHeld();
}

// The call returns when the transfer is over, so there is no wait on the loop here. An empty
// result means success, otherwise it holds the error text; the missing "sync" directory is created
// on the way.
TEST_F(DownloadTest, SynchronousTransferMovesTheFileIntoPlace) {
    DownloadRequest r;
    r.url = server.baseUrl() + "/test/bytes/64";
    r.destination = dir.path() / "sync" / "s.bin";
    EXPECT_EQ(Download::runSynchronously(r), std::nullopt);
    EXPECT_EQ(readFile(r.destination), alphabet(64));
    r.url = server.baseUrl() + "/test/status/500";
    EXPECT_EQ(Download::runSynchronously(r), "HTTP status 500");
}

TEST_F(DownloadTest, HeadersOnlyEndsBeforeTheBodyAndKnowsTheLength) {
    DownloadRequest r;
    r.url = server.baseUrl() + "/downloads/redirect/guide.pdf";
    r.destination = dir.path() / "check" / "guide.pdf";
    r.headersOnly = true;
    auto d = Download::create(r);
    std::vector<int> statuses;
    std::optional<std::int64_t> length;
    d->onResponseHeaders = [&](Download& x) {
        statuses.push_back(x.status());
        // Overwritten by each answer, so what remains is the length from the 200, not the one from
        // the redirect before it.
        length = x.contentLength();
    };
    bool finished = false;
    d->onFinished = [&](Download&) { finished = true; };
    d->start();
    // The download still ends through onFinished, although there is no file: with headersOnly,
    // finished does not mean that the destination exists.
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    EXPECT_TRUE(finished);
    EXPECT_EQ(statuses, (std::vector<int>{302, 200})) << "the redirect is followed and reported";
    EXPECT_EQ(length, static_cast<std::int64_t>(std::filesystem::file_size(server.dataDir() / "downloads/guide.pdf")));
    EXPECT_EQ(d->header("Content-Type"), "application/pdf");
    EXPECT_FALSE(std::filesystem::exists(d->temporaryPath())) << "no body byte written";
    EXPECT_FALSE(std::filesystem::exists(r.destination));
}

TEST_F(DownloadTest, FormPostKeepsTheAnswerAtTheDestination) {
    DownloadRequest r;
    r.url = server.baseUrl() + "/test/echo";
    r.method = "POST";
    // The space and the ampersand need encoding: sent raw, "a b&c" would be split at the ampersand
    // and the server would read back a shorter token.
    r.form = {{"qIds", "9101,9102"}, {"accessToken", "a b&c"}};
    r.destination = dir.path() / "answer.json";
    auto d = Download::create(r);
    d->start();
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    // The answer to a POST goes to the destination like any other body, so the echo is read from
    // the file.
    auto echo = pf::parseJson(readFile(r.destination));
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->get("method")->toText(), "POST");
    EXPECT_EQ(echo->get("body")->toText(), pf::formEncode(r.form)) << "encoded as the HTTP client encodes forms";
    EXPECT_EQ(echo->get("form")->get("qIds")->toText(), "9101,9102");
    EXPECT_EQ(echo->get("form")->get("accessToken")->toText(), "a b&c");
}

// The first transfer breaks off after 500 bytes, which stay in the temporary file. A second
// download from the same request finds them there, continues with a 206, and must give a file
// equal to the server's own.
TEST_F(DownloadTest, ABrokenConnectionFailsAndTheResumeCompletesTheFile) {
    DownloadRequest r;
    r.url = server.baseUrl() + "/downloads/file/guide.pdf?drop=500";
    r.destination = dir.path() / "resume" / "guide.pdf";
    std::string error;
    auto first = Download::create(r);
    first->onFailed = [&](Download&, const std::string& e) { error = e; };
    first->start();
    ASSERT_TRUE(waitFor([&] { return !first->isRunning(); }));
    // That there is an error text matters here, not its wording.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::filesystem::file_size(first->temporaryPath()), 500u);
    auto second = Download::create(r);
    second->start();
    ASSERT_TRUE(waitFor([&] { return !second->isRunning(); }));
    EXPECT_TRUE(second->isFinished());
    EXPECT_EQ(second->status(), 206);
    EXPECT_EQ(readFile(r.destination), readFile(server.dataDir() / "downloads/guide.pdf"));
}

// Kept bytes may be extended by a partial answer alone. For /test/whole/1000 with 300 kept,
// appending would make a file of 1300 bytes; the 200 means the file begins anew and has 1000.
TEST_F(DownloadTest, AnAnswerThatIsNoPartialOneReplacesWhatWasKept) {
    struct Case {
        std::string path;
        std::size_t kept;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"/test/whole/1000", 300, 200, alphabet(1000)},  // the server ignores the range
        {"/test/whole/0", 300, 200, ""},                 // an empty body is the whole file
        {"/test/status/204", 10, 204, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> events;
        // Status and body size together give each row a file name of its own (200-1000, 200-0,
        // 204-0), so no row meets the files of another.
        auto d = make(c.path, std::to_string(c.status) + "-" + std::to_string(c.body.size()) + ".bin", events);
        keep(d->temporaryPath(), alphabet(c.kept));
        d->start();
        ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
        ASSERT_TRUE(d->isFinished()) << events.back();
        EXPECT_EQ(d->status(), c.status);
        EXPECT_EQ(readFile(d->request().destination), c.body);
        EXPECT_FALSE(std::filesystem::exists(d->temporaryPath()));
    }
}

TEST_F(DownloadTest, ARangePastTheEndFinishesAWholeFileAndStartsAnyOtherOver) {
    struct Case {
        std::size_t kept;
        int status;  // of the answer the transfer ends on
        std::optional<std::string> rangeOfTheLastRequest;
    };
    // 1200 bytes kept of a file of 1000: no prefix of it, so it is asked for again from zero.
    const Case cases[] = {{1000, 416, "bytes=1000-"}, {1200, 200, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        server.clearReceived();
        std::vector<std::string> events;
        auto d = make("/test/bytes/1000", std::to_string(c.kept) + ".bin", events);
        keep(d->temporaryPath(), alphabet(c.kept));
        d->start();
        ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
        ASSERT_TRUE(d->isFinished()) << events.back();
        // Finishing on a 416 is a success here, so callers cannot tell the outcome from the status
        // alone.
        EXPECT_EQ(d->status(), c.status);
        EXPECT_EQ(readFile(d->request().destination), alphabet(1000));
        EXPECT_FALSE(std::filesystem::exists(d->temporaryPath()));
        auto got = server.receivedAt("/test/bytes/1000");
        ASSERT_FALSE(got.empty());
        // The last request is the one that counts, because starting over sends a further one.
        EXPECT_EQ(got.back().header("Range"), c.rangeOfTheLastRequest);
    }
}

// A paced answer: after the cancel the old transfer is waiting for its next piece.
constexpr const char* kPacedFile = "/downloads/file/guide.pdf?pace=2";

TEST_F(DownloadTest, ACancelledTransferWritesNothingMore) {
    std::vector<std::string> events;
    auto d = make(kPacedFile, "cancelled.pdf", events);
    std::optional<std::uintmax_t> keptAtCancel;
    // Cancels from within the download's own callback. The size is taken after the cancel, since a
    // piece written between an earlier look and the cancel would be legitimate and yet fail the
    // comparison.
    d->onReceivedBytes = [&](Download& x) {
        x.cancel();
        keptAtCancel = std::filesystem::file_size(x.temporaryPath());
    };
    d->start();
    ASSERT_TRUE(waitFor([&] { return keptAtCancel.has_value(); }));
    // The condition is never true, so the loop runs for the full time and the old transfer has the
    // chance to write if it still could.
    RunLoop::main().runUntil([] { return false; }, 0.5);  // several pieces' time
    EXPECT_EQ(std::filesystem::file_size(d->temporaryPath()), *keptAtCancel);
}

TEST_F(DownloadTest, ATransferStartedRightAfterACancelOnTheSameFileCompletesIt) {
    std::vector<std::string> events;
    auto first = make(kPacedFile, "again.pdf", events);
    // Declared outside the callback that creates it, so that the second download outlives that
    // call and the wait below can look at it.
    std::shared_ptr<Download> second;
    first->onReceivedBytes = [&](Download& x) {
        x.cancel();
        // Same destination, hence the same temporary file, while the first transfer may still be
        // waiting for its next piece. A late write from it would spoil the bytes the second one
        // resumes from, which the comparison with the server's file would show.
        second = make(kPacedFile, "again.pdf", events);
        second->start();
    };
    first->start();
    // The second download does not exist until the first piece has arrived, so the pointer is
    // tested before it is used.
    ASSERT_TRUE(waitFor([&] { return second && !second->isRunning(); }));
    ASSERT_TRUE(second->isFinished()) << events.back();
    EXPECT_EQ(readFile(second->request().destination), readFile(server.dataDir() / "downloads/guide.pdf"));
}

// The length announced with the redirect belongs to the redirect's own body. Carried over, it
// would give progress a wrong total and hold the finished file to a size it was never meant to
// have.
TEST_F(DownloadTest, ARedirectsLengthIsNoTotalOfTheAnswerAfterIt) {
    std::vector<std::string> events;
    auto d = make("/test/redirect/test/whole/10", "chunked.bin", events);
    std::vector<std::optional<std::int64_t>> totals;
    d->onReceivedBytes = [&](Download& x) { totals.push_back(x.expectedTotal()); };
    d->start();
    ASSERT_TRUE(waitFor([&] { return !d->isRunning(); }));
    ASSERT_TRUE(d->isFinished()) << events.back();
    // Checked first because back() on an empty vector is undefined.
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.back(), std::nullopt) << "a chunked answer announces no length";
}

}  // namespace
