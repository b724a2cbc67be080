// The about page by bundle identifier, and the password-protection page with the learner's token.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/settings/view/AboutBoard.h"
#include "app/settings/view/SetPaswordProtectViewController.h"
#include "app/account/ZAVIRO.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "tests/app/settings/SettingsTestSupport.h"
#include "tests/support/Shots.h"
#include "tests/support/TestEnv.h"

using namespace settings_test;

namespace {

// Works on the shipped bundle unless a test calls bundleWith(), which has to happen before the
// page is made.
class About : public SettingsFixture {
protected:
    // The shipped bundle with another identifier (and mainApartment), in a folder of its own.
    void bundleWith(const std::string& identifier, const std::string& apartment) {
        const auto shipped = tc::test::sourceDir() / "bundle";
        // copy_file throws when the target exists, so bundleWith() can run only once per test
        // folder.
        for (const auto& file : std::filesystem::directory_iterator(shipped))
            if (file.is_regular_file()) std::filesystem::copy_file(file.path(), folder.path() / file.path().filename());
        // The whole file is read into text before the output stream truncates it. The from
        // argument is a regular expression, hence the escaped dots, and a pattern that matches
        // nothing leaves the text as it was.
        auto rewrite = [&](const char* name, const std::string& from, const std::string& to) {
            std::ifstream in(folder.path() / name);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            text = std::regex_replace(text, std::regex(from), to);
            std::ofstream(folder.path() / name) << text;
        };
        rewrite("Info.plist", "com\\.corvane\\.training\\.p37", identifier);
        // The apartment text goes into the XML as it stands, so callers write its angle brackets
        // as entities.
        rewrite("AppConfig.plist", "<key>mainApartment</key>\\s*<string>[^<]*(&lt;[^<]*)*</string>",
                "<key>mainApartment</key><string>" + apartment + "</string>");
        pf::Bundle::setMainFolder(folder.path());
        // Reset after the folder changes, so that the configuration comes from the rewritten plist
        // and not from values read earlier.
        AppConfig::resetForTests();
    }

    tc::test::TempDir folder;
};

TEST_F(About, AProjectBuildShowsItsLogoAndNoLinkLine) {
    auto about = push(pf::fw::makeBoard<AboutBoard>());
    // Without bundleWith() the shipped identifier applies. It ends in p37, which goes with the
    // logo whose name ends in 37 and with a hidden link line.
    EXPECT_EQ(about->_logo1->image(), pf::ui::Image::named("set_about_logo37"));
    EXPECT_TRUE(about->urlLabel->hidden());
    EXPECT_EQ(about->nameLabel->text(), "培训学校");
    EXPECT_EQ(about->versionLabel->text(), "Version v320 for iPhone");
    EXPECT_TRUE(shows("Copyright © Corvane Training"));
    tc::test::shot(*window, "settings_about_project");
}

TEST_F(About, APlainBuildShowsTheLinkLineWhoseLinkOpensOutside) {
    bundleWith("com.corvane.training", "主办：&lt;a href='https://training.corvane.example/'&gt;培训中心&lt;/a&gt;");
    auto about = push(pf::fw::makeBoard<AboutBoard>());
    EXPECT_EQ(about->_logo1->image(), pf::ui::Image::named("set_about_logo"));
    EXPECT_FALSE(about->urlLabel->hidden());
    // The entities in the plist turn into an anchor once parsed. The label shows the anchor's text
    // without its tags, and tapping the link leaves its address in the application's list of
    // opened URLs.
    EXPECT_EQ(about->urlLabel->plainText(), "主办：培训中心");
    ASSERT_TRUE(pf::ui::tapLink(*about->urlLabel, "https://training.corvane.example/"));
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"https://training.corvane.example/"}));
    tc::test::shot(*window, "settings_about_link_line");
}

