// End to end on the loopback devserver: the sample learner opens the discussion module from the
// main screen, pages through the boards and a board's topics, likes a topic (and again, which the
// server answers as liked before), writes a topic that then heads the board's list; with the
// server gone a new topic waits in the offline queue and reaches the server once it is back and
// the queue replays.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/discuss/view/DiscussListViewController.h"
#include "app/discuss/view/DiscussMainViewController.h"
#include "app/discuss/view/MyQACreateViewController.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

// Plays the discussion module as a learner would, by taps, scrolling and typing, and reads the
// result from the screens' arrays, from tips in the window and from the requests the server kept.
// One test goes from the main screen through boards and topics with the server up; the other opens
// a board directly, stops the server and follows a topic through the offline queue. Launching is
// left to each test, and every step waits for its visible effect before the next begins.
class DiscussionsE2E : public e2e_test::LaunchedClient {
protected:
    // The reachability override sits in a shared object and would carry over into later tests.
    // Lifting it here also covers a test that an assertion ended early.
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        LaunchedClient::TearDown();
    }
    bool shows(const std::string& text) const { return !pf::ui::findViewsByText(*delegate->window(), text).empty(); }
    // Scrolls one point past the end, which makes the table ask for its next page: content 1000
    // high in a frame of 600 gives offset 401. Content shorter than the frame gives 1, never a
    // negative offset.
    static void toEnd(pf::ui::TableView& table) {
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.frame().size.height) + 1});
    }
    std::vector<devserver::Request> creates() const {
        std::vector<devserver::Request> out;
        // Keeps paths with exactly one segment between the version and "/quiz/create". In
        // "/v1/37/quiz/create" the first slash from position 4 on is at 6, where "/quiz/create"
        // starts too; one more segment in between would move the match to a later place and drop
        // the request.
        for (const auto& request : server.received())
            if (request.path.ends_with("/quiz/create") && request.path.find("/quiz/create") == request.path.find('/', 4))
                out.push_back(request);
        return out;
    }
    // Writes a topic in the open board's editor and sends it.
    std::shared_ptr<MyQACreateViewController> writeTopic(DiscussListViewController& list, const std::string& text) {
        pf::ui::tap(*list.navigationView()->m_rightBtn());
        auto editor = list.createCtrl;
        // The text view does not exist until the editor has built its view, so typing has to wait
        // for it.
        if (!editor || !waitFor([&] { return editor->textViewComment != nullptr; })) return nullptr;
        editor->textViewComment->becomeFirstResponder();
        pf::ui::typeText(*editor->textViewComment, text);
        pf::ui::tap(*editor->navigationView()->m_rightBtn());
        // Returns without waiting for the sending to end; the caller waits for the new row or the
        // queue tip.
        return editor;
    }
};

