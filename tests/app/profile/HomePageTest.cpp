// Another learner's home page as a learner uses it: the placeholders before the summary, the
// labels from it (hours with two decimals, the photo's full address), one gift per tap until the
// answer, the remaining count and the button off at none, the failure texts and the notification.
#include <gtest/gtest.h>

#include "app/profile/model/HomePageModel.h"
#include "app/profile/model/PageInfoShare.h"
#include "app/profile/view/home/OtherPageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/profile/ProfileTestSupport.h"

using namespace profile_test;

namespace {

const char* const kHomePath = "/v1/37/user/homepage";
const char* const kSendPath = "/v1/37/flower/sendflower";

// Hours and remaining flowers vary between tests; the other numbers are fixed and differ from one
// another, so a label filled from the wrong member shows.
Value summary(double hours, std::int64_t remain, const char* logo = "http://cdn/photo.png") {
    return Value::object({{"UserLogo", logo}, {"PointAll", 1260}, {"ReceiveFlowerCount", 8}, {"LearnDayCount", 86}, {"LearnHourCount", hours},
                          {"LearnCourseCount", 14}, {"LearnTargetCount", 2}, {"QuizCount", 5}, {"NoteCount", 11}, {"RemainFlowerCount", remain}});
}

class HomePage : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The remaining count lives in a shared instance that outlasts a test. Without clearing
        // it, a 0 left by the gift test would reach the next page opened.
        PageInfoShare::sharedInstance().setRemainfl(std::nullopt);
    }
    // The user id and title are set before the page is presented, since presenting it starts the
    // summary request. The 0.3 seconds at the end are enough for an immediate answer but not for
    // one delayed by a second or more.
    std::shared_ptr<OtherPageViewController> openPage() {
        page = pf::fw::makeBoard<OtherPageViewController>();
        page->setUserId(1002);
        page->setHomeTitle("张三的主页");
        host = show(pf::fw::makeBoard<BaseViewController>());
        page->setSuperView(host->view());
        host->presentViewController(page, false);
        pass(0.3);
        return page;
    }
    std::string right(const std::shared_ptr<OtherCell>& cell) const { return cell->rightLabel->text(); }

    std::shared_ptr<pf::ui::NavigationController> host;
    std::shared_ptr<OtherPageViewController> page;
};

TEST_F(HomePage, ShowsPlaceholdersThenTheSummaryWithHoursInTwoDecimals) {
    // The answer comes after 2 seconds. Opening takes 0.3, so the first checks see the
    // placeholders, and the further 2.5 bring the total to 2.8, past the answer.
    http->on("POST", kHomePath, StubAnswer::envelope(summary(12.5, 3)).after(2));
    openPage();
    EXPECT_EQ(page->pointLabel->text(), "0");
    EXPECT_EQ(right(page->dayCell), "0天");
    EXPECT_EQ(right(page->timeCell), "0学时");
    // The button stays off until the summary has told how many flowers remain.
    EXPECT_FALSE(page->sendBtn->enabled());
    EXPECT_EQ(http->last(kHomePath).formValue("queryUserID"), "1002");
    pass(2.5);
    EXPECT_EQ(page->pointLabel->text(), "1260");
    EXPECT_EQ(page->flowerLabel->text(), "8");
    EXPECT_EQ(right(page->dayCell), "86天");
    // The two decimals belong to a received value: 12.5 becomes 12.50, while the placeholder above
    // is a bare 0.
    EXPECT_EQ(right(page->timeCell), "12.50学时");
    EXPECT_EQ(right(page->courseCell), "14门");
    EXPECT_EQ(right(page->trainCell), "2个");
    EXPECT_EQ(right(page->questionCell), "5个");
    EXPECT_EQ(right(page->noteCell), "11条");
    EXPECT_EQ(page->photoView->address(), "http://cdn/photo.png");
    EXPECT_TRUE(page->sendBtn->enabled());
    EXPECT_EQ(page->remainLabel->text(), "剩余3朵");
    // The notes row is the last one, so it has no separating line below it.
    EXPECT_TRUE(page->noteCell->line->hidden());
}