TEST_F(About, TextWithoutLinksOpensNothing) {
    bundleWith("com.corvane.training", "培训中心");
    auto about = push(pf::fw::makeBoard<AboutBoard>());
    EXPECT_EQ(about->urlLabel->plainText(), "培训中心");
    pf::ui::tap(*about->urlLabel);
    EXPECT_TRUE(pf::ui::Application::shared().openedURLs().empty());
}

class ProtectionPage : public SettingsFixture {
protected:
    std::shared_ptr<SetPaswordProtectViewController> open() {
        // Kept in the member as well as returned, so tests can call open() and go on with page.
        return page = push(SetPaswordProtectViewController::create());
    }
    std::shared_ptr<SetPaswordProtectViewController> page;
};

TEST_F(ProtectionPage, TheAddressFollowsTheProjectTypeWithTheTokenEncoded) {
    // In a query string a bare + can be read as a space and = separates a name from its value, so
    // +, / and = have to become %2B, %2F and %3D.
    ZAVIRO::setAccessToken(std::string("a+b/c=="), std::nullopt, std::string("0"), std::string("7200"), std::nullopt);
    AppConfig::shareInstance().projectType = "Int";
    EXPECT_EQ(SetPaswordProtectViewController::pageAddress(ZAVIRO::accessToken()),
              "http://127.0.0.1:8091/v1/m/security?accessToken=a%2Bb%2Fc%3D%3D");
    // The project type picks the server: Int gave port 8091 above, Ext gives 8090.
    AppConfig::shareInstance().projectType = "Ext";
    EXPECT_EQ(SetPaswordProtectViewController::accountWebBase(), "http://127.0.0.1:8090");
}

TEST_F(ProtectionPage, LoadsShowsTheFailureAndRetriesOnATap) {
    // The answer takes 0.5 seconds, so the look after 0.1 finds the request under way and the look
    // after 1 more finds it finished.
    http->on("GET", "/v1/m/security", StubAnswer::text("<html><body>ok</body></html>", 500).after(0.5));
    open();
    EXPECT_EQ(page->setPasswordWebView->requestedURL(), "http://127.0.0.1:8090/v1/m/security?accessToken=token-learner");
    pass(0.1);
    EXPECT_FALSE(page->loadingView()->hidden());
    pass(1);
    EXPECT_TRUE(page->loadingView()->hidden());
    EXPECT_FALSE(page->emptyView()->hidden());
    EXPECT_TRUE(shows("信息加载失败"));
    tc::test::shot(*window, "settings_password_failed");
    // The rule answering 500 has to go before the tap, because the tap sends the same request
    // again.
    http->clearRules();
    http->on("GET", "/v1/m/security", StubAnswer::text("<html><body>密码保护</body></html>").after(0.5));
    ASSERT_TRUE(tapText("点击屏幕，重新加载"));
    pass(0.1);
    EXPECT_TRUE(page->emptyView()->hidden());
    EXPECT_FALSE(page->loadingView()->hidden());
    pass(1);
    EXPECT_TRUE(page->loadingView()->hidden());
    EXPECT_NE(page->setPasswordWebView->loadedHTML().find("密码保护"), std::string::npos);
}

TEST_F(ProtectionPage, NavigationsToAnotherHostAreNotLoaded) {
    http->on("GET", "/v1/m/security", StubAnswer::text("<html><body>ok</body></html>"));
    open();
    pass(0.5);
    const auto shown = page->setPasswordWebView->requestedURL();
    page->setPasswordWebView->simulateNavigation("http://elsewhere.example/steal");
    pass(0.5);
    EXPECT_EQ(page->setPasswordWebView->requestedURL(), shown);
    // Same host, another path: this one is followed, which shows that the host decides and that
    // the page does not simply refuse every navigation.
    page->setPasswordWebView->simulateNavigation("http://127.0.0.1:8090/v1/m/security/done");
    pass(0.5);
    EXPECT_EQ(page->setPasswordWebView->requestedURL(), "http://127.0.0.1:8090/v1/m/security/done");
}

}  // namespace
