// The registration as a person goes through it: the form of each kind, its checks and the picture
// code, the mobile road to the verification screen and its countdown, and the success screen
// handing the new account to the entry screen.
#include <gtest/gtest.h>

#include "app/account/model/RegModels.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/MobileAuthCodeViewController.h"
#include "app/account/view/RegSuccessViewController.h"
#include "app/account/view/RegViewController.h"
#include "app/account/view/VisitConfig.h"
#include "app/settings/SettingProtocolView.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using namespace pf::ui;
using pf::Value;
using pf::net::StubAnswer;

namespace {

// The 37 is the project given to answerProject() in SetUp; the two must agree, or the stubbed
// routes would not match the requests.
const std::string kUser = "/v1/37/user/";

// A real PNG in base64, because the form decodes it and a test expects an image in the dialog. Any
// other text would leave nothing to decode.
std::string picture() {
    return pf::base64Encode(Image::solid(Color::rgb255(200, 60, 40), {66, 27}, 2)->pngData());
}

// Drives the form through its own buttons and fields. The usual order is open(), chooseKind() if
// another kind is wanted, fill(), then registerWith(); each step needs the state left by the one
// before.
class Registration : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        pf::WallClock::set(1500000000);
        answerProject("37");
    }
    // After a test's own answers, which come first.
    void answerRegistration() {
        // These answers let a registration run through to its end. A test that wants another
        // outcome registers its own rule for the route before calling open(), because the earlier
        // rule wins.
        http->on("POST", kUser + "checkaccountisexist", StubAnswer::envelope(Value::object({{"Code", 0}})));
        http->on("POST", kUser + "getregauthcode",
                 StubAnswer::envelope(Value::object({{"HasAuthCode", 1}, {"SessionId", "s-1"}, {"Image", picture()}})));
        http->on("POST", kUser + "reg", StubAnswer::envelope(Value::object({{"IsSuccess", 1}})));
        // The token flag is the text "true", unlike the numeric flags of the other answers.
        http->on("POST", kUser + "getmobiletoken", StubAnswer::envelope(Value::object({{"HasGetToken", "true"}, {"Token", "t-1"}})));
        http->on("POST", kUser + "sendsmsauthcode", StubAnswer::envelope(Value::object({{"Result", 1}})));
    }
    // Goes by way of the entry screen, so the form receives the project's default kind, its list
    // of kinds and the agreement address. The half seconds give the project's answer and the push
    // time to finish.
    void open() {
        answerRegistration();
        entry = LoginRegViewController::create();
        nav = show(entry);
        pass(0.5);
        tap(*entry->registeredBtn);
        pass(0.5);
        form = std::dynamic_pointer_cast<RegViewController>(nav->topViewController());
        // A fatal assertion in a helper ends only the helper; the test that called it goes on,
        // with form still null.
        ASSERT_NE(form, nullptr);
    }
    void type(TextField& field, const std::string& text) {
        tap(field);
        typeText(field, text);
    }
    // Both fields are emptied first, so that repeated calls on one form do not add to the text of
    // an earlier case.
    void fill(const std::string& account, const std::string& password) {
        form->accountTextField->setText("");
        form->passwordTextField->setText("");
        type(*form->accountTextField, account);
        type(*form->passwordTextField, password);
    }
    // Call this before fill(), since a change of kind empties both fields. A label that the sheet
    // does not offer fails here and not later in the test.
    void chooseKind(const std::string& label) {
        tap(*form->otherRegBtn);
        ASSERT_TRUE(AlertCenter::shared().pressButton(label)) << label;
        pass(0.1);
    }
    // Register, then the picture-code dialog with the code.
    void registerWith(const std::string& code) {
        // The first wait covers two requests, the account check and the fetching of the picture
        // code, after which the dialog stands. The account and password must already pass the
        // form's own checks, or there is no dialog.
        tap(*form->regBtn);
        pass(0.3);
        ASSERT_NE(form->authDialog, nullptr);
        tap(*form->authTextField);
        typeText(*form->authTextField, code);
        // Confirming sends the code. The wait after it covers the registration answer for most
        // kinds, or the token and SMS answers for a mobile number.
        AlertCenter::shared().pressButton("确定");
        pass(0.3);
    }
    // Nothing is returned both when no alert is up and when the top alert has no message.
    std::optional<std::string> alertText() const {
        auto top = AlertCenter::shared().top();
        return top ? top->alertMessage() : std::nullopt;
    }
    // Looks in the window and at the last toast, so a test need not depend on which of the two
    // ways a message is shown.
    bool shows(const std::string& text) const {
        return !findViewsByText(*window, text).empty() || pf::fw::TipCenter::shared().lastToastText() == text;
    }
    std::shared_ptr<LoginRegViewController> entry;
    std::shared_ptr<RegViewController> form;
    std::shared_ptr<NavigationController> nav;
};

