// The sign-in screen as a person uses it: typing and deleting in both fields, return, taps on
// "登录", the verify-code dialog, the failure alerts and what a success leaves behind.
#include <gtest/gtest.h>

#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/config/ProjectListEntity.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/foundation/Base64.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/startup/StartupFixture.h"
#include "tests/support/Shots.h"

using namespace pf::ui;
using pf::net::StubAnswer;

namespace {

// A real PNG, because the dialog must end up showing a decoded image.
std::string pictureBase64() {
    auto image = Image::solid(Color::rgb255(30, 90, 200), {66, 27}, 2);
    auto png = image->pngData();
    return pf::base64Encode(png);
}

// The answer of a successful sign-in. Its create_timestamp equals the clock set in SetUp, so the
// token is new when it arrives; changing one without the other would alter its age.
pf::Value tokenData() {
    return pf::Value::object({{"client_id", 10001},
                              {"access_token", "a1"},
                              {"refresh_token", "r1"},
                              {"expire_in", 7200},
                              {"create_timestamp", 1500000000},
                              {"user_id", 1001}});
}

// Drives the sign-in screen through touches and typed text. open() reaches it from the entry
// screen, and signIn() fills both fields and presses the button. Account service answers have to
// be registered before the sign-in that uses them.
class SignInScreen : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        pf::WallClock::set(1500000000);
        // The learner's details are answered for the whole suite, so the tests themselves only
        // vary the token and the project list.
        http->on("GET", "/v1/user/me", StubAnswer::envelope(pf::Value::object({{"UserId", 1001}, {"UserName", "learner"}})));
    }
    void open() {
        entry = LoginRegViewController::create();
        nav = show(entry);
        // Going through the entry screen's button leaves that screen below the sign-in screen,
        // which the navigation tests rely on when they count controllers.
        tap(*entry->loginBtn);
        pass(0.5);
        login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        ASSERT_NE(login, nullptr);
    }
    void typeInto(TextField& field, const std::string& text) {
        // The tap gives the field focus before the text arrives, as it would for a person.
        tap(field);
        typeText(field, text);
    }
    void signIn(const std::string& account = "learner", const std::string& password = "pw") {
        typeInto(*login->accountTextField, account);
        typeInto(*login->passwordTextField, password);
        tap(*login->loginButton);
        // The pause covers the chain that follows the tap: token, learner and project list, where
        // they are answered.
        pass(0.5);
    }
    // Returns nullopt both when no alert is open and when the open one has no message.
    std::optional<std::string> lastAlertMessage() {
        auto top = AlertCenter::shared().top();
        return top ? top->alertMessage() : std::nullopt;
    }

    std::shared_ptr<LoginRegViewController> entry;
    std::shared_ptr<LoginController> login;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(SignInScreen, TypingFollowsTheRulesOfEachField) {
    open();
    tc::test::shot(*window, "sign-in");
    EXPECT_FALSE(login->loginButton->enabled()) << "both fields empty";
    // The characters are judged one at a time: "a" passes, the space is dropped, "b" passes,
    // leaving "ab".
    typeInto(*login->accountTextField, "a b");
    EXPECT_EQ(login->accountTextField->text(), "ab") << "a lone space is refused";
    EXPECT_EQ(login->account, "ab");
    login->accountTextField->pressReturn();
    EXPECT_TRUE(login->passwordTextField->isEditing()) << "return moves on to the password";
    // Of 40 characters the first 32 are kept and the remaining 8 refused.
    typeText(*login->passwordTextField, std::string(40, 'x'));
    EXPECT_EQ(login->passwordTextField->text().size(), 32u);
    // Deleting is tried with the field full, where a length rule that ignored deletions could lock
    // the learner out.
    login->passwordTextField->deleteBackward();
    EXPECT_EQ(login->passwordTextField->text().size(), 31u) << "deleting always passes";
    EXPECT_TRUE(login->loginButton->enabled());
    EXPECT_EQ(login->passwordTextField->tintColor, Color::rgb255(204, 46, 28, 0.8));
}

