// What the main screen does once: the login log at each learner's entry, the user agreement
// until it is confirmed on the device, and the first-run guide, seeded at launch and shown once
// per key.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/profile/model/UserLoginLogModel.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/guide/FirstGuide.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/shell/view/HomeFixture.h"
#include "tests/support/Shots.h"

using namespace pf::ui;
using pf::net::StubAnswer;

namespace {

// The helpers set up the server's answers and the device's flags. They belong before open(),
// because the main screen logs the entry, asks for the agreement and shows the guide as it opens.
class OnceOnTheMainScreen : public home_test::HomeFixture {
protected:
    void agreement(const std::string& text) {
        http->on("POST", "/v1/app/getappinfo", StubAnswer::envelope(pf::Value::object({{"UserProtocol", text}})));
    }
    // Removes the key instead of storing false, which leaves the device as one where nobody has
    // confirmed.
    void unconfirmed() { pf::UserDefaults::standard().remove("userProtocolReaded"); }
    // Searches the whole window by class name, so a second panel laid over the first would be
    // counted too.
    std::vector<View*> panels() const { return findViewsByClass(*window, "UserProtocolView"); }
    std::vector<pf::net::RecordedRequest> logs() const { return http->requestsTo("/v1/37/user/adduserloginlog"); }
    // A visit takes both the visited project and the visiting flag. The project's own answer is
    // registered as well, so that the main screen can open.
    void visitor() {
        AppConfig::shareInstance().vistProjectId = "37";
        VisitConfig::sharedInstance().setIsVisit(true);
        answerProject("37");
    }
};

TEST_F(OnceOnTheMainScreen, EachLearnersEntryIsLoggedWithTheBuildVersion) {
    // The capture has to exist before open(), or the line written when the report succeeds would
    // be missed.
    pf::DebugSinkCapture log;
    learner();
    open();
    const auto sentLogs = logs();
    ASSERT_EQ(sentLogs.size(), 1u);
    const auto& sent = sentLogs.front();
    EXPECT_EQ(sent.formValue("accessToken"), "token-learner");
    EXPECT_EQ(sent.formValue("terminalType"), "2");
    // Read from the bundle and not written out, so the expected text follows the build number.
    const std::string build = *pf::Bundle::main().infoValue("CFBundleVersion")->text();
    EXPECT_EQ(sent.formValue("appInfo"), "Version " + build);
    EXPECT_NE(build, pf::Bundle::main().shortVersion()) << "the build number, not the marketing version";
    EXPECT_NE(log.text().find("记录用户日志UserLoginLogModel.ApiRoutine.succeed"), std::string::npos);

    // The same learner opens the main screen again and a second report goes out: nothing remembers
    // that this account was already logged.
    open();
    EXPECT_EQ(logs().size(), 2u) << "one per creation of the main screen";
}

TEST_F(OnceOnTheMainScreen, AVisitorsEntryIsNotLogged) {
    visitor();
    open();
    EXPECT_TRUE(logs().empty());
}

TEST_F(OnceOnTheMainScreen, ReportsUnderWayAreNotCancelledByTheNextAndFailuresAreDropped) {
    http->clearRules();
    // The half-second delay keeps the first report under way when the second one starts. An
    // immediate answer would not show whether the second cancels it.
    http->on("POST", "/v1/37/user/adduserloginlog", StubAnswer::failure().after(0.5));
    signInAs("learner");
    pf::DebugSinkCapture log;
    LoginLogConfig::sharedInstance().invokeLog();
    LoginLogConfig::sharedInstance().invokeLog();
    // Long enough for both delayed failures to arrive.
    pass(1.5);
    EXPECT_EQ(logs().size(), 2u);
    EXPECT_NE(log.text().find("记录用户日志UserLoginLogModel.ApiRoutine.failed"), std::string::npos);
    // A further 20 seconds on the test clock give a retry time to appear, and the number of
    // requests stays at two.
    pass(20);
    EXPECT_EQ(logs().size(), 2u) << "no retry";
}

TEST_F(OnceOnTheMainScreen, TheAgreementIsAskedUntilConfirmedOnThisDevice) {
    agreement("欢迎使用网络培训学院。");
    learner();
    unconfirmed();
    open();
    tc::test::shot(*window, "main-agreement");
    ASSERT_EQ(panels().size(), 1u);
    auto& panel = *main->protocolView;
    EXPECT_EQ(panel.frame(), Rect(0, 0, 320, 568)) << "the cover takes the whole screen";
    // The width is the screen less 15 on each side: 320 - 30 = 290.
    EXPECT_EQ(panel.panel()->frame(), Rect(15, 100, 290, 400));
    EXPECT_EQ(panel.titleLabel()->text(), "用户协议");
    // The text is inset by 15 on each side, 290 - 30 = 260, and leaves 59 free above and below,
    // 400 - 118 = 282. The button starts at 341 and is 44 high, so it ends at 385, 15 above the
    // panel's edge.
    EXPECT_EQ(panel.textView()->frame(), Rect(15, 59, 260, 400 - 118));
    EXPECT_FALSE(panel.textView()->editable);
    EXPECT_EQ(panel.commitButton()->frame(), Rect(15, 400 - 59, 260, 44));

    // Asked for again while the panel is up, the screen must not stack a second one.
    main->showUserProtocol();
    EXPECT_EQ(panels().size(), 1u) << "one at a time";

    ASSERT_NE(findView(*window, "确定"), nullptr);
    tap(*panel.commitButton());
    pass(0.1);
    EXPECT_TRUE(panels().empty());
    EXPECT_EQ(main->protocolView, nullptr);
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("userProtocolReaded"));