// One row of the kind table: the label is the button pressed in the sheet, the type and key are
// what the form must then hold, and the rest is what it must show.
struct KindCase {
    const char* label;
    std::int64_t type;
    const char* key;
    const char* picture;
    const char* caption;
    const char* placeholder;
    KeyboardType keyboard;
};

// The form starts as mobile, and that kind stands last in the table, so every row is a real change
// and the last one proves the way back.
TEST_F(Registration, EachKindHasItsPictureCaptionPlaceholderAndKeyboardAndAChangeEmptiesTheFields) {
    open();
    EXPECT_EQ(form->regType, 0) << "the project's default kind";
    EXPECT_EQ(form->regTypeString, "CustomerMobile");
    EXPECT_EQ(form->userProtocolUrl.value_or("").find("/static/agreement.html") != std::string::npos, true);
    const KindCase cases[] = {
        {"邮箱注册", 1, "CustomerEmail", "reg_email", "邮箱", "请输入邮箱", KeyboardType::EmailAddress},
        {"用户名注册", 2, "UserName", "reg_username", "用户名", "请输入用户名", KeyboardType::Default},
        {"身份证件注册", 3, "CustomerIDCard", "reg_idcard", "身份证", "请输入身份证", KeyboardType::Default},
        {"手机号码注册", 0, "CustomerMobile", "reg_mobile", "手机", "请输入手机号码", KeyboardType::PhonePad},
    };
    for (const auto& c : cases) {
        // Typed before the change, so the empty fields checked below are the work of the change
        // and not their first state.
        fill("typed", "secret1");
        chooseKind(c.label);
        EXPECT_EQ(form->regType, c.type) << c.label;
        EXPECT_EQ(form->regTypeString, c.key) << c.label;
        EXPECT_EQ(form->topBgImageView->image(), Image::named(c.picture)) << c.label;
        EXPECT_EQ(form->accountTextLabel->text(), c.caption) << c.label;
        EXPECT_EQ(form->accountTextField->placeholder, c.placeholder) << c.label;
        EXPECT_EQ(form->accountTextField->keyboardType, c.keyboard) << c.label;
        EXPECT_EQ(form->accountTextField->text(), "") << c.label;
        EXPECT_EQ(form->passwordTextField->text(), "") << c.label;
        EXPECT_EQ(findViewsByText(*form->view(), c.caption).size(), 1u) << "captions are not built twice";
        tc::test::shot(*window, std::string("registration-") + c.key);
    }
}

// This way into the form hands over only the type and its key. The agreement address and the list
// of kinds stay empty, which is why the button for another kind opens no sheet, unlike on a form
// reached through open().
TEST_F(Registration, TheEntryScreensKindSheetOpensTheFormOfThatKindWithoutAgreementAddress) {
    answerRegistration();
    entry = LoginRegViewController::create();
    nav = show(entry);
    pass(0.5);
    entry->regBtnPress();
    ASSERT_TRUE(AlertCenter::shared().pressButton("邮箱注册"));
    pass(0.5);
    form = std::dynamic_pointer_cast<RegViewController>(nav->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->regType, 1);
    EXPECT_EQ(form->regTypeString, "CustomerEmail");
    EXPECT_FALSE(form->userProtocolUrl);
    EXPECT_TRUE(form->regInfoArray.empty());
    tap(*form->otherRegBtn);
    EXPECT_EQ(AlertCenter::shared().top(), nullptr) << "no kinds to offer";
}

