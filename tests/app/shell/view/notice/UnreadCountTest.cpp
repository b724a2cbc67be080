// The main screen asks a learner's unread-notice count on every appearance, from a model of its
// own that also reads the stored count; a visitor's main screen never asks.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/plan/view/MyStudyViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/notice/NoticeListModel.h"
#include "tests/app/shell/view/HomeFixture.h"

using pf::net::StubAnswer;

namespace {

constexpr const char* kCount = "/v1/37/notice/getunreadcount";

class UnreadCount : public home_test::HomeFixture {};

TEST_F(UnreadCount, ALearnersMainScreenAsksOnEveryAppearance) {
    learner();
    http->on("POST", kCount, StubAnswer::envelope(pf::Value::object({{"UnReadCount", 4}})));
    open();
    EXPECT_EQ(http->count(kCount), 1u);
    ASSERT_TRUE(main->noticeModel);
    EXPECT_EQ(main->noticeModel->unreadCount, 4);
    nav->pushViewController(pf::fw::makeBoard<MyStudyViewController>(), false);
    pass();
    nav->popViewControllerAnimated(false);
    pass();
    EXPECT_EQ(http->count(kCount), 2u);
}

TEST_F(UnreadCount, AVisitorsMainScreenNeverAsks) {
    AppConfig::shareInstance().vistProjectId = "37";
    VisitConfig::sharedInstance().setIsVisit(true);
    answerProject("37");
    open();
    EXPECT_EQ(http->count(kCount), 0u);
    EXPECT_EQ(main->noticeModel, nullptr);
}

}  // namespace
