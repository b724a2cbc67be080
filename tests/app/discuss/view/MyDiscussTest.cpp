// "我的讨论" driven as a learner does: opened from the boards screen with both first pages asked
// together, tabs by tap and by swipe, 20-row paging to its end, the rows of both lists (board
// label, title, heights), likes from a row and from the topic detail, a deletion in the detail
// removing the row and reloading both lists, the empty view and its reload, and a row opening the
// topic.
#include <gtest/gtest.h>

#include "app/discuss/view/DiscussMainViewController.h"
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/discuss/view/own/MyDiscussCell.h"
#include "app/discuss/view/own/MyDiscussViewController.h"
#include "platform/ui/MainScreen.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Shots.h"

using namespace discuss_test;

namespace {

// `count` own topics from id `from`: every third without a title, on the board `board`.
pf::ValueList ownTopics(std::int64_t from, std::int64_t count, const std::string& board = "安全生产") {
    // Ids that divide by 3 get an empty title, not a missing one: ids 1 to 3 give "标题1", "标题2" and
    // "".
    pf::ValueList rows = topics(from, count);
    for (auto& row : rows) {
        const std::int64_t id = row.get("Id")->toInt();
        row.set("Title", id % 3 == 0 ? std::string() : "标题" + std::to_string(id));
        row.set("BoardTitle", board);
    }
    return rows;
}

struct BoardName {
    const char* board;
    const char* shown;
};

class BoardNames : public ::testing::TestWithParam<BoardName> {};

TEST_P(BoardNames, AreCutAfterEightUnitsAtACharacterBoundary) {
    EXPECT_EQ(MyDiscussCell::boardText(GetParam().board), GetParam().shown);
}

// Length is counted in UTF-16 units, of which the emoji takes two. After seven characters it would
// fill units 8 and 9, so cutting at eight would split it and the cut moves back to seven. After
// six it ends exactly at unit 8 and stays, and the character behind it is dropped. Exactly eight
// units get no ellipsis.
INSTANTIATE_TEST_SUITE_P(, BoardNames,
                         ::testing::Values(BoardName{"", ""}, BoardName{"一二三四五六七八", "一二三四五六七八"},
                                           BoardName{"一二三四五六七八九", "一二三四五六七八…"},
                                           BoardName{"一二三四五六七😀八", "一二三四五六七…"},
                                           BoardName{"一二三四五六😀八", "一二三四五六😀…"}));

class MyDiscuss : public DiscussScreens {
protected:
    void SetUp() override {
        DiscussScreens::SetUp();
        // Read after the base SetUp has run; the paging checks use it as the width of one page.
        width = pf::ui::mainScreenBounds().size.width;
    }
    // Opens the boards screen and taps its "我的讨论".
    std::shared_ptr<MyDiscussViewController> open() {
        // The boards themselves are not needed, so their list is empty. A test has to stub both
        // topic lists before calling open(), because opening the screen asks for them at once.
        stub->on("POST", path("quiz/boardlist"), page(0, {}));
        auto boards = push(pf::fw::makeBoard<DiscussMainViewController>());
        pf::ui::tap(*boards->navigationView()->m_rightBtn());
        settle(0.6);
        // Gives null when some other screen is on top, since the cast then fails.
        return std::dynamic_pointer_cast<MyDiscussViewController>(nav->topViewController());
    }
    static void tapSegment(pf::ui::SegmentedControl& control, int index) {
        const auto rect = control.segmentRects().at(static_cast<std::size_t>(index));
        auto& root = pf::ui::rootOf(control);
        // The segment's centre is converted from the control's coordinates to those of the root
        // view, where the tap is delivered. An index out of range throws in at().
        pf::ui::tapAt(root, control.convertPointTo({rect.midX(), rect.midY()}, &root));
        settle(1);
    }
    static std::shared_ptr<MyDiscussCell> cell(MyTopicListViewController& list, int row) {
        return std::dynamic_pointer_cast<MyDiscussCell>(list.mTableView->cellForRowAtIndexPath({0, row}));
    }
    // Looks a topic up by its id and not by its position, and returns null when it is absent,
    // which the deletion test uses as its proof of removal.
    static std::shared_ptr<QuizItem> row(MyTopicListViewController& list, std::int64_t id) {
        for (const auto& topic : list.mArray)
            if (topic->Id == id) return topic;
        return nullptr;
    }
    void like(MyTopicListViewController& list, int at) {
        auto shown = cell(list, at);
        // A failed assertion here leaves just this helper, not the test that called it. The
        // argument is a row position: row 0 of ownTopics(1, …) is topic 1.
        ASSERT_TRUE(shown);
        pf::ui::tap(*shown->diggBtn);
        settle(0.3);
    }
    const std::string created_ = path("quiz/mycreatelist");
    const std::string joined_ = path("quiz/myjoinlist");
    const std::string digg_ = path("digg/createdigg");
    double width = 0;
};

TEST_F(MyDiscuss, OpensFromTheBoardsScreenAsksBothListsAndKeepsTabAndPageInStep) {
    stub->on("POST", created_, page(2, ownTopics(1, 2)));
    stub->on("POST", joined_, page(1, ownTopics(50, 1, "党建园地")));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "我的讨论");
    // Both lists are asked exactly once on opening, although only the published one is in view.
    for (const auto& at : {created_, joined_}) {
        ASSERT_EQ(sentTo(at), 1u) << at;
        EXPECT_EQ(stub->last(at).formValue("pageIndex"), "0");
        EXPECT_EQ(stub->last(at).formValue("pageSize"), "20");
    }
    EXPECT_EQ(screen->mSegmentedControl->selectedSegmentIndex(), 0);
    // The two lists lie side by side in the scroll view, the joined one a full screen width to the
    // right, so an offset of one width shows it.
    EXPECT_EQ(screen->myPublishVctrl->view()->frame().origin.x, 0);
    EXPECT_EQ(screen->myParticiptateVctrl->view()->frame().origin.x, width);
    // The list is a controller with a navigation bar of its own, which has to stay hidden under
    // the one of the enclosing screen.
    EXPECT_TRUE(screen->myPublishVctrl->navigationView()->hidden());
    EXPECT_EQ(screen->myPublishVctrl->mArray.size(), 2u);
    EXPECT_EQ(screen->myParticiptateVctrl->mArray.size(), 1u);
    tc::test::shot(*window, "discuss_my_published");