// Type -1 matches no row of the kind table, so the picture and the placeholder stay empty and the
// caption keeps its mobile text. The account check then refuses whatever is typed, before a
// request is made.
TEST_F(Registration, AKindOutsideTheTableKeepsTheMobileCaptionAndNoAccountPassesItsCheck) {
    answerRegistration();
    entry = LoginRegViewController::create();
    nav = show(entry);
    form = RegViewController::create();
    // The type and key are set before the push, because the form reads them when it builds its
    // view.
    form->regType = -1;
    form->regTypeString = "Unknown";
    nav->pushViewController(form, false);
    pass(0.1);
    EXPECT_EQ(form->accountTextLabel->text(), "手机");
    EXPECT_EQ(form->topBgImageView->image(), nullptr);
    EXPECT_EQ(form->accountTextField->placeholder, "");
    form->accountTextField->setText("");
    type(*form->accountTextField, "anything");
    type(*form->passwordTextField, "secret1");
    tap(*form->regBtn);
    pass(0.3);
    ASSERT_NE(AlertCenter::shared().top(), nullptr);
    EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), "输入格式不正确") << "the account validator knows no pattern for it";
    EXPECT_EQ(form->authDialog, nullptr);
    EXPECT_EQ(http->count(kUser + "checkaccountisexist"), 0u);
}

// The button follows three conditions: account, password and tick. Each is seen missing once while
// the test walks through them.
TEST_F(Registration, TheRegisterButtonNeedsBothFieldsAndTheTickWhichComesBackOnEveryAppearance) {
    open();
    EXPECT_FALSE(form->regBtn->enabled());
    EXPECT_EQ(form->regBtn->backgroundColor(), Color::hex(0xC7C7C7));
    type(*form->accountTextField, "13900000001");
    EXPECT_FALSE(form->regBtn->enabled());
    type(*form->passwordTextField, "secret1");
    EXPECT_TRUE(form->regBtn->enabled());
    // Both fields are filled at this point, so the button can only go off because of the tick.
    tap(*form->isReadProtocolBtn);
    EXPECT_FALSE(form->regBtn->enabled());
    EXPECT_TRUE(form->isReadProtocol->hidden());
    // Pushing a board and popping it makes the same form appear again. The tick returns without a
    // tap, and since the texts were kept the button is enabled too.
    auto other = pf::fw::makeBoard<BaseViewController>();
    nav->pushViewController(other, false);
    pass(0.1);
    nav->popViewControllerAnimated(false);
    pass(0.1);
    EXPECT_TRUE(form->isReadProtocolBool);
    EXPECT_FALSE(form->isReadProtocol->hidden());
    EXPECT_TRUE(form->regBtn->enabled());
}

TEST_F(Registration, TheAgreementOpensOverTheWholeWindowAndClosesOnConfirm) {
    open();
    // A script address still opens the panel, but the web view is given nothing to load.
    form->userProtocolUrl = "javascript:alert(1)";
    tap(*form->userProtocol);
    pass(0.1);
    // Searched from the window, because the panel lies over the whole window and not inside the
    // form's view.
    auto refused = findViewsByClass(*window, "SettingProtocolView");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(dynamic_cast<SettingProtocolView*>(refused.front())->pointRuleWebView->requestedURL(), "") << "no web address";
    // Closes the first panel; left open, it would make the second search find two.
    tap(*dynamic_cast<SettingProtocolView*>(refused.front())->commitBtn);
    form->userProtocolUrl = "http://127.0.0.1:8090/static/agreement.html";
    tap(*form->userProtocol);
    pass(0.1);
    auto panels = findViewsByClass(*window, "SettingProtocolView");
    ASSERT_EQ(panels.size(), 1u);
    auto* panel = dynamic_cast<SettingProtocolView*>(panels.front());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleLabel->text(), "用户协议");
    EXPECT_EQ(panel->frame(), Rect(0, 0, 320, 568));
    EXPECT_NE(panel->pointRuleWebView->requestedURL().find("/static/agreement.html"), std::string::npos);
    tap(*panel->commitBtn);
    EXPECT_TRUE(findViewsByClass(*window, "SettingProtocolView").empty());
}

