// The process's subtitle store: whole-second look-ups at item edges, in gaps and after a seek
// backwards; what it reads (web addresses, files of the data folder only); a load emptying the
// store at once and a late answer of an earlier load losing to the latest one.
#include <gtest/gtest.h>

#include <fstream>

#include "app/player/subtitle/VLCMovieSubtitleController.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/StubHttpClient.h"
#include "tests/support/world/TestWorld.h"

namespace {

using pf::net::StubAnswer;

// Two items, seconds 1 to 3 and 5 to 8, with a gap between them and CRLF line ends. Most look-ups
// use second 2, which lies inside the first item.
const char* const kTwoItems =
    "1\r\n00:00:01,000 --> 00:00:03,000\r\nfirst\r\n\r\n2\r\n00:00:05,000 --> 00:00:08,000\r\nsecond\r\n";

class SubtitleStoreTest : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Inline);
    }
    void TearDown() override {
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        TestWorld::TearDown();
    }
    // One store serves the whole process, so what a test loads stays there until another load or
    // clear() empties it.
    static VLCMovieSubtitleController& store() { return VLCMovieSubtitleController::sharedInstance(); }
    // Advances the main run loop by the given time, which is how a delayed answer comes due.
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }
    // A missing line becomes "(none)", which keeps it apart from an item with empty text.
    std::string line(std::int64_t second) { return store().loadSubtitleByTime(second).value_or("(none)"); }
    void loaded(const char* body = kTwoItems) {
        stub->on("GET", "/subs/zh.srt", StubAnswer::text(body));
        store().loadSubtitleUrl("http://media/subs/zh.srt");
        settle();
    }
};

// The start second belongs to an item and the end second does not: 1 finds "first" but 3 finds
// nothing, 5 finds "second" but 8 finds nothing. The last steps, 8 to 6 to 2 to 1, go backwards
// across the gap.
TEST_F(SubtitleStoreTest, AWholeSecondFindsTheItemCoveringItAlsoAfterASeekBackwards) {
    loaded();
    ASSERT_TRUE(store().isLoad());
    const std::vector<std::pair<std::int64_t, const char*>> seconds = {
        {0, "(none)"}, {1, "first"}, {2, "first"}, {3, "(none)"}, {4, "(none)"},
        {5, "second"}, {7, "second"}, {8, "(none)"}, {6, "second"}, {2, "first"}, {1, "first"}};
    for (const auto& [second, text] : seconds) EXPECT_EQ(line(second), text) << "second " << second;
}

TEST_F(SubtitleStoreTest, AnAddressThatCannotBeReadLeavesNoSubtitles) {
    // A readable file is loaded first, so the checks below show that the failed load removed it.
    loaded();
    stub->on("GET", "/subs/missing.srt", StubAnswer::text("not found", 404));
    EXPECT_FALSE(store().loadSubtitleUrl("http://media/subs/missing.srt"));
    settle();
    EXPECT_FALSE(store().isLoad());
    EXPECT_EQ(line(2), "(none)");
    // The second kind of failure: the request itself fails, where the one before was answered with
    // status 404.
    stub->on("GET", "/subs/gone.srt", StubAnswer::failure());
    store().loadSubtitleUrl("http://media/subs/gone.srt");
    settle();
    EXPECT_FALSE(store().isLoad());
}

TEST_F(SubtitleStoreTest, OnlyWebAddressesAndFilesOfTheDataFolderAreRead) {
    const auto inside = pf::AppPaths::root() / "zh.srt";
    std::ofstream(inside) << kTwoItems;
    const auto outside = root.path().parent_path() / "outside.srt";
    std::ofstream(outside) << kTwoItems;
    // The fourth address begins with the data folder and leaves it through "..", so comparing the
    // beginning of the text would not be enough. The last one is a bare file name, refused
    // although the folder holds a file called that.
    const std::vector<std::pair<std::string, bool>> addresses = {
        {inside.string(), true},
        {"file://" + inside.string(), true},
        {outside.string(), false},
        {(pf::AppPaths::root() / ".." / "outside.srt").string(), false},
        {"ftp://media/subs/zh.srt", false},
        {"zh.srt", false},
    };
    // The readable addresses come first, so each refused one also has to clear what was loaded
    // before it.
    for (const auto& [address, read] : addresses) {
        store().loadSubtitleUrl(address);
        settle();
        EXPECT_EQ(store().isLoad(), read) << address;
        EXPECT_EQ(line(2), read ? "first" : "(none)") << address;
    }
    // None of the six addresses may reach the HTTP client, the ftp one included.
    EXPECT_TRUE(stub->requests().empty());
    // This file was written outside the data folder, so the test removes it itself.
    std::filesystem::remove(outside);
}

TEST_F(SubtitleStoreTest, ALoadEmptiesTheStoreAtOnceAndOnlyTheLatestLoadFillsIt) {
    loaded();
    StubAnswer slow = StubAnswer::text("1\n00:00:01,000 --> 00:00:04,000\nslow\n");
    // The slow answer comes due after 2 seconds and settle(3) below runs past that, so it really
    // arrives after the quick one. Both files cover second 2, so a wrong winner would show as
    // "slow".
    slow.delay = 2;
    stub->on("GET", "/subs/slow.srt", slow);
    stub->on("GET", "/subs/en.srt", StubAnswer::text("1\n00:00:01,000 --> 00:00:04,000\nquick\n"));
    store().loadSubtitleUrl("http://media/subs/slow.srt");
    // There is no settle() before this check: the call itself must empty the store, before any
    // answer comes.
    EXPECT_EQ(line(2), "(none)");
    store().loadSubtitleUrl("http://media/subs/en.srt");
    settle(3);
    EXPECT_EQ(line(2), "quick");
    store().clear();
    EXPECT_FALSE(store().isLoad());
    EXPECT_EQ(line(2), "(none)");
}

}  // namespace
