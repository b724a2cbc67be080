// The learner's own requests as the server receives them (path, form fields, cancelling), the
// per-account caches, the user-defaults mirror of the record and the push tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/account/ZAVIRO.h"
#include "app/profile/model/GetUserInfoModel.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/profile/model/UserLoginLogModel.h"
#include "app/profile/model/account/AccountMappingModel.h"
#include "app/profile/model/account/YOAAccountSyntonaeModel.h"
#include "app/profile/model/field/UserInfoSaveModel.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/PushClient.h"
#include "tests/app/profile/ProfileTestSupport.h"

using namespace profile_test;

namespace {

// Every routine report that reaches it.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { states.push_back(m.state()); });
    }
    // Kept in order of arrival, so `back()` is the latest report.
    std::vector<pf::fw::MessageState> states;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

class UserRequests : public ProfileFixture {
public:
    template <class T>
    std::shared_ptr<T> model() {
        return pf::fw::Model::modelWithObserver<T>(listener);
    }
    // Models made through `model` all report here. A test that must tell two models apart gives
    // one of them its own Listener.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

struct RequestCase {
    const char* name;
    // Sends and hands back the model, which must live until its answer.
    std::function<std::shared_ptr<pf::fw::Model>(UserRequests&)> send;
    std::string path;
    // Compared as a whole with the form that was sent, so an extra field, a lost one or a changed
    // order each fails the case.
    Pairs form;
};

TEST_F(UserRequests, EachRequestGoesToItsPathWithItsFieldsInOrder) {
    const std::string token = "token-learner";
    const std::vector<RequestCase> cases = {
        {"user record", [](UserRequests& t) {
             auto m = t.model<UserInfoModel>();
             m->firstPage();
             return std::shared_ptr<pf::fw::Model>(m);
         }, path("getuserinfo"),
         {{"accessToken", token}}},
        {"richer record", [](UserRequests& t) {
             auto m = t.model<GetUserInfoModel>();
             m->getUserInfo();
             return std::shared_ptr<pf::fw::Model>(m);
         }, path("getuserinfo"),
         {{"accessToken", token}}},
        {"mapping", [](UserRequests& t) {
             auto m = t.model<AccountMappingModel>();
             m->key = "k1";
             m->firstPage();
             return std::shared_ptr<pf::fw::Model>(m);
         }, "/v2/user/mapping", {{"key", "k1"}, {"mapping", "5001"}}},
        {"trainee", [](UserRequests& t) {
             auto m = t.model<YOAAccountSyntonaeModel>();
             m->firstPage();
             return std::shared_ptr<pf::fw::Model>(m);
         },
         "/v2/user/yoaaccountsyntonae", {{"accessToken", token}, {"projectId", "37"}}},
    };
    for (const auto& c : cases) {
        // Two cases share the getuserinfo path. Without clearing, the second of them would count 2
        // requests where 1 is expected.
        http->clearRecord();
        http->on("POST", c.path, StubAnswer::envelope(Value::object({})));
        auto sent = c.send(*this);
        pass(0.1);
        // Stops here when nothing was sent, because the next line reads the last request to this
        // path.
        ASSERT_EQ(http->requestsTo(c.path).size(), 1u) << c.name;
        EXPECT_EQ(http->last(c.path).form, c.form) << c.name;
    }
}

TEST_F(UserRequests, ASecondSendOfOneClassCancelsTheFirstWhoseScreenHearsNothingMore) {
    // The one-second delay keeps the first request open when the second is sent. The first goes
    // out at 0 s and the second at 0.2 s, so their answers would be due at about 1.0 s and 1.2 s.
    // The test waits until 1.7 s, long enough for an uncancelled first answer to show up.
    http->on("POST", path("getuserinfo"), StubAnswer::envelope(Value::object({{"UserId", 7}})).after(1));
    auto firstListener = std::make_shared<Listener>();
    // Built directly instead of through `model`, so that its reports stay apart from those of the
    // second model.
    auto first = pf::fw::Model::modelWithObserver<UserInfoModel>(firstListener);
    auto second = model<UserInfoModel>();
    first->firstPage();
    pass(0.2);
    second->firstPage();
    pass(1.5);
    // Counts successes instead of asking for an empty list, since other states may have been
    // reported before the second send.
    EXPECT_EQ(std::count(firstListener->states.begin(), firstListener->states.end(), pf::fw::MessageState::Succeeded), 0);
    EXPECT_EQ(first->userInfo, nullptr);
    ASSERT_NE(second->userInfo, nullptr);
    EXPECT_EQ(listener->states.back(), pf::fw::MessageState::Succeeded);
}

TEST_F(UserRequests, TheLoginLogAndTheSavesCancelNothing) {
    // With answers a second away, both sends of each pair are open at the same time, which is the
    // situation where a cancelling request would drop the first.
    http->on("POST", path("adduserloginlog"), StubAnswer::envelope(Value::object({{"Result", 1}})).after(1));
    http->on("POST", path("savepersonalinfo"), StubAnswer::envelope(Value::object({{"IsSuccess", 1}})).after(1));
    auto log = model<UserLoginLogModel>();
    log->firstPage();
    log->firstPage();
    auto save = model<UserInfoSaveModel>();
    TraineeModelEntity record;
    save->savePersonalInfo(record);
    save->savePersonalInfo(record);
    pass(1.5);
    for (const auto* at : {"adduserloginlog", "savepersonalinfo"}) {
        const auto sent = http->requestsTo(path(at));
        ASSERT_EQ(sent.size(), 2u) << at;
        // Two recorded requests alone would not prove the point, as a cancelled one may be
        // recorded too; the flag on each settles it.
        for (const auto& request : sent) EXPECT_FALSE(request.cancelled) << at;
    }
}

TEST_F(UserRequests, TheCacheFollowsTheAccountReadAtEachUse) {
    http->on("POST", path("getuserinfo"), StubAnswer::envelope(Value::object({{"UserId", 1001}, {"RealName", "李学员"}})));
    auto mine = model<UserInfoModel>();
    mine->firstPage();
    pass(0.1);
    // The key joins the class name and the account with "&" before hashing, so both the model
    // class and the learner separate the entries.
    EXPECT_EQ(mine->getCacheKey(), pf::md5Upper("UserInfoModel&learner"));

    // Only the stored account changes, with no new sign-in and no new request. That is enough to
    // turn the key, because the account is read when the cache is used.
    pf::UserDefaults::standard().set("lastLoginAccount", Value("张三"));
    // A fresh model starts without a record, so whatever it holds later came from `loadCache`. It
    // has the same class as `mine`, which leaves the account as the sole difference in the key.
    auto other = model<UserInfoModel>();
    other->loadCache();
    EXPECT_EQ(other->userInfo, nullptr) << "another account's record is never read";
    pf::UserDefaults::standard().set("lastLoginAccount", Value("learner"));
    other->loadCache();
    // The test never calls `saveCache` for this record; the successful request of `mine` stored
    // it.
    ASSERT_NE(other->userInfo, nullptr);
    EXPECT_EQ(other->userInfo->UserId, 1001);

    auto nothing = model<GetUserInfoModel>();
    nothing->saveCache();
    nothing->loadCache();
    EXPECT_EQ(nothing->userInfoEntity, nullptr) << "saving without a record writes nothing";
}

TEST_F(UserRequests, TheMirrorKeysAreWrittenBySuccessRemovedByEmptySuccessKeptByFailure) {
    auto& defaults = pf::UserDefaults::standard();
    // Each send takes the next answer: a full record, error 9, a record with the user id alone,
    // then a success without data. The order matters, since every stage checks what it did to the
    // keys left by the stage before.
    http->onSequence("POST", path("getuserinfo"),
                     {StubAnswer::envelope(Value::object({{"UserId", 1001}, {"DepartmentId", 31}, {"UserLogo", "/a.png"}})),
                      StubAnswer::envelope(Value(), 9, "busy"),
                      StubAnswer::envelope(Value::object({{"UserId", 1001}})),
                      StubAnswer::envelope(Value())});
    auto user = model<UserInfoModel>();
    const auto send = [&] {
        user->firstPage();
        pass(0.1);
    };
    send();
    EXPECT_EQ(defaults.object("userId"), Value(1001));
    EXPECT_EQ(defaults.object("departmentId"), Value(31));
    EXPECT_EQ(defaults.object("userLogo"), Value("/a.png"));
    send();
    // Still 31 from the first answer, so the error neither removed nor rewrote the key.
    EXPECT_EQ(defaults.object("departmentId"), Value(31)) << "a failure keeps them";
    send();
    // The user id is in the third answer and stays, while the two values that answer lacks lose
    // their keys.
    EXPECT_EQ(defaults.object("userId"), Value(1001));
    EXPECT_FALSE(defaults.object("departmentId")) << "a missing value removes its key";
    EXPECT_FALSE(defaults.object("userLogo"));
    send();
    EXPECT_FALSE(defaults.object("userId")) << "a success without Data removes every key";
    // Mirror and cache part here: the empty success removed the keys, yet a record can still be
    // loaded.
    user->loadCache();
    ASSERT_NE(user->userInfo, nullptr) << "the cache keeps the last record";
}

TEST_F(UserRequests, TheRicherRecordTagsThePushClientWithWhatItHas) {
    struct Case {
        Value data;
        // Compared in order: the marital status tag comes before the identity tag, and a value the
        // record lacks leaves no empty tag behind.
        std::vector<std::string> tags;
    };
    const std::vector<Case> cases = {
        {Value::object({{"MaritalStatus", "中共党员"}, {"PersonIdentity", "在职职工"}}), {"中共党员", "在职职工"}},
        {Value::object({{"PersonIdentity", "在职职工"}}), {"在职职工"}},
        {Value::object({{"UserId", 1}}), {}},
    };
    for (const auto& c : cases) {
        // The push client is shared, so tags set by one case could otherwise still be there in the
        // next, above all in the last one, which expects none.
        pf::outside::PushClient::shared().resetForTests();
        // Drops the previous case's answer for the same path before the new one is set.
        http->clearRules();
        http->on("POST", path("getuserinfo"), StubAnswer::envelope(c.data));
        auto rich = model<GetUserInfoModel>();
        rich->getUserInfo();
        pass(0.1);
        EXPECT_EQ(pf::outside::PushClient::shared().tags(), c.tags);
    }
}

TEST_F(UserRequests, DebugLinesNameModelAndEnvelope) {
    // Created before the first send so that it captures the lines of both requests.
    pf::DebugSinkCapture log;
    // Both models post to the same path, so the order of sending decides the outcome: the first
    // model gets the success, the second the failure.
    http->onSequence("POST", path("getuserinfo"), {StubAnswer::envelope(Value::object({})), StubAnswer::failure()});
    auto user = model<UserInfoModel>();
    user->firstPage();
    pass(0.1);
    auto rich = model<GetUserInfoModel>();
    rich->getUserInfo();
    pass(0.1);
    EXPECT_NE(log.text().find("UserInfoModel.ApiRoutine.succeed  >  EntityUserInfoData"), std::string::npos);
    EXPECT_NE(log.text().find("GetUserInfoModel.ApiRoutine.failed  >  GetUserInfoData"), std::string::npos);
    EXPECT_NE(log.text().find("--------------api:"), std::string::npos);
    // "GetUserInfoModel" ends in "UserInfoModel", so a search for the shorter name can also hit a
    // line of the richer model. This check rules out a success line from that model.
    EXPECT_EQ(log.text().find("GetUserInfoModel.ApiRoutine.succeed"), std::string::npos);
    // Both requests carry this token as a form field, so logging the raw form would fail here.
    EXPECT_EQ(log.text().find("token-learner"), std::string::npos) << "the token never reaches the log";
}

}  // namespace