// The expected title tells which check stopped the form: one title belongs to the account's
// format, the other to the password's.
struct CheckCase {
    const char* kind;
    const char* account;
    const char* password;
    const char* title;
    const char* message;
};

// Each row spoils one value only, so the alert can be traced to it. The mobile number has 10
// digits in the first row and the full 11 in the fifth, where a space in the password is the fault
// to be found.
TEST_F(Registration, TheChecksStopWithTheKindsPromptOrThePasswordsBeforeAnythingIsSent) {
    open();
    const CheckCase cases[] = {
        {"手机号码注册", "1390000000", "secret1", "输入格式不正确", "手机号码格式不对"},
        {"邮箱注册", "not-an-address", "secret1", "输入格式不正确", "邮箱格式不对"},
        {"用户名注册", "9starts_with_digit", "secret1", "输入格式不正确",
         "用户名格式不对，请输入以字母开头的6~20个字符作为用户名，可使用小写字母、数字、下划线和小数点"},
        {"身份证件注册", "123", "secret1", "输入格式不正确", "身份证输入格式不对"},
        {"手机号码注册", "13900000001", "sec ret", "密码格式不正确", "密码输入不能有空格等非法字符"},
        {"用户名注册", "reader_one", "pass#1", "密码格式不正确", "密码输入不能有空格等非法字符"},
    };
    for (const auto& c : cases) {
        // The kind comes first; in the other order the change would empty the fields just filled.
        chooseKind(c.kind);
        fill(c.account, c.password);
        tap(*form->regBtn);
        // Read straight after the tap with no time passed, since these checks are local and wait
        // for no answer.
        auto top = AlertCenter::shared().top();
        ASSERT_NE(top, nullptr) << c.account;
        EXPECT_EQ(top->alertTitle(), c.title) << c.account;
        EXPECT_EQ(top->alertMessage(), c.message) << c.account;
        // This label has a space between its two characters, while the button of the picture-code
        // dialog has none. The two are not interchangeable.
        AlertCenter::shared().pressButton("确 定");
    }
    EXPECT_EQ(http->count(kUser + "checkaccountisexist"), 0u);
}

// The two ways a check can end badly: a good envelope whose Code 1 says the account is taken, and
// an envelope that itself carries error 7. Both show the server's text and neither goes on to
// fetch a picture code.
TEST_F(Registration, ATakenAccountShowsTheAnswersMessageAndAFailedCheckTheError) {
    // Registered before open(), which adds a Code 0 answer for the same route; the sequence has to
    // come first to be used.
    http->onSequence("POST", kUser + "checkaccountisexist",
                     {StubAnswer::envelope(Value::object({{"Code", 1}, {"Message", "该帐号已被注册"}})),
                      StubAnswer::envelope(Value(), 7, "服务暂不可用")});
    open();
    fill("13900000001", "secret1");
    tap(*form->regBtn);
    pass(0.3);
    EXPECT_TRUE(shows("该帐号已被注册"));
    EXPECT_EQ(form->authDialog, nullptr);
    // Puts time between the two messages. The fields are left alone, so the second tap sends the
    // same account.
    pass(5);
    tap(*form->regBtn);
    pass(0.3);
    EXPECT_TRUE(shows("服务暂不可用"));
    EXPECT_EQ(http->count(kUser + "getregauthcode"), 0u);
}

// A user name needs no SMS step: once the picture code is confirmed, the registration request goes
// out directly.
TEST_F(Registration, ThePictureCodeDialogAsksForACodeAndAnotherKindRegistersAtOnce) {
    open();
    chooseKind("用户名注册");
    fill("reader_one", "secret1");
    tap(*form->regBtn);
    pass(0.3);
    ASSERT_NE(form->authDialog, nullptr);
    EXPECT_NE(form->authImageView->image(), nullptr) << "the decoded picture";
    EXPECT_TRUE(form->authIndicatorView->hidden());
    tc::test::shot(*window, "registration-picture-code");
    // Confirming without a code closes the dialog, shows a toast and sends nothing. That is why
    // registerWith() below starts from the register button again.
    AlertCenter::shared().pressButton("确定");
    EXPECT_EQ(form->authDialog, nullptr);
    EXPECT_EQ(pf::fw::TipCenter::shared().lastToastText(), "请输入验证码");
    EXPECT_EQ(http->count(kUser + "reg"), 0u);

    // Without the space the text is "2468x", and the limit of four leaves "2468". Were the space
    // counted towards the limit, only "246" would remain.
    registerWith("24 68x");
    EXPECT_EQ(http->last(kUser + "reg").formValue("authCode"), "2468") << "no spaces, four characters";
    EXPECT_EQ(http->last(kUser + "reg").formValue("sessionId"), "s-1");
    EXPECT_EQ(http->last(kUser + "reg").formValue("accountType"), "UserName");
    EXPECT_NE(http->last(kUser + "reg").formValue("password"), "secret1") << "encrypted";
    // The success screen is presented over the navigation and not pushed, so it is not the top
    // view controller.
    auto success = std::dynamic_pointer_cast<RegSuccessViewController>(nav->presentedViewController());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->account, "reader_one");
}

