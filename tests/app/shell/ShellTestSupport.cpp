/*
 * Brings the process-wide state of the shell to a known point around a test. SetUp resets the main
 * run loop, points the app paths at the fixture's root and then resets the shared objects.
 * TearDown resets those objects while the root is still in place, and only then the paths and the
 * loop.
 */
#include "tests/app/shell/ShellTestSupport.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/UrlConfig.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace shell_test {

namespace {
void resetShared() {
    CommonData::resetForTests();
    UrlConfig::resetForTests();
    ColorScheme::resetForTests();
    AppConfig::resetForTests();
    ZAVIRO::resetForTests();
    pf::UserDefaults::resetForTests();
    pf::Bundle::resetForTests();
}
}  // namespace

void ShellFixture::SetUp() {
    pf::RunLoop::main().resetForTests();
    pf::AppPaths::setRoot(root.path());
    resetShared();
}

void ShellFixture::TearDown() {
    resetShared();
    pf::AppPaths::resetForTests();
    pf::RunLoop::main().resetForTests();
}

}  // namespace shell_test