TEST_F(SignInScreen, EmptyInputAndNoNetworkStopBeforeTheAccountService) {
    open();
    typeInto(*login->accountTextField, "a");
    // Called directly, so that the check for empty input inside the handler is reached whatever
    // state the button is in.
    login->loginBtnPress();
    EXPECT_FALSE(findViewsByText(*window, "帐号或密码不能为空").empty());
    setOnline(false);
    int failures = 0;
    // The success callback may be null. The failure callback has run by the time the call returns,
    // as no time passes before the count is read.
    login->userLogin(std::string("learner"), std::string("pw"), nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(http->count("/v1/oauth/token"), 0u);
}


TEST_F(SignInScreen, AVerifyCodeDemandOpensTheDialogAndTheTypedCodeSignsIn) {
    answerProjectList();
    // The first token request is answered with a demand: code 400041 together with a session and a
    // picture. The second, which carries the typed code, gets the token. The same code without
    // that data is an ordinary failure, as the table of failures further down shows.
    http->onSequence("POST", "/v1/oauth/token",
                     {StubAnswer::envelope(pf::Value::object({{"HasCode", true}, {"SessionId", "s-1"}, {"Image", pictureBase64()}}),
                                           400041, "请输入验证码"),
                      StubAnswer::envelope(tokenData())});
    http->on("GET", "/v1/oauth/token/verifycode",
             StubAnswer::envelope(pf::Value::object({{"HasCode", true}, {"SessionId", "s-2"}, {"Image", pictureBase64()}})));
    open();
    int failures = 0;
    // Set only to prove that it stays unused during the demand and the success after it.
    login->failueLoginBlock = [&] { ++failures; };
    signIn();
    auto dialog = AlertCenter::shared().top();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
    EXPECT_TRUE(login->isAuthVerify);
    EXPECT_NE(login->authImageView->image(), nullptr);
    // The demand opens the dialog alone, without a failure alert titled "提示" before it.
    EXPECT_TRUE(AlertCenter::shared().history().empty() || AlertCenter::shared().history().back().title != "提示");
    tc::test::shot(AlertCenter::shared().alertWindow(), "sign-in-verify-code");

    tap(*login->authImageView);  // the picture refreshes
    // The indicator shows at once and goes away when the new picture has arrived.
    EXPECT_FALSE(login->authIndicatorView->hidden());
    pass(0.3);
    EXPECT_TRUE(login->authIndicatorView->hidden());
    EXPECT_EQ(http->count("/v1/oauth/token/verifycode"), 1u);

    // Confirming with no code typed raises an alert over the dialog and sends nothing, so the
    // second token answer is still unused.
    AlertCenter::shared().pressButton("确定");
    pass(0.1);
    EXPECT_EQ(lastAlertMessage(), std::optional<std::string>("验证码不能为空"));
    AlertCenter::shared().pressButton("确定");  // closes the alert; the dialog stays
    pass(0.1);
    // The digits 2 and 4 pass, the space is refused, 6 and 8 fill the field, and the x would be a
    // fifth character.
    typeInto(*login->authTextField, "24 68x");
    EXPECT_EQ(login->authTextField->text(), "2468") << "a lone space is refused, four at most";
    AlertCenter::shared().pressButton("确定");
    pass(0.5);
    // The repeated token request must carry the typed code, or the server could not match it to
    // the demand.
    EXPECT_EQ(http->last("/v1/oauth/token").formValue("verifycode"), "2468");
    EXPECT_FALSE(login->isAuthVerify) << "reset after the success";
    EXPECT_EQ(failures, 0) << "a demand is no failure";
}

TEST_F(SignInScreen, FailedVerifyCodePictureTellsTheLearner) {
    http->on("POST", "/v1/oauth/token",
             StubAnswer::envelope(pf::Value::object({{"HasCode", true}, {"SessionId", "s-1"}, {"Image", pictureBase64()}}),
                                  400041, "请输入验证码"));
    // The sign-in's own picture arrives with the demand, so this failure affects only the refresh
    // that follows.
    http->on("GET", "/v1/oauth/token/verifycode", StubAnswer::failure());
    open();
    signIn();
    // Called directly instead of tapping the picture, which leads to the same request.
    login->changeAuthCode();
    pass(0.5);
    EXPECT_EQ(lastAlertMessage(), std::optional<std::string>("验证码获取失败，请取消后重试"));
}

struct FailureCase {
    long long code;
    const char* message;
    const char* alert;
};

TEST_F(SignInScreen, FailuresAreToldByCodeAndRunTheFailureCallback) {
    // Codes 400007 and 400126 have a fixed text and the server's "x" is ignored. Code 400002 shows
    // the server's message, or a general text when that is empty. Code 400041 without a picture
    // says the verify code was wrong.
    const FailureCase cases[] = {
        {400041, "", "登录的验证码不正确"},
        {400007, "x", "帐号或密码错误"},
        {400126, "x", "帐号或密码错误"},
        {400002, "密码不对", "密码不对"},
        {400002, "", "登录失败，请重试"},
    };
    std::vector<StubAnswer> answers;
    for (const auto& c : cases) answers.push_back(StubAnswer::envelope(pf::Value(), c.code, c.message));
    // The answers are consumed in table order, so one case must make exactly one token request.
    http->onSequence("POST", "/v1/oauth/token", answers);
    open();
    for (const auto& c : cases) {
        int failures = 0;
        login->userLogin(std::string("learner"), std::string("pw"), nullptr, [&] { ++failures; });
        pass(0.3);
        EXPECT_EQ(lastAlertMessage(), std::optional<std::string>(c.alert)) << c.code;
        EXPECT_EQ(failures, 1) << c.code;
        // The alert is closed before the next case, otherwise the old message could be read as the
        // new one.
        AlertCenter::shared().pressButton("确定");
        pass(0.5);
    }
}

TEST_F(SignInScreen, SuccessStoresTheKeysAndTheAliasAndReloadsTheQueue) {
    answerProjectList();
    http->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData()));
    // A different earlier account is stored first, so the check below shows that the sign-in
    // overwrites it.
    pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("someone-else"));
    open();
    signIn("learner", "pw");
    auto& defaults = pf::UserDefaults::standard();
    EXPECT_EQ(defaults.string("lastSystemLoginAccount"), "learner");
    EXPECT_EQ(defaults.string("lastLoginAccount"), "learner");
    EXPECT_TRUE(defaults.boolean("userLogin"));
    EXPECT_FALSE(defaults.boolean("userLoginThird"));
    // The password goes to the Keychain under the same name that the defaults store must not
    // contain.
    EXPECT_EQ(pf::Keychain::standard().password("lastSystemLoginPassword"), "pw");
    EXPECT_FALSE(defaults.object("lastSystemLoginPassword")) << "never in the defaults store";
    auto aliases = pf::outside::PushClient::shared().aliases();
    ASSERT_FALSE(aliases.empty());
    // The last alias set has to be the one for the learner who has just signed in.
    EXPECT_EQ(aliases.back(), (std::pair<std::string, std::string>{"learner", "web"}));
}

