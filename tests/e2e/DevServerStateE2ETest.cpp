// The loopback server's state folder: a sign-in it answered still holds when it is started again
// on the same folder, as the demo restarts it on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "devserver/src/DevServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/support/TestEnv.h"

namespace {

class DevServerState : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(false);
    }
    void TearDown() override {
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(true);
    }

    // An access token of the sample learner, by the other-system grant.
    static std::string signedInToken(devserver::DevServer& server) {
        pf::net::CurlHttpClient client;
        std::optional<pf::net::HttpResult> result;
        client.send(pf::net::HttpRequest::postForm(server.baseUrl() + "/v1/oauth/token",
                                                   {{"client_id", "10001"}, {"client_secret", "dev-client-secret"},
                                                    {"grant_type", "thirdtoken"}, {"third_token", "third-sample-token"},
                                                    {"solution", "corvane"}}),
                    [&](const pf::net::HttpResult& r) { result = r; });
        if (!pf::RunLoop::main().runUntil([&] { return result.has_value(); }, 20)) return {};
        auto body = pf::parseJson(result->response.body);
        const pf::Value* data = body ? body->get("Data") : nullptr;
        return data && data->get("access_token") ? data->get("access_token")->textOr() : "";
    }
};

}  // namespace

TEST_F(DevServerState, ASignInOutlivesARestartOnTheSameFolderAndOnlyThere) {
    tc::test::TempDir state;
    std::string token;
    {
        devserver::DevServer first;
        first.setStateFolder(state.path());
        first.start(0);
        token = signedInToken(first);
        ASSERT_FALSE(token.empty());
    }
    EXPECT_EQ(std::filesystem::status(state.path() / "account-tokens.json").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    devserver::DevServer again;
    again.setStateFolder(state.path());
    EXPECT_EQ(again.accountOfToken(token), "learner");
    devserver::DevServer without;
    EXPECT_EQ(without.accountOfToken(token), std::nullopt);
}

TEST_F(DevServerState, AStateFileThatDoesNotReadIsMovedAsideAndTheServerStartsWithout) {
    tc::test::TempDir state;
    std::ofstream(state.path() / "account-tokens.json") << "{\"Tokens\": [";
    devserver::DevServer server;
    server.setStateFolder(state.path());
    server.start(0);
    EXPECT_EQ(server.accountOfToken("anything"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(state.path() / "account-tokens.json.unreadable"));
    // What it issues from then on is kept anew.
    const std::string token = signedInToken(server);
    ASSERT_FALSE(token.empty());
    devserver::DevServer again;
    again.setStateFolder(state.path());
    EXPECT_EQ(again.accountOfToken(token), "learner");
}

// A head image uploaded to one server is that server's: the next test's server in the same
// process names none for the learner.
TEST_F(DevServerState, UploadedHeadImagesStayWithTheirServer) {
    devserver::DevServer first, second;
    const std::string path = first.headImages().store("learner", "picture", "image/png");
    EXPECT_EQ(first.headImages().pathOf("learner"), path);
    EXPECT_TRUE(first.headImages().picture(1));
    EXPECT_EQ(second.headImages().pathOf("learner"), std::nullopt);
    EXPECT_FALSE(second.headImages().picture(1));
}
