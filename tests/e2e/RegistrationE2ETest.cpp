// End to end on the loopback devserver: a registration by user name with the picture code and one
// by mobile number with the SMS code, each signed in by the entry screen and ending on the main
// screen; a staff-number sign-in; a password change and a sign-in with the new password.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/account/view/ChangePwdViewController.h"
#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/MobileAuthCodeViewController.h"
#include "app/account/view/RegSuccessViewController.h"
#include "app/account/view/RegViewController.h"
#include "app/account/view/ThirdLoginController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/shell/view/AppDelegate.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnv.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

using pf::ui::AlertCenter;

// Starts every test from a launched application with its entry screen ready, and then works the
// controls a user would touch. Screens are found by asking the navigation controller for its top
// controller, so a step first waits for the screen it expects and then uses it. The usual path is
// openForm, then type, pictureCode and startUsing, and each of them relies on the screen the step
// before it left on top.
class RegistrationE2E : public tc::test::LoopbackWorld {
protected:
    // The order matters: the loopback world is up before the application launches, and both the
    // bundle folder and the introduction flag are set before didFinishLaunching runs. With the
    // flag stored, the launch is expected to end on the entry screen instead of the introduction
    // pages.
    void SetUp() override {
        LoopbackWorld::SetUp();
        pf::Bundle::setMainFolder(tc::test::sourceDir() / "bundle");
        pf::UserDefaults::standard().set("isNeedIntroduction", pf::Value("3.2.0"));
        delegate = std::make_shared<AppDelegate>();
        delegate->didFinishLaunching(pf::Value::object({}));
        ASSERT_TRUE(waitFor([this] { return top<LoginRegViewController>() != nullptr; }));
        // The entry screen can be on top while its registration button is still hidden, so a
        // second wait keeps openForm from tapping too early.
        ASSERT_TRUE(waitFor([this] { return !top<LoginRegViewController>()->registeredBtn->hidden(); }));
    }
    // The screens are let go first, then the delegate, and then the main loop runs until idle, so
    // that work they had queued is finished while the loopback world still exists.
    void TearDown() override {
        if (delegate->window()) delegate->window()->setRootViewController(nullptr);
        delegate.reset();
        pf::RunLoop::main().runUntilIdle();
        LoopbackWorld::TearDown();
    }
    template <class T>
    T* top() const {
        // Gives null when the top controller is of another type, which lets the same call serve as
        // a wait condition and as the accessor. The pointer owns nothing and is good only while
        // that controller is alive.
        return dynamic_cast<T*>(nav().topViewController().get());
    }
    pf::ui::NavigationController& nav() const { return *delegate->navigationController; }
    // The tap moves the focus to the field, and clearing it first makes the new text replace
    // whatever stood there instead of adding to it.
    static void type(pf::ui::TextField& field, const std::string& text) {
        pf::ui::tap(field);
        field.clear();
        pf::ui::typeText(field, text);
    }
    // EXPECT does not stop the function, so a form that never appears comes back as null. Callers
    // check for that before they use the pointer.
    RegViewController* openForm() {
        pf::ui::tap(*top<LoginRegViewController>()->registeredBtn);
        EXPECT_TRUE(waitFor([this] { return top<RegViewController>() != nullptr; }));
        return top<RegViewController>();
    }
    // Submits the form and answers the picture dialog this brings up. A failed ASSERT in here
    // leaves only this helper, and the test itself runs on to its next step.
    void pictureCode(RegViewController& form) {
        pf::ui::tap(*form.regBtn);
        // The dialog can exist before its picture has arrived, so both are awaited before the code
        // is typed.
        ASSERT_TRUE(waitFor([&form] { return form.authDialog && form.authImageView->image(); })) << "the picture";
        pf::ui::tap(*form.authTextField);
        pf::ui::typeText(*form.authTextField, "2468");
        AlertCenter::shared().pressButton("确定");
    }
    // The success screen's start button, then the entry screen's silent sign-in.
    void startUsing() {
        // The success screen is presented over the stack and not pushed onto it, so top() would
        // not find it; the presented controller has to be asked for.
        ASSERT_TRUE(waitFor([this] { return std::dynamic_pointer_cast<RegSuccessViewController>(nav().presentedViewController()) != nullptr; }));
        auto success = std::dynamic_pointer_cast<RegSuccessViewController>(nav().presentedViewController());
        pf::ui::tap(*success->startBtn);
        EXPECT_TRUE(waitFor([this] { return top<MainViewController>() != nullptr; }))
            << "signed in: the main screen; on top " << nav().topViewController()->className() << ", presenting "
            << (nav().presentedViewController() ? nav().presentedViewController()->className() : "nothing");
        // Once the main screen is up, neither the account name kept in the defaults nor the
        // password kept in the keychain for the silent sign-in may be left behind.
        EXPECT_FALSE(pf::UserDefaults::standard().object(LoginRegViewController::kRegAccountKey));
        EXPECT_FALSE(pf::Keychain::standard().password(LoginRegViewController::kRegPasswordItem));
    }
    // Owns the application under test. nav() reads through it, so that helper works only between
    // the launch in SetUp and the reset in TearDown.
    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(RegistrationE2E, AUserNameRegistersWithThePictureCodeAndSignsIn) {
    auto* form = openForm();
    ASSERT_NE(form, nullptr);
    // The form takes a mobile number unless told otherwise, as the next test shows by typing one
    // straight away. A user name needs this switch first, and the kind is picked in an alert.
    pf::ui::tap(*form->otherRegBtn);
    ASSERT_TRUE(AlertCenter::shared().pressButton("用户名注册"));
    type(*form->accountTextField, "reader_one");
    type(*form->passwordTextField, "secret12");
    pictureCode(*form);
    startUsing();
    // The last account is the name typed into the form, although nobody typed it again on a
    // sign-in screen.
    EXPECT_EQ(pf::UserDefaults::standard().string("lastLoginAccount"), "reader_one");
    EXPECT_TRUE(ZAVIRO::accessToken());
}

TEST_F(RegistrationE2E, AMobileNumberRegistersWithTheSmsCodeAndSignsIn) {
    auto* form = openForm();
    ASSERT_NE(form, nullptr);
    type(*form->accountTextField, "13900000009");
    type(*form->passwordTextField, "secret12");
    pictureCode(*form);
    // A mobile number has one more step than a user name: after the picture code the SMS screen is
    // pushed, and only its code leads on to the success screen.
    ASSERT_TRUE(waitFor([this] { return top<MobileAuthCodeViewController>() != nullptr; })) << "the SMS was sent";
    auto* verify = top<MobileAuthCodeViewController>();
    type(*verify->authCodeTextField, "135790");
    pf::ui::tap(*verify->validateBtn);
    startUsing();
    EXPECT_EQ(pf::UserDefaults::standard().string("lastLoginAccount"), "13900000009");
}

TEST_F(RegistrationE2E, ATakenAccountIsRefusedByTheService) {
    auto* form = openForm();
    ASSERT_NE(form, nullptr);
    type(*form->accountTextField, "13800000001");
    type(*form->passwordTextField, "secret12");
    pf::ui::tap(*form->regBtn);
    // The refusal is looked up as text in the key window's views and not in the alert center, so
    // it counts wherever on the screen it is shown.
    EXPECT_TRUE(waitFor([] { return pf::ui::findViewsByText(*pf::ui::Window::keyWindow(), "该帐号已被注册").size() > 0; }));
    // The account is turned down on the first tap, before the picture step, so no code dialog has
    // been created.
    EXPECT_EQ(form->authDialog, nullptr);
}

// The staff sign-in lies two screens deep: the entry screen leads to the ordinary sign-in, whose
// own button opens the staff form. This account has two projects, so the project choice comes
// before the main screen.
TEST_F(RegistrationE2E, AStaffNumberSignsInAndReachesTheMainScreen) {
    pf::ui::tap(*top<LoginRegViewController>()->loginBtn);
    ASSERT_TRUE(waitFor([this] { return top<LoginController>() != nullptr; }));
    pf::ui::tap(*top<LoginController>()->loginQLButton);
    ASSERT_TRUE(waitFor([this] { return top<ThirdLoginController>() != nullptr; }));
    auto* staff = top<ThirdLoginController>();
    type(*staff->accountTextField, "100801");
    type(*staff->passwordTextField, "staff-pw");
    pf::ui::tap(*staff->loginButton);
    ASSERT_TRUE(waitFor([this] { return top<ProjectViewController>() != nullptr; })) << "two projects: the choice";
    EXPECT_EQ(pf::UserDefaults::standard().string("lastLoginAccount"), "100801");
    // This flag is what tells a staff sign-in from an ordinary one in the stored defaults.
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("userLoginThird"));
    auto* choice = top<ProjectViewController>();
    // The screen is on top before its projects have loaded, so the rows are awaited before one is
    // tapped.
    ASSERT_TRUE(waitFor([choice] { return choice->mTableView && choice->mTableView->numberOfRowsInSection(0) == 2; }));
    // Tapping the row only selects the project; the right button of the navigation bar confirms
    // it.
    pf::ui::tap(*choice->mTableView->cellForRowAtIndexPath({0, 0}));
    pf::ui::tap(*choice->navigationView()->m_rightBtn());
    // A confirming alert may or may not follow, so its button is pressed only when an alert is up.
    if (AlertCenter::shared().top()) AlertCenter::shared().pressButton("确 定");
    EXPECT_TRUE(waitFor([this] { return top<MainViewController>() != nullptr; }));
}

