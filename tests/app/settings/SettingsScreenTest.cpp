// The settings screen as a learner uses it: its rows by sign-in road and build, the mobile-data
// switch, the cache label and its clearing, the update check and the password change.
#include <gtest/gtest.h>

#include <fstream>

#include "app/account/view/ChangePwdViewController.h"
#include "app/service/config/VersionManager.h"
#include "app/settings/view/SetCtrl.h"
#include "app/settings/view/SetPaswordProtectViewController.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/AppPaths.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/Application.h"
#include "tests/app/settings/SettingsTestSupport.h"
#include "tests/support/Shots.h"
#include "tests/support/TestEnv.h"

using namespace settings_test;
using pf::outside::AnalyticsCall;
using pf::outside::AnalyticsClient;

namespace {

// Exercises the settings screen through its visible rows, with the server, the update service and
// the network state under the test's control. A case sets the configuration, the cached files or
// the prepared answers first and then calls open(), since the screen reads much of this as it is
// built. Taps go by label text, and pass() is needed only where an answer or a push takes time.
// What the screen did is then read from its public views, the user defaults, the files on disk,
// the alerts and the recorded analytics calls.
class SettingsScreen : public SettingsFixture {
protected:
    // Keeps the screen for rows() and the cases and also returns it; no time passes here.
    std::shared_ptr<SetCtrl> open() { return screen = push(pf::fw::makeBoard<SetCtrl>()); }
    // Every row's label, section by section ("|" between sections).
    std::string rows() {
        std::string out;
        for (int section = 0; section < 4; ++section) {
            if (section) out += "|";
            for (int row = 0; row < screen->tableView_numberOfRowsInSection(nullptr, section); ++row) {
                auto cell = screen->tableView_cellForRowAtIndexPath(nullptr, {section, row});
                auto texts = pf::ui::visibleTexts(*cell);
                // A cell without any visible text gives "?", so a missing label shows up in the
                // comparison instead of being silently dropped.
                out += (row ? "," : "") + (texts.empty() ? std::string("?") : texts.front());
            }
        }
        return out;
    }
    static std::filesystem::path imageCache() { return pf::AppPaths::caches() / "ImageCache"; }
    // Creates the folders on the way. The stream is a temporary that closes at the end of the
    // statement, so all bytes are on disk before a screen measures them.
    static void writeFile(const std::filesystem::path& path, std::size_t bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    }
    std::size_t updateChecks() const {
        std::size_t n = 0;
        // The comparison yields 0 or 1, so the sum counts the update checks alone among all
        // recorded calls.
        for (const auto& call : AnalyticsClient::shared().calls()) n += call.kind == AnalyticsCall::Kind::CheckUpdate;
        return n;
    }
    void answerUpdate(const Value& answer) { AnalyticsClient::shared().setUpdateAnswer(answer); }
    // The flag decides which way the password row goes: true leads to the change screen, false to
    // the page for setting up protection.
    void answerUser(bool canModify) {
        http->on("GET", "/v1/user/me",
                 StubAnswer::envelope(Value::object({{"UserId", 1001}, {"UserName", "learner"}, {"IsCanModifyPwd", canModify}})));
    }

    std::shared_ptr<SetCtrl> screen;
};

// The two settings that shape the list, and the rows expected in the notation of rows().
struct RowsCase {
    bool thirdLogin;
    bool appStore;
    const char* rows;
};

class SettingsRows : public SettingsScreen, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(SettingsRows, FollowTheSignInRoadAndTheBuild) {
    // Both values have to be in place before open(), as the rows follow from them.
    pf::UserDefaults::standard().set("userLoginThird", Value(GetParam().thirdLogin));
    AppConfig::shareInstance().DistriforAppstore = GetParam().appStore;
    open();
    EXPECT_EQ(rows(), GetParam().rows);
    EXPECT_TRUE(shows("设置"));
}

// The two settings act independently: a third-party sign-in takes away "修改密码" and the App Store
// build takes away "版本更新". All four combinations are listed, and the number of sections stays the
// same.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRows,
    ::testing::Values(RowsCase{false, false, "2G/3G/4G网络播放和下载,修改密码|清除缓存,版本更新|应用分享,意见反馈,关于我们|退出登录"},
                      RowsCase{true, false, "2G/3G/4G网络播放和下载|清除缓存,版本更新|应用分享,意见反馈,关于我们|退出登录"},
                      RowsCase{false, true, "2G/3G/4G网络播放和下载,修改密码|清除缓存|应用分享,意见反馈,关于我们|退出登录"},
                      RowsCase{true, true, "2G/3G/4G网络播放和下载|清除缓存|应用分享,意见反馈,关于我们|退出登录"}));