    tapSegment(*screen->mSegmentedControl, 1);
    EXPECT_EQ(screen->mScrollView->contentOffset().x, width);
    tc::test::shot(*window, "discuss_my_joined");
    // A drag over 0.6 of the width is enough to turn the page. The control has to follow swipes
    // just as the page followed the tap above, in both directions.
    pf::ui::drag(screen->mScrollView, width * 0.6, 0);
    settle(1);
    EXPECT_EQ(screen->mScrollView->contentOffset().x, 0);
    EXPECT_EQ(screen->mSegmentedControl->selectedSegmentIndex(), 0);
    pf::ui::drag(screen->mScrollView, -width * 0.6, 0);
    settle(1);
    EXPECT_EQ(screen->mSegmentedControl->selectedSegmentIndex(), 1);
}

TEST_F(MyDiscuss, PagesOfTwentyUntilTheServersTotal) {
    // 20 and 5 topics reach the total of 25, so the second drag must not send a third request and
    // the count stays at 2.
    stub->onSequence("POST", created_, {page(25, ownTopics(1, 20)), page(25, ownTopics(21, 5))});
    stub->on("POST", joined_, page(0, {}));
    auto screen = open();
    auto& list = *screen->myPublishVctrl;
    ASSERT_EQ(list.mArray.size(), 20u);
    dragToEnd(*list.mTableView);
    EXPECT_EQ(stub->last(created_).formValue("pageIndex"), "1");
    EXPECT_EQ(list.mArray.size(), 25u);
    dragToEnd(*list.mTableView);
    EXPECT_EQ(sentTo(created_), 2u);
}

