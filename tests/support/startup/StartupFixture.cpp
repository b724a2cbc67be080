/*
 * Builds the world for start-up screen tests on top of the screen fixture: shared objects are
 * reset, the screens installed, and the HTTP stub given its basic answers. A test then adds sample
 * answers with the answer methods, signs in if it needs to, shows a screen and lets time pass on
 * the manual clock. The sample answers come from JSON files in the source tree. The shared objects
 * outlive a single test, so they are reset both before and after each one.
 */
#include "tests/support/startup/StartupFixture.h"

#include <fstream>
#include <sstream>

#include "app/account/ZAVIRO.h"
#include "app/service/config/VersionManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "app/shell/view/AppDelegate.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "app/account/view/VisitConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/ShareClient.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

using pf::net::StubAnswer;

namespace startup_test {

namespace {

// What the start-up road shares beyond the test world: visitor mode, the project information,
// the offline queue, the update checker, the outside services, push routing, the keychain and the
// keyboard.
void resetRoad() {
    GetProjectInfoEntity::resetForTests();
    VisitConfig::resetForTests();
    OfflineDataManage::resetForTests();
    VersionManager::resetForTests();
    pf::outside::AnalyticsClient::shared().resetForTests();
    pf::outside::PushClient::shared().resetForTests();
    pf::outside::FeedbackClient::shared().resetForTests();
    pf::outside::ShareClient::shared().resetForTests();
    pf::outside::OpenPlatform::shared().resetForTests();
    pf::ui::TextField::resetAppearanceForTests();
    pf::ui::Keyboard::shared().resetForTests();
    // The call returns a reference to the counter, so this assignment sets it back.
    MainViewController::completenessFailures() = 0;
    pf::resetSingleton<UMengPushManage>();
}

}  // namespace

void StartupFixture::SetUp() {
    // The base comes first: the lines below use the stub and override settings of the world it
    // builds.
    tc::test::ScreenFixture::SetUp();
    resetRoad();
    AppDelegate::installScreens();
    pf::Bundle::setMainFolder(tc::test::sourceDir() / "bundle");
    setScreen(320, 568);
    setOnline(true);
    // Answers requests for which no route is set, so a forgotten sample shows up as a 404 with
    // this message.
    http->setFallback(StubAnswer::envelope(pf::Value(), 404, "no sample"));
    // Both server-time routes, one by POST and one by GET, give the same fixed time, so results do
    // not depend on the day of the run.
    http->on("POST", "/v1/common/servertime",
             StubAnswer::envelope(pf::Value::object({{"Now", "/Date(1500000000000+0800)/"}})));
    http->on("GET", "/v1/oauth/servertime", StubAnswer::envelope(pf::Value::object({{"Now", "/Date(1500000000000+0800)/"}})));
    // The same app ID goes into the token in signInAs; keep the two alike.
    ZAVIRO::registerAppID("10001", "dev-client-secret", false);
    // Started at launch by the delegate; events count only once it runs.
    pf::outside::AnalyticsClient::shared().startWithAppkey("dev-push-key", 6, std::nullopt);
}

void StartupFixture::TearDown() {
    // The screen is taken off the window and pending work runs out while the shared objects are
    // still in place; only then are they reset, and the base goes last.
    window->setRootViewController(nullptr);
    pf::RunLoop::main().runUntilIdle();
    resetRoad();
    tc::test::ScreenFixture::TearDown();
}

std::shared_ptr<pf::ui::NavigationController> StartupFixture::show(const std::shared_ptr<pf::ui::ViewController>& root) {
    auto nav = pf::ui::make<pf::ui::NavigationController>(root);
    window->setRootViewController(nav);
    // Gives the loop a few steps, so that work the screen queues on appearing can run before the
    // test looks at it.
    pass(0.05);
    return nav;
}

void StartupFixture::pass(double seconds) {
    auto& loop = pf::RunLoop::main();
    // Time moves in small steps with the loop run to idle after each, so work due at one step is
    // done before the next. With 0 seconds the loop body is skipped, and not even waiting work
    // runs.
    for (double t = 0; t < seconds; t += 0.01) {
        loop.advance(0.01);
        loop.runUntilIdle();
    }
}

void StartupFixture::setOnline(bool online) {
    pf::net::Reachability::shared().setStatusForTests(online ? pf::net::ReachableViaWiFi : pf::net::NotReachable);
}

void StartupFixture::setScreen(double width, double height, double scale) {
    pf::Device::current().setScreen(width, height, scale);
}

void StartupFixture::signInAs(const std::string& account) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set("lastLoginAccount", pf::Value(account));
    defaults.set("userLogin", pf::Value(true));
    // For account "a1" the tokens are "token-a1" and "refresh-a1". The issue time is taken from
    // the wall clock at the call, without its fraction, so set the clock before signing in.
    ZAVIRO::setAccessToken("token-" + account, "refresh-" + account, std::to_string(static_cast<long long>(pf::WallClock::now())),
                           "7200", "10001");
}

pf::Value StartupFixture::startupData() {
    std::ifstream in(tc::test::sourceDir() / "devserver" / "data" / "startup.json");
    std::stringstream text;
    text << in.rdbuf();
    // Text that is not valid JSON gives an empty Value instead of an error, so a lookup in it
    // finds nothing.
    return pf::parseJson(text.str()).value_or(pf::Value());
}

void StartupFixture::answerProject(const std::string& projectId) {
    // Held in a local because the pointers below point into it.
    const pf::Value data = startupData();
    const pf::Value* projects = data.get("Projects");
    const pf::Value* project = projects ? projects->get(projectId) : nullptr;
    // A project not in the sample data still gets a normal envelope, with an empty Value inside,
    // and not the 404 fallback.
    http->on("POST", "/v1/" + projectId + "/app/getnewprojectinfo", StubAnswer::envelope(project ? *project : pf::Value()));
}

void StartupFixture::answerLearner(const std::string& account) {
    const pf::Value data = startupData();
    // The account must be in the sample data with the four entries read below, since the lookups
    // are dereferenced directly.
    const pf::Value* entry = data.get("Accounts")->get(account);
    // The sample file holds true or false, while the answer carries 1 or 0.
    const auto hasChecked = pf::Value::object({{"HasChecked", entry->get("HasChecked")->toBool() ? 1 : 0}});
    const auto complete = pf::Value::object({{"Result", entry->get("InfoComplete")->toBool() ? 1 : 0}});
    // Both projects get the same answers, so a test may switch between them; a further project ID
    // has to be added here.
    for (const char* project : {"37", "52"}) {
        const std::string base = std::string("/v1/") + project;
        http->on("POST", base + "/plan/myplaninfo", StubAnswer::envelope(*entry->get("Plans")));
        http->on("POST", base + "/user/getuserinfo", StubAnswer::envelope(*entry->get("UserInfo")));
        http->on("POST", base + "/user/todaycheckstatus", StubAnswer::envelope(hasChecked));
        http->on("POST", base + "/user/hasuserinfocomplete", StubAnswer::envelope(complete));
    }
}

void StartupFixture::answerProjectList() {
    std::ifstream in(tc::test::sourceDir() / "devserver" / "data" / "projectlist.json");
    std::stringstream text;
    text << in.rdbuf();
    // Sent with json and not envelope as the other samples are, so the file itself must hold the
    // whole answer.
    http->on("POST", "/v1/app/getprojectlist", StubAnswer::json(pf::parseJson(text.str()).value_or(pf::Value())));
}

}  // namespace startup_test
