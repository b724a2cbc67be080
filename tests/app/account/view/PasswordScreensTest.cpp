// Changing the password (the length rule, the submit button, the eye button, every answer and
// failure, the pop two seconds after success) and the recovery page (its address, the
// load-failed view and its retry, the web view's frame).
#include <gtest/gtest.h>

#include "app/account/view/ChangePwdViewController.h"
#include "app/account/view/FindPaswordViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using namespace pf::ui;
using pf::Value;
using pf::net::StubAnswer;

namespace {

// The tests both register answers on this route and count requests by it, so a change of the path
// must be made here, in one place.
const char* kEdit = "/v1/user/solution/custom/password/edit";

// Keeps a plain board under the password screen, so a pop has somewhere to land and a test can
// tell the two apart by the top view controller. open() must run before the other helpers, which
// dereference screen.
class ChangePassword : public startup_test::StartupFixture {
protected:
    // The base set-up comes first; the fixed clock, the solution name and the sign-in are laid
    // over it before a test builds the screen.
    void SetUp() override {
        StartupFixture::SetUp();
        pf::WallClock::set(1500000000);
        AppConfig::shareInstance().yoaSolution = "corvane";
        signInAs("learner");
    }
    // Replaces root, nav and screen together, so a second call in the same test gives a fresh
    // stack. The length test uses this after a success has popped the screen.
    void open() {
        root = pf::fw::makeBoard<BaseViewController>();
        nav = show(root);
        screen = ChangePwdViewController::create();
        nav->pushViewController(screen, false);
        pass(0.1);
    }
    void type(TextField& field, const std::string& text) {
        tap(field);
        typeText(field, text);
    }
    // Works through touches as a person would. Tapping a field to edit it empties it, so repeated
    // calls on one screen replace the old text. The 0.3 s are enough for a stubbed answer but well
    // short of the two-second pop.
    void submit(const std::string& current, const std::string& fresh) {
        type(*screen->currentPwd, current);
        type(*screen->newwPwd, fresh);
        tap(*screen->navigationView()->m_rightBtn());
        pass(0.3);
    }
    Button& submitButton() const { return *screen->navigationView()->m_rightBtn(); }
    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<ChangePwdViewController> screen;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(ChangePassword, SubmitNeedsBothFieldsAndEditingEmptiesAField) {
    open();
    tc::test::shot(*window, "change-password");
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "修改密码");
    EXPECT_FALSE(submitButton().enabled());
    type(*screen->currentPwd, "old-pw1");
    EXPECT_FALSE(submitButton().enabled());
    type(*screen->newwPwd, "new-pw1");
    EXPECT_TRUE(submitButton().enabled());
    // The tap alone must switch the button off again: no key is pressed between the enabled and
    // the disabled state.
    tap(*screen->currentPwd);
    EXPECT_EQ(screen->currentPwd->text(), "") << "emptied when editing begins";
    EXPECT_FALSE(submitButton().enabled());
}

TEST_F(ChangePassword, TheEyeButtonHidesBothPasswordsThenShowsThem) {
    open();
    EXPECT_FALSE(screen->currentPwd->isSecureTextEntry());
    tap(*screen->hidePwdBtn);
    EXPECT_TRUE(screen->currentPwd->isSecureTextEntry());
    EXPECT_TRUE(screen->newwPwd->isSecureTextEntry());
    tap(*screen->hidePwdBtn);
    EXPECT_FALSE(screen->newwPwd->isSecureTextEntry());
}

// The cases sit on both sides of each limit: 5 and 13 characters are refused, 6 and 12 are sent.
// The current password has 23 characters, so a length rule applied to it as well would stop every
// case.
TEST_F(ChangePassword, OnlyTheNewPasswordMustHaveSixToTwelveCharacters) {
    http->on("POST", kEdit, StubAnswer::json(Value::object({{"Code", 0}, {"Message", "修改成功"}})));
    open();
    const std::pair<std::string, bool> cases[] = {
        {"12345", false}, {"1234567890123", false}, {"123456", true}, {"123456789012", true}};
    for (const auto& [fresh, sent] : cases) {
        // Makes the count belong to this case alone; without it the last case would find 2
        // requests instead of 1.
        http->clearRecord();
        submit("a-long-current-password", fresh);
        EXPECT_EQ(http->count(kEdit), sent ? 1u : 0u) << fresh;
        if (!sent) {
            EXPECT_FALSE(findViewsByText(*window, "密码长度不正确，请输入6~12个字符，区分大小写").empty()) << fresh;
        }
        // Five seconds run past the pop that follows a success, so a sent case needs a new screen,
        // while a refused one goes on with the same screen.
        pass(5);
        if (nav->topViewController() != screen) open();
    }
}

// The shown text is the expected tip, the label of a failed check and, in the loop, the mark by
// which the success case is recognised.
struct AnswerCase {
    Value answer;
    const char* shown;
};

// Codes 400005, 400042 and 400160 have fixed texts, so the message "x" is not shown. Code 400002
// shows the answer's own message, and 400009 with an empty message falls back to the general
// failure text.
TEST_F(ChangePassword, EachAnswerCodeHasItsTipAndSuccessLeavesTwoSecondsLater) {
    const AnswerCase cases[] = {
        {Value::object({{"Code", 400005}, {"Message", "x"}}), "密码不能为空"},
        {Value::object({{"Code", 400042}}), "当前密码错误"},
        {Value::object({{"Code", 400160}}), "新旧密码不能一致"},
        {Value::object({{"Code", 400002}, {"Message", "原密码错误"}}), "原密码错误"},
        {Value::object({{"Code", 400009}, {"Message", ""}}), "修改密码失败"},
        {Value::object({{"Code", 0}}), "密码修改成功"},
    };
    // Built from the same table the loop walks, so the nth submit gets the nth answer. The success
    // must stay last, because it ends the screen.
    std::vector<StubAnswer> answers;
    for (const auto& c : cases) answers.push_back(StubAnswer::json(c.answer));
    http->onSequence("POST", kEdit, answers);
    open();
    for (const auto& c : cases) {
        submit("old-pw1", "new-pw1");
        EXPECT_FALSE(findViewsByText(*window, c.shown).empty()) << c.shown;
        EXPECT_EQ(nav->topViewController(), screen) << c.shown;
        // The success case must not wait here: five seconds would run past the pop that the lines
        // below time.
        if (std::string(c.shown) != "密码修改成功") pass(5);
    }
    // Together with the 0.3 s in submit() this makes 1.8 s after the tap, just short of the pop;
    // the next 0.8 s bring it to 2.6 s.
    pass(1.5);
    EXPECT_EQ(nav->topViewController(), screen) << "still here before 2 s";
    pass(0.8);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(ChangePassword, AFailureShowsTheAlertOfItsKind) {
    open();
    const std::pair<YOAError, const char*> cases[] = {
        {YOAError::account(400007, "wrong"), "密码错误"},
        {YOAError::account(400126, "wrong"), "密码错误"},
        {YOAError{-1001, "timed out", kWebManagerURLErrorDomain, {}}, "您当前的网络不稳定，请稍后再试"},
        {YOAError::account(500, "other"), "修改密码失败，请重试"},
    };
    // The callback is called directly, so these cases need no request. Each alert is closed before
    // the next, so the top alert is the one just raised.
    for (const auto& [error, shown] : cases) {
        screen->didReceiveFailWithResponseType_error(3, error);
        EXPECT_EQ(AlertCenter::shared().top()->alertMessage(), shown);
        AlertCenter::shared().pressButton("确定");
    }
    // The same error as in the first case, with response type 0 instead of 3: the wrong-password
    // text depends on the type as well as the code.
    screen->didReceiveFailWithResponseType_error(0, YOAError::account(400007, "wrong"));
    EXPECT_EQ(AlertCenter::shared().top()->alertMessage(), "修改密码失败，请重试") << "another kind of answer";
    AlertCenter::shared().pressButton("确定");

    // Here the failure comes through the real request path. No answer arrives, and the 10.5 s
    // outlast the client's time-out, which must end in the same text as the -1001 error above.
    http->on("POST", kEdit, StubAnswer::silence());
    submit("old-pw1", "new-pw1");
    pass(10.5);
    ASSERT_NE(AlertCenter::shared().top(), nullptr);
    EXPECT_EQ(AlertCenter::shared().top()->alertMessage(), "您当前的网络不稳定，请稍后再试") << "the account client's time-out";
    EXPECT_EQ(screen->newwPwd->text(), "new-pw1") << "typed passwords stay";
}

// Sets a page template that a test may replace before open(); the address is already needed when
// the screen appears.
class FindPassword : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        AppConfig::shareInstance().yoaSolution = "corvane";
        // The braces are the slot for the solution name, giving "solution=corvane". The path has
        // to match the stubbed route in the load test.
        AppConfig::shareInstance().PassWordUrl = "http://127.0.0.1:8090/pages/password.html?solution={}&from=app";
    }
    void open() {
        root = pf::fw::makeBoard<BaseViewController>();
        nav = show(root);
        screen = FindPaswordViewController::create();
        nav->pushViewController(screen, false);
        pass(0.3);
    }
    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<FindPaswordViewController> screen;
    std::shared_ptr<NavigationController> nav;
};