TEST_F(HomePage, OneGiftPerTapUntilTheAnswerThenTheButtonGoesOffAtNone) {
    // The first summary leaves one flower to give and the next one none, matching the gift's
    // answer of 0.
    http->onSequence("POST", kHomePath, {StubAnswer::envelope(summary(3, 1)), StubAnswer::envelope(summary(3, 0))});
    http->on("POST", kSendPath, StubAnswer::envelope(Value::object({{"FromUserRemainFlowerCount", 0}})).after(1));
    std::optional<std::int64_t> posted;
    // The block writes to a local variable of this test, so the observer must be removed before
    // the test ends. Keep to EXPECT in between, as a failing ASSERT would return before the
    // removal.
    pf::NotificationCenter::defaultCenter().addObserver(this, OtherPageViewController::kFlowerNotification, nullptr,
                                                        [&posted](const pf::Notification& n) { posted = n.userInfo.get("flowerCount")->toInt(); });
    openPage();
    // Taken after the page has opened, so the first request does not count as the repeated one.
    const auto summaries = http->count(kHomePath);
    pf::ui::tap(*page->sendBtn);
    // The gift's answer takes a second, so the second tap falls while the first is still waiting
    // and must not send another flower.
    pf::ui::tap(*page->sendBtn);
    pass(1.5);
    EXPECT_EQ(http->count(kSendPath), 1u);
    EXPECT_EQ(http->last(kSendPath).formValue("toUserId"), "1002");
    EXPECT_EQ(http->last(kSendPath).formValue("flowerCount"), "1");
    EXPECT_EQ(page->remainLabel->text(), "剩余0朵");
    EXPECT_FALSE(page->sendBtn->enabled());
    EXPECT_EQ(PageInfoShare::sharedInstance().remainfl, 0);
    EXPECT_EQ(posted, 0);
    EXPECT_GT(http->count(kHomePath), summaries) << "the summary is asked again for the new flower count";
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

struct FailureCase {
    StubAnswer answer;
    const char* tip;
};

class HomePageFailures : public HomePage, public ::testing::WithParamInterface<FailureCase> {};

// The gift's answers come in the code envelope, never in the error one, so a refusal shows the
// page's own text too.
TEST_P(HomePageFailures, ShowThePagesOwnTextAndLetTheLearnerTapAgain) {
    http->on("POST", kHomePath, StubAnswer::envelope(summary(1, 2)));
    http->on("POST", kSendPath, GetParam().answer);
    openPage();
    pf::ui::tap(*page->sendBtn);
    pass();
    EXPECT_FALSE(pf::ui::findViewsByText(*window, GetParam().tip, pf::ui::Visibility::Any).empty());
    // The flag that holds back further taps must be released on a failure too, or the second tap
    // below would send nothing.
    EXPECT_FALSE(page->isSend);
    pass(3);  // the tip over the page goes first
    pf::ui::tap(*page->sendBtn);
    pass();
    EXPECT_EQ(http->count(kSendPath), 2u);
}

// The second case carries code 2 and a reason from the server, and still the page's own text is
// expected, the same as for a request that fails.
INSTANTIATE_TEST_SUITE_P(Cases, HomePageFailures,
                         ::testing::Values(FailureCase{StubAnswer::failure(), "送花失败"},
                                           FailureCase{StubAnswer::envelope(Value(), 2, "您的鲜花已送完"), "送花失败"}));

TEST_F(HomePage, SummaryFailureAndTheCachePerAccount) {
    http->on("POST", kHomePath, StubAnswer::failure());
    openPage();
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "获取他人主页信息失败", pf::ui::Visibility::Any).empty());
    EXPECT_EQ(page->pointLabel->text(), "0");
    // The failing rule has to be removed first, because the stub answers with the first rule that
    // matches.
    http->clearRules();
    http->on("POST", kHomePath, StubAnswer::envelope(summary(7, 0)));
    page->homePageModel->firstPage();
    pass();
    // A separate model reads the cache, so the value must come from storage and not from the
    // page's own model.
    auto cached = pf::fw::Model::modelWithObserver<HomePageModel>(nullptr);
    cached->loadCache();
    ASSERT_TRUE(cached->homeInfo);
    EXPECT_EQ(cached->homeInfo->LearnHourCount, 7);
    EXPECT_EQ(right(page->timeCell), "7.00学时");
    // The cache belongs to the account stored under this key. After changing it, the summary saved
    // a moment ago must not be found.
    pf::UserDefaults::standard().set("lastLoginAccount", Value("张三"));
    auto others = pf::fw::Model::modelWithObserver<HomePageModel>(nullptr);
    others->loadCache();
    EXPECT_FALSE(others->homeInfo) << "another account on the device has no summary yet";
}

}  // namespace
