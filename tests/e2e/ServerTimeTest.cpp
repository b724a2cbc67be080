// End to end: the real libcurl client fetches the server time from the devserver over loopback.
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "platform/foundation/RunLoop.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Adds nothing to the loopback world; the name only groups the test.
class ServerTimeE2E : public tc::test::LoopbackWorld {};

TEST_F(ServerTimeE2E, PostAnswersTheServerClockInTheEnvelope) {
    // The clock is fixed with a quarter of a second, so an answer cut to whole seconds would be
    // noticed.
    server.setNow(1700000000.25);
    std::optional<pf::net::HttpResult> result;
    client->send(pf::net::HttpRequest::postForm(server.baseUrl() + "/v1/common/servertime", {{"version", "1"}}),
                 [&](const pf::net::HttpResult& r) { result = r; });
    // The callback is served by the main run loop, so the loop has to turn until the result is
    // there, for at most 20 seconds.
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
    ASSERT_FALSE(result->transportError) << result->errorText;
    EXPECT_EQ(result->response.status, 200);
    auto envelope = pf::parseJson(result->response.body);
    ASSERT_TRUE(envelope && envelope->isObject()) << result->response.body;
    EXPECT_EQ(envelope->get("Code")->toInt(), 0);
    const pf::Value* now = envelope->get("Data") ? envelope->get("Data")->get("Now") : nullptr;
    ASSERT_NE(now, nullptr);
    std::smatch m;
    std::string text = now->textOr();
    // The digits before the zone offset are milliseconds: 1700000000.25 seconds times 1000 gives
    // 1700000000250, the value expected below.
    ASSERT_TRUE(std::regex_match(text, m, std::regex(R"(/Date\((\d+)[+-]\d{4}\)/)"))) << text;
    EXPECT_EQ(m[1].str(), "1700000000250");

    // The server's own record shows that one call made exactly one POST and that the form field
    // arrived under its name.
    auto received = server.receivedAt("/v1/common/servertime");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].formValue("version"), "1");
}

}  // namespace