TEST_F(DiscussionsE2E, TheLearnerPagesBoardsAndTopicsLikesAndWritesATopic) {
    launch();
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    auto& navigation = *delegate->navigationController;
    auto module = pf::ui::findViewsByText(*delegate->window(), "讨论区");
    ASSERT_FALSE(module.empty());
    pf::ui::tap(*module.front());
    DiscussMainViewController* boards = nullptr;
    // The pointer is fetched anew on each poll, since top<>() gives null until the screen is up.
    // Ten rows are the first page.
    ASSERT_TRUE(waitFor([&] {
        boards = top<DiscussMainViewController>();
        return boards && boards->mArray.size() == 10;
    }));
    EXPECT_EQ(boards->navigationView()->m_titleLabel()->text(), "讨论区");
    pf::RunLoop::main().runFor(0.5);
    toEnd(*boards->mTableView);
    // The second page is a short one: 10 boards and 2 more.
    ASSERT_TRUE(waitFor([&] { return boards->mArray.size() == 12; }));

    boards->mTableView->setContentOffset({0, 0});
    boards->mTableView->tapRow({0, 0});
    DiscussListViewController* list = nullptr;
    ASSERT_TRUE(waitFor([&] {
        list = top<DiscussListViewController>();
        return list && list->mArray.size() == 10;
    }));
    pf::RunLoop::main().runFor(0.5);
    toEnd(*list->mTableView);
    ASSERT_TRUE(waitFor([&] { return list->mArray.size() == 20; }));
    // Back to the top, so that the fourth row is on screen when its cell is asked for.
    list->mTableView->setContentOffset({0, 0});
    pf::RunLoop::main().runFor(0.5);

    // The fourth topic ("一行短话题") has no likes yet.
    auto cell = std::dynamic_pointer_cast<DiscussListTableViewCell>(list->mTableView->cellForRowAtIndexPath({0, 3}));
    ASSERT_TRUE(cell && cell->item);
    // The id is copied out because the row is looked up by it after the like, independent of cell
    // or position.
    const std::int64_t liked = *cell->item->Id;
    pf::ui::tap(*cell->diggBtn);
    ASSERT_TRUE(waitFor([&] { return shows("点赞成功"); }));
    auto likedRow = std::find_if(list->mArray.begin(), list->mArray.end(), [&](const auto& r) { return r->Id == liked; });
    ASSERT_NE(likedRow, list->mArray.end());
    EXPECT_EQ((*likedRow)->DiggCount, std::optional<std::int64_t>(1));
    ASSERT_TRUE(waitFor([&] { return !shows("点赞成功"); }));
    // The cell is fetched again, as the table may have rebuilt its rows since the first like.
    cell = std::dynamic_pointer_cast<DiscussListTableViewCell>(list->mTableView->cellForRowAtIndexPath({0, 3}));
    pf::ui::tap(*cell->diggBtn);
    ASSERT_TRUE(waitFor([&] { return shows("您已点赞"); }));
    ASSERT_TRUE(waitFor([&] { return !shows("您已点赞"); }));

    auto editor = writeTopic(*list, "端到端写的新话题");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return !list->mArray.empty() && list->mArray.front()->Content == "端到端写的新话题"; }));
    EXPECT_EQ(list->mArray.front()->User->UserName, std::optional<std::string>("learner"));
    ASSERT_TRUE(waitFor([&] { return !navigation.presentedViewController(); }));
}

TEST_F(DiscussionsE2E, WithTheServerGoneANewTopicWaitsAndArrivesWhenItIsBack) {
    launch();
    ASSERT_TRUE(walk().reachedMain);
    auto board = pf::fw::makeBoard<DiscussListViewController>();
    // A hand-made board stands in for the walk through the board list; it must be set before the
    // push, and the topics are then loaded while the server is still up.
    auto item = std::make_shared<BoardItem>();
    item->Id = 1;
    item->Title = "安全生产";
    item->CreateEnabled = 1;
    board->setItem(item);
    delegate->navigationController->pushViewController(board, false);
    ASSERT_TRUE(waitFor([&] { return !board->mArray.empty(); }));
    pf::RunLoop::main().runFor(0.5);
    // Kept for the restart: the client goes on using the address it was launched with, so the
    // server has to come back on the same port.
    const int port = server.port();
    server.stop();
    pf::net::Reachability::shared().setStatusForTests(0);

    ASSERT_TRUE(writeTopic(*board, "断网时写的话题"));
    ASSERT_TRUE(waitFor([&] { return shows(MyQACreateViewController::kQueuedTip); }));
    ASSERT_TRUE(waitFor([&] { return !delegate->navigationController->presentedViewController(); }));
    auto queue = OfflineDataManage::sharedInstance();
    ASSERT_EQ(queue->getOfflineDataCount(), 1);

    server.start(port);
    pf::net::Reachability::shared().setStatusForTests(2);
    // The replay is started by hand, after both the server and the reachability status are back.
    queue->startSynchronousOfflineData();
    ASSERT_TRUE(waitFor([&] { return !creates().empty(); }));
    EXPECT_EQ(creates().back().formValue("content"), "断网时写的话题");
    EXPECT_EQ(creates().back().formValue("boardId"), "1");
    // An absent token becomes an empty string, so a replayed request without one fails here as
    // well.
    EXPECT_FALSE(creates().back().formValue("accessToken").value_or("").empty());
}

}  // namespace
