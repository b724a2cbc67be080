/*
 * Runs a display server, the devserver and the client as child processes and operates the client
 * through synthetic X input. The constructor starts the client last because it needs the addresses
 * of the other two, and the first failure leaves its reason in why_. To read the screen, the
 * client is signalled to write its view tree as JSON, from which texts, images and fields are
 * picked. Parsing the tree also refreshes scale_, turn_ and screen_, which taps and drags need to
 * turn window points into pixels.
 */
#include "tests/window/DrivenWindow.h"

#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/foundation/Value.h"

extern char** environ;

namespace window_test {

namespace fs = std::filesystem;
using pf::ui::Point;
using pf::ui::Rect;

namespace {

using Clock = std::chrono::steady_clock;

fs::path buildDir() {
    const char* dir = std::getenv("TC_BUILD_DIR");
    return dir && *dir ? fs::path(dir) : tc::test::sourceDir() / "build";
}

// Starts a program with the environment plus `extra` (NAME=value, overriding), its output to
// `out` (a descriptor, else the file `log`); answers its process id, 0 when it did not start.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra, int out, const fs::path& log) {
    std::vector<std::string> env = extra;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // The equals sign stays part of the name so that only the whole name matches: DISPLAY=:0
        // gives "DISPLAY=", which an extra DISPLAY=:99 starts with and an extra DISPLAYS=1 does
        // not.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool overridden = false;
        for (const auto& x : extra) overridden = overridden || x.rfind(name, 0) == 0;
        if (!overridden) env.push_back(entry);
    }
    // These arrays point into the strings of args and env, so neither vector may change from here
    // until posix_spawnp has returned. The closing null pointers mark the ends of the arrays.
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// One line from a pipe, waiting at most `seconds` for it.
std::string readLine(int fd, double seconds) {
    // Reads a byte at a time so that nothing past the newline is taken. At the time-out or the end
    // of the pipe it answers what has come so far, which may be empty. The end is seen only when
    // no process holds the write end, so callers close their own copy first.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::string line;
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // At least 1 ms is asked for: a negative time-out would make poll wait without end, and 0
        // would make the loop spin. A poll that fails or runs out goes back to the deadline check.
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
        char c;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

// Zero means not running, and the guard matters because kill with pid 0 signals the caller's whole
// process group. Waiting reaps the child, so it is gone before the next one is stopped; clearing
// the caller's pid makes a second call do nothing.
void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

// With WNOHANG, waitpid answers 0 while the child runs. The first call after its end reaps it and
// gets the pid, later ones get -1, so the answer stays false.
bool alive(pid_t pid) { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }

// Polls `ready` every 20 ms for at most `seconds`: what it waits on happens in other processes.
template <class Ready>
bool within(double seconds, Ready ready) {
    // The condition is asked before the clock is looked at, so it runs at least once even for 0
    // seconds. A call under way is not cut short: a slow one can carry the wait past its limit.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Rect frameOf(const pf::Value& view) {
    const pf::Value* f = view.get("frame");
    if (!f) return {};
    auto n = [f](const char* key) { return f->get(key) ? f->get(key)->toDouble() : 0.0; };
    return Rect(n("x"), n("y"), n("width"), n("height"));
}

// What views show inside the screen, and every text field, with a text or without.
void collect(const pf::Value& view, const Rect& screen, std::vector<ShownText>& out) {
    const Rect frame = frameOf(view);
    const std::string viewClass = view.get("class") ? view.get("class")->textOr() : "";
    const pf::Value* texts = view.get("texts");
    if (frame.intersects(screen) && frame.width() > 0) {
        // A field shows its text (bullets for a password) or its placeholder.
        if (viewClass == "TextField" && (!texts || !texts->listValue())) out.push_back({"", frame, viewClass});
        if (texts && texts->listValue())
            for (const pf::Value& text : *texts->listValue()) out.push_back({text.textOr(), frame, viewClass});
    }
    // Subviews are searched even when the view itself lies outside the screen or has no width.
    // Each view is added before its subviews, so later entries lie further in front, which find
    // relies on.
    if (const pf::Value* subviews = view.get("subviews"); subviews && subviews->listValue())
        for (const pf::Value& sub : *subviews->listValue()) collect(sub, screen, out);
}

std::string pixel(double value) { return std::to_string(static_cast<int>(value + 0.5)); }

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace

DrivenWindow::DrivenWindow(fs::path shots) : shots_(std::move(shots)) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (missingTool_.empty() && !onPath(tool)) missingTool_ = tool;
    if (!missingTool_.empty()) {
        why_ = missingTool_ + " is not installed";
        return;
    }
    fs::remove_all(shots_);
    fs::create_directories(shots_);
    if (startDisplay() && startServer() && startClient()) findWindow();
}

DrivenWindow::~DrivenWindow() {
    // The client goes first, while the server and the display it uses still run. work_ is
    // destroyed after this body, when the processes writing there have ended.
    stop(client_);
    stop(devserver_);
    stop(xvfb_);
}

bool DrivenWindow::startDisplay() {
    // Plain pipe descriptors are inherited by the child, which Xvfb needs: it is given the write
    // end by number on its command line and writes the display number to it.
    int fds[2];
    if (::pipe(fds) != 0) return why_ = "no pipe", false;
    // 1280 by 1024: the phone is drawn a point to a pixel there.
    xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                  -1, work_.path() / "xvfb.log");
    ::close(fds[1]);
    // The write end is closed here by now, so if Xvfb dies the pipe ends and the wait stops early.
    // A line reading 99 makes the display name :99.
    const std::string number = xvfb_ ? readLine(fds[0], 15) : "";
    ::close(fds[0]);
    if (number.empty()) return why_ = "Xvfb did not start", false;
    display_ = ":" + number;
    return true;
}