TEST_F(SignInScreen, NavigationFollowsTheProjectCountAndAnEarlierChoice) {
    http->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData()));
    answerProjectList();
    open();
    signIn();
    // The flag is raised on the entry screen although that screen is not showing. It stays raised
    // here because the project choice lies on top and the entry screen has not yet acted on it.
    EXPECT_TRUE(entry->fromLoginReg);
    auto choice = std::dynamic_pointer_cast<ProjectViewController>(nav->topViewController());
    ASSERT_NE(choice, nullptr) << "two projects, none chosen: the project choice";
    EXPECT_TRUE(choice->fromVisit);
}

TEST_F(SignInScreen, OneProjectGoesBackToTheEntryScreenWhichOpensTheMainScreen) {
    http->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData()));
    // A list with a single project leaves nothing to choose, so the project choice is skipped.
    http->on("POST", "/v1/app/getprojectlist",
             StubAnswer::envelope(pf::Value::list({pf::Value::object({{"Id", 37}, {"Title", "新员工入职培训"}})})));
    open();
    signIn();
    // More time is needed than for the sign-in alone: the stack first returns to the entry screen,
    // which then opens the main screen.
    pass(0.5);
    // The entry screen and the main screen remain; the sign-in screen is gone.
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_NE(dynamic_cast<MainViewController*>(nav->topViewController().get()), nullptr);
    EXPECT_FALSE(entry->fromLoginReg) << "used once";
}

