// The script commands that tours lean on beyond taps and waits: the device turned, the network
// cut and back, the application in the background and back, scripts included in scripts (their
// failing line reported where it is), a picture picked in an open image picker, commands of the runner's user, which of several views with
// one text a tap reaches and its wait for what covers it, and a wait that times out under an alert saying what the alert says.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::ui;

namespace {

// A screen with a title label and, further down, a button showing the same text.
class TwiceTitledScreen : public ViewController {
public:
    // The button on the screen adds 1 and the one off it adds 100, so the sum tells which was
    // reached: 1 is the right one, 100 the wrong one, 0 neither.
    int taps = 0;
    void viewDidLoad() override {
        auto title = make<Label>(Rect(0, 20, 320, 44));
        title->setText("登录");
        view()->addSubview(title);
        auto button = make<Button>(Rect(20, 200, 280, 44));
        button->setTitle("登录");
        button->addTarget(this, [this](Control&, ControlEvent) { ++taps; }, ControlEventTouchUpInside);
        view()->addSubview(button);
        // The same title scrolled off the screen, to the right.
        auto off = make<Button>(Rect(400, 300, 100, 44));
        // It starts at x = 400, beyond the 320 pt that the title and the visible button are laid
        // out for.
        off->setTitle("登录");
        off->addTarget(this, [this](Control&, ControlEvent) { taps += 100; }, ControlEventTouchUpInside);
        view()->addSubview(off);
    }
};

class ScriptCommandsTest : public ::testing::Test {
protected:
    // The run loop, device, application, alerts, reachability and HTTP client are shared by the
    // whole process, so they are put back to a known state before the screens are built on them.
    void SetUp() override {
        RunLoop::main().resetForTests();
        Device::current().resetForTests();
        Application::shared().resetForTests();
        AlertCenter::shared().resetForTests();
        net::Reachability::shared().resetForTests();
        net::HttpClient::setShared(stub);
        screen = std::make_shared<TwiceTitledScreen>();
        nav = std::make_shared<NavigationController>(screen);
        window = make<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    // The screens leave the window first, then the shared objects are reset, so that neither this
    // test's stub nor its device state reaches the next one.
    void TearDown() override {
        window->setRootViewController(nullptr);
        AlertCenter::shared().resetForTests();
        net::Reachability::shared().resetForTests();
        net::HttpClient::setShared(nullptr);
        Application::shared().resetForTests();
        Device::current().resetForTests();
    }
    // Each call makes a new runner, so what carries over from one script to the next lies in the
    // window and the shared objects.
    ScriptResult run(const std::string& script) { return ScriptRunner(window.get()).run(script); }
    // Gives an empty string for a run without failures, so it can be streamed into an assertion
    // without indexing an empty list.
    static std::string failure(const ScriptResult& r) { return r.failures.empty() ? "" : r.failures[0].message; }

    std::shared_ptr<net::StubHttpClient> stub = std::make_shared<net::StubHttpClient>();
    std::shared_ptr<TwiceTitledScreen> screen;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
};

TEST_F(ScriptCommandsTest, TurningTheDeviceTurnsTheScreenAndBack) {
    // The wait comes before the orientations are read, which gives the turn time to finish. Device
    // and status bar are checked apart, as they are separate values of separate types.
    auto result = run("turn landscape\nwait 0.5\n");
    ASSERT_TRUE(result.ok) << failure(result);
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(isLandscape(Application::shared().statusBar().orientation));
    result = run("turn portrait\nwait 0.5\n");
    ASSERT_TRUE(result.ok) << failure(result);
    EXPECT_EQ(Application::shared().statusBar().orientation, InterfaceOrientation::Portrait);
}

TEST_F(ScriptCommandsTest, TheNetworkCutFailsRequestsAndTellsReachabilityUntilItIsBack) {
    stub->on("GET", "/v1/list", net::StubAnswer::text("{}"));
    // WiFi is set before the notifier starts, so "network on" must restore this very status, and
    // setting it does not count among the changes observed below.
    net::Reachability::shared().setStatusForTests(net::ReachableViaWiFi);
    net::Reachability::shared().startNotifier();
    int changes = 0;
    NotificationCenter::defaultCenter().addObserver(this, net::Reachability::kChangedNotification, nullptr,
                                                    [&](const Notification&) { ++changes; });
    // The callback writes to a local by reference, so the loop is run until idle before returning:
    // the answer is in by then and the local still exists.
    auto send = [] {
        net::HttpResult got;
        net::HttpClient::shared().send(net::HttpRequest::get("http://127.0.0.1/v1/list"), [&](net::HttpResult&& r) { got = r; });
        RunLoop::main().runUntilIdle();
        return got;
    };

    ASSERT_TRUE(run("network off\n").ok);
    // Lets the loop deliver what the change queued before the status and, later, the number of
    // changes are read.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(net::Reachability::shared().currentReachabilityStatus(), net::NotReachable);
    // The stub still has an answer for this path, so the transport error can only come from the
    // cut.
    net::HttpResult cut = send();
    EXPECT_TRUE(cut.transportError);
    EXPECT_EQ(cut.errorText, net::Reachability::kNetworkCutText);

    ASSERT_TRUE(run("network on\n").ok);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(net::Reachability::shared().currentReachabilityStatus(), net::ReachableViaWiFi);
    net::HttpResult back = send();
    EXPECT_FALSE(back.transportError);
    EXPECT_EQ(back.response.body, "{}");
    EXPECT_EQ(changes, 2) << "off and on, each told once";
    // The observer's block refers to the local counter, so it must not outlive this test.
    NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ScriptCommandsTest, TheApplicationGoesToTheBackgroundAndComesBack) {
    std::vector<std::string> posted;
    // Both names are observed under the same observer, which is why a single removeObserver call
    // at the end is enough.
    for (const char* name : {Application::didEnterBackgroundNotification, Application::didBecomeActiveNotification})
        NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [&posted, name](const Notification&) {
            posted.push_back(name);
        });
    ASSERT_TRUE(run("background\n").ok);
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Background);
    ASSERT_TRUE(run("foreground\n").ok);
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Active);
    // Comparing the whole list checks the order and also that neither notification was posted
    // twice.
    EXPECT_EQ(posted, (std::vector<std::string>{Application::didEnterBackgroundNotification,
                                                Application::didBecomeActiveNotification}));
    NotificationCenter::defaultCenter().removeObserver(this);
}

