// The head-image upload and the flower requests as the server receives them: the multipart form
// with the head-image file, a second upload cancelling the first, a refusal with Code 0 cached per
// account, and the two flower requests' forms, cancelling and answers.
#include <gtest/gtest.h>

#include <fstream>

#include "app/service/request/ApiRoutine.h"
#include "app/settings/model/SendflowerModel.h"
#include "app/settings/model/UpLoadUserImgModel.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "tests/app/settings/SettingsTestSupport.h"

using namespace settings_test;

namespace {

const char* const kUploadPath = "/v1/user/uploaduserimg";

// Counts how requests end, for the models that report to it. The counts are shared within a test,
// so one success after two requests means that the other never reported one.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            if (m.state() == pf::fw::MessageState::Succeeded) ++succeeded;
            if (m.state() == pf::fw::MessageState::Failed) ++failed;
        });
    }
    int succeeded = 0;
    int failed = 0;
};

class HeadImageAndFlowers : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        AppConfig::shareInstance().httpUrlBase = "http://server";
    }
    // The path contains the account's name, so the file belongs to the account current at this
    // moment. Binary mode keeps the bytes from being translated on the way to disk.
    static void writeHeadImage(const std::string& bytes) {
        std::filesystem::create_directories(pf::AppPaths::documents());
        std::ofstream(ApiRoutine::headImagePath(), std::ios::binary) << bytes;
    }
    template <class T>
    std::shared_ptr<T> model() {
        return pf::fw::Model::modelWithObserver<T>(listener);
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(HeadImageAndFlowers, UploadSendsTheTokenAndTheHeadImageFileAsTheImagePart) {
    // A hex escape swallows all hex digits that follow it, so the text after the last escape has
    // to begin with a letter beyond f, as j does.
    writeHeadImage("\xFF\xD8\xFFjpeg-bytes");
    http->on("POST", kUploadPath, StubAnswer::envelope(Value::object({{"Status", 0}, {"UserLogo", "http://server/headimage/1.jpg"}})));
    auto upload = model<UpLoadUserImgModel>();
    upload->upLoadUserImg();
    pass();
    const auto& sent = http->last(kUploadPath);
    EXPECT_EQ(sent.formValue("accessToken"), "token-learner");
    const auto* image = sent.part("image");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes, "\xFF\xD8\xFFjpeg-bytes");
    EXPECT_EQ(image->contentType, "image/jpeg");
    ASSERT_TRUE(upload->entity);
    EXPECT_EQ(upload->entity->UserLogo, "http://server/headimage/1.jpg");
    EXPECT_EQ(ApiRoutine::headImagePath(), (pf::AppPaths::documents() / "imageName_learner.jpg").string());
}

TEST_F(HeadImageAndFlowers, SecondUploadCancelsTheFirstAndOnlyItsAnswerArrives) {
    writeHeadImage("\xFF\xD8\xFF");
    // The two-second delay keeps the first upload under way when the second starts; with an
    // immediate answer there might be nothing left to cancel.
    http->on("POST", kUploadPath, StubAnswer::envelope(Value::object({{"Status", 0}, {"UserLogo", "answer"}})).after(2));
    auto first = model<UpLoadUserImgModel>();
    auto second = model<UpLoadUserImgModel>();
    first->upLoadUserImg();
    second->upLoadUserImg();
    pass(3);
    EXPECT_EQ(listener->succeeded, 1);
    // The cancelling reaches across model objects: the second instance stops the upload of the
    // first, which is left without an entity.
    EXPECT_FALSE(first->entity);
    ASSERT_TRUE(second->entity);
    EXPECT_EQ(second->entity->UserLogo, "answer");
}