// Needs no screen, since the address comes from a static method. The slot may stand in the query
// or the path, and a template without one is used unchanged. An empty or absent template, or a
// scheme other than http and https, gives no address.
TEST_F(FindPassword, TheAddressComesFromTheTemplate) {
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"http://h/find?s={}&x=1", "http://h/find?s=corvane&x=1"},
        {"https://h/{}/find", "https://h/corvane/find"},
        {"http://h/find", "http://h/find"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"file:///etc/passwd?{}", std::nullopt},
        {"javascript:alert('{}')", std::nullopt},
    };
    for (const auto& [pattern, address] : cases) {
        AppConfig::shareInstance().PassWordUrl = pattern;
        EXPECT_EQ(FindPaswordViewController::getPasswordUrlRequest(), address) << pattern.value_or("(none)");
    }
}

TEST_F(FindPassword, AFailedLoadShowsTheFailedViewAndATapLoadsAgain) {
    // The second answer is held back for 0.5 s so that the loading state can be seen: 0.1 s after
    // the tap it is still running, and at 0.7 s it is over.
    http->onSequence("GET", "/pages/password.html",
                     {StubAnswer::text("down", 500), StubAnswer::text("<html><body>找回密码</body></html>").after(0.5)});
    open();
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "找回密码");
    EXPECT_EQ(screen->findPasswordWebView->requestedURL(),
              "http://127.0.0.1:8090/pages/password.html?solution=corvane&from=app");
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_FALSE(findViewsByText(*window, "信息加载失败").empty());
    tc::test::shot(*window, "find-password-failed");
    tap(*screen->emptyView());
    pass(0.1);
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_FALSE(screen->loadingView()->hidden()) << "loading while the retry runs";
    pass(0.6);
    EXPECT_TRUE(screen->loadingView()->hidden());
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_EQ(http->count("/pages/password.html"), 2u);
}