// No time passes between a tap and its checks, so the value must be written during the tap itself.
// It is read both from the user defaults, as 1 or 0, and through CommonData, so the two sides must
// agree on the key.
TEST_F(SettingsScreen, TheSwitchIsWrittenAtOnceAndReadBackByTheDownloads) {
    open();
    EXPECT_FALSE(screen->mySwitch->isOn());
    pf::ui::tap(*screen->mySwitch);
    EXPECT_EQ(pf::UserDefaults::standard().integer(SetCtrl::kNoWifiKey), 1);
    EXPECT_TRUE(CommonData::sharedInstance().isDownloadInAllNetwork());
    pf::ui::tap(*screen->mySwitch);
    EXPECT_EQ(pf::UserDefaults::standard().integer(SetCtrl::kNoWifiKey), 0);
    EXPECT_FALSE(CommonData::sharedInstance().isDownloadInAllNetwork());
    tc::test::shot(*window, "settings_screen");
}

// The size of the one cached file and the label it must produce; 0 means that no file is written.
struct CacheCase {
    std::size_t bytes;
    const char* label;
};

class CacheLabel : public SettingsScreen, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CacheLabel, ShowsTheImageCacheInMegabytes) {
    // With 0 bytes not even the folder exists, which must count as an empty cache. Otherwise the
    // file lies in a subfolder, so the size has to be summed through the whole tree.
    if (GetParam().bytes) writeFile(imageCache() / "sub" / "a.png", GetParam().bytes);
    open();
    EXPECT_EQ(screen->cacheNumLabel->text(), GetParam().label);
}

// A megabyte is 1048576 bytes here. 2621440 is exactly 2.5 of them and shows two decimals, while
// 2101346 is about 2.004, which would round to 2.00 and is shown without decimals.
INSTANTIATE_TEST_SUITE_P(Sizes, CacheLabel,
                         ::testing::Values(CacheCase{0, "0MB"}, CacheCase{2101346, "2MB"}, CacheCase{2621440, "2.50MB"}));

TEST_F(SettingsScreen, NothingToClearAsksNothingAndDeletesNothing) {
    open();
    ASSERT_TRUE(tapText("清除缓存"));
    EXPECT_EQ(alertTitle(), "没有缓存可以清除");
    EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"确 定"}));
    pf::ui::AlertCenter::shared().pressButton("确 定");
    // The folder was absent at the start, so this shows that asking did not create it either.
    EXPECT_FALSE(std::filesystem::exists(imageCache()));
}

TEST_F(SettingsScreen, ConfirmedClearingRemovesTheImageCacheOnlyAndRecountsIt) {
    writeFile(imageCache() / "a.png", 3 << 20);
    // The download lies beside the image cache in the same parent folder, so a clearing that
    // reached too far would take it along.
    const auto download = pf::AppPaths::caches() / "MyDownload" / "k**7_video.mp4";
    writeFile(download, 1000);
    open();
    EXPECT_EQ(screen->cacheNumLabel->text(), "3MB");
    ASSERT_TRUE(tapText("清除缓存"));
    EXPECT_EQ(alertTitle(), "清除缓存");
    EXPECT_EQ(alertMessage(), "该操作不会删除下载的课程，确定清除应用缓存吗？");
    // The refusal comes first, while there is still something to delete; the sheet then has to
    // open a second time for the confirmation.
    pf::ui::AlertCenter::shared().pressButton("取消");
    EXPECT_TRUE(std::filesystem::exists(imageCache()));
    ASSERT_TRUE(tapText("清除缓存"));
    pf::ui::AlertCenter::shared().pressButton("确定");
    EXPECT_FALSE(std::filesystem::exists(imageCache()));
    EXPECT_TRUE(std::filesystem::exists(download)) << "downloads stay";
    EXPECT_EQ(screen->cacheNumLabel->text(), "0MB");
    EXPECT_TRUE(shows(SetCtrl::kCacheCleared));
    EXPECT_TRUE(screen->indicatorView->hidden());
}