// A pulled list of one's own topics that comes back shorter closes its header over the topics it has now.
TEST_F(MyDiscuss, APullDownThatComesBackShorterShowsOnlyTheNewTopics) {
    stub->onSequence("POST", created_, {page(20, ownTopics(1, 20)), page(2, ownTopics(40, 2))});
    stub->on("POST", joined_, page(0, {}));
    auto screen = open();
    auto& list = *screen->myPublishVctrl;
    ASSERT_EQ(list.mArray.size(), 20u);
    pullDown(list.mTableView);
    ASSERT_EQ(list.mArray.size(), 2u);
    EXPECT_EQ(list.mTableView->numberOfRowsInSection(0), 2);
    // Topic 40 comes only from the second answer, so finding it shows that the rows were replaced
    // and not merely cut to two.
    EXPECT_TRUE(row(list, 40));
}

TEST_F(MyDiscuss, RowsShowTitleBoardAndHeightOfTheirList) {
    // Topic 3 has an empty title by the rule in ownTopics, and topic 4 has one that is made long
    // below; together they cover both layouts of a row.
    auto untitled = ownTopics(3, 1, "一二三四五六七八九十");
    auto titled = ownTopics(4, 1, "短名");
    titled[0].set("IsStick", 1);
    titled[0].set("Title", "很长的标题很长的标题很长的标题很长的标题很长的标题很长的标题很长的标题很长的标题很长的标题");
    // Both lists get the same two topics, so the differences checked below come from the kind of
    // list and not from the data.
    stub->on("POST", created_, page(2, {untitled[0], titled[0]}));
    stub->on("POST", joined_, page(2, {untitled[0], titled[0]}));
    auto screen = open();
    // The casts give both entries the same base pointer type, which the braced list needs in order
    // to be looped over.
    for (MyTopicListViewController* list : {static_cast<MyTopicListViewController*>(screen->myPublishVctrl.get()),
                                            static_cast<MyTopicListViewController*>(screen->myParticiptateVctrl.get())}) {
        const bool published = list == screen->myPublishVctrl.get();
        SCOPED_TRACE(published ? "published" : "joined");
        auto plain = cell(*list, 0);
        auto long_ = cell(*list, 1);
        ASSERT_TRUE(plain && long_);
        // Without a title the content starts 15 from the top; with one it starts 15 below the
        // title's bottom edge.
        EXPECT_EQ(plain->contentLabel->frame().origin.y, 15);
        EXPECT_EQ(long_->contentLabel->frame().origin.y, long_->titleLabel->frame().maxY() + 15);
        EXPECT_FALSE(long_->stickImgView->hidden());
        EXPECT_EQ(long_->stickImgView->frame().origin.y, long_->contentLabel->frame().origin.y);
        EXPECT_LE(long_->titleLabel->frame().size.height, 2 * 40);
        EXPECT_TRUE(plain->rightImageView->hidden());
        for (int at : {0, 1}) {
            // Joined rows are 35 higher than the height the cell config returns. The table's row
            // and the cell itself must agree on the result, or content would be cut off or leave a
            // gap.
            const double config = list->cellConfig->getMyDiscussCellheightWithItem(*list->mArray[static_cast<std::size_t>(at)]);
            const double rowHeight = list->mTableView->rectForRowAtIndexPath({0, at}).size.height;
            EXPECT_EQ(rowHeight, published ? config : config + 35);
            EXPECT_EQ(cell(*list, at)->frame().size.height, rowHeight);
        }
        const auto& board = *plain->boardTitleLab;
        if (published) {
            EXPECT_TRUE(plain->logoImage->hidden());
            EXPECT_TRUE(plain->userNameLabel->hidden());
            // A published row hides the author's picture and name, and the board label takes that
            // place: at x 15 and centred on the hidden picture's height.
            EXPECT_EQ(board.text(), "一二三四五六七八…");
            EXPECT_EQ(board.frame().origin.x, 15);
            EXPECT_EQ(board.frame().midY(), plain->logoImage->frame().midY());
        } else {
            EXPECT_FALSE(plain->logoImage->hidden());
            // In the joined list the author is shown and the label moves 10 below the picture. It
            // has a grey background here, and the text starts with two spaces.
            EXPECT_EQ(board.text(), "  一二三四五六七八…");
            EXPECT_EQ(board.frame().origin.y, plain->logoImage->frame().maxY() + 10);
            EXPECT_EQ(board.backgroundColor(), pf::ui::Color::hex(0xF0F0F0));
            EXPECT_EQ(plain->line->frame().origin.y, board.frame().maxY() + 15);
        }
    }
}