TEST_F(Registration, ARefusedOrFailedOtherKindRegistrationShowsWhyAndPresentsNothing) {
    // First an answer that refuses with a message, then a request that fails altogether.
    http->onSequence("POST", kUser + "reg",
                     {StubAnswer::envelope(Value::object({{"IsSuccess", 0}, {"Message", "验证码不正确"}})),
                      StubAnswer::failure()});
    open();
    chooseKind("邮箱注册");
    fill("reader@corvane.example", "secret1");
    registerWith("2468");
    EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), "提示");
    EXPECT_EQ(alertText(), "验证码不正确");
    AlertCenter::shared().pressButton("确 定");
    // The form is not filled again: this second attempt works only because the refusal left the
    // account and password in place.
    registerWith("2468");
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(form->accountTextField->text(), "reader@corvane.example") << "the form keeps its texts";
}

// The picture code is exchanged for a token, and the token is what the SMS request carries. The
// verification screen then receives everything used on the way, as it has to register and ask for
// further codes by itself.
TEST_F(Registration, TheMobileRoadGoesThroughTokenAndSmsToTheVerificationScreen) {
    open();
    fill("13900000001", "secret1");
    registerWith("2468");
    EXPECT_EQ(http->last(kUser + "getmobiletoken").formValue("authCode"), "2468");
    EXPECT_EQ(http->last(kUser + "sendsmsauthcode").formValue("token"), "t-1");
    // Leaves time for the push, so that the top view controller is the new screen.
    pass(0.5);
    auto verify = std::dynamic_pointer_cast<MobileAuthCodeViewController>(nav->topViewController());
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify->mobile, "13900000001");
    EXPECT_EQ(verify->password, "secret1");
    EXPECT_EQ(verify->sessionId, "s-1");
    EXPECT_EQ(verify->authCode, "2468");
    EXPECT_EQ(verify->token, "t-1");
}

// The two answers of one run and its outcome. The text in seen is looked for only when the
// verification screen must not come, so it is empty in the row that succeeds.
struct SmsCase {
    const char* name;
    Value token;
    Value sms;
    bool verification;
    const char* seen;
};

// Result 0 is not a refusal in every case: with code 400118 the verification screen still opens,
// while 400117 shows the message and stays on the form. Without a token the road ends before the
// SMS answer matters.
TEST_F(Registration, TokenAndSmsAnswersDecideWhetherTheCodeIsOnItsWay) {
    const SmsCase cases[] = {
        {"already sent", Value::object({{"HasGetToken", "true"}, {"Token", "t"}}),
         Value::object({{"Result", 0}, {"SmsSendCode", 400118}}), true, ""},
        {"no token", Value::object({{"HasGetToken", "false"}}), Value::object({{"Result", 1}}), false, "获取Token失败"},
        {"not sent", Value::object({{"HasGetToken", "true"}, {"Token", "t"}}),
         Value::object({{"Result", 0}, {"SmsSendCode", 400117}, {"Message", "发送太频繁"}}), false, "发送太频繁"},
    };
    for (const auto& c : cases) {
        // Earlier rules win, so those of the last row have to go before new ones are added. This
        // also removes the project's answer, which is why it is given again before open().
        http->clearRules();
        answerProject("37");
        http->on("POST", kUser + "getmobiletoken", StubAnswer::envelope(c.token));
        http->on("POST", kUser + "sendsmsauthcode", StubAnswer::envelope(c.sms));
        open();
        fill("13900000001", "secret1");
        registerWith("2468");
        pass(0.5);
        const bool pushed = std::dynamic_pointer_cast<MobileAuthCodeViewController>(nav->topViewController()) != nullptr;
        EXPECT_EQ(pushed, c.verification) << c.name;
        if (!c.verification) {
            EXPECT_TRUE(shows(c.seen) || alertText() == c.seen) << c.name;
        }
        if (std::string(c.name) == "not sent") {
            EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), "验证码发送");
        }
        // The result is not checked, because a row need not leave an alert behind.
        AlertCenter::shared().pressButton("确 定");
        // Takes the old screens away, lets five seconds go by and then clears the record, so the
        // next row starts with an empty window and no counted requests.
        window->setRootViewController(nullptr);
        pass(5);
        http->clearRecord();
    }
}

