/*
 * Runs a tour script on the client's window and turns its `shot` lines into numbered, checked
 * pictures. Earlier tours that the script builds on are played first when a later start is set,
 * with the client started again after each. Then a shot hook is installed that draws and checks,
 * and the script runs; the outcome joins the script's result with the count of failed checks. The
 * hook works on locals of playTour, so it is meant for the length of that call.
 */
#include "app/client/TourPlayer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/client/UprightPicture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/Window.h"

namespace {

// A picture's name becomes a file name in the tour's folder: nothing that could leave it.
bool isPictureName(const std::string& name) {
    // Names have 1 to 64 characters. With the loop below, "main-2" passes, while "Main", "a.b" and
    // "../a" are refused, since capitals, dots and slashes are not in the set.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// 7 gives "07" and 12 gives "12"; from 100 on the number simply grows longer, and the files no
// longer sort by name in the order drawn.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string describe(const pf::ui::ScriptFailure& failure) {
    const std::string where = failure.file.empty() ? "line " + std::to_string(failure.line)
                                                   : std::filesystem::path(failure.file).filename().string() + ":" +
                                                         std::to_string(failure.line);
    return where + ": " + failure.command + ": " + failure.message;
}

// One slot for the whole process, made on first use and empty until setLaterStart() fills it.
LaterStart& laterStart() {
    static LaterStart start;
    return start;
}

// Only the first "# after " line of a script counts, and only its first name is followed further.
// For "# after A B", where A has "# after C", the answer is C, A, B; a line of that kind in B is
// not read. Names are looked up as ".tour" files in the script's own folder.
std::vector<std::filesystem::path> startsBefore(const std::filesystem::path& script, int depth) {
    std::ifstream file(script);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("# after ")) continue;
        std::vector<std::filesystem::path> named;
        // The marker "# after " is 8 characters long, so the names begin at index 8.
        std::istringstream names(line.substr(8));
        for (std::string name; names >> name;) named.push_back(script.parent_path() / (name + ".tour"));
        // A chain that comes back to itself ends instead of looping.
        if (named.empty() || depth >= pf::ui::ScriptRunner::maxIncludeDepth) return named;
        auto starts = startsBefore(named.front(), depth + 1);
        starts.insert(starts.end(), named.begin(), named.end());
        return starts;
    }
    // Reached when the script has no such line, or cannot be opened.
    return {};
}

// Plays the earlier starts, each but the first on a client started again; answers the window of
// the start the tour itself plays on, or none with the failure.
pf::ui::Window* playEarlierStarts(pf::ui::Window& window, const std::filesystem::path& script, std::string& failure) {
    pf::ui::Window* shown = &window;
    if (!laterStart()) return shown;
    for (const auto& earlier : earlierStarts(script)) {
        pf::ui::ScriptRunner runner(shown);
        const auto result = runner.run("include \"" + earlier.string() + "\" without shots\n");
        if (!result.ok) {
            failure = "before it, " + describe(result.failures.front());
            return nullptr;
        }
        // Starts again after the last earlier tour too, so the tour proper gets a new window. With
        // C, A, B before it, C plays on the window given, A and B on the next two, and the tour on
        // the fourth.
        shown = &laterStart()();
    }
    return shown;
}

}  // namespace

std::string tourName(const std::filesystem::path& script) { return script.stem().string(); }

std::vector<std::filesystem::path> earlierStarts(const std::filesystem::path& script) { return startsBefore(script, 0); }

// An empty function switches the playing of earlier starts off again.
void setLaterStart(LaterStart start) { laterStart() = std::move(start); }

TourOutcome playTour(pf::ui::Window& startWindow, const TourOptions& options) {
    TourOutcome outcome;
    const std::string name = tourName(options.script);
    // The earlier starts run before the shot hook below is set, and a failure among them ends the
    // tour before its pictures folder is made.
    pf::ui::Window* shown = playEarlierStarts(startWindow, options.script, outcome.failure);
    if (!shown) {
        std::printf("tour %s FAILED %s\n", name.c_str(), outcome.failure.c_str());
        std::fflush(stdout);
        return outcome;
    }
    pf::ui::Window& window = *shown;
    std::error_code error;
    std::filesystem::create_directories(options.shots, error);
    ShotCheckOptions checkOptions = options.checks;
    // The options are const, so a copy is changed: `unlike` is set to this tour's own folder,
    // whatever the caller put there.
    checkOptions.unlike = options.shots;
    ShotChecks checks(checkOptions);
    pf::ui::ScriptRunner::setShotHook([&](pf::ui::View&, const std::string& picture, bool settled) -> std::string {
        if (!isPictureName(picture)) return "a picture's name takes a-z, 0-9 and -";
        if (settled && options.beforePicture) options.beforePicture();
        // The count goes up only after a picture is drawn: with three drawn, "home" becomes
        // "04-home.png", and a failed drawing uses up no number.
        const auto file = options.shots / (twoDigits(outcome.pictures + 1) + "-" + picture + ".png");
        // The screen as the learner sees it: the alerts' window over the client's.
        if (auto failed = drawUpright(window, file); !failed.empty()) return failed;
        ++outcome.pictures;
        std::printf("  screen %-28s %s\n", picture.c_str(), file.c_str());
        if (checks.any()) checks.check(window, picture, file.filename().string());
        std::fflush(stdout);
        return {};
    });
    pf::ui::ScriptRunner runner(&window);
    runner.settleBeforeShot = options.settleBeforeShot;
    if (options.onTurn) {
        runner.onTurn = options.onTurn;
        runner.pause = options.pauseSeconds;
    }
    const pf::ui::ScriptResult result = runner.runFile(options.script.string());
    pf::render::Renderer::installHooks();
    outcome.screens = checks.records();
    // A script that ran to its end still fails when a check did. If both went wrong, the text
    // below names the script's failure and not the checks.
    outcome.passed = result.ok && checks.failures() == 0;
    if (!result.ok && !result.failures.empty()) outcome.failure = describe(result.failures.front());
    else if (!outcome.passed) outcome.failure = std::to_string(checks.failures()) + " checks of its screens failed";
    if (outcome.passed) std::printf("tour %s passed: %d screens\n", name.c_str(), outcome.pictures);
    else std::printf("tour %s FAILED at %s\n", name.c_str(), outcome.failure.c_str());
    std::fflush(stdout);
    return outcome;
}