// What the push service hands the running application.
class PushReceiver : public ApplicationDelegate {
public:
    std::vector<Value> payloads;
    void didReceiveRemoteNotification(const Value& payload) override { payloads.push_back(payload); }
};

TEST_F(ScriptCommandsTest, ANotificationReachesTheRunningApplication) {
    auto receiver = std::make_shared<PushReceiver>();
    Application::shared().setDelegate(receiver);
    // What follows the command word is taken as JSON up to the end of the line, spaces and nested
    // objects included.
    auto result = run("notification {\"aps\": {\"alert\": \"本周排行已更新\"}, \"noticeTypeId\": 8}\n");
    ASSERT_TRUE(result.ok) << failure(result);
    ASSERT_EQ(receiver->payloads.size(), 1u);
    EXPECT_EQ(receiver->payloads[0].get("noticeTypeId")->toInt(), 8);
    EXPECT_EQ(*receiver->payloads[0].get("aps")->get("alert")->text(), "本周排行已更新");
    // With the delegate gone even a well-formed object fails its line, so a script cannot pass by
    // sending to nobody.
    Application::shared().setDelegate({});
    EXPECT_EQ(failure(run("notification {}\n")), "no application delegate");
}

struct BadLine {
    const char* line;
    const char* message;
};

// Joins the fixture's window and run() with one bad line per case. Each script has just that line,
// hence the fixed line number 1 in the test.
class ScriptCommandLineTest : public ScriptCommandsTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptCommandLineTest, AWrongArgumentFailsItsLine) {
    auto result = run(GetParam().line);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.failures[0].line, 1);
    EXPECT_EQ(result.failures[0].message, GetParam().message);
}

