/*
 * Runs tests against a real server on the loopback, with real HTTP clients in place of the stub.
 * Setup replaces parts of the base world, starts the server and publishes its address through
 * environment variables. Answers arrive in real time, so tests wait by running the main loop until
 * a condition holds or the time limit is reached.
 */
#include "tests/support/world/LoopbackWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/account/WebManager.h"
#include "app/account/ZAVIRO.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/MessageEngine.h"
#include "platform/net/Reachability.h"

namespace tc::test {

void LoopbackWorld::SetUp() {
    TestWorld::SetUp();
    // Test programs start on the manual clock, on which waiting for a socket would not move time
    // forward.
    pf::RunLoop::main().setManualClock(false);
    pf::net::HttpClient::setShared(client);
    WebManager::setHttpClientForTests(nullptr);  // its next manager makes a libcurl client
    pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
    server.start();
    // Set only after the start, when the base URL is that of the running server; both services
    // share it.
    setenv("TC_SERVER", server.baseUrl().c_str(), 1);
    setenv("TC_ACCOUNT_SERVER", server.baseUrl().c_str(), 1);
}

void LoopbackWorld::TearDown() {
    // The clients let their kept-alive connections go first, so the server stops at once.
    TestWorld::TearDown();
    client.reset();
    server.stop();
}

bool LoopbackWorld::waitFor(const std::function<bool()>& predicate) {
    return pf::RunLoop::main().runUntil(predicate, kAnswerTimeout);
}

bool LoopbackWorld::engineQuietFor(double seconds) {
    auto& loop = pf::RunLoop::main();
    double since = loop.now();
    return waitFor([&] {
        // A queued message restarts the span: with 0.2 asked and the queue last seen busy at 1.5,
        // the wait ends at 1.7. The span has to fit within kAnswerTimeout.
        if (pf::fw::MessageEngine::shared().queuedCount() != 0) since = loop.now();
        return loop.now() - since >= seconds;
    });
}

void LoopbackWorld::signInAs(const std::string& user, const std::string& password) {
    bool done = false;
    ZAVIRO::loginWithUserName(user, password, std::nullopt, "corvane", [&](const YOAInfo&) { done = true; },
                              [&](const YOAError& e) {
                                  ADD_FAILURE() << e.message;
                                  done = true;
                              });
    // A refused sign-in also sets done, so it is reported at once and does not use up the time
    // limit.
    ASSERT_TRUE(waitFor([&] { return done; }));
    pf::UserDefaults::standard().set("lastLoginAccount", pf::Value(user));
}

}  // namespace tc::test