// A process out of descriptors cannot open the folder to empty it, as root too.
TEST_F(SettingsScreen, AClearingThatFailsSaysSo) {
    writeFile(imageCache() / "a.png", 3 << 20);
    open();
    ASSERT_TRUE(tapText("清除缓存"));
    {
        // The guard lasts only for the press. The screen and the sheet are opened before it, and
        // descriptors are available again for the checks that follow.
        tc::test::NoFileDescriptors spent;
        pf::ui::AlertCenter::shared().pressButton("确定");
    }
    // Fatal, because if the file were gone the clearing would not have failed and the tips below
    // would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(imageCache() / "a.png"));
    EXPECT_TRUE(tipShows(SetCtrl::kCacheNotCleared));
    EXPECT_FALSE(tipShows(SetCtrl::kCacheCleared));
    EXPECT_TRUE(screen->indicatorView->hidden());
}

TEST_F(SettingsScreen, WithoutNetworkTheCheckIsNotAsked) {
    open();
    setOnline(false);
    ASSERT_TRUE(tapText("版本更新"));
    EXPECT_TRUE(shows(SetCtrl::kNoNetwork));
    EXPECT_EQ(updateChecks(), 0u);
    // The flag must stay down, because a check that is marked as running makes later taps do
    // nothing.
    EXPECT_FALSE(screen->isUpdateCheck);
}

TEST_F(SettingsScreen, AnUpdateOfferOpensItsTrustedAddressOnDownload) {
    answerUpdate(Value::object({{"update", true}, {"version", "3.3.0"}, {"update_log", "修复问题"},
                                {"path", "https://store.example/app"}}));
    open();
    ASSERT_TRUE(tapText("版本更新"));
    // Until the answer arrives the flag is up and the spinner stands in place of the version
    // label.
    EXPECT_TRUE(screen->isUpdateCheck);
    EXPECT_TRUE(screen->newVersionLabel->hidden());
    EXPECT_FALSE(screen->activityView->hidden());
    // Called before any time has passed, so the first check is certainly still running.
    screen->checkVersionUpdate();
    EXPECT_EQ(updateChecks(), 1u) << "a second tap while a check runs is ignored";
    pass(0.5);
    EXPECT_FALSE(screen->isUpdateCheck);
    EXPECT_TRUE(screen->activityView->hidden());
    EXPECT_EQ(alertTitle(), "发现新版本 3.3.0");
    EXPECT_EQ(alertMessage(), "修复问题");
    pf::ui::AlertCenter::shared().pressButton("下载");
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"https://store.example/app"}));
}

// The second address differs from the one accepted in the case above only in its scheme, http
// instead of https, so the refusal rests on that alone. Each address gets a screen of its own, and
// the offer is still shown: only the opening is held back.
TEST_F(SettingsScreen, AnAddressTooShortOrNotTrustedOpensNothing) {
    for (const char* path : {"ab", "http://store.example/app"}) {
        answerUpdate(Value::object({{"update", true}, {"version", "3.3.0"}, {"update_log", ""}, {"path", path}}));
        auto shown = push(pf::fw::makeBoard<SetCtrl>());
        shown->checkVersionUpdate();
        pass(0.5);
        pf::ui::AlertCenter::shared().pressButton("下载");
        EXPECT_TRUE(pf::ui::Application::shared().openedURLs().empty()) << path;
    }
}

TEST_F(SettingsScreen, UpToDateIsSaidAndLaterChecksShowNoSpinner) {
    answerUpdate(Value::object({{"update", false}}));
    open();
    screen->checkVersionUpdate();
    pass(0.5);
    EXPECT_EQ(screen->newVersionLabel->text(), SetCtrl::kUpToDate);
    // The finished check sets this flag, and the next check reads it to decide whether to show a
    // spinner.
    EXPECT_TRUE(screen->isNewVersion);
    screen->checkVersionUpdate();
    // During the repeated check both the label and the spinner are hidden; the label comes back
    // with the answer.
    EXPECT_TRUE(screen->newVersionLabel->hidden());
    EXPECT_TRUE(screen->activityView->hidden()) << "no spinner once the version was known to be current";
    pass(0.5);
    EXPECT_FALSE(screen->newVersionLabel->hidden());
}