// "[8]" is valid JSON but no object, and the next case is JSON cut short; both get the same
// message. "pick photo" fails on its word, while "pick picture" gets past that and fails because
// no picker is open. The include case lacks the quotes around its file.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptCommandLineTest,
                         ::testing::Values(BadLine{"turn left\n", "turn takes landscape or portrait"},
                                           BadLine{"network maybe\n", "network takes off or on"},
                                           BadLine{"background now\n", "background takes nothing"},
                                           BadLine{"notification [8]\n", "notification takes a JSON object"},
                                           BadLine{"notification {\"noticeTypeId\":\n", "notification takes a JSON object"},
                                           BadLine{"pick photo\n", "pick takes picture"},
                                           BadLine{"pick picture\n", "no image picker is open"},
                                           BadLine{"include other.tour\n",
                                                   "include takes a quoted file and optionally \"without shots\""}));

// What an image picker's user receives.
class PickedPictures : public ImagePickerControllerDelegate {
public:
    // The info is passed by reference for the length of the call, so a copy is kept for the checks
    // afterwards.
    std::vector<ImagePickerInfo> picked;
    void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController&, const ImagePickerInfo& info) override {
        picked.push_back(info);
    }
};

TEST_F(ScriptCommandsTest, APictureIsPickedInTheImagePickerAScreenPresented) {
    auto pictures = std::make_shared<PickedPictures>();
    auto picker = std::make_shared<ImagePickerController>();
    picker->allowsEditing = true;
    picker->delegate = pictures;
    // The screen inside the navigation controller presents the picker, so the runner has to find
    // it from the window without being given it.
    screen->presentViewController(picker, false);
    auto result = run("pick picture\n");
    ASSERT_TRUE(result.ok) << failure(result);
    ASSERT_EQ(pictures->picked.size(), 1u);
    ASSERT_TRUE(pictures->picked[0].originalImage);
    EXPECT_GT(pictures->picked[0].originalImage->size().width, 0);
    // Editing was allowed but the script changes nothing, so the edited picture is the original
    // itself.
    EXPECT_EQ(pictures->picked[0].editedImage, pictures->picked[0].originalImage);
}

TEST_F(ScriptCommandsTest, AnIncludedScriptRunsInPlaceAndReportsItsOwnFailingLine) {
    tc::test::TempDir folder;
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a runner reads them. The includes use bare names and are found in the folder
    // of the script that names them.
    std::ofstream(folder.path() / "road.tour") << "expect \"登录\"\nshot road\n";
    std::ofstream(folder.path() / "broken.tour") << "# nothing yet\nexpect \"没有\"\n";
    std::ofstream(folder.path() / "self.tour") << "include \"self.tour\"\n";
    std::ofstream(folder.path() / "tour.tour") << "include \"road.tour\" without shots\nshot own\ninclude \"road.tour\"\n"
                                                  "include \"broken.tour\"\n";
    std::vector<std::string> shots;
    // The hook is shared by all runners and refers to a local list, so it is taken out again
    // before the checks. The empty string it returns means the shot succeeded.
    ScriptRunner::setShotHook([&](View&, const std::string& f, bool) { shots.push_back(f); return std::string(); });
    ScriptRunner runner(window.get());
    auto result = runner.runFile((folder.path() / "tour.tour").string());
    auto looping = runner.runFile((folder.path() / "self.tour").string());
    auto missing = runner.run("include \"" + (folder.path() / "missing.tour").string() + "\"\n");
    ScriptRunner::setShotHook(nullptr);

    EXPECT_EQ(shots, (std::vector<std::string>{"own", "road"})) << "the first include drew nothing";
    ASSERT_FALSE(result.ok);
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].file, (folder.path() / "broken.tour").string());
    EXPECT_EQ(result.failures[0].line, 2);
    EXPECT_EQ(result.failures[0].message, "\"没有\" is not shown");
    EXPECT_EQ(result.failures[1].file, (folder.path() / "tour.tour").string());
    EXPECT_EQ(result.failures[1].line, 4);
    ASSERT_FALSE(looping.ok);
    // A script that includes itself ends at the depth limit instead of running on without end, and
    // the deepest failure comes first.
    EXPECT_EQ(looping.failures.front().message, "includes nest deeper than 8");
    ASSERT_FALSE(missing.ok);
    // The cause stands at the front and its effect on the including line at the back.
    EXPECT_EQ(missing.failures.front().message, "cannot read the script");
    EXPECT_EQ(missing.failures.back().message, "the included script failed");
}

