// End to end: the settings against the devserver's settings area. The signed-in learner opens
// application sharing, sees the server's code picture and shares its download page; opens the
// password-protection page, which the server shows for the learner's token; and logs out, after which
// the entry screen is back and the same page is refused for the token that is left.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/settings/share/CommonActivity.h"
#include "app/settings/view/ApplicationShareViewController.h"
#include "app/settings/view/SetCtrl.h"
#include "app/settings/view/SetPaswordProtectViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/WebView.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

using pf::ui::ActivityItem;

// Puts a navigation stack with a plain base screen into the window and signs the learner in, so
// each test only pushes the settings screen it needs. The helpers either wait for a condition or
// let the loop run for a short fixed time and lay the window out again, because taps depend on
// current positions.
class SettingsE2E : public tc::test::QAWindowWorld {
protected:
    void SetUp() override {
        QAWindowWorld::SetUp();
        // The pasteboard is shared by the whole process, so it is emptied first; otherwise the
        // copied link could be one left by another test.
        pf::ui::Pasteboard::general().resetForTests();
        nav = pf::ui::make<pf::ui::NavigationController>(pf::fw::makeBoard<BaseViewController>());
        window->setRootViewController(nav);
        signInAs("learner", "pw");
    }
    void TearDown() override {
        // The alert center is shared too, so an alert left open by a failed test must not greet
        // the next one.
        pf::ui::AlertCenter::shared().resetForTests();
        QAWindowWorld::TearDown();
    }
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        // Pushed without animation and given a moment to load, so the screen can be used as soon
        // as the call returns.
        nav->pushViewController(screen, false);
        settle(0.1);
        return screen;
    }
    // For effects that offer no condition to wait on. The layout comes last, because the work done
    // in the loop may have changed the views.
    void settle(double seconds) {
        pf::RunLoop::main().runFor(seconds);
        window->layoutIfNeeded();
    }
    // Lays out first so that the views found have their final place, then taps the first match.
    // False means the text is not on the screen.
    bool tapText(const std::string& text) {
        window->layoutIfNeeded();
        auto found = pf::ui::findViewsByText(*window, text);
        if (found.empty()) return false;
        pf::ui::tap(*found.front());
        return true;
    }
    // The page ends in one of two ways: it has loaded some HTML, or the empty view is shown
    // instead. Waiting for either lets the same helper serve the accepted and the refused case; a
    // refused page yields an empty string.
    std::string pageShown(SetPaswordProtectViewController& page) {
        EXPECT_TRUE(waitFor([&] { return !page.setPasswordWebView->loadedHTML().empty() || !page.emptyView()->hidden(); }));
        return page.setPasswordWebView->loadedHTML();
    }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(SettingsE2E, TheLearnerSharesTheDownloadPageTheServerGives) {
    auto screen = push(pf::fw::makeBoard<ApplicationShareViewController>());
    // The label takes this text only once the share data is there. The picture is loaded
    // separately and has its own wait.
    ASSERT_TRUE(waitFor([&] { return screen->qrcodeLabel->text() == ApplicationShareViewController::kScanText; }));
    EXPECT_TRUE(waitFor([&] { return screen->qrcodeImageView->image() != nullptr; })) << "the server's code picture";
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    std::shared_ptr<pf::ui::ActivityViewController> sheet;
    ASSERT_TRUE(waitFor([&] {
        // The condition stores the sheet as it tests for it, so the pointer is ready to use after
        // the wait.
        sheet = std::dynamic_pointer_cast<pf::ui::ActivityViewController>(nav->presentedViewController());
        return sheet != nullptr;
    }));
    const std::string page = server.baseUrl() + "/settings/download.html";
    bool carriesPage = false;
    for (const auto& item : sheet->activityItems())
        if (item.kind == ActivityItem::Kind::URL && item.text == page) carriesPage = true;
    EXPECT_TRUE(carriesPage) << "the sheet carries the server's download page";
    CopyLinkActivity copy;
    // The activity takes the link from the items handed to it here, so this has to come before
    // performActivity.
    copy.prepareWithActivityItems(sheet->activityItems());
    copy.performActivity();
    EXPECT_EQ(pf::ui::Pasteboard::general().string(), std::optional<std::string>(page));
}

TEST_F(SettingsE2E, ALearnerWhoMayChangeThePasswordGetsTheForm) {
    push(pf::fw::makeBoard<SetCtrl>());
    ASSERT_TRUE(tapText("修改密码"));  // asks the account service whether the password may change first
    EXPECT_TRUE(waitFor([&] { return nav->topViewController()->className() == "ChangePwdViewController"; }));
}

TEST_F(SettingsE2E, WithoutProtectionTheAlertLeadsToThePageTheServerShowsForTheAccount) {
    // Replaces the learner signed in by SetUp with an account that has no password protection, so
    // the same row leads to an alert instead of the form.
    signInAs("张三", "密码 with spaces & symbols=+/");
    push(pf::fw::makeBoard<SetCtrl>());
    ASSERT_TRUE(tapText("修改密码"));
    ASSERT_TRUE(waitFor([] { return pf::ui::AlertCenter::shared().top() != nullptr; }));
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertMessage(), std::optional<std::string>("您尚未设置密码保护，请先设置密码保护。"));
    pf::ui::AlertCenter::shared().pressButton("确 定");
    std::shared_ptr<SetPaswordProtectViewController> page;
    ASSERT_TRUE(waitFor([&] { return (page = std::dynamic_pointer_cast<SetPaswordProtectViewController>(nav->topViewController())) != nullptr; }));
    // The account name stands in the page itself, which shows that the server built it for the
    // token that was sent.
    EXPECT_NE(pageShown(*page).find("帐号：张三"), std::string::npos);
    EXPECT_TRUE(page->emptyView()->hidden());
}

TEST_F(SettingsE2E, AfterLogoutTheEntryScreenIsBackAndThePageIsRefused) {
    // The page is opened once while signed in, so that the refusal at the end can be put down to
    // the logout.
    auto page = push(SetPaswordProtectViewController::create());
    EXPECT_NE(pageShown(*page).find("帐号：learner"), std::string::npos);
    nav->popViewControllerAnimated(false);
    auto settings = push(pf::fw::makeBoard<SetCtrl>());
    // The logout row is in the last part looked at here, section 3, and may lie below the visible
    // area. It is scrolled into view so that tapText can find and tap it.
    settings->tableView->scrollToRowAtIndexPath({3, 0}, pf::ui::TableViewScrollPosition::Bottom, false);
    settle(0.1);
    ASSERT_TRUE(tapText("退出登录"));
    // The same words appear twice: first on the row, then on the button of the alert that asks for
    // confirmation.
    pf::ui::AlertCenter::shared().pressButton("退出登录");
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<LoginRegViewController>(nav->topViewController()) != nullptr; }));
    // The entry screen has replaced the whole stack, so there is no way back to the settings of
    // the account that left.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // A missing token and an empty one count the same here.
    EXPECT_EQ(ZAVIRO::accessToken().value_or(""), "");

    auto again = push(SetPaswordProtectViewController::create());
    // Only the wait inside the helper is wanted; the returned text is not needed, as the empty
    // view gives the answer.
    pageShown(*again);
    EXPECT_FALSE(again->emptyView()->hidden()) << "the server refuses the page without the learner's token";
}

}  // namespace
