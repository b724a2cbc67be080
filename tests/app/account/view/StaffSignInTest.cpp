// The staff-number sign-in as a learner uses it from the sign-in screen: the request with the
// password encrypted against the server time, what a token leaves behind, the answers without a
// token, a failed request, and where each project-list case ends.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/account/YOATokenObject.h"
#include "app/account/view/FindPaswordViewController.h"
#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/ThirdLoginController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/config/ProjectListEntity.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using namespace pf::ui;
using pf::Value;
using pf::net::StubAnswer;

namespace {

// CreateTime is the same instant that SetUp gives pf::WallClock, so the token is issued at the
// test's present. Move the two together if either changes.
Value tokenAnswer() {
    return Value::object({{"ClientId", 10001}, {"AccessToken", "a-staff"}, {"RefreshToken", "r-staff"},
                          {"ExpireTime", 7200}, {"CreateTime", "1500000000"}, {"UserId", 1001}});
}

// Ids count up from 37, so projects(2) holds 37 and 38. 37 is also the project that SetUp answers
// with and that the stored-choice test saves. The object brings its own Code, Message and Data,
// which is why the tests send it with StubAnswer::json, while tokenAnswer goes out through
// StubAnswer::envelope.
Value projects(int count) {
    pf::ValueList rows;
    for (int i = 0; i < count; ++i) rows.push_back(Value::object({{"Id", 37 + i}, {"Title", "项目"}}));
    return Value::object({{"Code", 0}, {"Message", ""}, {"Data", Value(rows)}});
}

class StaffSignIn : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        pf::WallClock::set(1500000000);
        // The switch has to be on before open() runs, because open() reaches the staff page
        // through thirdLoginView and asserts that this view is visible.
        AppConfig::shareInstance().isSupportThirdLogin = true;
        answerProject("37");
        answerLearner("learner");
    }
    // Walks the learner's path by taps and leaves three controllers on the stack: entry, sign-in,
    // staff number. Anything the page reads when it appears, such as remembered defaults, must
    // therefore be set before this call.
    void open() {
        entry = LoginRegViewController::create();
        nav = show(entry);
        tap(*entry->loginBtn);
        pass(0.5);
        // The cast gives null when some other screen is on top, so the ASSERT that follows also
        // proves that the tap led to the right page.
        login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        ASSERT_NE(login, nullptr);
        ASSERT_FALSE(login->thirdLoginView->hidden());
        tap(*login->loginQLButton);
        pass(0.5);
        staff = std::dynamic_pointer_cast<ThirdLoginController>(nav->topViewController());
        ASSERT_NE(staff, nullptr);
    }
    // Fills in and sends the form on the page that open() left in staff. Both fields are emptied
    // first because a test may call this several times on one page; otherwise a second number
    // would be typed behind the first, as in 100801100801.
    void signIn(const std::string& number = "100801", const std::string& password = "staff-pw") {
        staff->accountTextField->setText("");
        staff->passwordTextField->setText("");
        tap(*staff->accountTextField);
        typeText(*staff->accountTextField, number);
        tap(*staff->passwordTextField);
        typeText(*staff->passwordTextField, password);
        tap(*staff->loginButton);
        pass(0.6);
    }
    // Compares by dynamic_cast, so a subclass of T also counts, and an empty stack simply gives
    // false.
    template <class T>
    bool topIs() const {
        return dynamic_cast<T*>(nav->topViewController().get()) != nullptr;
    }
    std::shared_ptr<LoginRegViewController> entry;
    std::shared_ptr<LoginController> login;
    std::shared_ptr<ThirdLoginController> staff;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(StaffSignIn, TheSignInScreensForgotButtonOpensTheRecoveryPage) {
    open();
    // open() ends on the staff page, so that page is popped to bring the sign-in screen and its
    // own forgot button back to the top. No animation runs, which is why a short wait is enough.
    nav->popViewControllerAnimated(false);
    pass(0.1);
    tap(*login->forgotSecertButton);
    pass(0.5);
    EXPECT_TRUE(topIs<FindPaswordViewController>());
}

