/*
 * Adds a bundle to the routine fixture's world and takes the two down in reverse order, so the
 * bundle's destructor runs while that world is still up.
 */
#include "tests/app/service/ModelTestSupport.h"

#include "platform/foundation/UserDefaults.h"

namespace service_test {

void ModelFixture::SetUp() {
    RoutineFixture::SetUp();
    bundle = std::make_unique<TestBundle>("a.b.Orvella.37", pf::Value::object({{"CFBundleVersion", "152"}}));
    // Both address keys hold the same server, so either choice of key gives the same address.
    bundle->writeAppConfig(
        pf::Value::object({{"HTTP_Url_Base", "http://server"}, {"HTTP_Url_Base_Test", "http://server"}}));
}

void ModelFixture::TearDown() {
    bundle.reset();
    RoutineFixture::TearDown();
}

void ModelFixture::signInAs(const char* account) {
    if (account)
        pf::UserDefaults::standard().set("lastLoginAccount", pf::Value(account));
    else
        pf::UserDefaults::standard().remove("lastLoginAccount");
}

}  // namespace service_test