// The template is removed after SetUp and before open(), so the failed view has to come without a
// request.
TEST_F(FindPassword, NoUsableAddressShowsTheFailedViewAtOnce) {
    AppConfig::shareInstance().PassWordUrl = std::nullopt;
    open();
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_EQ(http->count("/pages/password.html"), 0u);
}

// The height loses 64 points at the top and, at the bottom, 40 on the 480-point screen or 60 on
// the taller ones: 480 gives 376, 568 gives 444. The width stays 320 even on the 375-point screen.
TEST_F(FindPassword, TheWebViewFrameByScreenHeight) {
    const std::pair<std::pair<double, double>, Rect> cases[] = {
        {{320, 480}, Rect(0, 64, 320, 480 - 64 - 40)},
        {{320, 568}, Rect(0, 64, 320, 568 - 64 - 60)},
        {{375, 667}, Rect(0, 64, 320, 667 - 64 - 60)},
    };
    for (const auto& [size, frame] : cases) {
        // The size has to be set before open() builds the screen, and the window is emptied after
        // each case so that the next starts anew.
        setScreen(size.first, size.second);
        open();
        EXPECT_EQ(screen->findPasswordWebView->frame(), frame) << size.second;
        window->setRootViewController(nullptr);
        pass(0.1);
    }
}

}  // namespace