TEST_F(StaffSignIn, TheScreenAndItsInputRules) {
    open();
    tc::test::shot(*window, "staff-sign-in");
    EXPECT_EQ(staff->navigationView()->m_titleLabel()->text(), "授权登录");
    EXPECT_EQ(staff->accountTextField->placeholder, "工号");
    // Nothing has been typed or remembered yet, so the button starts disabled. It is checked again
    // further down, once both fields hold text.
    EXPECT_FALSE(staff->loginButton->enabled());
    tap(*staff->accountTextField);
    // The blank inside the number is dropped while typing: "10 08" arrives as "1008".
    typeText(*staff->accountTextField, "10 08");
    EXPECT_EQ(staff->accountTextField->text(), "1008");
    // Return on the account field moves editing to the password field, so the typing below needs
    // no tap of its own.
    staff->accountTextField->pressReturn();
    EXPECT_TRUE(staff->passwordTextField->isEditing());
    // Typing 40 characters leaves 32, which shows that the limit cuts the surplus and keeps the
    // beginning of the entry.
    typeText(*staff->passwordTextField, std::string(40, 'x'));
    EXPECT_EQ(staff->passwordTextField->text().size(), 32u);
    EXPECT_TRUE(staff->loginButton->enabled());
    tap(*staff->forgotSecertButton);
    pass(0.5);
    EXPECT_TRUE(topIs<FindPaswordViewController>());
}

TEST_F(StaffSignIn, AStaffNumberSignsInWithTheTokenOfTheAnswerAndTheKeysOfThisWayIn) {
    http->on("POST", "/v1/home/login", StubAnswer::envelope(tokenAnswer()));
    http->on("POST", "/v1/app/getprojectlist", StubAnswer::json(projects(1)));
    open();
    signIn();
    const auto& sent = http->last("/v1/home/login");
    EXPECT_EQ(sent.formValue("loginType"), "1");
    EXPECT_EQ(sent.formValue("account"), "100801");
    // The value is optional and is dereferenced for its size below, so a missing field has to end
    // the test here. The ciphertext itself is not compared; differing from the typed password and
    // being longer than 100 characters is what counts.
    ASSERT_TRUE(sent.formValue("pwd"));
    EXPECT_NE(sent.formValue("pwd"), "staff-pw");
    EXPECT_GT(sent.formValue("pwd")->size(), 100u) << "an RSA block in Base64";
    EXPECT_EQ(ZAVIRO::accessToken(), "a-staff");
    ASSERT_NE(ZAVIRO::yoaTokenObj(), nullptr);
    auto& defaults = pf::UserDefaults::standard();
    EXPECT_EQ(defaults.string("lastLoginAccount"), "100801");
    EXPECT_EQ(defaults.string(ThirdLoginController::kAccountKey), "100801");
    EXPECT_TRUE(defaults.boolean("userLogin"));
    EXPECT_TRUE(defaults.boolean("userLoginThird"));
    // The same item name is looked up in both stores: the password must be in the Keychain and
    // must not appear in UserDefaults.
    EXPECT_EQ(pf::Keychain::standard().password(ThirdLoginController::kPasswordItem), "staff-pw");
    EXPECT_FALSE(defaults.object(ThirdLoginController::kPasswordItem));
    EXPECT_EQ(pf::outside::PushClient::shared().aliases().back().first, "100801");
    pass(0.5);
    EXPECT_TRUE(topIs<MainViewController>()) << "one project: back through the entry screen to the main screen";
    // The stack shrinks from three controllers to two, entry and main screen, so the sign-in and
    // staff pages are no longer behind the main screen.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(StaffSignIn, SeveralProjectsStayOnTheProjectChoiceThatWasPushed) {
    http->on("POST", "/v1/home/login", StubAnswer::envelope(tokenAnswer()));
    http->on("POST", "/v1/app/getprojectlist", StubAnswer::json(projects(2)));
    open();
    signIn();
    pass(0.5);
    EXPECT_TRUE(topIs<ProjectViewController>());
    ASSERT_EQ(nav->viewControllers().size(), 4u) << "entry, sign-in, staff number, choice";
}

TEST_F(StaffSignIn, AStoredChoiceEndsOnTheMainScreenAndIsWorkedOutAtEveryAttempt) {
    http->on("POST", "/v1/home/login", StubAnswer::envelope(tokenAnswer()));
    http->on("POST", "/v1/app/getprojectlist", StubAnswer::json(projects(2)));
    // The choice is saved while lastLoginAccount is the staff number, and the default is then
    // switched to another account before the page opens. alreadyHasCach can thus not rest on what
    // held at opening; it has to be worked out after the sign-in has made 100801 the current
    // account again.
    pf::UserDefaults::standard().set("lastLoginAccount", Value("100801"));
    auto store = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
    auto chosen = std::make_shared<ProjectListEntity>();
    chosen->Id = 37;
    store->saveProjectEntity(chosen);
    pf::UserDefaults::standard().set("lastLoginAccount", Value("someone-else"));
    open();
    signIn();
    EXPECT_TRUE(staff->alreadyHasCach);
    pass(0.8);
    EXPECT_TRUE(topIs<MainViewController>());
}