TEST_F(RegistrationE2E, AChangedPasswordSignsInAfterwards) {
    // Empty while a sign-in is under way, then true or false depending on which callback ran.
    // Resetting it before each request keeps the previous answer from ending the next wait at
    // once.
    std::optional<bool> signedIn;
    // Turns the callback style of the account service into a plain result. A request that never
    // answers counts as refused, but the EXPECT still records the timeout, so the last check below
    // cannot pass unnoticed through silence.
    auto signIn = [&signedIn](const std::string& password) {
        signedIn.reset();
        ZAVIRO::loginWithUserName("learner", password, std::nullopt, "corvane", [&](const YOAInfo&) { signedIn = true; },
                                  [&](const YOAError&) { signedIn = false; });
        EXPECT_TRUE(waitFor([&] { return signedIn.has_value(); }));
        return signedIn.value_or(false);
    };
    ASSERT_TRUE(signIn("pw"));
    auto change = ChangePwdViewController::create();
    // The screen is pushed directly, without the way through the settings, so only the change
    // itself is tested here.
    nav().pushViewController(change, false);
    ASSERT_TRUE(waitFor([&] { return change->currentPwd != nullptr; }));
    type(*change->currentPwd, "pw");
    type(*change->newwPwd, "new-pw1");
    pf::ui::tap(*change->navigationView()->m_rightBtn());
    // Success is read from the screen closing itself; a refused change would leave it on top until
    // the wait runs out.
    EXPECT_TRUE(waitFor([this, &change] { return nav().topViewController() != change; })) << "changed, and gone";
    EXPECT_TRUE(signIn("new-pw1")) << "the current password of two characters was taken as typed";
    // The old password has to stop working too, which shows that the change replaced it.
    EXPECT_FALSE(signIn("pw"));
}

}  // namespace
