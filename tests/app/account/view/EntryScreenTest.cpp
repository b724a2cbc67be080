// The sign-in entry screen: pictures, logo and footers by project and height, the buttons by
// CanReg and height, the kinds without duplicates, the silent sign-in after a registration,
// fromLoginReg used once, and visitor mode going in and out.
#include <gtest/gtest.h>

#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "app/shell/view/MainViewController.h"
#include "app/account/view/VisitConfig.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using namespace pf::ui;
using pf::net::StubAnswer;

namespace {

// Opens the entry screen inside a navigation controller. Answers, screen size and stored values
// must be in place before open(), because the screen asks for its project and lays itself out
// while that runs.
class EntryScreen : public startup_test::StartupFixture {
protected:
    void open() {
        entry = LoginRegViewController::create();
        nav = show(entry);
        // Leaves time for the project's answer to arrive and be applied before a test looks at the
        // views.
        pass(0.3);
    }
    template <class T>
    T* top() const {
        // Gives null when the top screen is of another type. The navigation controller keeps
        // ownership, so the pointer should not be held across a pop.
        return dynamic_cast<T*>(nav->topViewController().get());
    }
    std::shared_ptr<LoginRegViewController> entry;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(EntryScreen, TheProjectsPicturesLogoFootersAndButtons) {
    answerProject("37");
    open();
    tc::test::shot(*window, "entry-568");
    EXPECT_EQ(entry->bgImageView->image()->name(), "login_bg-568h_new.png");
    EXPECT_EQ(entry->logoImageView->image()->name(), "login_logo37.png");
    EXPECT_FALSE(entry->logoImageView->hidden());
    EXPECT_DOUBLE_EQ(entry->logoImageView->frame().origin.y, 80);
    EXPECT_TRUE(entry->footerLabels[0]->hidden()) << "project 37 shows no slogan footer";
    EXPECT_TRUE(entry->footerLabels[1]->hidden());
    EXPECT_FALSE(entry->footerLabels[2]->hidden());
    EXPECT_FALSE(entry->registeredBtn->hidden()) << "CanReg";
    // The buttons are placed relative to the registration button: the visitor button starts where
    // it ends, and the sign-in button starts 55 points above its top.
    EXPECT_DOUBLE_EQ(entry->otherBtn->frame().origin.y, entry->registeredBtn->frame().maxY());
    EXPECT_DOUBLE_EQ(entry->loginBtn->frame().origin.y, entry->registeredBtn->frame().origin.y - 55);
    EXPECT_EQ(entry->regInfoArray, (std::vector<std::string>{"手机号码注册", "邮箱注册", "用户名注册", "身份证件注册"}))
        << "each kind once, in the project's order";
}

TEST_F(EntryScreen, WithoutRegistrationTheVisitorButtonTakesItsPlace) {
    answerProject("52");
    // The configured project has to match the answer, since the default used by the other tests is
    // not 52.
    AppConfig::shareInstance().setProjectId("52");
    open();
    EXPECT_TRUE(entry->registeredBtn->hidden());
    // The hidden registration button keeps its frame, which is where the visitor button now sits.
    EXPECT_DOUBLE_EQ(entry->otherBtn->frame().origin.y, entry->registeredBtn->frame().origin.y);
}

TEST_F(EntryScreen, ASmallScreenFixesTheTops) {
    // The height must be set before opening. At 480 the tops are fixed numbers, not offsets: 278,
    // 328 and 367 put the sign-in button 50 above the registration button, where the tall screen
    // has 55.
    setScreen(320, 480, 2);
    answerProject("37");
    open();
    tc::test::shot(*window, "entry-480");
    EXPECT_EQ(entry->bgImageView->image()->name(), "login_bg_new.png");
    EXPECT_DOUBLE_EQ(entry->loginBtn->frame().origin.y, 278);
    EXPECT_DOUBLE_EQ(entry->otherBtn->frame().origin.y, 367);
    EXPECT_DOUBLE_EQ(entry->registeredBtn->frame().origin.y, 328);
    EXPECT_DOUBLE_EQ(entry->logoImageView->frame().origin.y, 40);
}

TEST_F(EntryScreen, KindCodesMapToTypesAndTheServersKeys) {
    EXPECT_EQ(LoginRegViewController::getRegType("UserName"), 2);
    // An unknown kind gives -1, which callers have to tell apart from a real type.
    EXPECT_EQ(LoginRegViewController::getRegType("Passport"), -1);
    // From the label shown to the learner back to the type number and the key the server expects.
    EXPECT_EQ(LoginRegViewController::regKindForLabel("身份证件注册"), (std::pair<int, std::string>{3, "CustomerIDCard"}));
}

TEST_F(EntryScreen, TheChooserWithoutKindsLeavesNoTipBehindOnceTheAnswerComes) {
    // The answer fails after 1 s and open() waits 0.3 s, so the button is pressed while the kinds
    // are still unknown. The later pause of 1.2 s carries the time past the failure.
    http->on("POST", "/v1/37/app/getnewprojectinfo", StubAnswer::failure().after(1.0));
    open();
    entry->regBtnPress();
    EXPECT_NE(entry->loadingTipsView(), nullptr);
    pass(1.2);
    // Removing the tip and hiding it are both accepted.
    EXPECT_TRUE(!entry->loadingTipsView() || entry->loadingTipsView()->hidden());
}

TEST_F(EntryScreen, ARegistrationSignsInSilentlyAndOpensTheMainScreenOnce) {
    answerProject("37");
    answerLearner("learner");
    answerProjectList();
    http->on("GET", "/v1/user/me", StubAnswer::envelope(pf::Value::object({{"UserId", 1001}, {"UserName", "learner"}})));
    http->on("POST", "/v1/oauth/token",
             StubAnswer::envelope(pf::Value::object({{"client_id", 10001}, {"access_token", "a1"}, {"refresh_token", "r1"},
                                                     {"expire_in", 7200}, {"create_timestamp", 1500000000}})));
    // The clock stands at the token's create_timestamp, so its 7200 s have yet to run.
    pf::WallClock::set(1500000000);
    // The account in the defaults and the password in the Keychain together trigger the silent
    // sign-in. They must be there before the screen opens.
    pf::UserDefaults::standard().set(LoginRegViewController::kRegAccountKey, pf::Value("learner"));
    pf::Keychain::standard().setPassword(LoginRegViewController::kRegPasswordItem, "pw");
    open();
    pass(0.5);
    // Both are gone after use, so a later opening finds nothing to sign in with again.
    EXPECT_FALSE(pf::UserDefaults::standard().object(LoginRegViewController::kRegAccountKey));
    EXPECT_FALSE(pf::Keychain::standard().password(LoginRegViewController::kRegPasswordItem));
    EXPECT_NE(top<MainViewController>(), nullptr) << "two projects, yet no project choice";
    EXPECT_FALSE(entry->fromLoginReg);
    // The entry screen stays underneath the main screen.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(EntryScreen, VisitorModeInAndOut) {
    answerProject("37");
    open();
    tap(*entry->otherBtn);
    pass(0.5);
    EXPECT_TRUE(VisitConfig::sharedInstance().isVisit());
    ASSERT_NE(top<MainViewController>(), nullptr);

    // An extra screen on top makes sure that leaving visitor mode clears the whole stack and not
    // just one level.
    auto deep = pf::fw::makeBoard<BaseViewController>();
    nav->pushViewController(deep, false);
    pass(0.1);
    VisitConfig::pushLoginViewController(nav.get());
    pass(0.5);
    ASSERT_EQ(nav->viewControllers().size(), 1u) << "only the entry screen is left";
    EXPECT_NE(top<LoginRegViewController>(), nullptr);

    // The entry screen is looked up on the stack, as it need not be the object that open()
    // created.
    tap(*top<LoginRegViewController>()->loginBtn);
    pass(0.5);
    EXPECT_FALSE(VisitConfig::sharedInstance().isVisit());
    EXPECT_NE(top<LoginController>(), nullptr);
}

}  // namespace