TEST_F(SignInScreen, AnEarlierChoiceMakesTheMainScreenTheRootAndNotAnotherAccountsChoice) {
    http->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData()));
    answerProjectList();
    // Another account chose a project on this device: it does not count for this sign-in.
    pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("other"));
    // Used only to store a choice. The choice counts for the account in lastLoginAccount at the
    // time of saving, which is why that key is set before each of the two saves.
    auto other = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
    auto chosen = std::make_shared<ProjectListEntity>();
    chosen->Id = 52;
    other->saveProjectEntity(chosen);
    open();
    signIn();
    EXPECT_FALSE(login->alreadyHasCach);
    EXPECT_NE(dynamic_cast<ProjectViewController*>(nav->topViewController().get()), nullptr);

    // The learner's own earlier choice sends the next sign-in straight to the main screen.
    pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("learner"));
    other->saveProjectEntity(chosen);
    // Returns to the same sign-in screen, whose fields still hold the account and password, so
    // pressing the button is enough to sign in again.
    nav->popToViewController(login.get(), false);
    pass(0.1);
    login->loginBtnPress();
    pass(0.2);
    EXPECT_TRUE(login->alreadyHasCach);
    // After 0.2 s the main screen is already the root with the sign-in screen still above it. The
    // next pause brings the total to 0.6 s, past the 0.3 s after which the sign-in screen is taken
    // away.
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_NE(dynamic_cast<MainViewController*>(nav->viewControllers().front().get()), nullptr);
    pass(0.4);
    ASSERT_EQ(nav->viewControllers().size(), 1u) << "the sign-in screen leaves 0.3 s later";
}

TEST_F(SignInScreen, AFailedProjectListLeavesTheLearnerSignedInHere) {
    http->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData()));
    http->on("POST", "/v1/app/getprojectlist", StubAnswer::failure());
    open();
    signIn();
    // The account service has accepted the learner, so userLogin stays set although the screen
    // does not move on. A failed project list must not be treated as a failed sign-in.
    EXPECT_EQ(nav->topViewController(), login);
    EXPECT_FALSE(findViewsByText(*window, "获取项目列表失败").empty());
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("userLogin"));
}

TEST_F(SignInScreen, LogoutEmptiesThePasswordAndTheOldPasswordMovesIntoTheKeychain) {
    pf::UserDefaults::standard().set("lastSystemLoginAccount", pf::Value("learner"));
    // A password in the defaults store is the old place. Opening the screen must fill the field
    // from it, write it to the Keychain and delete the old entry.
    pf::UserDefaults::standard().set("lastSystemLoginPassword", pf::Value("old-pw"));
    open();
    EXPECT_EQ(login->passwordTextField->text(), "old-pw");
    EXPECT_EQ(pf::Keychain::standard().password("lastSystemLoginPassword"), "old-pw");
    EXPECT_FALSE(pf::UserDefaults::standard().object("lastSystemLoginPassword"));
    EXPECT_EQ(login->accountTextField->text(), "learner");
    // This message from the main screen stands for a logout. It reaches the sign-in screen while
    // that is open, and the password field is emptied at once.
    pf::NotificationCenter::defaultCenter().post("MainView_msgCenter", nullptr,
                                                 pf::Value::object({{"MsgCenter_Key", "popDrawerCtrl"}}));
    EXPECT_EQ(login->passwordTextField->text(), "");
}

TEST_F(SignInScreen, TheKeyboardLiftsTheFormAboveTheLoginButton) {
    // A short screen is chosen before opening, so that the keyboard would cover the button if the
    // form stayed in place.
    setScreen(320, 480);
    open();
    const double before = login->containerView->frame().origin.y;
    tap(*login->passwordTextField);
    // The button's frame is relative to its parent, so it is converted with no target view before
    // it is compared with the keyboard's top edge.
    const Rect button = login->loginButton->convertRectTo(login->loginButton->bounds(), nullptr);
    EXPECT_LE(button.maxY(), Keyboard::shared().frame().origin.y);
    login->passwordTextField->resignFirstResponder();
    // The form has to return to its exact starting position, without an offset left over from the
    // lift.
    EXPECT_DOUBLE_EQ(login->containerView->frame().origin.y, before);
}

}  // namespace
