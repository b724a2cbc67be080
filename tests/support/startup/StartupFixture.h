#pragma once
// The start of the start-up road's screen tests: the screen fixture's world (a phone of 320 x 568
// on system 10.2, the manual clock, one HTTP stub for the training server and the account
// service), the sample bundle, the road's own shared objects fresh and the network up. Screens
// are shown in a navigation controller in the key window.
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/TestEnv.h"

namespace startup_test {

class StartupFixture : public tc::test::ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A navigation controller with the screen as its root, shown in the window.
    std::shared_ptr<pf::ui::NavigationController> show(const std::shared_ptr<pf::ui::ViewController>& root);
    // Runs the loop until it is idle, in 0.01 s steps for the message engine, for `seconds`.
    static void pass(double seconds = 0.5);
    static void setOnline(bool online);
    static void setScreen(double width, double height, double scale = 2);

    // A signed-in learner: the sign-in keys and a fresh token, as a sign-in leaves them.
    static void signInAs(const std::string& account);
    // The sample answers of the devserver's start-up data for a project and an account.
    void answerProject(const std::string& projectId);
    void answerLearner(const std::string& account);
    void answerProjectList();
    static pf::Value startupData();

    // The test world's stub, under the name these tests use.
    std::shared_ptr<pf::net::StubHttpClient>& http = stub;
};

}  // namespace startup_test
