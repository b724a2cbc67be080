#include "tests/support/startup/StartupFixture.h"

#include <fstream>
#include <sstream>

#include "app/account/WebManager.h"
#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/UrlConfig.h"
#include "app/service/config/VersionManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/VisitConfig.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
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

void resetShared() {
    CommonData::resetForTests();
    UrlConfig::resetForTests();
    ColorScheme::resetForTests();
    AppConfig::resetForTests();
    ZAVIRO::resetForTests();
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
    pf::UserDefaults::resetForTests();
    pf::SecureStore::resetForTests();
    pf::Keychain::resetForTests();
}

}  // namespace

void StartupFixture::SetUp() {
    pf::AppPaths::setRoot(root.path());
    resetShared();
    tc::test::ScreenFixture::SetUp();
    pf::Bundle::setMainFolder(tc::test::sourceDir() / "bundle");
    MainViewController::completenessFailures() = 0;
    setScreen(320, 568);
    setOnline(true);
    pf::net::HttpClient::setShared(http);
    WebManager::setHttpClientForTests(http);
    http->setFallback(StubAnswer::envelope(pf::Value(), 404, "no sample"));
    http->on("POST", "/v1/common/servertime",
             StubAnswer::envelope(pf::Value::object({{"Now", "/Date(1500000000000+0800)/"}})));
    http->on("GET", "/v1/oauth/servertime", StubAnswer::envelope(pf::Value::object({{"Now", "/Date(1500000000000+0800)/"}})));
    ZAVIRO::registerAppID("10001", "dev-client-secret", false);
}

void StartupFixture::TearDown() {
    tc::test::ScreenFixture::TearDown();
    resetShared();
    WebManager::setHttpClientForTests(nullptr);
    pf::net::HttpClient::setShared(nullptr);
    pf::net::Reachability::shared().resetForTests();
    pf::Bundle::resetForTests();
    pf::AppPaths::resetForTests();
}

std::shared_ptr<pf::ui::NavigationController> StartupFixture::show(const std::shared_ptr<pf::ui::ViewController>& root) {
    auto nav = pf::ui::make<pf::ui::NavigationController>(root);
    window->setRootViewController(nav);
    pass(0.05);
    return nav;
}

void StartupFixture::pass(double seconds) {
    auto& loop = pf::RunLoop::main();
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
    ZAVIRO::setAccessToken("token-" + account, "refresh-" + account, std::to_string(static_cast<long long>(pf::WallClock::now())),
                           "7200", "10001");
}

pf::Value StartupFixture::startupData() {
    std::ifstream in(tc::test::sourceDir() / "devserver" / "data" / "startup.json");
    std::stringstream text;
    text << in.rdbuf();
    return pf::parseJson(text.str()).value_or(pf::Value());
}

void StartupFixture::answerProject(const std::string& projectId) {
    const pf::Value* project = startupData().get("Projects") ? startupData().get("Projects")->get(projectId) : nullptr;
    http->on("POST", "/v1/" + projectId + "/app/getnewprojectinfo", StubAnswer::envelope(project ? *project : pf::Value()));
}

void StartupFixture::answerLearner(const std::string& account) {
    const pf::Value data = startupData();
    const pf::Value* entry = data.get("Accounts")->get(account);
    http->on("POST", "*/plan/myplaninfo", StubAnswer::envelope(*entry->get("Plans")));
    http->on("POST", "*/user/getuserinfo", StubAnswer::envelope(*entry->get("UserInfo")));
    http->on("POST", "*/user/todaycheckstatus",
             StubAnswer::envelope(pf::Value::object({{"HasChecked", entry->get("HasChecked")->toBool() ? 1 : 0}})));
    http->on("POST", "*/user/hasuserinfocomplete",
             StubAnswer::envelope(pf::Value::object({{"Result", entry->get("InfoComplete")->toBool() ? 1 : 0}})));
}

void StartupFixture::answerProjectList() {
    std::ifstream in(tc::test::sourceDir() / "devserver" / "data" / "projectlist.json");
    std::stringstream text;
    text << in.rdbuf();
    http->on("POST", "/v1/app/getprojectlist", StubAnswer::json(pf::parseJson(text.str()).value_or(pf::Value())));
}

}  // namespace startup_test
