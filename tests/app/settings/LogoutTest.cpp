// Logout from the settings: the sheet's warning about running downloads, a cancel that changes
// nothing, and after "退出登录" and half a second every step in its order, back to the entry screen.
#include <gtest/gtest.h>

#include "app/account/YOAUserObject.h"
#include "app/account/ZAVIRO.h"
#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/settings/model/ShareAppQRcodeModel.h"
#include "app/settings/view/SetCtrl.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/TextInput.h"
#include "tests/app/settings/SettingsTestSupport.h"
#include "tests/support/Shots.h"

using namespace settings_test;

namespace {

// Takes the logout row of the settings screen from the tap to the state it leaves behind, against
// a stubbed server. SetUp seeds the keychain, the user defaults and the learner's record; a case
// then asks for the sheet through openAndAsk, presses one of its buttons and lets time run with
// pass(), because the sign-out acts half a second after the press. The results are read from
// process-wide singletons and from the navigation stack, so the seeding has to come before the
// press. NewEntry repeats the sign-out at two screen heights.
class Logout : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        auto& keychain = pf::Keychain::standard();
        // These items must exist before the sign-out, or the later checks that they are gone would
        // hold without anything having been removed.
        for (const char* item : {"lastSystemLoginPassword", "lastThirdQLLoginPassword", "reg_password"}) keychain.setPassword(item, "pw");
        auto& defaults = pf::UserDefaults::standard();
        defaults.set("reg_account", Value("newcomer"));
        defaults.set("sid", Value("s-1"));
        defaults.set("userLoginThird", Value(true));
        http->on("GET", "/v1/user/me", StubAnswer::envelope(Value::object({{"UserId", 1001}, {"UserName", "learner"}})));
        // The callbacks are empty because the query is made for what it leaves in ZAVIRO: the case
        // that expects userInfo() to be empty needs a record there first.
        ZAVIRO::queryUserInfoWithToken(ZAVIRO::accessToken(), [](const YOAInfo&) {}, [](const YOAError&) {});
        pass(0.3);
        // The full sign-out case compares operations() with a list of exactly two entries, so
        // calls recorded during the set-up must not be among them.
        pf::outside::PushClient::shared().clearCalls();
    }
    // Puts the task straight into the manager's array and returns the same object, so a case can
    // still read its status after the sign-out has emptied the array.
    std::shared_ptr<QLDownloadInfo> task(std::int64_t status) {
        auto info = std::make_shared<QLDownloadInfo>();
        info->status = status;
        QLDownloadManage::sharedInstance().m_downloadArr.push_back(info);
        return info;
    }
    std::shared_ptr<SetCtrl> openAndAsk() {
        auto screen = push(pf::fw::makeBoard<SetCtrl>());
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(tapLogoutRow(*screen));
        return screen;
    }
    // The logout row sits below a short screen's fold: scrolled into view first, as a finger would.
    bool tapLogoutRow(SetCtrl& screen) {
        screen.tableView->scrollToRowAtIndexPath({3, 0}, pf::ui::TableViewScrollPosition::Bottom, false);
        pass(0.1);
        return tapText("退出登录");
    }
    // Compares with the first session's token, so it is false both after a sign-out and after
    // signInAgain, which brings "token-again".
    static bool signedIn() { return ZAVIRO::accessToken() == std::optional<std::string>("token-learner"); }
    void signOut() {
        openAndAsk();
        pf::ui::AlertCenter::shared().pressButton("退出登录");
        // One second is well past the half-second delay, so all the steps have run when this
        // returns.
        pass(1);
    }
    // From the entry screen the sign-out left, through the account and password form.
    void signInAgain() {
        http->on("POST", "/v1/oauth/token",
                 StubAnswer::envelope(Value::object({{"client_id", 10001}, {"access_token", "token-again"}, {"refresh_token", "r"},
                                                     {"expire_in", 7200}, {"create_timestamp", 1500000000}, {"user_id", 1001}})));
        answerProjectList();
        auto entry = std::dynamic_pointer_cast<LoginRegViewController>(navigation->topViewController());
        // A fatal failure here leaves only this helper; the calling case goes on with its next
        // line.
        ASSERT_TRUE(entry);
        pf::ui::tap(*entry->loginBtn);
        pass(0.5);
        auto login = std::dynamic_pointer_cast<LoginController>(navigation->topViewController());
        ASSERT_TRUE(login);
        for (auto [field, text] : {std::pair{login->accountTextField.get(), "learner"}, std::pair{login->passwordTextField.get(), "pw"}}) {
            pf::ui::tap(*field);
            pf::ui::typeText(*field, text);
        }
        pf::ui::tap(*login->loginButton);
        pass(0.5);
        ASSERT_EQ(ZAVIRO::accessToken(), std::optional<std::string>("token-again"));
    }
    static std::vector<std::string> finishedKeys() {
        std::vector<std::string> keys;
        for (const auto& t : QLDownloadManage::sharedInstance().getFinishedList()) keys.push_back(t->key);
        return keys;
    }
};