TEST_F(ScriptCommandsTest, TheRunnersUserAddsCommands) {
    std::vector<std::string> prepared;
    ScriptRunner runner(window.get());
    // A command returns an empty string for success or else the message its line fails with. The
    // argument arrives with its quotes still on, which is why the comparison includes them.
    runner.addCommand("prepare", [&](const std::string& arg) -> std::string {
        if (arg == "\"nothing\"") return "no such records";
        prepared.push_back(arg);
        return {};
    });
    auto result = runner.run("prepare \"downloads\"\nprepare \"nothing\"\n");
    EXPECT_EQ(prepared, (std::vector<std::string>{"\"downloads\""}));
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.failures[0].line, 2);
    EXPECT_EQ(result.failures[0].message, "no such records");
}

TEST_F(ScriptCommandsTest, ATapReachesTheButtonOnTheScreenNotTheTitleOrOneScrolledOff) {
    auto result = run("tap \"登录\"\n");
    ASSERT_TRUE(result.ok) << failure(result);
    EXPECT_EQ(screen->taps, 1);
}

TEST_F(ScriptCommandsTest, ATapWaitsForAPanelOverItsButtonToGo) {
    // The panel spans y 150 to 300 and covers the button at 200 to 244, but leaves the title at 20
    // to 64 free: the runner must wait for the button and not settle for the title.
    auto panel = make<View>(Rect(0, 150, 320, 150));
    screen->view()->addSubview(panel);
    // The weak pointer keeps the scheduled block from holding the panel alive.
    dispatchAfter(1, [weak = std::weak_ptr<View>(panel)] {
        if (auto p = weak.lock()) p->removeFromSuperview();
    });
    auto result = run("tap \"登录\"\n");
    ASSERT_TRUE(result.ok) << failure(result);
    EXPECT_EQ(screen->taps, 1);
    // The loop's clock is past the second at which the panel goes, so the tap waited and did not
    // go through it.
    EXPECT_GE(RunLoop::main().now(), 1.0);

    // This panel stays, so the tap gives up, names the class of the view in the way and leaves the
    // count as it was.
    screen->view()->addSubview(make<View>(Rect(0, 150, 320, 150)));
    result = run("tap \"登录\"\n");
    EXPECT_EQ(failure(result), "the view that shows or is named \"登录\" stays covered by a View");
    EXPECT_EQ(screen->taps, 1);
}

TEST_F(ScriptCommandsTest, AWaitThatEndsUnderAnAlertSaysWhatTheAlertSays) {
    make<AlertView>("提示", "密码错误", std::weak_ptr<AlertViewDelegate>(), "确定", std::vector<std::string>{})->show();
    auto result = run("wait for \"学习历程\" 1\n");
    ASSERT_FALSE(result.ok);
    // rfind from position 0 compared with 0 tests how the message starts; the list of shown texts
    // after it is left open.
    EXPECT_EQ(failure(result).rfind("\"学习历程\" not shown within 1 s; an alert says \"提示\" \"密码错误\"; shown:", 0), 0u)
        << failure(result);
}

}  // namespace
