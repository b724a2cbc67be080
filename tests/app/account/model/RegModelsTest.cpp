// The registration requests as the server receives them, the answers each keeps, and the
// records after a failed answer.
#include <gtest/gtest.h>

#include "app/account/model/RegModels.h"
#include "app/account/model/ThirdLoginModel.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Log.h"
#include "tests/support/startup/StartupFixture.h"

using pf::Value;
using pf::fw::MessageState;
using pf::net::StubAnswer;
using Fields = std::vector<std::string>;

namespace {

// Records how requests ended, in order of arrival. Intermediate states are dropped, so a request
// that is reported once adds one entry to heard.
class Observer : public pf::fw::Responder {
public:
    Observer() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            // The cast is unchecked and relies on this handler name being used for ApiRoutine
            // messages alone.
            const auto state = static_cast<ApiRoutine&>(m).state();
            if (state == MessageState::Succeeded || state == MessageState::Failed) heard.push_back(state);
        });
    }
    std::vector<MessageState> heard;
};

// Builds a real PNG, so that both decoding steps, Base64 and then image, can succeed.
std::string picturePng() {
    auto png = pf::ui::Image::solid(pf::ui::Color::rgb255(20, 40, 200), {66, 27}, 1)->pngData();
    return pf::base64Encode(png);
}

class RegModels : public startup_test::StartupFixture {
protected:
    // The project id set here becomes the 37 in the request paths, and yoaSolution becomes the
    // solutionCode field. The tests' expected paths and forms depend on both.
    void SetUp() override {
        StartupFixture::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().yoaSolution = "corvane";
    }
    template <class M>
    std::shared_ptr<M> model() {
        // Models made through this helper share the fixture's one observer, so heard mixes their
        // results when a test uses several.
        return pf::fw::Model::modelWithObserver<M>(observer);
    }
    // Reads the latest request to the action and joins its form as name=value in the order sent.
    // Comparing the result therefore checks field order as well as content, and an absent field
    // differs from an empty one, which would show as "name=".
    Fields fields(const std::string& action) const {
        Fields out;
        for (const auto& [name, value] : http->last("/v1/37/user/" + action).form) out.push_back(name + "=" + value);
        return out;
    }
    std::shared_ptr<Observer> observer = std::make_shared<Observer>();
};

TEST_F(RegModels, EachSendPostsItsFieldsAndLeavesAbsentOnesOut) {
    auto check = model<RegCheckAccountModel>();
    check->verifyAccount_withType(std::string("13900000001"), std::string("CustomerMobile"));
    // A newer request of the same kind displaces one still in flight, so the first check gets time
    // to run before the second starts.
    pass(0.1);
    // Without a type, the accountType key must be missing from the form, not sent with an empty
    // value.
    check->verifyAccount_withType(std::string("someone"), std::nullopt);
    auto picture = model<RegGetAuthModel>();
    picture->firstPage();
    auto token = model<RegMobileTokenModel>();
    token->getMobileToken_sessionId_authCode(std::string("13900000001"), std::string("s-1"), std::string("2468"));
    auto sms = model<RegSendAuthCodeModel>();
    sms->sendSmsAuthCode_token(std::string("13900000001"), std::string("t-1"));
    auto mobile = model<RegMobileSubmitModel>();
    mobile->mobile = "13900000001";
    mobile->password = "cipher";
    mobile->smsAuthCode = "135790";
    mobile->token = "t-1";
    // regType is set here but is not among the fields expected in the mobilereg form below.
    mobile->regType = 4;
    mobile->firstPage();
    pass(0.1);
    auto other = model<RegOtherSubmitModel>();
    other->account = "reader_one";
    other->accountType = "UserName";
    other->password = "cipher";
    other->authCode = "2468";
    other->sessionId = "s-1";
    other->firstPage();
    pass(0.3);
    // This action was posted twice: front() is the check with a type, while fields() below reads
    // the later one without.
    EXPECT_EQ(http->requestsTo("/v1/37/user/checkaccountisexist").front().form,
              (pf::net::Pairs{{"account", "13900000001"}, {"accountType", "CustomerMobile"}, {"solutionCode", "corvane"}}));
    EXPECT_EQ(fields("checkaccountisexist"), (Fields{"account=someone", "solutionCode=corvane"})) << "no kind key";
    EXPECT_EQ(fields("getregauthcode"), Fields{});
    EXPECT_EQ(fields("getmobiletoken"),
              (Fields{"solutionCode=corvane", "mobile=13900000001", "sessionId=s-1", "authCode=2468"}));
    EXPECT_EQ(fields("sendsmsauthcode"), (Fields{"solutionCode=corvane", "mobile=13900000001", "token=t-1"}));
    // The two submits carry no solutionCode, unlike the checks and code requests above. The
    // expected order is also fixed by the model and not by the assignments: accountType was set
    // before password but is sent after it.
    EXPECT_EQ(fields("mobilereg"), (Fields{"mobile=13900000001", "password=cipher", "smsAuthCode=135790", "token=t-1"}));
    EXPECT_EQ(fields("reg"), (Fields{"account=reader_one", "password=cipher", "accountType=UserName", "authCode=2468",
                                     "sessionId=s-1"}));
}