TEST_F(Registration, TypingLimitsOfTheThreeFields) {
    open();
    // The space is dropped as it is typed; the letters around it stay.
    type(*form->accountTextField, "ab c");
    EXPECT_EQ(form->accountTextField->text(), "abc");
    type(*form->passwordTextField, std::string(70, 'p'));
    EXPECT_EQ(form->passwordTextField->text().size(), 64u);
    // Deleting must still work on a full field: 64 becomes 63. A limit that refused every edit at
    // full length would lock the text.
    form->passwordTextField->deleteBackward();
    EXPECT_EQ(form->passwordTextField->text().size(), 63u);
    form->passwordTextField->pressReturn();
    EXPECT_FALSE(form->passwordTextField->isEditing());
}

// On the 568-point screen the lift is 0 and nothing moves. On the 480-point one the container and
// the button rise by kShift, and the picture goes from 64 to -20.
TEST_F(Registration, TheFormMovesUpForTheKeyboardOnlyOffThe568PointScreen) {
    for (double height : {568.0, 480.0}) {
        setScreen(320, height);
        open();
        // Taken before the first tap as the resting positions; the later checks are relative to
        // them, so they hold for both heights.
        const double container = form->containerView->frame().origin.y, button = form->regBtn->frame().origin.y;
        tap(*form->accountTextField);
        const double lift = height == 568 ? 0 : RegViewController::kShift;
        EXPECT_EQ(form->containerView->frame().origin.y, container - lift) << height;
        EXPECT_EQ(form->regBtn->frame().origin.y, button - lift) << height;
        EXPECT_EQ(form->topBgImageView->frame().origin.y, height == 568 ? 64 : -20) << height;
        // Going from one field to the other while the form is up must not lift it again; a second
        // lift would put the container at twice kShift above its place.
        tap(*form->passwordTextField);
        EXPECT_EQ(form->containerView->frame().origin.y, container - lift) << "moved once";
        form->passwordTextField->resignFirstResponder();
        // The test posts the hiding notification itself, and the form must then be back at its
        // resting positions.
        pf::NotificationCenter::defaultCenter().post(Keyboard::willHideNotification);
        EXPECT_EQ(form->containerView->frame().origin.y, container) << height;
        EXPECT_EQ(form->topBgImageView->frame().origin.y, 64) << height;
        EXPECT_EQ(form->topImgeY, height == 568 ? -1 : -1);
        window->setRootViewController(nullptr);
        pass(0.1);
    }
}

// Starts at the verification screen without walking through the form, and reuses the answers and
// helpers of the registration fixture.
class Verification : public Registration {
protected:
    void openVerification() {
        answerRegistration();
        entry = LoginRegViewController::create();
        nav = show(entry);
        pass(0.3);
        verify = MobileAuthCodeViewController::create();
        // The same five values that the mobile road hands over. They are set before the push so
        // that the screen can show the number and start its countdown when it appears.
        verify->mobile = "13900000001";
        verify->password = "secret1";
        verify->sessionId = "s-1";
        verify->authCode = "2468";
        verify->token = "t-1";
        nav->pushViewController(verify, false);
        // Kept very short so that the label still reads 60. It also puts the later checks 0.05 s
        // after each full second and not right on the tick.
        pass(0.05);
    }
    std::shared_ptr<MobileAuthCodeViewController> verify;
};

