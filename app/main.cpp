// Process entry: the application delegate on the platform's application. With a display the
// desktop window shows the client at the device size until it is closed (mouse and keys as
// touches and typing, Ctrl+R turns the device); without one, or with --headless, the client walks
// its own road from the launch screen to the main screen, drawing each screen into the shots folder.
//
// Options (the platform reads its own: --data-root, --bundle, --server):
//   --user NAME --password TEXT   the account the walk signs in with (default: the sample learner)
//   --shots DIR                   where the walk's pictures go (default: ./shots)
//   --headless                    walk even when a display is there
//   --tree-file FILE              in the window, each SIGUSR1 writes what it shows (the windows'
//                                 visible trees, as JSON) to FILE, for a test driving it from outside
//   --script FILE                 play that tour (a script of the line-script runner) instead
//                                 of the walk: in the window when there is one, else headless
//   --audit FILE                  the tour audits each screen it draws, FILE holding the
//                                 allowances; a finding none covers fails the tour
//   --audit-log FILE              the tour's findings appended to FILE, a line each (see ShotChecks.h)
//   --verbose                     requests and answers on the terminal instead of the log file
//                                 in the data root
//   --launch-push FILE            a push payload (JSON) as the remote notification the client was
//                                 launched from; its screen shows once the main screen has appeared
//   --outside-scripts DIR         the outside services' stand-ins read their scripts from DIR
//                                 (analytics.json, feedback.json, ...); scripts/run passes the demo's
//                                 devserver/data/outside
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/client/HeadlessWalk.h"
#include "app/client/OutsideScripts.h"
#include "app/client/TourPlayer.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/view/AppDelegate.h"
#include "platform/audit/Allowances.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace {

bool hasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

int walk(AppDelegate& delegate, int argc, char** argv) {
    HeadlessWalkOptions options;
    options.user = pf::commandLineOption(argc, argv, "--user").value_or(options.user);
    options.password = pf::commandLineOption(argc, argv, "--password").value_or(options.password);
    options.shots = pf::commandLineOption(argc, argv, "--shots").value_or("shots");
    options.launchPush = pf::commandLineOption(argc, argv, "--launch-push").has_value();
    HeadlessWalkResult result = walkToMainScreen(*delegate.window(), *delegate.navigationController, options);
    for (const auto& file : result.shots) std::printf("shot: %s\n", (options.shots / file).c_str());
    if (!result.reachedMain) {
        std::printf("walk stopped: %s\n", result.failure.c_str());
        return 1;
    }
    std::puts("main screen reached");
    return 0;
}

// Requests and answers fill many lines: they go to the log in the data root, whose path is
// printed once, unless --verbose keeps them on the terminal.
void routeLog(int argc, char** argv) {
    if (hasFlag(argc, argv, "--verbose")) return;
    std::error_code ignored;
    std::filesystem::create_directories(pf::AppPaths::root(), ignored);
    const auto path = pf::AppPaths::root() / "client.log";
    if (auto error = pf::DebugSink::writeToFile(path.string()); !error.empty()) {
        std::fprintf(stderr, "%s: the log stays on the terminal\n", error.c_str());
        return;
    }
    std::printf("log: %s\n", path.c_str());
}

pf::render::DesktopWindow::Options desktopOptions(int argc, char** argv) {
    pf::render::DesktopWindow::Options window;
    window.title = "Training client (Ctrl+R turns the device)";
    window.treeFile = pf::commandLineOption(argc, argv, "--tree-file").value_or("");
    return window;
}

// The tour, and its findings appended to the audit log when one is asked for.
int playLogged(pf::ui::Window& window, const TourOptions& options, int argc, char** argv) {
    const TourOutcome outcome = playTour(window, options);
    if (auto log = pf::commandLineOption(argc, argv, "--audit-log"))
        std::ofstream(*log, std::ios::app) << auditLines(tourName(options.script), outcome.screens);
    return outcome.passed ? 0 : 1;
}

// A tour plays in the desktop window where a person can follow it; headless it only draws.
int playScript(AppDelegate& delegate, const std::string& script, int argc, char** argv) {
    TourOptions options;
    options.script = script;
    options.shots = pf::commandLineOption(argc, argv, "--shots").value_or("shots");
    std::optional<pf::audit::Allowances> allowances;
    if (auto file = pf::commandLineOption(argc, argv, "--audit")) {
        std::string error;
        allowances = pf::audit::Allowances::load(*file, &error);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        options.checks.allowances = &*allowances;
    }
    auto& window = *delegate.window();
    if (!hasFlag(argc, argv, "--headless")) {
        pf::render::DesktopWindow desktop(window, desktopOptions(argc, argv));
        if (desktop.isOpen()) {
            options.onTurn = [&desktop] { desktop.turn(0); };
            return playLogged(window, options, argc, argv);
        }
    }
    return playLogged(window, options, argc, argv);
}

// The launch options: with --launch-push, its file's payload as the remote notification. A file
// that cannot be read as a JSON object is reported and the client starts as without it.
pf::Value launchOptions(int argc, char** argv) {
    pf::Value options = pf::Value::object({});
    auto file = pf::commandLineOption(argc, argv, "--launch-push");
    if (!file) return options;
    auto text = pf::FileManager::read(*file);
    auto payload = text ? pf::parseJson(*text) : std::nullopt;
    if (!payload || !payload->isObject()) {
        std::fprintf(stderr, "--launch-push %s: not a JSON object, starting without it\n", file->c_str());
        return options;
    }
    options.set(pf::fw::ApplicationBase::remoteNotificationKey, *payload);
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    pf::AppPaths::configure(argc, argv);
    pf::Bundle::configure(argc, argv);
    AppConfig::configure(argc, argv);
    pf::render::Renderer::installHooks();
    routeLog(argc, argv);
    if (auto folder = pf::commandLineOption(argc, argv, "--outside-scripts")) {
        const auto scripts = loadOutsideScripts(*folder);
        for (const auto& name : scripts.refused) std::fprintf(stderr, "--outside-scripts: %s is no script, left out\n", name.c_str());
    }

    auto delegate = std::make_shared<AppDelegate>();
    pf::ui::Application::shared().setDelegate(delegate);
    delegate->didFinishLaunching(launchOptions(argc, argv));

    if (auto script = pf::commandLineOption(argc, argv, "--script")) return playScript(*delegate, *script, argc, argv);
    if (!hasFlag(argc, argv, "--headless")) {
        pf::render::DesktopWindow desktop(*delegate->window(), desktopOptions(argc, argv));
        if (desktop.isOpen()) {
            desktop.run();
            return 0;
        }
        std::printf("no desktop window (%s): walking headless\n", desktop.error().c_str());
    }
    return walk(*delegate, argc, argv);
}
