// Process entry: loads the bundle and the project configuration, signs the sample learner in with
// the account service and prints what it loaded. Grows into the application delegate.
//
// Options (the platform reads its own: --data-root, --bundle, --server):
//   --user NAME --password TEXT   the account to sign in with (default: the sample learner)
#include <cstdio>
#include <cstring>
#include <string>

#include "app/account/YOAUserObject.h"
#include "app/account/ZAVIRO.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/YOAConfig.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"

namespace {

struct Options {
    std::string user = "learner";
    std::string password = "pw";
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--user") == 0) options.user = argv[++i];
        else if (std::strcmp(argv[i], "--password") == 0) options.password = argv[++i];
    }
    return options;
}

std::string orNone(const std::optional<std::string>& text) { return text ? *text : "(none)"; }

void printConfiguration() {
    pf::Bundle& bundle = pf::Bundle::main();
    AppConfig& config = AppConfig::shareInstance();
    std::printf("bundle: %s %s\n", bundle.identifier().c_str(), bundle.shortVersion().c_str());
    std::printf("project: %s (type %s)\n", orNone(config.projectId).c_str(), orNone(config.projectType).c_str());
    std::printf("training server: %s\n", orNone(config.httpUrlBase).c_str());
    std::printf("data root: %s\n", pf::AppPaths::root().c_str());
}

// Signs in on the real run loop and answers whether it worked; the token itself is never printed.
bool signIn(const Options& options) {
    bool done = false, ok = false;
    ZAVIRO::loginWithUserName(
        options.user, options.password, std::nullopt,
        [&](const YOAInfo&) {
            ok = done = true;
        },
        [&](const YOAError& error) {
            std::printf("sign-in failed: %lld %s\n", error.code, error.message.c_str());
            done = true;
        });
    pf::RunLoop::main().runUntil([&] { return done; }, 30.0);
    if (!done) std::puts("sign-in failed: no answer");
    if (!ok) return false;
    auto user = ZAVIRO::userInfo();
    std::printf("signed in as %s; access token stored: %s\n", user ? user->userName.c_str() : "?",
                ZAVIRO::accessToken() ? "yes" : "no");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    pf::AppPaths::configure(argc, argv);
    pf::Bundle::configure(argc, argv);
    AppConfig::configure(argc, argv);
    YOAConfig::config();
    QuestionDataCenterManager::registerWithOfflineQueue();
    Options options = parseOptions(argc, argv);

    std::puts("training client");
    printConfiguration();
    return signIn(options) ? 0 : 1;
}
