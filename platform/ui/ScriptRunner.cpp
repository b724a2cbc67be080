#include "platform/ui/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace pf::ui {

namespace {

ScriptRunner::ShotHook& shotHook() {
    static ScriptRunner::ShotHook hook;
    return hook;
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Reads a double-quoted argument with \" and \\ escapes; false when it is not one.
bool quoted(const std::string& arg, std::string& out) {
    if (arg.size() < 2 || arg.front() != '"' || arg.back() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i + 1 < arg.size(); ++i) {
        if (arg[i] == '\\' && i + 2 < arg.size()) ++i;
        out += arg[i];
    }
    return true;
}

// Splits `"<text>" <rest>` into the unescaped text and the trimmed rest; false without a closing quote.
bool leadingQuoted(const std::string& arg, std::string& text, std::string& rest) {
    if (arg.empty() || arg.front() != '"') return false;
    for (std::size_t i = 1; i < arg.size(); ++i) {
        if (arg[i] == '\\' && i + 1 < arg.size()) ++i;
        else if (arg[i] == '"') {
            rest = trim(arg.substr(i + 1));
            return quoted(arg.substr(0, i + 1), text);
        }
    }
    return false;
}

bool numbers(const std::string& arg, std::vector<double>& out) {
    std::istringstream in(arg);
    double v;
    while (in >> v) out.push_back(v);
    return in.eof();
}

// The topmost match: later in depth-first order lies above.
View* topmost(const std::vector<View*>& views) { return views.empty() ? nullptr : views.back(); }

// How surely a finger on the view reaches something that answers taps: a control or a text
// input itself (not a title label, which may not be laid out yet), then a view in one, then a view that
// only lies in one with gesture recognisers (a screen that ends editing on a tap anywhere).
bool takesTouches(const View& view) { return dynamic_cast<const Control*>(&view) || dynamic_cast<const TextInput*>(&view); }

int tapRank(const View& view) {
    if (takesTouches(view)) return 3;
    int rank = 0;
    for (const View* v = &view; v; v = v->superview()) {
        if (takesTouches(*v)) return 2;
        if (!v->gestureRecognizers().empty()) rank = 1;
    }
    return rank;
}

bool onScreen(const View& view, const Window& w) {
    const Rect b = view.bounds();
    return w.bounds().contains(view.convertPointTo({b.midX(), b.midY()}, &w));
}

// What a person taps among the views showing a text: one on the screen (not scrolled off it)
// before one off it, then by tapRank (a button before a screen's title that repeats its text),
// the topmost of those.
View* bestOf(const std::vector<View*>& views, const Window& w) {
    View* best = nullptr;
    int bestRank = -1;
    for (View* v : views) {
        const int rank = (onScreen(*v, w) ? 8 : 0) + tapRank(*v);
        if (rank >= bestRank) best = v, bestRank = rank;
    }
    return best;
}

View* findTarget(Window& w, const std::string& text) {
    if (auto* v = bestOf(findViewsByText(w, text), w)) return v;
    return bestOf(findViewsByAccessibility(w, text, Visibility::VisibleOnly), w);
}

// What lies over the middle of the view and would take the finger instead: not the view, one it
// lies in or one within it, nor a control laid over it to take its taps (a tile's button over
// its caption), but a panel or backdrop that is still there.
View* coverOf(View& v, Window& w) {
    const Rect b = v.bounds();
    View* hit = w.hitTest(v.convertPointTo({b.midX(), b.midY()}, &w));
    if (!hit || hit == &v || v.isDescendantOf(hit) || hit->isDescendantOf(&v) || tapRank(*hit) >= 2) return nullptr;
    return hit;
}

}  // namespace

void ScriptRunner::setShotHook(ShotHook hook) { shotHook() = std::move(hook); }

Window* ScriptRunner::target() const {
    Window* chosen = window_ ? window_ : Window::frontmostWindow();
    if (window_ && window_->isVisible()) {
        auto* front = Window::frontmostWindow();
        // An alert shown above the given window takes the touches.
        if (front && front->windowLevel > window_->windowLevel) chosen = front;
    }
    // A screen is read as a display would show it: laid out first, as before every frame (a table
    // makes its rows only in its layout).
    if (chosen) chosen->layoutIfNeeded();
    return chosen;
}

void ScriptRunner::addCommand(const std::string& verb, Command command) { commands_[verb] = std::move(command); }

ScriptResult ScriptRunner::run(const std::string& script) { return runText(script, {}); }

ScriptResult ScriptRunner::runText(const std::string& script, const std::string& file) {
    ScriptResult result;
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        auto line = trim(raw);
        if (line.empty() || line.rfind("//", 0) == 0 || line.rfind("# ", 0) == 0 || line == "#") continue;
        ++result.linesRun;
        auto error = runLine(line);
        if (error.empty()) {
            if (pause > 0) let(pause);
            continue;
        }
        result.ok = false;
        // An included script's failing line comes first, then the include lines that led to it.
        result.failures = std::move(nested_);
        nested_.clear();
        result.failures.push_back({number, line, error, file});
        break;
    }
    return result;
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) return {false, {{0, path, "cannot read the script", path}}, 0};
    std::stringstream text;
    text << file.rdbuf();
    const std::string outer = std::exchange(folder_, std::filesystem::path(path).parent_path().string());
    ScriptResult result = runText(text.str(), path);
    folder_ = outer;
    return result;
}