    // Clears the earlier request from the record, so the zero below speaks for the second opening
    // alone.
    http->clearRecord();
    signInAs("张三");
    open();
    EXPECT_EQ(http->count("/v1/app/getappinfo"), 0u) << "confirmed for the device, whatever the account";
    EXPECT_TRUE(panels().empty());
}

TEST_F(OnceOnTheMainScreen, AnEmptyAgreementOrAVisitorShowsNoPanel) {
    agreement("");
    learner();
    unconfirmed();
    open();
    EXPECT_TRUE(panels().empty());
    // An empty text counts as nothing to confirm, not as a confirmation. The flag stays unset and
    // the next opening asks again.
    EXPECT_FALSE(pf::UserDefaults::standard().boolean("userProtocolReaded"));
    http->clearRecord();
    open();
    EXPECT_EQ(http->count("/v1/app/getappinfo"), 1u) << "still unconfirmed: asked again";

    http->clearRules();
    // The text is not empty this time and the device is still unconfirmed, so being a visitor is
    // the one reason left for showing no panel.
    agreement("协议");
    visitor();
    open();
    EXPECT_TRUE(panels().empty()) << "never to visitors";
}

TEST_F(OnceOnTheMainScreen, TheAgreementPanelOfAShortScreen) {
    setScreen(320, 480);
    agreement("协议");
    learner();
    unconfirmed();
    open();
    ASSERT_NE(main->protocolView, nullptr);
    // On a screen 480 high the panel starts at 80 and is 320 high, which leaves 80 below it. The
    // side margins do not change.
    EXPECT_EQ(main->protocolView->panel()->frame(), Rect(15, 80, 290, 320));
}

TEST_F(OnceOnTheMainScreen, GuidesAreSeededAtTheFirstLaunchAndEachShowsOnce) {
    auto& defaults = pf::UserDefaults::standard();
    FirstGuide::settingFirstLogin();
    EXPECT_EQ(defaults.string("isFirstLogin"), "1");
    const auto due = defaults.dictionary("GuideDic").value_or(pf::ValueObject());
    for (const char* key : {"main", "Video1", "Video2", "Exam", "Answer"}) {
        ASSERT_NE(due.find(key), nullptr) << key;
        EXPECT_EQ(due.find(key)->textOr(), "1") << key;
    }
    EXPECT_FALSE(FirstGuide::showGuide("Other")) << "a key never seeded";
    EXPECT_TRUE(FirstGuide::showGuide("main"));
    EXPECT_FALSE(FirstGuide::showGuide("main")) << "once";
    // Stands for a second launch. Only "main" has been used up and four guides are still due, so
    // the store stays open.
    FirstGuide::settingFirstLogin();
    EXPECT_EQ(defaults.string("isFirstLogin"), "1") << "guides still due";

    for (const char* key : {"Video1", "Video2", "Exam", "Answer"}) EXPECT_TRUE(FirstGuide::showGuide(key));
    // Showing the last guide does not close the store. The next settingFirstLogin() finds none due
    // and writes "0".
    EXPECT_EQ(defaults.string("isFirstLogin"), "1") << "closed only by the next launch";
    FirstGuide::settingFirstLogin();
    EXPECT_EQ(defaults.string("isFirstLogin"), "0");
    // Puts a due guide back by hand, to show that the closed flag is decisive whatever the
    // dictionary holds.
    defaults.set("GuideDic", pf::Value::object({{"Exam", "1"}}));
    EXPECT_FALSE(FirstGuide::showGuide("Exam")) << "a closed store shows nothing, even keys that come later";
    // A launch with a due entry in the dictionary does not open the store again either: "0" is
    // final.
    FirstGuide::settingFirstLogin();
    EXPECT_EQ(defaults.string("isFirstLogin"), "0");
}