TEST_F(RegModels, OnlyTheNewestRequestOfAKindIsReported) {
    // The answers take 0.2 s and the second check starts 0.05 s after the first, so the two
    // overlap. By the end of the last pause both answers would have been due, at 0.2 s and 0.25 s,
    // yet one success is heard.
    http->on("POST", "/v1/37/user/checkaccountisexist",
             StubAnswer::envelope(Value::object({{"Code", 1}, {"Message", "已被注册"}})).after(0.2));
    auto check = model<RegCheckAccountModel>();
    check->verifyAccount_withType(std::string("a"), std::string("UserName"));
    pass(0.05);
    check->verifyAccount_withType(std::string("b"), std::string("UserName"));
    pass(0.5);
    EXPECT_EQ(observer->heard, std::vector<MessageState>{MessageState::Succeeded});
    ASSERT_NE(check->entity, nullptr);
    // Code here comes from the data inside the envelope, so a value of 1 is an ordinary result and
    // the request still counts as succeeded.
    EXPECT_EQ(check->entity->Code, 1);
    EXPECT_EQ(check->entity->Message, "已被注册");
    ASSERT_NE(check->dataLevel, nullptr);
}

// An image of nullopt leaves the key out of the answer, while an empty string sends the key with
// no content. Both must end without a picture.
struct PictureCase {
    const char* name;
    std::optional<std::string> image;
    bool picture;
};

TEST_F(RegModels, ThePictureIsDecodedOnlyFromBase64OfAnImage) {
    const PictureCase cases[] = {
        {"a picture", picturePng(), true},
        {"not Base64", std::string("%%%not base64%%%"), false},
        {"Base64 of no picture", pf::base64Encode(std::string("plain words")), false},
        {"empty", std::string(), false},
        {"missing", std::nullopt, false},
    };
    // The stub hands these out in sequence, one per request, so the loop that sends must walk the
    // cases in the same order as the loop that builds.
    std::vector<StubAnswer> answers;
    for (const auto& c : cases) {
        // The session id is present in all the answers, which shows that a bad picture does not
        // stop the rest of the record from being read.
        Value data = Value::object({{"HasAuthCode", 1}, {"SessionId", "s-9"}});
        if (c.image) data.set("Image", Value(*c.image));
        answers.push_back(StubAnswer::envelope(data));
    }
    http->onSequence("POST", "/v1/37/user/getregauthcode", answers);
    for (const auto& c : cases) {
        // A fresh model per case keeps a picture decoded earlier from being mistaken for this
        // case's result.
        auto picture = model<RegGetAuthModel>();
        picture->firstPage();
        pass(0.2);
        EXPECT_EQ(picture->authImage != nullptr, c.picture) << c.name;
        EXPECT_EQ(picture->sessionId(), "s-9") << c.name;
    }
}

TEST_F(RegModels, AFailedTokenOrOtherSubmitReplacesItsRecordTheOthersKeepTheirs) {
    // The first answer grants a token. The second fails with code 3 but still carries data, so
    // there is a record that can take the place of the first.
    http->onSequence("POST", "/v1/37/user/getmobiletoken",
                     {StubAnswer::envelope(Value::object({{"HasGetToken", "true"}, {"Token", "t-1"}})),
                      StubAnswer::envelope(Value::object({{"HasGetToken", "false"}}), 3, "验证码不正确")});
    auto token = model<RegMobileTokenModel>();
    token->getMobileToken_sessionId_authCode(std::string("13900000001"), std::string("s"), std::string("1"));
    pass(0.2);
    ASSERT_TRUE(token->entity && token->entity->hasToken());
    // The same model is used again on purpose: the question is what happens to the record it
    // already holds.
    token->getMobileToken_sessionId_authCode(std::string("13900000001"), std::string("s"), std::string("2"));
    pass(0.2);
    ASSERT_NE(token->entity, nullptr);
    EXPECT_FALSE(token->entity->hasToken()) << "the failed answer's record";
    // The failing code is read from dataLevel, while the record in entity comes from the same
    // answer's data.
    EXPECT_EQ(token->dataLevel->Code, 3);

    http->onSequence("POST", "/v1/37/user/reg",
                     {StubAnswer::envelope(Value::object({{"IsSuccess", 1}})), StubAnswer::failure()});
    auto other = model<RegOtherSubmitModel>();
    // No fields are filled in, because only the handling of the two answers matters here.
    other->firstPage();
    pass(0.2);
    EXPECT_TRUE(other->succeeded());
    other->firstPage();
    pass(0.2);
    EXPECT_FALSE(other->succeeded()) << "a transport failure empties the record";

    http->onSequence("POST", "/v1/37/user/sendsmsauthcode",
                     {StubAnswer::envelope(Value::object({{"Result", 1}})), StubAnswer::failure()});
    // The contrast to the two models above: after a failure this one keeps its earlier entity.
    // Code that reads it must not take a filled entity as proof that the latest request succeeded.
    auto sms = model<RegSendAuthCodeModel>();
    sms->sendSmsAuthCode_token(std::string("1"), std::string("t"));
    pass(0.2);
    sms->sendSmsAuthCode_token(std::string("1"), std::string("t"));
    pass(0.2);
    ASSERT_NE(sms->entity, nullptr);
    EXPECT_TRUE(sms->entity->codeOnItsWay()) << "kept from the earlier answer";
}