// One task with status 1 and two with status 0 make the 3 in the title; those with status 3 and 5
// are not counted.
TEST_F(Logout, TheSheetWarnsOfRunningAndWaitingDownloadsOnly) {
    task(1);
    task(0);
    task(0);
    task(3);
    task(5);
    openAndAsk();
    EXPECT_EQ(alertTitle(), "3个课件正在下载，\n确定退出当前帐号吗？");
    EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"退出登录", "取  消"}));
    tc::test::shot(*window, "settings_logout_sheet");
}

// The array is not empty here, so the missing first line shows that the count goes by status and
// not by the number of tasks.
TEST_F(Logout, WithoutRunningDownloadsOnlyTheQuestionShows) {
    task(3);
    openAndAsk();
    EXPECT_EQ(alertTitle(), "确定退出当前帐号吗？");
}

TEST_F(Logout, CancelChangesNothing) {
    auto screen = openAndAsk();
    pf::ui::AlertCenter::shared().pressButton("取  消");
    // Waits longer than the sign-out's delay, so that a cancel which had still scheduled the steps
    // would be noticed.
    pass(1);
    EXPECT_TRUE(signedIn());
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("userLogin"));
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(Logout, EveryStepRunsHalfASecondLaterInOrder) {
    auto running = task(1);
    std::vector<std::string> atNotice;
    // Records the key, the top screen and the token at the moment the notice is posted. Looking at
    // them only afterwards could not tell whether the screen change and the token's removal came
    // before it.
    pf::NotificationCenter::defaultCenter().addObserver(this, "MainView_msgCenter", nullptr, [&](const pf::Notification& note) {
        atNotice.push_back(note.userInfo.get("MsgCenter_Key") ? note.userInfo.get("MsgCenter_Key")->toText() : "");
        atNotice.push_back(navigation->topViewController()->className());
        // The "(none)" keeps a missing token apart from an empty one; the case expects the empty
        // one.
        atNotice.push_back(ZAVIRO::accessToken().value_or("(none)"));
    });
    openAndAsk();
    pf::ui::AlertCenter::shared().pressButton("退出登录");
    pass(0.4);
    EXPECT_TRUE(signedIn()) << "nothing before half a second";
    // Together with the 0.4 before it this makes 0.6 seconds, so the two checks stand on either
    // side of the half second.
    pass(0.2);
    EXPECT_EQ(running->status, 3) << "the running download was paused";
    EXPECT_TRUE(QLDownloadManage::sharedInstance().m_downloadArr.empty());
    auto& keychain = pf::Keychain::standard();
    for (const char* item : {"lastSystemLoginPassword", "lastThirdQLLoginPassword", "reg_password"})
        EXPECT_FALSE(keychain.password(item)) << item;
    auto& defaults = pf::UserDefaults::standard();
    EXPECT_FALSE(defaults.object("reg_account"));
    EXPECT_FALSE(defaults.object("sid"));
    EXPECT_FALSE(defaults.boolean("userLogin"));
    EXPECT_FALSE(defaults.boolean("userLoginThird"));
    EXPECT_EQ(defaults.string("lastLoginAccount"), std::optional<std::string>("learner")) << "per-account data stays";
    const auto& push = pf::outside::PushClient::shared();
    // The whole list is compared, so a swapped order fails as surely as an extra call.
    EXPECT_EQ(push.operations(), (std::vector<std::string>{"removeAlias", "removeAllTags"}));
    EXPECT_EQ(push.callsTo("removeAlias").front().arguments, Value::object({{"alias", "learner"}, {"type", "web"}}));
    EXPECT_FALSE(ZAVIRO::userInfo());
    EXPECT_EQ(ZAVIRO::accessToken(), std::optional<std::string>(""));
    EXPECT_TRUE(ZAVIRO::accessTokenHasExpire());
    EXPECT_EQ(atNotice, (std::vector<std::string>{"popDrawerCtrl", "LoginRegViewController", ""})) << "the notice comes last";
    // The observer's lambda holds references to this function's locals and must be gone before
    // they are.
    pf::NotificationCenter::defaultCenter().removeObserver(this);

    // No observer is needed, as only the request that goes out is looked at and not its answer.
    auto model = ZTDataModel::modelWithObserver<ShareAppQRcodeModel>(nullptr);
    model->getQRcode(std::nullopt);
    pass(0.2);
    EXPECT_FALSE(http->last("/v1/37/common/qrcode").formValue("accessToken")) << "the next request carries no token";
}