void ScriptRunner::let(double seconds) {
    RunLoop& loop = RunLoop::main();
    if (!onTurn) {
        if (loop.isManual()) loop.advance(seconds);
        else loop.runFor(seconds);
        return;
    }
    // In slices, so that the desktop window draws while the loop runs.
    for (double left = seconds; left > 0; left -= manualWaitStep) {
        const double slice = std::min(manualWaitStep, left);
        if (loop.isManual()) loop.advance(slice);
        else loop.runFor(slice);
        onTurn();
    }
}

std::string ScriptRunner::tapLine(const std::string& arg) {
    std::vector<double> point;
    if (numbers(arg, point) && point.size() == 2) {
        Window* w = target();
        if (!w->bounds().contains({point[0], point[1]})) return "the point lies off the screen";
        tapAt(*w, {point[0], point[1]});
        return {};
    }
    std::string text;
    int tag = 0;
    const bool byTag = !arg.empty() && arg[0] == '#';
    if (byTag) {
        try { tag = std::stoi(arg.substr(1)); } catch (...) { return "bad tag " + arg; }
    } else if (!quoted(arg, text)) {
        return "tap takes a quoted text or #tag";
    }
    auto find = [&](Window& w) {
        return byTag ? topmost(findViewsByTag(w, tag, Visibility::VisibleOnly)) : findTarget(w, text);
    };
    const std::string what = byTag ? "with tag " + arg.substr(1) : "shows or is named \"" + text + "\"";
    // A person taps once what lies over the view (a panel going away, a guide fading in) has
    // gone: the loop runs until a finger reaches it, at most tapWaitLimit seconds.
    View* cover = nullptr;
    for (double waited = 0;; waited += manualWaitStep) {
        Window* w = target();
        View* v = w ? find(*w) : nullptr;
        if (!v) return "no visible view " + what;
        cover = onScreen(*v, *w) ? coverOf(*v, *w) : nullptr;
        if (onScreen(*v, *w) && !cover) {
            tap(*v);
            return {};
        }
        if (waited >= tapWaitLimit) break;
        let(manualWaitStep);
    }
    if (!cover) return "the view that " + what + " lies off the screen";
    return "the view that " + what + " stays covered by a " + cover->className();
}