TEST_F(SettingsScreen, TheLaunchTimeMarksGiveWayToTheCheck) {
    // Has to be set before the screen is made, as it stands for what was found out at launch.
    CommonData::sharedInstance().m_HaveNewVersion = true;
    answerUpdate(Value::object({{"update", false}}));
    open();
    EXPECT_FALSE(screen->hasNewVersionImage->hidden());
    EXPECT_FALSE(screen->directImage2->hidden());
    EXPECT_TRUE(screen->newVersionLabel->hidden());
    screen->checkVersionUpdate();
    // The marks go as soon as the check starts, not when its answer arrives, and they must not
    // come back afterwards.
    EXPECT_TRUE(screen->hasNewVersionImage->hidden());
    EXPECT_TRUE(screen->directImage2->hidden());
    pass(0.5);
    EXPECT_TRUE(screen->hasNewVersionImage->hidden());
    EXPECT_TRUE(screen->directImage2->hidden());
    EXPECT_EQ(screen->newVersionLabel->text(), SetCtrl::kUpToDate);
}

TEST_F(SettingsScreen, APasswordChangeRefusedByTheConfigurationAsksNothing) {
    AppConfig::shareInstance().passwordCanModify = false;
    open();
    ASSERT_TRUE(tapText("修改密码"));
    EXPECT_EQ(alertTitle(), "提 示");
    EXPECT_EQ(alertMessage(), "您正在使用第三方账号登录，无法在此修改密码。");
    // The refusal is decided from the configuration alone, so the account query is never sent.
    EXPECT_TRUE(http->requestsTo("/v1/user/me").empty());
}

// The configuration allows the change, so the account is queried, and the answer's false flag
// leads to the alert. The first wait is for that answer, the second for the push after the button.
TEST_F(SettingsScreen, MissingProtectionLeadsToTheProtectionPage) {
    AppConfig::shareInstance().passwordCanModify = true;
    answerUser(false);
    open();
    ASSERT_TRUE(tapText("修改密码"));
    pass(0.5);
    EXPECT_EQ(alertMessage(), "您尚未设置密码保护，请先设置密码保护。");
    pf::ui::AlertCenter::shared().pressButton("确 定");
    pass(0.5);
    auto page = std::dynamic_pointer_cast<SetPaswordProtectViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->nibName(), std::optional<std::string>(SetPaswordProtectViewController::kLayout));
}

// Differs from the case before only in the answered flag, and the change screen follows without an
// alert to confirm.
TEST_F(SettingsScreen, AProtectedAccountGetsTheChangeScreen) {
    AppConfig::shareInstance().passwordCanModify = true;
    answerUser(true);
    open();
    ASSERT_TRUE(tapText("修改密码"));
    pass(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangePwdViewController>(navigation->topViewController()));
}

TEST_F(SettingsScreen, AFailedQuerySaysTheNetworkIsUnavailable) {
    AppConfig::shareInstance().passwordCanModify = true;
    // The device is online here and only the request fails, yet the learner reads the same text as
    // without a network and stays on the settings screen.
    http->on("GET", "/v1/user/me", StubAnswer::failure());
    open();
    ASSERT_TRUE(tapText("修改密码"));
    pass(0.5);
    EXPECT_TRUE(shows(SetCtrl::kNoNetwork));
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(SettingsScreen, TheEntriesCountTheirEventsBeforeTheirPushes) {
    open();
    ASSERT_TRUE(tapText("意见反馈"));
    pass(0.5);
    EXPECT_EQ(navigation->topViewController()->className(), "FeedbackViewCtrl");
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(tapText("应用分享"));
    pass(0.5);
    EXPECT_EQ(navigation->topViewController()->className(), "ApplicationShareViewController");
    navigation->popViewControllerAnimated(false);
    pass(0.5);
    ASSERT_TRUE(tapText("关于我们"));
    pass(0.5);
    // Holding the page keeps it alive after the pop, so an equal pointer later means the same
    // object and not a new one at a reused address.
    auto about = navigation->topViewController();
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(tapText("关于我们"));
    pass(0.5);
    EXPECT_EQ(navigation->topViewController(), about) << "one about page for the settings' life";
    const auto events = AnalyticsClient::shared().eventIds();
    // Only the last two ids are compared, so events sent earlier do not matter. At least two must
    // have been recorded for end() - 2 to be valid.
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()), (std::vector<std::string>{"8006", "8005"}));
}

}  // namespace