TEST_F(RegModels, TheTokenFlagReadsAsTheTruthValueOfItsText) {
    // Letter case does not matter, leading blanks are skipped and a nonzero digit counts as true,
    // so " 7" reads as true. Empty and missing text both read as false.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"true", true}, {"True", true}, {"YES", true}, {"1", true}, {" 7", true},
        {"false", false}, {"0", false}, {"no", false}, {"", false}, {std::nullopt, false}};
    for (const auto& [text, truth] : cases) {
        RegMobileTokenEntity entity;
        entity.HasGetToken = text;
        EXPECT_EQ(entity.hasToken(), truth) << text.value_or("(none)");
    }
}

TEST_F(RegModels, TheLogShowsNoPasswordCodeOrToken) {
    // The capture has to exist before the first request, or lines logged earlier would escape the
    // search.
    pf::DebugSinkCapture log;
    // The two tokens in this answer are searched for as well, so the check covers logged answers
    // and not just logged requests.
    http->on("POST", "/v1/home/login",
             StubAnswer::envelope(Value::object({{"AccessToken", "secret-access"}, {"RefreshToken", "secret-refresh"}})));
    http->on("POST", "/v1/37/user/getmobiletoken", StubAnswer::envelope(Value::object({{"HasGetToken", "true"}})));
    auto login = ZTDataModel::modelWithObserver<ThirdLoginModel>(nullptr);
    login->login_pwd_type_verifyCode_sessionId(std::string("100801"), std::string("secret-pwd"), 1, std::nullopt, std::nullopt);
    auto other = model<RegOtherSubmitModel>();
    other->password = "secret-password";
    other->authCode = "secret-code";
    other->firstPage();
    auto mobile = model<RegMobileSubmitModel>();
    pass(0.1);
    mobile->smsAuthCode = "secret-sms";
    mobile->token = "secret-token";
    mobile->firstPage();
    auto token = model<RegMobileTokenModel>();
    token->getMobileToken_sessionId_authCode(std::string("1"), std::string("s"), std::string("secret-code"));
    pass(0.3);
    const std::string text = log.text();
    // Without this guard an empty log would pass all the searches below.
    ASSERT_NE(text.find("home/login"), std::string::npos) << "the requests were logged";
    // The values are distinct and none contains another, so a hit names the exact field that
    // leaked. secret-code stands for two of them, the authCode of the submit and that of the token
    // request.
    for (const char* secret : {"secret-access", "secret-refresh", "secret-pwd", "secret-password", "secret-code",
                               "secret-sms", "secret-token"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(RegModels, TheStaffSignInSendsEveryFieldAndCachesNoTokens) {
    http->on("POST", "/v1/home/login",
             StubAnswer::envelope(Value::object({{"AccessToken", "a-9"}, {"RefreshToken", "r-9"}, {"ExpireTime", 7200}})));
    // This model is made through ZTDataModel with no observer, so the test reads the result from
    // the model itself.
    auto login = ZTDataModel::modelWithObserver<ThirdLoginModel>(nullptr);
    login->login_pwd_type_verifyCode_sessionId(std::string("100801"), std::string("cipher"), 1, std::nullopt, std::nullopt);
    pass(0.3);
    const auto& sent = http->last("/v1/home/login");
    EXPECT_EQ(sent.formValue("loginType"), "1");
    EXPECT_EQ(sent.formValue("solutionCode"), "corvane");
    EXPECT_EQ(sent.formValue("account"), "100801");
    EXPECT_EQ(sent.formValue("pwd"), "cipher");
    // Here absent values are sent as empty text, unlike the registration requests, which leave
    // them out. The comparison would fail if the key were missing.
    EXPECT_EQ(sent.formValue("verifyCode"), "");
    EXPECT_EQ(sent.formValue("sessionId"), "");
    EXPECT_FALSE(sent.formValue("pageIndex"));
    ASSERT_EQ(login->resultArray.size(), 1u);
    // A second model of the same type reads the cache afresh. Had the first one stored its answer,
    // the tokens would turn up here.
    auto again = ZTDataModel::modelWithObserver<ThirdLoginModel>(nullptr);
    again->loadCache();
    EXPECT_TRUE(again->resultArray.empty()) << "the token answer is not kept";
}

}  // namespace