TEST_F(OnceOnTheMainScreen, TheMainScreensGuideShowsOnceAndCloses) {
    // Seeding comes before open(), since a key that was never seeded shows nothing.
    FirstGuide::settingFirstLogin();
    learner();
    open();
    tc::test::shot(*window, "main-guide");
    ASSERT_NE(main->guide, nullptr);
    auto overlay = main->guide->guideView;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->superview(), main->view().get());
    EXPECT_EQ(overlay->frame(), Rect(0, 0, 320, 568));
    auto sign = Image::named("main_guide_sign");
    ASSERT_NE(sign, nullptr);
    // The overlay's children are taken by position and the cast is unchecked. Adding or moving a
    // child before these two breaks the test, so their order must be kept.
    const auto* signView = static_cast<ImageView*>(overlay->subviews()[1].get());
    // The left edge is 320 - 46 - 31 = 243, and the picture keeps its own size.
    EXPECT_EQ(signView->frame(), Rect({320 - 46 - 31, 28}, sign->size()));
    EXPECT_EQ(overlay->subviews()[2]->frame().origin.x, signView->frame().maxX() + 15);
    auto* first = findView(*overlay, "这里是签到功能，记得常来！");
    auto* second = findView(*overlay, "我的设置转移到这里了。");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->frame(), Rect(0, 96, 320 - Image::named("main_guide_setting")->size().width - 15, 15));
    EXPECT_EQ(second->frame(), Rect(0, 160, 320 - 25, 15));
    EXPECT_EQ(static_cast<Label*>(second)->textAlignment, TextAlignment::Right) << "a copy of the first label";
    auto* close = findView(*overlay, "我知道了");
    ASSERT_NE(close, nullptr);
    // The search by text may find the button itself or a view inside it. In the second case the
    // parent is taken, so that the frame and the tap concern the button.
    auto* button = dynamic_cast<Button*>(close) ? close : close->superview();
    // The top edge is 568 / 2 + 44 - 22 = 306, which puts the button's middle 44 below the middle
    // of the screen.
    EXPECT_EQ(button->frame(), Rect(60, 568 / 2.0 + 44 - 22, 200, 44));

    tap(*button);
    EXPECT_TRUE(overlay->hidden());
    EXPECT_EQ(overlay->superview(), main->view().get()) << "kept, hidden";

    open();
    // A signed-in main screen makes its guide object each time, and once the key is used up that
    // object has no overlay. For a visitor, in the next test, the object itself is missing.
    EXPECT_EQ(main->guide->guideView, nullptr) << "shown once";
}

TEST_F(OnceOnTheMainScreen, AVisitorsMainScreenShowsNoGuideAndLeavesItDue) {
    FirstGuide::settingFirstLogin();
    visitor();
    open();
    EXPECT_EQ(main->guide, nullptr);
    // Visiting ends before the learner signs in. The guide was not used up by the visitor's
    // screen, so it shows now.
    VisitConfig::sharedInstance().setIsVisit(false);
    learner();
    open();
    ASSERT_NE(main->guide, nullptr);
    EXPECT_NE(main->guide->guideView, nullptr) << "shown on the next signed-in main screen";
}

}  // namespace
