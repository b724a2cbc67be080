#pragma once
// The test world with the devserver in it: the devserver on a free loopback port, the loop on the
// real clock (sockets answer in real time; every other test stays on the manual one), a libcurl
// client as the shared HTTP client, the account client on libcurl too, the network reachable,
// and both the training server and the account service addressed at the devserver through their
// TC_SERVER and TC_ACCOUNT_SERVER overrides. Waits on it go through waitFor, bounded in seconds.
#include <functional>
#include <memory>
#include <string>

#include "devserver/src/DevServer.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/support/world/TestWorld.h"

namespace tc::test {

class LoopbackWorld : public TestWorld {
protected:
    static constexpr double kAnswerTimeout = 20;  // seconds of real time

    void SetUp() override;
    void TearDown() override;
    // Runs the loop until the predicate holds or kAnswerTimeout passed; answers the predicate.
    static bool waitFor(const std::function<bool()>& predicate);
    // Runs the loop until no message has been in the message engine for `seconds` on end (bounded
    // like waitFor): what screens asked for on their own has then been answered.
    static bool engineQuietFor(double seconds);
    // Signs in at the account service as the sign-in screen does and stores the account as the
    // signed-in one ("lastLoginAccount"); a refusal fails the test.
    static void signInAs(const std::string& user, const std::string& password);

    devserver::DevServer server;
    std::shared_ptr<pf::net::CurlHttpClient> client = std::make_shared<pf::net::CurlHttpClient>();
};

}  // namespace tc::test