TEST_F(HeadImageAndFlowers, RefusalWithCodeZeroIsCachedPerAccountAndAFailureKeepsTheEntity) {
    writeHeadImage("GIF89a");
    // The envelope's own code is 0 and only the inner Status is 3, so the request counts as
    // succeeded and its answer is cached although it is a refusal.
    http->on("POST", kUploadPath, StubAnswer::envelope(Value::object({{"Status", 3}, {"Message", "格式"}})));
    auto upload = model<UpLoadUserImgModel>();
    upload->upLoadUserImg();
    pass();
    EXPECT_EQ(upload->getCacheKey(), pf::md5Upper("UpLoadUserImgModel&learner"));
    // A fresh model that sends no request, so what it holds after loadCache() can only come from
    // the cache.
    auto reread = model<UpLoadUserImgModel>();
    reread->loadCache();
    ASSERT_TRUE(reread->entity);
    EXPECT_EQ(reread->entity->Status, 3);
    http->clearRules();
    // Now the envelope itself carries code 7. The request fails, and the entity from the earlier
    // answer stays in place.
    http->on("POST", kUploadPath, StubAnswer::envelope(Value(), 7, "refused"));
    upload->upLoadUserImg();
    pass();
    EXPECT_EQ(listener->failed, 1);
    EXPECT_EQ(upload->entity->Status, 3);
    // The account is part of the cache key, so after this change the entry stored for the learner
    // is no longer found.
    pf::UserDefaults::standard().set("lastLoginAccount", Value("张三"));
    auto other = model<UpLoadUserImgModel>();
    other->loadCache();
    EXPECT_FALSE(other->entity);
}

TEST_F(HeadImageAndFlowers, FlowerRequestsSendTheirFormsAndTakeTheirAnswers) {
    http->on("POST", "/v1/37/flower/sendflower", StubAnswer::envelope(Value::object({{"FromUserRemainFlowerCount", 2}})));
    http->on("POST", "/v1/37/flower/changeflower",
             StubAnswer::envelope(Value::object({{"RemainFlowerCount", 5}, {"ReceiveFlowerCount", 1}, {"SendFlowerCount", 4}, {"AvailabilityPoint", 90}})));
    auto send = model<SendflowerModel>();
    // Receiver and count are set before firstPage(), which sends them; the numbers go out as text.
    send->setUserID(1002);
    send->setCount(1);
    send->firstPage();
    auto change = model<ChangeFlowerModel>();
    change->changeFlower(3);
    // One pass serves both requests: giving flowers and changing them do not cancel each other.
    pass();
    const auto& gift = http->last("/v1/37/flower/sendflower");
    // The whole form is compared, so an additional field would fail here as well.
    EXPECT_EQ(gift.form, (pf::net::Pairs{{"accessToken", "token-learner"}, {"toUserId", "1002"}, {"flowerCount", "1"}}));
    EXPECT_EQ(http->last("/v1/37/flower/changeflower").form, (pf::net::Pairs{{"accessToken", "token-learner"}, {"flowerCount", "3"}}));
    ASSERT_TRUE(send->sendInfo);
    EXPECT_EQ(send->sendInfo->FromUserRemainFlowerCount, 2);
    ASSERT_TRUE(change->entity);
    EXPECT_EQ(change->entity->RemainFlowerCount, 5);
    EXPECT_EQ(change->entity->AvailabilityPoint, 90);
}

TEST_F(HeadImageAndFlowers, SecondGiftCancelsTheFirstAndAFailureKeepsTheLastAnswer) {
    http->on("POST", "/v1/37/flower/sendflower", StubAnswer::envelope(Value::object({{"FromUserRemainFlowerCount", 4}})).after(2));
    // Here a single model sends twice, while the uploads above came from two; the request under
    // way is cancelled in both cases.
    auto send = model<SendflowerModel>();
    send->firstPage();
    send->firstPage();
    pass(3);
    EXPECT_EQ(listener->succeeded, 1) << "the first gift was cancelled";
    ASSERT_TRUE(send->sendInfo);
    EXPECT_EQ(send->sendInfo->FromUserRemainFlowerCount, 4);
    http->clearRules();
    http->on("POST", "/v1/37/flower/sendflower", StubAnswer::envelope(Value(), 2, "您的鲜花已送完"));
    send->firstPage();
    pass();
    EXPECT_EQ(listener->failed, 1);
    // The failed request leaves the 4 from the second gift untouched.
    EXPECT_EQ(send->sendInfo->FromUserRemainFlowerCount, 4);
}

}  // namespace
