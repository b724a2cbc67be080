/*
 * Checks address escaping and two image fetchers. The HTTP one sends its requests through the
 * shared client, which the fixture replaces with a stub, and turns each answer into bytes or
 * nothing. The fake one records the addresses and holds its callbacks until a test serves or fails
 * them. In both cases callbacks run when the main loop is turned, not inside the call.
 */
#include "platform/net/WebImageFetcher.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/net/StubHttpClient.h"

using namespace pf;
using namespace pf::net;

namespace {

class WebImageFetcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        HttpClient::setShared(stub);
    }
    void TearDown() override {
        HttpClient::setShared(nullptr);
        RunLoop::main().resetForTests();
    }
    std::shared_ptr<StubHttpClient> stub = std::make_shared<StubHttpClient>();
};

// Existing escapes are left alone, so a%20b does not become a%2520b, and the separators ?, & and =
// keep their meaning. The Chinese character turns into its three UTF-8 bytes.
TEST_F(WebImageFetcherTest, AddressesAreEscapedOnceAndOnlyWhereNeeded) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://h/a b.png", "http://h/a%20b.png"},
        {"http://h/图.png?w=1&h=2", "http://h/%E5%9B%BE.png?w=1&h=2"},
        {"http://h/a%20b.png", "http://h/a%20b.png"},
        {"http://h/{x}|y", "http://h/%7Bx%7D%7Cy"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeAddress(c.in), c.out) << c.in;
}

TEST_F(WebImageFetcherTest, HttpFetcherDeliversBytesOfSuccessfulAnswersOnly) {
    stub->on("GET", "/ok.png", StubAnswer::text("PNGDATA"));
    stub->on("GET", "/gone.png", StubAnswer::text("not found", 404));
    stub->on("GET", "/down.png", StubAnswer::failure());
    std::map<std::string, std::optional<Bytes>> got;
    HttpImageFetcher fetcher;
    // The callback runs after the loop variable has moved on, so it captures path by value; got
    // outlives all the callbacks and is captured by reference.
    for (const char* path : {"/ok.png", "/gone.png", "/down.png"})
        fetcher.fetch(std::string("http://img") + path, [&got, path](std::optional<Bytes> b) { got[path] = std::move(b); });
    EXPECT_TRUE(got.empty());
    RunLoop::main().runUntilIdle();
    // Failed requests call back too: all three paths have an entry, two of them holding no bytes.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got["/ok.png"], Bytes({'P', 'N', 'G', 'D', 'A', 'T', 'A'}));
    EXPECT_FALSE(got["/gone.png"]);
    EXPECT_FALSE(got["/down.png"]);
}

TEST_F(WebImageFetcherTest, FakeRecordsAndAnswersOnDemand) {
    auto fake = std::make_shared<FakeImageFetcher>();
    WebImageFetcher::setShared(fake);
    int answers = 0;
    std::optional<Bytes> last;
    auto done = [&](std::optional<Bytes> b) {
        ++answers;
        last = std::move(b);
    };
    WebImageFetcher::shared().fetch("http://h/1.png", done);
    WebImageFetcher::shared().fetch("http://h/1.png", done);
    WebImageFetcher::shared().fetch("http://h/2.png", done);
    EXPECT_EQ(fake->requested(), (std::vector<std::string>{"http://h/1.png", "http://h/1.png", "http://h/2.png"}));
    // One serve answers both waiting requests for this address, still only on a later turn. The
    // request for 2.png keeps waiting.
    fake->serve("http://h/1.png", Bytes{1, 2});
    EXPECT_EQ(answers, 0);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(last, Bytes({1, 2}));
    fake->fail("http://h/2.png");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(answers, 3);
    EXPECT_FALSE(last);
    EXPECT_EQ(fake->pendingCount(), 0u);
    // The fake was installed for the whole process, so it is taken out again here.
    WebImageFetcher::setShared(nullptr);
}

}  // namespace