bool DrivenWindow::startServer() {
    int fds[2];
    if (::pipe(fds) != 0) return why_ = "no pipe", false;
    const fs::path build = buildDir();
    devserver_ = spawn({(build / "devserver/devserver").string(), "--port", "0", "--data",
                        (tc::test::sourceDir() / "devserver/data").string(), "--media", (build / "devserver/media").string()},
                       {}, fds[1], work_.path() / "devserver.log");
    ::close(fds[1]);
    const std::string line = devserver_ ? readLine(fds[0], 15) : "";
    ::close(fds[0]);
    const std::string prefix = "listening on ";
    if (line.rfind(prefix, 0) != 0) return why_ = "the devserver did not start: " + readFile(work_.path() / "devserver.log"), false;
    server_ = "http://" + line.substr(prefix.size());
    return true;
}

bool DrivenWindow::startClient() {
    fs::create_directories(work_.path() / "data");
    // The data root lies in this object's own work_ folder. A pid only says that the program was
    // launched; findWindow notices when it ends soon afterwards.
    client_ = spawn({(buildDir() / "app/training_client").string(), "--server", server_, "--data-root",
                     (work_.path() / "data").string(), "--tree-file", (work_.path() / "tree.json").string()},
                    {"DISPLAY=" + display_, "TC_ACCOUNT_SERVER=" + server_,
                     "TC_BUNDLE_DIR=" + (tc::test::sourceDir() / "bundle").string()},
                    -1, work_.path() / "client.log");
    if (!client_) return why_ = "the client did not start", false;
    return true;
}

bool DrivenWindow::findWindow() {
    const fs::path found = work_.path() / "window-id";
    // The client's death also ends this wait, with window_ still 0, and the check below turns that
    // into a failure. If several windows match, the first id printed is taken.
    const bool shown = within(20, [&] {
        fs::remove(found);
        const int rc = xdotool({"search", "--onlyvisible", "--name", "^Training client"});
        if (rc == 0) std::istringstream(readFile(work_.path() / "xdotool.out")) >> window_;
        return window_ != 0 || !alive(client_);
    });
    if (!shown || !window_) return why_ = "the client's window did not show: " + readFile(work_.path() / "client.log"), false;
    return true;
}

