// The topic list driven as a learner does, in both its forms: the bar or the floating button, the
// create button by the board's setting, likes from the list (done, liked before, refused, failed)
// kept across later pages and dropped by a pull-down, a deleted topic kept out of later pages, the
// end of paging, the empty view and its reload, the offline start, a reload of every open list on
// "QAlistNeedToUpdate_Borad", and the course form's three calls to its owner.
#include <gtest/gtest.h>

#include "app/discuss/view/DiscussListViewController.h"
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/discuss/view/MyQACreateViewController.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Shots.h"

using namespace discuss_test;

namespace {

// Builds the board from JSON, as an answer of the server would. Tests vary only the id, to tell
// boards apart, and whether topics may be created.
std::shared_ptr<BoardItem> boardOf(std::int64_t id, bool createEnabled = true) {
    return pf::fw::fromJson<BoardItem>(boardJson(id, "安全生产", 25, 3, createEnabled));
}

// Helpers for a list pushed on the navigation stack. In the stub's answers page() takes the total
// and then the topics, and topics() the first id and a count, so page(12, topics(1, 10)) is ten of
// twelve.
class TopicList : public DiscussScreens {
protected:
    // The board is set before the push, because the list asks for its topics as it opens.
    std::shared_ptr<DiscussListViewController> openBoard(std::int64_t id = 3, bool createEnabled = true) {
        auto list = pf::fw::makeBoard<DiscussListViewController>();
        list->setItem(boardOf(id, createEnabled));
        return push(list);
    }
    // Finds a topic by its id, not its position. It gives null when the topic is not listed, which
    // the tests use as a check of presence; reading a field through the result needs a topic known
    // to be there.
    static std::shared_ptr<QuizItem> row(DiscussListViewController& list, std::int64_t id) {
        for (const auto& topic : list.mArray)
            if (topic->Id == id) return topic;
        return nullptr;
    }
    // Takes a row position, where row() takes an id: with topics(1, 10) position 0 is topic 1. The
    // ASSERT ends only this helper, not the test that called it.
    void like(DiscussListViewController& list, int at) {
        auto cell = std::dynamic_pointer_cast<DiscussListTableViewCell>(list.mTableView->cellForRowAtIndexPath({0, at}));
        ASSERT_TRUE(cell);
        pf::ui::tap(*cell->diggBtn);
        settle(0.3);
    }
    const std::string list_ = path("quiz/list");
    const std::string digg_ = path("digg/createdigg");
};

TEST_F(TopicList, TheBoardFormHasItsBarAndACreateButtonByTheBoardsSetting) {
    stub->on("POST", list_, page(0, {}));
    auto open = openBoard(3, true);
    EXPECT_FALSE(open->navigationView()->hidden());
    EXPECT_TRUE(open->askButton->hidden());
    EXPECT_TRUE(open->navigationView()->m_rightBtn()->enabled());
    EXPECT_TRUE(open->navigationView()->m_rightBtn()->imageForState(pf::ui::ControlStateNormal));
    // Takes the first list off the stack, so the second one is opened on its own.
    nav->popViewControllerAnimated(false);
    auto closed = openBoard(4, false);
    // A board that does not allow new topics loses both the use of the button and its picture, so
    // nothing is left to see in the bar.
    EXPECT_FALSE(closed->navigationView()->m_rightBtn()->enabled());
    EXPECT_FALSE(closed->navigationView()->m_rightBtn()->imageForState(pf::ui::ControlStateNormal));
}

TEST_F(TopicList, TheCreateButtonPresentsTheEditorForABoardTopicAndTheListReloadsAfterThePost) {
    // The first page answers the opening and the second the reload after the post. Topic 90 is
    // only in the second, so finding it proves that the list asked again.
    stub->onSequence("POST", list_, {page(0, {}), page(1, topics(90, 1))});
    stub->on("POST", path("quiz/create"), created());
    auto list = openBoard();
    pf::ui::tap(*list->navigationView()->m_rightBtn());
    settle(0.5);
    auto editor = std::dynamic_pointer_cast<MyQACreateViewController>(nav->presentedViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->boardId, std::optional<std::int64_t>(3));
    EXPECT_EQ(editor->boardLabel->text(), "安全生产");
    editor->titleTextView->becomeFirstResponder();
    pf::ui::typeText(*editor->titleTextView, "标题");
    // Two characters of the title's 100 are used; three of the content's 4000 follow below.
    EXPECT_EQ(editor->labelAllowed->text(), "98");
    editor->textViewComment->becomeFirstResponder();
    pf::ui::typeText(*editor->textViewComment, "新话题");
    EXPECT_EQ(editor->labelAllowed->text(), "3997");
    pf::ui::tap(*editor->navigationView()->m_rightBtn());
    // Covers the answer to the post, the reload it sets off and the second the editor waits before
    // it closes.
    settle(2);
    EXPECT_EQ(stub->last(path("quiz/create")).formValue("title"), "标题");
    EXPECT_TRUE(row(*list, 90));
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(TopicList, LikesStayAcrossLaterPagesAndAPullDownShowsTheServersValues) {
    // The third page repeats the first with the server's own values, so that a pull-down has
    // something to put in place of the like made here.
    stub->onSequence("POST", list_, {page(12, topics(1, 10)), page(12, topics(11, 2)), page(12, topics(1, 10))});
    // One answer for each tap, in order: done, liked before, refused, no answer. Only the first
    // may change a row.
    stub->onSequence("POST", digg_,
                     {StubAnswer::envelope(Value::object({})), StubAnswer::envelope(Value(), 50000, "已赞"),
                      StubAnswer::envelope(Value(), 401001, "请先登录"), StubAnswer::failure()});
    auto list = openBoard();
    ASSERT_EQ(list->mArray.size(), 10u);
    like(*list, 0);
    EXPECT_EQ(stub->last(digg_).form, (pf::net::Pairs{{"objectId", "1"}, {"objectType", "1"}, {"accessToken", "tok"},
                                                      {"version", pf::Bundle::main().version()}}));
    EXPECT_TRUE(shows("点赞成功"));
    // The topic arrives with one like and none from this learner. A like that is done raises the
    // count to 2 and sets the mark without loading the list again.
    EXPECT_EQ(row(*list, 1)->DiggCount, std::optional<std::int64_t>(2));
    EXPECT_EQ(row(*list, 1)->IsDigg, std::optional<std::int64_t>(1));
    tc::test::shot(*window, "discuss_board_topics_liked");
    // Waits for the tip to fade. Two of the next three expect the same words, so a tip left from
    // the tap before would pass for the new one.
    settle(5);
    // All three taps go to topic 2, whose count and mark must stay as they came.
    for (const char* expected : {"您已点赞", "点赞失败", "点赞失败"}) {
        like(*list, 1);
        EXPECT_TRUE(shows(expected)) << expected;
        EXPECT_EQ(row(*list, 2)->DiggCount, std::optional<std::int64_t>(1));
        EXPECT_EQ(row(*list, 2)->IsDigg, std::optional<std::int64_t>(0));
        settle(5);
    }
    // Loads the second page, 10 + 2 topics. The like on topic 1 has to outlast it.
    dragToEnd(*list->mTableView);
    ASSERT_EQ(list->mArray.size(), 12u);
    EXPECT_EQ(row(*list, 1)->DiggCount, std::optional<std::int64_t>(2));
    EXPECT_EQ(row(*list, 1)->IsDigg, std::optional<std::int64_t>(1));
    // A pull-down starts from the first page again and takes the server's word: the count is back
    // to 1 and the mark is gone.
    pullDown(list->mTableView);
    EXPECT_EQ(row(*list, 1)->DiggCount, std::optional<std::int64_t>(1));
    EXPECT_EQ(row(*list, 1)->IsDigg, std::optional<std::int64_t>(0));
}

// A pulled board that comes back with fewer topics closes its header over the topics it has now.
TEST_F(TopicList, APullDownThatComesBackShorterShowsOnlyTheNewTopics) {
    // Ten topics become two, so rows the table had before the pull no longer have a topic behind
    // them.
    stub->onSequence("POST", list_, {page(10, topics(1, 10)), page(2, topics(50, 2))});
    auto list = openBoard();
    ASSERT_EQ(list->mArray.size(), 10u);
    pullDown(list->mTableView);
    ASSERT_EQ(list->mArray.size(), 2u);
    // The table's own row count is checked beside the array, as the two must agree while the
    // header closes.
    EXPECT_EQ(list->mTableView->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(row(*list, 50));
}

TEST_F(TopicList, ADeletedTopicStaysOutOfLaterPagesAndPagingEndsWithoutIt) {
    // The server has not yet dropped topic 2 from its pages.
    stub->onSequence("POST", list_, {page(12, topics(1, 10)), page(12, topics(10, 3))});
    auto list = openBoard();
    // The notice carries the id of the deleted topic. The row must be gone as soon as the post
    // returns; no wait and no request comes between.
    pf::NotificationCenter::defaultCenter().post(DiscussListViewController::kDeleted, nullptr, Value(std::int64_t{2}));
    EXPECT_FALSE(row(*list, 2));
    EXPECT_EQ(list->mArray.size(), 9u);
    pf::NotificationCenter::defaultCenter().post(DiscussListViewController::kDeleted, nullptr, Value());
    EXPECT_EQ(list->mArray.size(), 9u);  // a notice without a topic changes nothing
    dragToEnd(*list->mTableView);
    EXPECT_FALSE(row(*list, 2));
    EXPECT_EQ(list->mArray.size(), 12u);
    // Counts the requests before one more drag to the end. The number must not grow, since the
    // last page has been reached.
    const std::size_t asked = sentTo(list_);
    dragToEnd(*list->mTableView);
    EXPECT_EQ(sentTo(list_), asked);
}

TEST_F(TopicList, AnEmptyBoardShowsItsEmptyViewAndATapReloads) {
    // The second answer has a topic, so the tap has to hide the empty view as well as ask again.
    stub->onSequence("POST", list_, {page(0, {}), page(1, topics(5, 1))});
    auto list = openBoard();
    ASSERT_FALSE(list->emptyView()->hidden());
    EXPECT_TRUE(shows("暂无帖子"));
    tc::test::shot(*window, "discuss_empty_board");
    pf::ui::tap(*list->emptyView());
    settle();
    EXPECT_EQ(sentTo(list_), 2u);
    EXPECT_TRUE(list->emptyView()->hidden());
    EXPECT_TRUE(row(*list, 5));
}

TEST_F(TopicList, OfflineTheStoredTopicsShowAndNothingIsAsked) {
    stub->on("POST", list_, page(1, topics(7, 1)));
    // Opening the board while online stores its topics. The list is then left, so the offline one
    // is a new screen that cannot have them in memory.
    openBoard(3);
    nav->popViewControllerAnimated(false);
    settle();
    offline();
    // Taken after going offline: opening the board again must leave the number as it is.
    const std::size_t asked = sentTo(list_);
    auto stored = openBoard(3);
    EXPECT_EQ(sentTo(list_), asked);
    EXPECT_TRUE(row(*stored, 7));
    EXPECT_TRUE(stored->emptyView()->hidden());
    nav->popViewControllerAnimated(false);
    // Board 8 was never opened online, so nothing is stored for it, and board 3's topics must not
    // appear in their place.
    auto none = openBoard(8);
    EXPECT_TRUE(none->mArray.empty());
    EXPECT_FALSE(none->emptyView()->hidden());
}

// The first list lies covered under the second and still has to reload, which makes two more
// requests for the one notification.
TEST_F(TopicList, ANewPostAnywhereReloadsEveryOpenList) {
    stub->on("POST", list_, page(0, {}));
    auto first = openBoard(3);
    auto second = openBoard(4);
    const std::size_t asked = sentTo(list_);
    pf::NotificationCenter::defaultCenter().post(MyQACreateViewController::kBoardListNeedToUpdate, nullptr);
    settle();
    EXPECT_EQ(sentTo(list_), asked + 2);
}

// Stands in for the screen that holds the course form: it counts the calls and keeps the detail
// screen it is handed, so the test can look at its type and topic.
class Owner : public DiscussListViewControllerDelegate {
public:
    void askQuestion() override { ++asked; }
    void showQAdetail(const std::shared_ptr<BaseViewController>& screen) override { shown = screen; }
    void scrollHeaderView(pf::ui::ScrollView*) override { ++scrolled; }
    int asked = 0;
    int scrolled = 0;
    std::shared_ptr<BaseViewController> shown;
};

TEST_F(TopicList, TheCourseFormHandsItsButtonItsTopicsAndItsScrollingToTheOwner) {
    stub->on("POST", list_, page(12, topics(20, 10)));
    auto owner = std::make_shared<Owner>();
    auto list = DiscussListViewController::initWithFromCourseId_andCatalogId(101, 11);
    // The test keeps its own hold on the owner for as long as the list may call it.
    list->setDelegate(owner);
    auto host = pf::fw::makeBoard<BaseViewController>();
    push(host);
    // The course form is not pushed itself; its view lies inside another screen's.
    host->view()->addSubview(list->view());
    settle();
    // The course form names its course and catalogue and sends board "0".
    EXPECT_EQ(stub->last(list_).formValue("boardId"), "0");
    EXPECT_EQ(stub->last(list_).formValue("courseId"), "101");
    EXPECT_EQ(stub->last(list_).formValue("catalogId"), "11");
    EXPECT_TRUE(list->navigationView()->hidden());
    EXPECT_FALSE(list->askButton->hidden());
    pf::ui::tap(*list->askButton);
    EXPECT_EQ(owner->asked, 1);
    // The second row: the topics start at 20, so the detail screen must be for 21. The list does
    // not open the screen but hands it to its owner.
    list->mTableView->tapRow({0, 1});
    settle();
    auto detail = std::dynamic_pointer_cast<MyCourseQuestionDetailViewController>(owner->shown);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->quizId, std::optional<std::int64_t>(21));
    pf::ui::drag(list->mTableView, 0, -100);
    // How many calls one drag makes is not fixed, so the test asks only for at least one.
    EXPECT_GT(owner->scrolled, 0);
    list->deSelectAnimation();
    EXPECT_FALSE(list->mTableView->indexPathForSelectedRow());
}

}  // namespace
