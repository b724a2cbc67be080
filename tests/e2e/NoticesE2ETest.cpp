// End to end on the loopback devserver: the notice tile lists the sample notices and a notice
// read shows read on return, also after a pull-down; from the two-list layout a system message
// opens its screen after the server took the read mark; a push the client was launched from opens
// its screen once the main screen shows; and on one data root the launch picture shows at the
// third opening of its page (list stored, then picture stored), followed by the main screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/plan/view/MyStudyViewController.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/advert/ProjectAdvertisementPageViewController.h"
#include "app/shell/view/notice/MessageNocticeViewController.h"
#include "app/shell/view/notice/NoticeDetailViewController.h"
#include "platform/framework/ImageCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

class Notices : public e2e_test::LaunchedClient {
protected:
    void launchWith(const pf::Value& options) {
        delegate = std::make_shared<AppDelegate>();
        pf::ui::Application::shared().setDelegate(delegate);
        delegate->didFinishLaunching(options);
    }
    void TearDown() override {
        pf::ui::Application::shared().setDelegate({});
        LaunchedClient::TearDown();
    }
    pf::ui::NavigationController& nav() const { return *delegate->navigationController; }
    bool settled() const { return !nav().isTransitioning(); }
    MessageNocticeViewController* openNoticeTile() {
        auto* main = top<MainViewController>();
        for (const auto& item : main->scrollView->bottomView->btns) {
            if (item->title != "通知公告") continue;
            const double bottom = item->convertRectTo(item->bounds(), delegate->window().get()).maxY();
            const double height = delegate->window()->bounds().size.height;
            if (bottom > height) pf::ui::drag(main->mainScrollView, 0, height - bottom - 20);
            pf::ui::tap(*item->btn);
        }
        waitFor([this] {
            auto* list = top<MessageNocticeViewController>();
            return list && settled() && !list->noticeListModel->noticeDataArray.empty();
        });
        return top<MessageNocticeViewController>();
    }
    static bool unread(MessageNocticeViewController& list, int row) {
        auto cell = std::dynamic_pointer_cast<NoticeListRemindCell>(list.noticeTableView->cellForRowAtIndexPath({0, row}));
        return cell && !cell->tishiImage->hidden();
    }
    void back() {
        auto* screen = dynamic_cast<BaseViewController*>(nav().topViewController().get());
        const auto depth = nav().viewControllers().size();
        pf::ui::tap(*screen->navigationView()->m_leftBtn());
        waitFor([&] { return settled() && nav().viewControllers().size() < depth; });
    }
};

TEST_F(Notices, TheNoticeTileListsTheSampleNoticesAndANoticeReadShowsRead) {
    launchWith(pf::Value::object({}));
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    auto* list = openNoticeTile();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->noticeListModel->totalCount(), 24);
    EXPECT_EQ(list->noticeListModel->noticeDataArray.size(), 10u);
    ASSERT_TRUE(unread(*list, 0));
    pf::ui::tap(*list->noticeTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(waitFor([this] {
        auto* detail = top<NoticeDetailViewController>();
        return detail && settled() && detail->noticeDetailModel->noticeDataEntity;
    }));
    auto* detail = top<NoticeDetailViewController>();
    EXPECT_EQ(detail->attachLabel->text(), "附件1：关于开展2026.pdf\n附件2：关于开展2026.pdf\n");
    back();
    EXPECT_FALSE(unread(*list, 0));
    list->noticeTableView->beginReloadingDataHeader();
    const auto asked = server.receivedAt("/v1/37/notice/noticelist").size();
    ASSERT_TRUE(waitFor([&] { return server.receivedAt("/v1/37/notice/noticelist").size() > asked && settled(); }));
    waitFor([&] { return list->noticeListModel->noticeDataArray.front()->IsRead == 1; });
    EXPECT_EQ(list->noticeListModel->noticeDataArray.front()->IsRead, 1) << "the server kept the reading";
    EXPECT_FALSE(unread(*list, 0));
}

TEST_F(Notices, ASystemMessageOpensItsScreenAfterTheReadMark) {
    launchWith(pf::Value::object({}));
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    auto messages = pf::fw::makeBoard<MessageNocticeViewController>();
    messages->setFromSetting(true);
    nav().pushViewController(messages, true);
    ASSERT_TRUE(waitFor([&] { return settled() && messages->messageListModel->messageDataArray.size() == 10; }));
    messages->segmentView->setSelectedSegmentIndex(1);
    messages->segmentAction();
    pf::RunLoop::main().runFor(0.1);
    pf::ui::tap(*messages->messageTableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(waitFor([this] { return top<MyStudyViewController>() && settled(); }));
    EXPECT_EQ(top<MyStudyViewController>()->planId, 9001);
    const auto marks = server.receivedAt("/v1/37/message/setread");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front().formValue("id"), "4002");
    back();
    messages->emptyViewTap();
    // The list is empty while the first page is on its way again.
    ASSERT_TRUE(waitFor([&] {
        const auto& rows = messages->messageListModel->messageDataArray;
        return rows.size() > 1 && rows[1]->Status == 1;
    }))
        << "later lists show the message read";
}

TEST_F(Notices, ALaunchPushOpensItsScreenOnceTheMainScreenShows) {
    const pf::Value push = pf::Value::object({{"noticeTypeId", 1}, {"noticeObjectId", 3005}, {"aps", pf::Value::object({})}});
    launchWith(pf::Value::object({{pf::fw::ApplicationBase::remoteNotificationKey, push}}));
    options.launchPush = true;
    options.pictures = true;
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    EXPECT_TRUE(std::any_of(walked.shots.begin(), walked.shots.end(), [](const auto& f) { return f.find("launch-push") != std::string::npos; }));
    const auto asked = server.receivedAt("/v1/37/notice/getdetail");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().formValue("id"), "3005");
    EXPECT_NE(top<MainViewController>(), nullptr);
    const auto& stack = nav().viewControllers();
    EXPECT_EQ(std::count_if(stack.begin(), stack.end(), [](const auto& s) { return s->className() == "MainViewController"; }), 1);
}

TEST_F(Notices, TheLaunchPictureShowsAtItsPagesThirdOpening) {
    options.pictures = true;
    launchWith(pf::Value::object({}));
    ASSERT_TRUE(walk().reachedMain);
    bool shown = false;
    for (int opening = 1; opening <= 3; ++opening) {
        closeClient();
        pf::RunLoop::main().runUntilIdle();
        launchWith(pf::Value::object({}));
        const auto walked = walk();
        ASSERT_TRUE(walked.reachedMain) << opening << walked.failure;
        std::shared_ptr<ProjectAdvertisementPageViewController> page;
        for (const auto& screen : nav().viewControllers())
            if (auto found = std::dynamic_pointer_cast<ProjectAdvertisementPageViewController>(screen)) page = found;
        ASSERT_NE(page, nullptr) << opening;
        shown = page->timer != nullptr;
        EXPECT_EQ(shown, opening == 3) << opening;
        const bool drawn = std::any_of(walked.shots.begin(), walked.shots.end(),
                                       [](const auto& f) { return f.find("advertisement") != std::string::npos; });
        EXPECT_EQ(drawn, opening == 3) << opening;
        if (opening == 2) {
            ASSERT_TRUE(page->shownRecordAddress());
            ASSERT_TRUE(waitFor([&] { return pf::fw::ImageCache::shared().contains(*page->shownRecordAddress()); }))
                << "the picture reached the cache";
        }
    }
    EXPECT_TRUE(shown);
}

}  // namespace