TEST_F(MyDiscuss, ALikeFromARowCountsUntilAPullDownAndALikeGivenBeforeChangesNothing) {
    // The third answer holds the same topics as the first, with their original counts, so what the
    // pull shows at the end is the server's state and not the one changed by the like.
    stub->onSequence("POST", created_, {page(22, ownTopics(1, 20)), page(22, ownTopics(21, 2)), page(22, ownTopics(1, 20))});
    stub->on("POST", joined_, page(0, {}));
    // The first like is accepted; the second is answered with code 50000, the answer for a like
    // given earlier.
    stub->onSequence("POST", digg_, {StubAnswer::envelope(Value::object({})), StubAnswer::envelope(Value(), 50000, "已赞")});
    auto screen = open();
    auto& list = *screen->myPublishVctrl;
    like(list, 0);
    EXPECT_EQ(stub->last(digg_).formValue("objectId"), "1");
    EXPECT_EQ(stub->last(digg_).formValue("objectType"), "1");
    EXPECT_TRUE(shows("点赞成功"));
    // The count goes from 1 to 2 and the flag to 1 in the row's own data, with no new request for
    // the list.
    EXPECT_EQ(row(list, 1)->DiggCount, std::optional<std::int64_t>(2));
    EXPECT_EQ(row(list, 1)->IsDigg, std::optional<std::int64_t>(1));
    settle(5);
    like(list, 1);
    EXPECT_TRUE(shows("您已点赞"));
    // Topic 2 keeps its count of 1: an earlier like is already part of the server's number, and
    // adding to it would count it twice.
    EXPECT_EQ(row(list, 2)->DiggCount, std::optional<std::int64_t>(1));
    dragToEnd(*list.mTableView);
    ASSERT_EQ(list.mArray.size(), 22u);
    // Loading the second page adds topics 21 and 22 and leaves the liked row as it was.
    EXPECT_EQ(row(list, 1)->IsDigg, std::optional<std::int64_t>(1));
    pullDown(list.mTableView);
    // The pull starts again from the server's page, which replaces the local like: the count is
    // back at 1 and the flag at 0.
    EXPECT_EQ(row(list, 1)->DiggCount, std::optional<std::int64_t>(1));
    EXPECT_EQ(row(list, 1)->IsDigg, std::optional<std::int64_t>(0));
}

TEST_F(MyDiscuss, TheDetailsLikeAndDeletionReachBothLists) {
    // The server's pages after the deletion no longer hold topic 2.
    stub->onSequence("POST", created_, {page(3, ownTopics(1, 3)), page(2, {ownTopics(1, 1)[0], ownTopics(3, 1)[0]}).after(1)});
    stub->onSequence("POST", joined_, {page(2, ownTopics(2, 2)), page(1, ownTopics(3, 1)).after(1)});
    auto screen = open();
    auto& mine = *screen->myPublishVctrl;
    auto& joined = *screen->myParticiptateVctrl;
    auto& centre = pf::NotificationCenter::defaultCenter();
    // The notification is posted directly, without opening the detail. It carries the topic's id
    // as a 64-bit integer, and both lists hold topic 2, so both have to change.
    centre.post(MyTopicListViewController::kLiked, nullptr, Value(std::int64_t{2}));
    for (auto* list : {static_cast<MyTopicListViewController*>(&mine), static_cast<MyTopicListViewController*>(&joined)}) {
        EXPECT_EQ(row(*list, 2)->DiggCount, std::optional<std::int64_t>(2));
        EXPECT_EQ(row(*list, 2)->IsDigg, std::optional<std::int64_t>(1));
    }
    // Taken before the deletion, so the later checks count just the requests it causes.
    const std::size_t created = sentTo(created_), joinedAsked = sentTo(joined_);
    centre.post(MyTopicListViewController::kDeleted, nullptr, Value(std::int64_t{2}));
    // Checked before the loop runs again: the row goes while the notification is being delivered
    // and does not wait for the server.
    EXPECT_FALSE(row(mine, 2));
    EXPECT_FALSE(row(joined, 2));
    EXPECT_EQ(mine.mArray.size(), 2u);
    settle();
    // Each list posts one reload and hears both; the second ask finds the first on its way.
    EXPECT_EQ(sentTo(created_), created + 1);
    EXPECT_EQ(sentTo(joined_), joinedAsked + 1);
    // Lets the delayed pages arrive. The joined list then holds topic 3 alone, and topic 2 does
    // not return to the published one.
    settle(2);
    EXPECT_EQ(joined.mArray.size(), 1u);
    EXPECT_FALSE(row(mine, 2));
}