// The waits add up to 1.05, 30.05, 59.05 and 60.05 s, where the label reads 59, 30, 1 and then no
// number at all. Changing one wait shifts all the checks after it.
TEST_F(Verification, TheCountdownRunsAMinuteAndOnlyThenAResendAsksForANewToken) {
    openVerification();
    EXPECT_EQ(verify->timeLab->text(), "重新发送(60)");
    EXPECT_EQ(verify->mobileLab->text(), "13900000001");
    pass(1.0);
    EXPECT_EQ(verify->timeLab->text(), "重新发送(59)");
    pass(29.0);
    EXPECT_EQ(verify->timeLab->text(), "重新发送(30)");
    tc::test::shot(*window, "registration-verification");
    // A tap halfway through must send nothing; the same button works once the number has gone.
    tap(*verify->reSendBtn1);
    EXPECT_EQ(http->count(kUser + "getmobiletoken"), 0u) << "ignored while counting";
    pass(29.0);
    EXPECT_EQ(verify->timeLab->text(), "重新发送(1)");
    pass(1.0);
    EXPECT_EQ(verify->timeLab->text(), "重新发送");
    tap(*verify->reSendBtn1);
    pass(0.3);
    // A resend does not reuse the old token: it asks for one first and sends the SMS with it.
    // After that the countdown begins anew, so about a second later the label reads 59.
    EXPECT_EQ(http->count(kUser + "getmobiletoken"), 1u);
    EXPECT_EQ(http->last(kUser + "sendsmsauthcode").formValue("token"), "t-1");
    pass(0.75);
    EXPECT_EQ(verify->timeLab->text(), "重新发送(59)");
}

TEST_F(Verification, ValidatingAnEmptyARefusedAFailedAndAnAcceptedCode) {
    // The empty attempt below sends no request, so it uses up none of these three answers.
    http->onSequence("POST", kUser + "mobilereg",
                     {StubAnswer::envelope(Value::object({{"IsSuccess", 0}, {"Message", "短信验证码不正确"}})),
                      StubAnswer::envelope(Value(), 9, "注册失败"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}}))});
    openVerification();
    tap(*verify->validateBtn);
    EXPECT_EQ(pf::fw::TipCenter::shared().lastToastText(), "请输入验证码");
    EXPECT_EQ(http->count(kUser + "mobilereg"), 0u);
    tap(*verify->authCodeTextField);
    // Without the space this is "135790123", and the limit of six leaves "135790".
    typeText(*verify->authCodeTextField, "1357 90123");
    EXPECT_EQ(verify->authCodeTextField->text(), "135790") << "six characters, no spaces";
    // The first text comes from an answer that refuses, the second from an envelope with error 9.
    // The code stays in the field both times, so the button can be pressed again without typing.
    for (const char* expected : {"短信验证码不正确", "注册失败"}) {
        tap(*verify->validateBtn);
        pass(0.3);
        EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), "提示");
        EXPECT_EQ(alertText(), expected);
        AlertCenter::shared().pressButton("确 定");
        EXPECT_EQ(verify->authCodeTextField->text(), "135790");
    }
    tap(*verify->validateBtn);
    pass(0.3);
    EXPECT_EQ(http->last(kUser + "mobilereg").formValue("smsAuthCode"), "135790");
    // The request must not carry the password as typed, while the success screen checked below
    // still receives it unchanged for the hand-over.
    EXPECT_NE(http->last(kUser + "mobilereg").formValue("password"), "secret1");
    auto success = std::dynamic_pointer_cast<RegSuccessViewController>(nav->presentedViewController());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->account, "13900000001");
    EXPECT_EQ(success->password, "secret1");
}

TEST_F(Verification, LeavingStopsTheCountdown) {
    openVerification();
    // The test keeps its own pointer to the timer, so it can still be asked after the screen has
    // been left. A timer left valid would go on counting for a screen that is no longer on the
    // stack.
    auto timer = verify->timer;
    ASSERT_TRUE(timer && timer->isValid());
    verify->defaultMsgCenter(1);
    pass(0.5);
    EXPECT_EQ(nav->topViewController(), entry);
    EXPECT_FALSE(timer->isValid());
}

