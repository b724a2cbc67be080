#pragma once
// One test world for every test of app/: each process-wide stand-in a test may change is made
// fresh before the test and let go after it, always in the same order, so no test sees what the
// one before it left behind.
//
// The order (SetUp walks it top to bottom, TearDown bottom to top):
//   run loop (manual clock, system wall clock) · message engine · HTTP clients (the stub, for the
//   training server's routines and for the account client) · reachability · data root (a fresh
//   temporary folder) · active records · user defaults · secure store · main bundle · named images · image cache
//   · photo cache · device profile · photo album and camera permission · application and its windows · alerts · tips · animation recorder · toasts
//   · shared media player (the scripted one)
//   · server overrides (TC_SERVER, TC_ACCOUNT_SERVER unset) · AppConfig · account client · shell
//   state (UrlConfig, CommonData, ColorScheme) · question model · in-video question model · failed-call log
//   · offline queue · the outside services' stand-ins (analytics, feedback, open platform, push, share).
// Something later in the list may lean on something earlier (user defaults live under the data
// root, AppConfig reads the main bundle), never the other way round.
//
// Adding a stand-in: one line in kStandIns in TestWorld.cpp, at the place its dependencies put
// it, and its name in the list above. Nothing else changes: every fixture built on TestWorld
// picks it up.
//
// Folder fixtures derive from TestWorld and add only what their tests share (a window, a test
// bundle, a fixed wall clock), calling TestWorld::SetUp first and TestWorld::TearDown last.
#include <gtest/gtest.h>

#include <memory>

#include "platform/net/StubHttpClient.h"
#include "tests/support/TestEnv.h"

namespace tc::test {

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDir root;  // the data root
    std::shared_ptr<pf::net::StubHttpClient> stub = std::make_shared<pf::net::StubHttpClient>();
};

}  // namespace tc::test