int DrivenWindow::xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const fs::path out = work_.path() / "xdotool.out";
    fs::remove(out);
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = spawn(args, {"DISPLAY=" + display_}, fd, work_.path() / "xdotool.log");
    ::close(fd);
    int status = 0;
    // Waiting for the tool to exit keeps input in order: the next call starts after this one's
    // commands were sent. -1 stands for a tool that did not start or did not exit normally.
    if (!pid || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DrivenWindow::tree() {
    const fs::path file = work_.path() / "tree.json";
    // The old file goes first, so a file that exists afterwards is an answer to this signal.
    fs::remove(file);
    if (!alive(client_) || ::kill(client_, SIGUSR1) != 0) return {};
    if (!within(5, [&] { return fs::exists(file); })) return {};
    return readFile(file);
}

std::optional<pf::Value> DrivenWindow::readTree() {
    auto shown = pf::parseJson(tree());
    const pf::Value* windows = shown ? shown->get("windows") : nullptr;
    // Past this check the windows list exists and is not empty, which texts and views rely on when
    // they use it unchecked. On failure scale_, turn_ and screen_ keep their last values.
    if (!windows || !windows->listValue() || windows->listValue()->empty()) return std::nullopt;
    if (const pf::Value* scale = shown->get("scale")) scale_ = scale->toDouble();
    if (const pf::Value* turn = shown->get("turn")) turn_ = static_cast<int>(turn->toInt());
    screen_ = frameOf(windows->listValue()->front()).size;
    return shown;
}

Point DrivenWindow::onPicture(Point p) const {
    const double w = screen_.width, h = screen_.height;
    // Example: a 1000 by 600 screen with turn 1 and scale 0.5. The point (0, 0) is (-500, -300)
    // from the middle, which turns to (300 - 300, 500 + 500) = (0, 1000), the bottom left of a 600
    // by 1000 picture, and scales to (0, 500). With turn -1 it is (600, 0), the top right, before
    // scaling.
    const Point fromMiddle{p.x - w / 2, p.y - h / 2};
    Point shown = p;
    if (turn_ > 0) shown = {h / 2 + fromMiddle.y, w / 2 - fromMiddle.x};
    else if (turn_ < 0) shown = {h / 2 - fromMiddle.y, w / 2 + fromMiddle.x};
    return {shown.x * scale_, shown.y * scale_};
}

int DrivenWindow::turn() {
    readTree();
    return turn_;
}

std::vector<ShownText> DrivenWindow::texts() {
    auto shown = readTree();
    std::vector<ShownText> out;
    if (!shown) return out;
    for (const pf::Value& w : *shown->get("windows")->listValue()) collect(w, frameOf(w), out);
    return out;
}

// A person taps once the screen stands still: a tap during a screen's slide is lost, as on the
// phone. Still means the same tree for a fifth of a second; a screen that never stops (a video's
// clock) is tapped after `seconds` all the same.
void DrivenWindow::settle(double seconds) {
    std::string last;
    auto since = Clock::now();
    // The raw tree text is compared, so a change anywhere in it starts the wait anew, and so does
    // an empty answer. The result is ignored: the caller goes on whether or not the screen came to
    // rest.
    within(seconds, [&] {
        std::string now = tree();
        if (now.empty() || now != last) {
            last = std::move(now);
            since = Clock::now();
            return false;
        }
        return Clock::now() - since >= std::chrono::milliseconds(200);
    });
}

std::optional<ShownText> DrivenWindow::find(const std::string& text, const Where& where) {
    const auto shown = texts();
    // Going backwards finds the frontmost match. With an empty text, entries without text are
    // passed over, so an empty field is not found this way.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((text.empty() ? !it->text.empty() : it->text == text) && (!where || where(*it))) return *it;
    return std::nullopt;
}

bool DrivenWindow::waitFor(const std::string& text, double seconds, const Where& where) {
    // The client's end stops the wait at once; asking alive again afterwards turns that case into
    // false.
    return within(seconds, [&] { return find(text, where).has_value() || !alive(client_); }) && alive(client_);
}

std::vector<pf::Value> DrivenWindow::views(const std::string& key, const std::string& value) {
    std::vector<pf::Value> found;
    auto shown = readTree();
    if (!shown) return found;
    // This is a std::function because the lambda calls itself and needs a name to capture. A view
    // is added before its subviews, so the last entry is the frontmost one, which tapImage takes.
    std::function<void(const pf::Value&, const Rect&)> walk = [&](const pf::Value& view, const Rect& screen) {
        if (view.get(key) && view.get(key)->textOr() == value && frameOf(view).intersects(screen)) {
            pf::Value own = view;
            if (auto* members = own.objectValue()) members->remove("subviews");
            found.push_back(std::move(own));
        }
        if (const pf::Value* subviews = view.get("subviews"); subviews && subviews->listValue())
            for (const pf::Value& sub : *subviews->listValue()) walk(sub, screen);
    };
    for (const pf::Value& w : *shown->get("windows")->listValue()) walk(w, frameOf(w));
    return found;
}

bool DrivenWindow::waitUntil(const std::function<bool()>& ready, double seconds) {
    return within(seconds, [&] { return ready() || !alive(client_); }) && alive(client_);
}

bool DrivenWindow::waitGone(const std::string& text, double seconds) {
    return within(seconds, [&] { return !find(text).has_value() || !alive(client_); }) && alive(client_);
}

std::vector<Rect> DrivenWindow::fields() {
    std::vector<Rect> found;
    for (const auto& shown : texts())
        if (shown.viewClass == "TextField") found.push_back(shown.frame);
    return found;
}

std::string DrivenWindow::shownTexts() {
    std::string all;
    for (const auto& t : texts())
        if (!t.text.empty()) all += (all.empty() ? "" : " | ") + t.text;
    return alive(client_) ? all : "the client ended: " + readFile(work_.path() / "client.log");
}

bool DrivenWindow::tap(const std::string& text, const Where& where) {
    std::optional<ShownText> target;
    if (!within(15, [&] { return (target = find(text, where)).has_value() || !alive(client_); }) || !target) return false;
    settle();
    // Where it stands once still.
    if (auto still = find(text, where)) target = still;
    // If the text has gone while the screen settled, the earlier frame is still tapped. True means
    // that a click was asked for, not that the view reacted.
    tapAt({target->frame.midX(), target->frame.midY()});
    return true;
}

bool DrivenWindow::tapImage(const std::string& image) {
    std::vector<pf::Value> shown;
    if (!waitUntil([&] { return !(shown = views("image", image)).empty(); })) return false;
    settle();
    if (auto still = views("image", image); !still.empty()) shown = std::move(still);
    const Rect frame = frameOf(shown.back());
    tapAt({frame.midX(), frame.midY()});
    return true;
}

void DrivenWindow::tapAt(Point p) {
    settle();
    // The conversion uses the scale and turn of the last readTree; settle compares raw text and
    // does not refresh them.
    const Point at = onPicture(p);
    xdotool({"mousemove", "--window", std::to_string(window_), pixel(at.x), pixel(at.y), "click", "1"});
}

// The moves come a frame apart, as a hand moves a mouse: the drag has a speed the window reads.
void DrivenWindow::drag(Point from, Point to, int steps, const std::function<void()>& held) {
    settle();
    const std::string window = std::to_string(window_);
    const Point start = onPicture(from);
    std::vector<std::string> args{"mousemove", "--window", window, pixel(start.x), pixel(start.y), "mousedown", "1"};
    // Starts at 1 because the button goes down at the start point, and ends at the target itself.
    // From y 500 to y 100 in 4 steps gives 400, 300, 200, 100.
    for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        const Point at = onPicture({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        args.insert(args.end(), {"sleep", "0.016", "mousemove", "--window", window, pixel(at.x), pixel(at.y)});
    }
    // The X server keeps the button down after xdotool exits, so the callback runs in mid-drag.
    // Clearing args leaves only the release for the second call.
    if (held) {
        xdotool(args);
        held();
        args.clear();
    }
    args.insert(args.end(), {"mouseup", "1"});
    xdotool(args);
}

// xdotool types a character no key has by lending a spare key that character for the moment, and
// the client reads the key's character when it handles the event: keys far enough apart that each
// is handled before the next one is lent.
void DrivenWindow::type(const std::string& text) { xdotool({"type", "--delay", "100", text}); }

void DrivenWindow::keys(const std::vector<std::string>& names) {
    std::vector<std::string> args{"key", "--delay", "20"};
    args.insert(args.end(), names.begin(), names.end());
    xdotool(args);
}

// The window's pixels as the X server holds them (32 bits a pixel at depth 24, rows unpadded).
bool DrivenWindow::shot(const std::string& name) {
    // A picture of the screen at rest, not of a slide on its way in; a playing video is never
    // still, and is taken as it is after a while.
    settle(2);
    xcb_connection_t* x = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(x)) return xcb_disconnect(x), false;
    const auto window = static_cast<xcb_window_t>(window_);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    xcb_get_image_reply_t* image = size ? xcb_get_image_reply(x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                                               size->width, size->height, ~0u), nullptr)
                                        : nullptr;
    bool written = false;
    // The copy below needs 4 bytes a pixel, so a reply of another size is not written. A 400 by
    // 300 window has to give 480000 bytes.
    if (image && xcb_get_image_data_length(image) == size->width * size->height * 4) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size->width, size->height);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Rows are copied one by one since cairo's stride may be longer than width times 4.
        for (int y = 0; y < size->height; ++y)
            std::memcpy(data + y * stride, xcb_get_image_data(image) + y * size->width * 4, size->width * 4);
        cairo_surface_mark_dirty(surface);
        char number[8];
        // The number keeps this object's pictures in the order they were taken: the third one,
        // named login, becomes 03-login.png.
        std::snprintf(number, sizeof number, "%02d-", ++shotNumber_);
        written = cairo_surface_write_to_png(surface, (shots_ / (number + name + ".png")).c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
    }
    // Replies from xcb are allocated with malloc and belong to the caller; freeing a null one is
    // allowed.
    std::free(image);
    std::free(size);
    xcb_disconnect(x);
    return written;
}

}  // namespace window_test