// Notes, at the moment loginStart() is called, whether the host still presents something. Looking
// only after the test's wait could not tell which of the two came first.
class RecordingPresenter : public RegSuccessStartUseDelegate {
public:
    // The host is held as a plain pointer and not owned, so it has to outlive this object.
    explicit RecordingPresenter(ViewController* host) : host_(host) {}
    void loginStart() override { stillPresenting = host_->presentedViewController() != nullptr; ++starts; }
    int starts = 0;
    // Starts as true, so a loginStart() that never came could not pass for a screen already gone.
    bool stillPresenting = true;

private:
    ViewController* host_;
};

// The gap is the margin on both sides of the button and the left edge of the panel; welcomeY is
// the top of the welcome label.
struct GeometryCase {
    double width, height;
    double gap, welcomeY;
    const char* picture;
};

// The button ends 25 points above the bottom and fills the width between the gaps: on 320 by 568
// it is 15, 499, 290 by 44. The 480-point screen is just as wide but has a gap of 20 and its own
// picture, so width alone does not decide the layout.
TEST_F(Registration, TheSuccessScreenIsLaidOutByScreenSize) {
    const GeometryCase cases[] = {
        {320, 568, 15, 253, "reg_success_new"},
        {375, 667, 20, 320, "reg_success_new"},
        {414, 736, 20, 370, "reg_success_new"},
        {320, 480, 20, 215, "Rreg_success_new_4s"},
    };
    for (const auto& c : cases) {
        // Set before the controllers are made, so that the layout is worked out for this size.
        setScreen(c.width, c.height);
        entry = LoginRegViewController::create();
        nav = show(entry);
        auto success = RegSuccessViewController::create();
        success->account = "reader_one";
        entry->presentViewController(success, false);
        pass(0.1);
        EXPECT_EQ(success->startBtn->frame(), Rect(c.gap, c.height - 69, c.width - 2 * c.gap, 44)) << c.width;
        EXPECT_EQ(success->panelView->frame().origin.x, c.gap) << c.width;
        EXPECT_EQ(success->welcomeLab->frame().origin.y, c.welcomeY) << c.width;
        EXPECT_EQ(success->accountLab->text(), "reader_one");
        EXPECT_EQ(success->pictureView->image(), Image::named(c.picture)) << c.width;
        EXPECT_NE(success->backImage, nullptr);
        tc::test::shot(*window, "registration-success-" + std::to_string(static_cast<int>(c.height)));
        window->setRootViewController(nullptr);
        pass(0.1);
    }
}

TEST_F(Registration, StartingHandsTheAccountOverEndsVisitorModeAndGoesBeforeLoginStart) {
    auto host = pf::fw::makeBoard<BaseViewController>();
    nav = show(host);
    // Switched on first, so that finding it off at the end shows that starting ended it.
    VisitConfig::sharedInstance().setIsVisit(true);
    auto success = RegSuccessViewController::create();
    success->account = "reader_one";
    success->password = "secret1";
    // The navigation controller is the one asked, as it is also where the other tests look for the
    // presented success screen.
    auto presenter = std::make_shared<RecordingPresenter>(nav.get());
    success->delegate = presenter;
    host->presentViewController(success, false);
    pass(0.1);
    tap(*success->startBtn);
    pass(0.1);
    EXPECT_EQ(presenter->starts, 1);
    EXPECT_FALSE(presenter->stillPresenting) << "gone before loginStart";
    // The account name and the password go to different stores: the name to the defaults, the
    // password to the keychain. The same password key is then looked up in the defaults and must
    // be absent there.
    EXPECT_EQ(pf::UserDefaults::standard().string(LoginRegViewController::kRegAccountKey), "reader_one");
    EXPECT_EQ(pf::Keychain::standard().password(LoginRegViewController::kRegPasswordItem), "secret1");
    EXPECT_FALSE(pf::UserDefaults::standard().string(LoginRegViewController::kRegPasswordItem)) << "never in the defaults";
    EXPECT_FALSE(VisitConfig::sharedInstance().isVisit());
}

}  // namespace
