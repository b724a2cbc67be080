#include "tests/support/world/LoopbackWorld.h"

#include <cstdlib>

#include "app/account/WebManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"

namespace tc::test {

void LoopbackWorld::SetUp() {
    TestWorld::SetUp();
    pf::RunLoop::main().setManualClock(false);
    pf::net::HttpClient::setShared(client);
    WebManager::setHttpClientForTests(nullptr);  // its next manager makes a libcurl client
    pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
    server.start();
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

}  // namespace tc::test