// The sign-out sets the downloads aside; the next sign-in in the same run takes them up again.
TEST_F(Logout, KeptDownloadsAreBackAfterTheNextSignIn) {
    // The task's key joins its name and the learner's id, "doc**1001". The id is the user_id that
    // signInAgain answers with, so the second sign-in is by the same learner.
    storedTask("doc", 1001, 2);
    ASSERT_EQ(finishedKeys(), (std::vector<std::string>{"doc**1001"}));
    signOut();
    EXPECT_TRUE(finishedKeys().empty());
    signInAgain();
    EXPECT_EQ(finishedKeys(), (std::vector<std::string>{"doc**1001"}));
}

// A study-time report the learner made offline, as its screen hands it to the queue.
std::shared_ptr<OfflineDataObject> studyReport(const std::string& name) {
    // The token is copied into the request when the report is made, so this has to be called while
    // the learner is still signed in.
    ApiRoutine routine;
    routine.request->addParam(Value(ZAVIRO::accessToken().value_or("")), "accessToken");
    routine.requestUrl = "v1/37/study/" + name;
    routine.resClassName = "ResponeActiveObject";
    return OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime);
}

// The replay does not go on without the learner's token: what it had not sent waits for the
// learner's next sign-in, the request it was waiting on among it.
TEST_F(Logout, ASignOutDuringTheReplayKeepsTheQueuedRequests) {
    auto queue = OfflineDataManage::sharedInstance();
    for (const char* name : {"A", "B", "C"}) queue->addOfflineData(studyReport(name));
    // The answer to A takes 3 seconds and the token goes after about half a second, so the
    // sign-out falls while A is still being waited for. This rule stands before the wildcard
    // because the first matching rule answers.
    http->on("POST", "/v1/37/study/A", StubAnswer::json(Value::object({{"Code", 0}})).after(3));
    // What comes without a token is refused.
    http->on("POST", "/v1/37/study/*", StubAnswer::json(Value::object({{"Code", 5}, {"Message", "no token"}})));
    queue->startSynchronousOfflineData();
    signOut();
    // Runs well past A's late answer, which is the moment when B would be sent if the replay went
    // on.
    pass(10);
    EXPECT_EQ(http->count("/v1/37/study/B"), 0u);
    // Reloading before counting makes the 3 the number of reloaded requests: A, B and C.
    queue->reloadOfflineData();
    EXPECT_EQ(queue->getOfflineDataCount(), 3);
}

// The entry screen is the root of the stack with its flag set. The sign-out must come back to this
// very object, not to another of its class, and must clear the flag.
TEST_F(Logout, AnEntryScreenOnTheStackIsReused) {
    auto entry = LoginRegViewController::create();
    entry->setFromLoginReg(true);
    navigation = show(entry);
    auto screen = push(pf::fw::makeBoard<SetCtrl>());
    ASSERT_TRUE(tapLogoutRow(*screen));
    pf::ui::AlertCenter::shared().pressButton("退出登录");
    pass(1);
    EXPECT_EQ(navigation->topViewController(), entry);
    EXPECT_FALSE(entry->fromLoginReg);
}

// A screen height and the layout name the entry screen must then be made from.
struct EntryCase {
    double height;
    const char* layout;
};

class NewEntry : public Logout, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NewEntry, IsMadeFromTheLayoutOfTheScreen) {
    // The height has to be set before the sign-out, which is when the entry screen is made.
    setScreen(320, GetParam().height);
    openAndAsk();
    pf::ui::AlertCenter::shared().pressButton("退出登录");
    pass(1);
    ASSERT_EQ(navigation->viewControllers().size(), 1u) << "the entry screen replaces the stack";
    auto entry = std::dynamic_pointer_cast<LoginRegViewController>(navigation->topViewController());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->nibName(), std::optional<std::string>(GetParam().layout));
}

// At a height of 568 the plain layout is expected, at 480 the one ending in _4S.
INSTANTIATE_TEST_SUITE_P(Screens, NewEntry,
                         ::testing::Values(EntryCase{568, "LoginRegViewController"}, EntryCase{480, "LoginRegViewController_4S"}));

}  // namespace