std::string ScriptRunner::include(const std::string& arg) {
    std::string file, rest;
    if (!leadingQuoted(arg, file, rest) || (!rest.empty() && rest != "without shots"))
        return "include takes a quoted file and optionally \"without shots\"";
    if (depth_ >= maxIncludeDepth) return "includes nest deeper than " + std::to_string(maxIncludeDepth);
    const std::string path = std::filesystem::path(file).is_absolute() ? file : (std::filesystem::path(folder_) / file).string();
    const bool skipped = std::exchange(shotsSkipped_, shotsSkipped_ || !rest.empty());
    ++depth_;
    ScriptResult inner = runFile(path);
    --depth_;
    shotsSkipped_ = skipped;
    if (inner.ok) return {};
    nested_ = std::move(inner.failures);
    return "the included script failed";
}

std::string ScriptRunner::runDeviceLine(const std::string& verb, const std::string& arg) {
    auto& application = Application::shared();
    if (verb == "turn") {
        if (arg != "landscape" && arg != "portrait") return "turn takes landscape or portrait";
        // The home button on the right, as a person turns a phone to watch a video.
        application.setDeviceOrientation(arg == "landscape" ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
        return {};
    }
    if (verb == "network") {
        if (arg != "off" && arg != "on") return "network takes off or on";
        net::Reachability::shared().setNetworkCut(arg == "off");
        return {};
    }
    if (verb == "notification") {
        // As the push service hands a payload to the running application.
        const std::optional<Value> payload = parseJson(arg);
        if (!payload || !payload->objectValue()) return "notification takes a JSON object";
        auto delegate = application.delegate();
        if (!delegate) return "no application delegate";
        delegate->didReceiveRemoteNotification(*payload);
        return {};
    }
    if (!arg.empty()) return verb + " takes nothing";
    application.setApplicationState(verb == "background" ? ApplicationState::Background : ApplicationState::Active);
    return {};
}

namespace {

// The image picker the screens presented, if one is open: the top of the chain of presented
// screens over the window's root.
ImagePickerController* openPicker(const Window* window) {
    if (!window) return nullptr;
    for (auto shown = window->rootViewController(); shown; shown = shown->presentedViewController())
        if (auto* picker = dynamic_cast<ImagePickerController*>(shown.get())) return picker;
    return nullptr;
}

// What the album hands over here, where there is none: a blue picture with a white square.
std::shared_ptr<Image> albumPicture() {
    auto picture = Image::solid(Color::hex(0x2D8CF0), {120, 120}, 1);
    picture->fill({30, 30, 60, 60}, Color::whiteColor());
    return picture;
}

}  // namespace

std::string ScriptRunner::pickLine(const std::string& arg) {
    if (arg != "picture") return "pick takes picture";
    ImagePickerController* picker = openPicker(window_ ? window_ : Window::frontmostWindow());
    if (!picker) return "no image picker is open";
    picker->finishPicking(albumPicture());
    return {};
}

std::string ScriptRunner::runLine(const std::string& line) {
    auto space = line.find(' ');
    std::string verb = line.substr(0, space);
    std::string arg = space == std::string::npos ? std::string() : trim(line.substr(space + 1));
    std::string text;
    Window* w = target();
    if (!w && verb != "wait") return "no window";

    if (verb == "tap") return tapLine(arg);
    if (verb == "type") {
        if (!quoted(arg, text)) return "type takes a quoted text";
        auto* input = Keyboard::shared().focusedInput();
        if (!input) return "no field has the focus";
        typeText(*input, text);
        return {};
    }
    if (verb == "return") {
        auto* input = Keyboard::shared().focusedInput();
        if (!input) return "no field has the focus";
        input->pressReturn();
        return {};
    }
    if (verb == "drag") {
        std::vector<double> n;
        if (!numbers(arg, n) || (n.size() != 4 && n.size() != 5)) return "drag takes x1 y1 x2 y2 [seconds]";
        pan(*w, Point{n[0], n[1]}, Point{n[2], n[3]}, n.size() == 5 ? n[4] : 0.3);
        return {};
    }
    if (verb == "wait" && arg.rfind("for ", 0) == 0) return waitFor(trim(arg.substr(4)));
    if (verb == "wait") {
        std::vector<double> n;
        if (!numbers(arg, n) || n.size() != 1 || n[0] < 0) return "wait takes seconds";
        let(n[0]);
        return {};
    }
    if (verb == "expect") {
        bool absent = arg.rfind("no ", 0) == 0;
        if (!quoted(absent ? trim(arg.substr(3)) : arg, text)) return "expect takes a quoted text";
        bool present = !findViewsByText(*w, text).empty();
        if (present == !absent) return {};
        return absent ? "\"" + text + "\" is shown" : "\"" + text + "\" is not shown";
    }
    if (verb == "press") {
        if (!quoted(arg, text)) return "press takes a quoted button title";
        return AlertCenter::shared().pressButton(text) ? std::string() : "no alert button \"" + text + "\"";
    }
    if (verb == "dump") {
        auto json = writeJson(dumpTree(*w, Visibility::VisibleOnly), JsonLayout::Indented);
        if (output) output(json);
        else std::printf("%s\n", json.c_str());
        return {};
    }
    if (verb == "shot") {
        constexpr std::string_view atOnce = " at once";
        const bool settled = !(arg.size() > atOnce.size() && arg.ends_with(atOnce));
        const std::string file = settled ? arg : trim(arg.substr(0, arg.size() - atOnce.size()));
        if (file.empty() || file == "at once") return "shot takes a file";
        if (shotsSkipped_) return {};
        if (!shotHook()) return "no renderer for shots";
        if (settled && settleBeforeShot > 0) let(settleBeforeShot);
        // The settling may have brought an alert up or taken one away.
        Window* shown = target();
        return shown ? shotHook()(*shown, file, settled) : "no window";
    }
    if (verb == "turn" || verb == "network" || verb == "background" || verb == "foreground" || verb == "notification")
        return runDeviceLine(verb, arg);
    if (verb == "include") return include(arg);
    if (verb == "pick") return pickLine(arg);
    if (auto command = commands_.find(verb); command != commands_.end()) return command->second(arg);
    return "unknown command \"" + verb + "\"";
}

std::string ScriptRunner::waitFor(const std::string& arg) {
    std::string text, rest;
    std::vector<double> n;
    if (!leadingQuoted(arg, text, rest) || !numbers(rest, n) || n.size() > 1 || (n.size() == 1 && n[0] < 0))
        return "wait for takes a quoted text and optional seconds";
    double limit = n.empty() ? defaultWaitLimit : n[0];
    // The frontmost window is asked anew at each step: an alert may come up meanwhile.
    auto shown = [&] {
        Window* w = target();
        return w && (!findViewsByText(*w, text).empty() ||
                      !findViewsByAccessibility(*w, text, Visibility::VisibleOnly).empty());
    };
    RunLoop& loop = RunLoop::main();
    bool found = shown();
    if (!found && (loop.isManual() || onTurn)) {
        for (double waited = 0; !found && waited < limit; waited += manualWaitStep) {
            const double slice = std::min(manualWaitStep, limit - waited);
            if (loop.isManual()) loop.advance(slice);
            else loop.runUntil(shown, slice);
            if (onTurn) onTurn();
            found = shown();
        }
    } else if (!found) {
        found = loop.runUntil(shown, limit);
    }
    if (found) return {};
    std::ostringstream seconds;
    seconds << limit;
    std::string message = "\"" + text + "\" not shown within " + seconds.str() + " s";
    // What an alert on top says is most often why (a refused sign-in, a failed request).
    if (auto alert = AlertCenter::shared().top())
        message += "; an alert says \"" + alert->alertTitle().value_or("") + "\" \"" + alert->alertMessage().value_or("") + "\"";
    message += "; shown:";
    if (Window* w = target())
        for (const auto& t : visibleTexts(*w)) message += " \"" + t + "\"";
    return message;
}

}  // namespace pf::ui