TEST_F(MyDiscuss, AnEmptyListShowsItsEmptyViewAndATapAsksAgain) {
    stub->onSequence("POST", created_, {page(0, {}), page(1, ownTopics(5, 1))});
    stub->on("POST", joined_, page(0, {}));
    auto screen = open();
    auto& list = *screen->myPublishVctrl;
    // This has to hold before the tap, which needs the empty view to be on screen.
    ASSERT_FALSE(list.emptyView()->hidden());
    EXPECT_TRUE(shows("暂无帖子"));
    pf::ui::tap(*list.emptyView());
    settle();
    // One request from opening the screen and one from the tap; its answer brings topic 5 and
    // hides the empty view.
    EXPECT_EQ(sentTo(created_), 2u);
    EXPECT_TRUE(list.emptyView()->hidden());
    EXPECT_TRUE(row(list, 5));
}

TEST_F(MyDiscuss, AFailedRefreshKeepsTheRowsAndShowsNoEmptyView) {
    // Both lists meet a failure, but in different states: the published one already has two rows
    // when its refresh fails, the joined one fails on its first load.
    stub->onSequence("POST", created_, {page(2, ownTopics(1, 2)), StubAnswer::failure()});
    stub->on("POST", joined_, StubAnswer::failure());
    auto screen = open();
    auto& mine = *screen->myPublishVctrl;
    pullDown(mine.mTableView);
    EXPECT_EQ(sentTo(created_), 2u);
    EXPECT_EQ(mine.mArray.size(), 2u);
    EXPECT_TRUE(mine.emptyView()->hidden());
    // With no rows to keep, a failed first load does show the empty view.
    EXPECT_FALSE(screen->myParticiptateVctrl->emptyView()->hidden());
}

TEST_F(MyDiscuss, ARowOpensItsTopicAndNoRowStaysSelectedAfterComingBack) {
    stub->on("POST", created_, page(2, ownTopics(1, 2)));
    stub->on("POST", joined_, page(1, ownTopics(7, 1)));
    // Paths without an answer of their own get this one, so the opened detail receives no topic.
    // What is checked below is therefore what the row handed over.
    stub->setFallback(StubAnswer::envelope(Value(), 500000, "内容已不存在"));
    auto screen = open();
    struct Opening {
        MyTopicListViewController* list;
        std::int64_t id;
        std::optional<std::string> title;
    };
    // Topic 7 has a title as well, since 7 does not divide by 3, so the missing title in the
    // second case depends on the list: published rows pass theirs on and joined rows do not.
    for (const Opening& opening : {Opening{screen->myPublishVctrl.get(), 1, std::string("标题1")},
                                   Opening{screen->myParticiptateVctrl.get(), 7, std::nullopt}}) {
        opening.list->mTableView->tapRow({0, 0});
        settle(0.6);
        auto detail = std::dynamic_pointer_cast<MyCourseQuestionDetailViewController>(nav->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->quizId, std::optional<std::int64_t>(opening.id));
        EXPECT_EQ(detail->titleStr, opening.title);
        nav->popViewControllerAnimated(false);
        settle(0.6);
        EXPECT_FALSE(opening.list->mTableView->indexPathForSelectedRow());
        // The list's own record of the selected row must be reset together with the table's
        // selection; it holds -100 after the return, which is no valid row.
        EXPECT_EQ(opening.list->selectIndexPath.row, -100);
    }
}

}  // namespace