// One refused sign-in. The answer is the inner Data, while code and envelopeMessage belong to the
// envelope around it; shown is the expected alert text, with nullopt for an alert that has no
// reason to give.
struct RefusalCase {
    const char* name;
    Value answer;
    std::int64_t code;
    const char* envelopeMessage;
    std::optional<std::string> shown;
};

// With code 0 the Message inside Data is shown. With code 2 the envelope's text wins over "inner".
// With neither, the alert still comes up under its title but without a message.
TEST_F(StaffSignIn, AnAnswerWithoutATokenShowsWhyAndStoresNothing) {
    const RefusalCase cases[] = {
        {"the answer's reason", Value::object({{"Message", "工号或密码错误"}}), 0, "", std::string("工号或密码错误")},
        {"the envelope's reason", Value::object({{"Message", "inner"}}), 2, "帐号已停用", std::string("帐号已停用")},
        {"no Data", Value(), 0, "", std::nullopt},
    };
    std::vector<StubAnswer> answers;
    for (const auto& c : cases) answers.push_back(StubAnswer::envelope(c.answer, c.code, c.envelopeMessage));
    // The answers are used up in order, one for each signIn(), so the loop below has to run
    // through the cases in the same order and send exactly one request each time.
    http->onSequence("POST", "/v1/home/login", answers);
    open();
    for (const auto& c : cases) {
        signIn();
        auto top = AlertCenter::shared().top();
        ASSERT_NE(top, nullptr) << c.name;
        EXPECT_EQ(top->alertTitle(), "提示") << c.name;
        // Both sides fall back to an empty string, so a missing message and an empty one count as
        // equal.
        EXPECT_EQ(top->alertMessage().value_or(""), c.shown.value_or("")) << c.name;
        // The alert is dismissed before the next round, so that top() then finds the new alert and
        // not this one.
        AlertCenter::shared().pressButton("确定");
        EXPECT_EQ(nav->topViewController(), staff) << c.name;
    }
    EXPECT_FALSE(ZAVIRO::accessToken());
    EXPECT_FALSE(pf::UserDefaults::standard().object("userLoginThird"));
}

TEST_F(StaffSignIn, AFailedRequestOrAMissingFieldTellsTheLearner) {
    http->on("POST", "/v1/home/login", StubAnswer::failure("connection failed"));
    open();
    signIn();
    // Passes when at least one of the two texts is on screen, either the error's own or the
    // general one.
    EXPECT_FALSE(findViewsByText(*window, "connection failed").empty() && findViewsByText(*window, "登录失败，请重试").empty());
    pass(5);
    // Called directly because the button is disabled without a password, so a tap could not reach
    // this check.
    staff->userLogin(std::string("100801"), std::string());
    EXPECT_FALSE(findViewsByText(*window, "帐号或密码不能为空").empty());
    pass(5);
    setOnline(false);
    staff->userLogin(std::string("100801"), std::string("staff-pw"));
    EXPECT_FALSE(findViewsByText(*window, "请在联网后进行登录").empty());
    // Only the first attempt was sent. The empty password and the offline attempt both stop before
    // the request.
    EXPECT_EQ(http->count("/v1/home/login"), 1u);
}

TEST_F(StaffSignIn, TheRememberedPasswordMovesIntoTheKeychainAndLogoutEmptiesIt) {
    // Both values are planted before open() since the page takes them over as it appears: it fills
    // the fields, puts the password into the Keychain and removes it from UserDefaults.
    pf::UserDefaults::standard().set(ThirdLoginController::kAccountKey, Value("100801"));
    pf::UserDefaults::standard().set(ThirdLoginController::kPasswordItem, Value("old-pw"));
    open();
    EXPECT_EQ(staff->accountTextField->text(), "100801");
    EXPECT_EQ(staff->passwordTextField->text(), "old-pw");
    EXPECT_EQ(pf::Keychain::standard().password(ThirdLoginController::kPasswordItem), "old-pw");
    EXPECT_FALSE(pf::UserDefaults::standard().object(ThirdLoginController::kPasswordItem));
    // The page is still open when this message arrives. It clears the password field, and with the
    // password gone the button is disabled again although the account was filled in.
    pf::NotificationCenter::defaultCenter().post("MainView_msgCenter", nullptr, Value::object({{"MsgCenter_Key", "popDrawerCtrl"}}));
    EXPECT_EQ(staff->passwordTextField->text(), "");
    EXPECT_FALSE(staff->loginButton->enabled());
}

}  // namespace
