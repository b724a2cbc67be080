// A theory article's comments driven as a learner does: the list and its empty state, paging to
// the end after a deletion, commenting and answering a comment, likes of comments, the double
// confirmation of a deletion, unfolding a long comment, a visitor's prompt, leaving, an offline
// start and the stored answer that arrives before the list exists, and the sound forms of the
// writes (only Code 0 counts; a blocked word keeps the text).
#include <gtest/gtest.h>

#include <map>

#include "app/article/view/theory/ArticleReplyViewController.h"
#include "app/account/view/VisitConfig.h"
#include "app/profile/model/UserInfoModel.h"
#include "platform/framework/Model.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Shots.h"

using namespace discuss_test;
using Screen = ArticleReplyViewController;

namespace {

// Drives the comment list of object 5101 against a stubbed server. SetUp stores a learner, places
// a plain page under a navigation controller and queues ten comments out of a total of 12; open
// then pushes the list. Helpers tap rows, choose sheet buttons and send text, after which the
// tests compare the requests with the rows and tips shown. Replies are kept by path and installed
// anew on every change, so a test can swap one path's replies midway and keep the others.
const std::vector<std::string> kNotices = {"ArticleDetailViewController_NeedUpdate", "BackToQAList"};

// A toUserId of 0 with an empty name makes a plain comment; a real one makes an answer to
// somebody, which the list shows in another kind of cell. The like count is fixed at 2, so one
// accepted like must read 3.
Value comment(std::int64_t id, std::int64_t authorId, const std::string& author, const std::string& content,
              std::int64_t toUserId = 0, const std::string& toUserName = "", int liked = 0) {
    return Value::object({{"Id", id},
                          {"Content", content},
                          {"CreateTime", "2026-12-17 09:00:00"},
                          {"User", Value::object({{"UserId", authorId}, {"UserName", author}, {"UserLogo", ""}})},
                          {"ToUserId", toUserId},
                          {"ToUserName", toUserName},
                          {"DiggCount", 2},
                          {"IsDigg", liked}});
}

// All rows come from user 1002, never from the stored learner 1001, so a test that needs an own
// comment has to replace a row.
pf::ValueList comments(std::int64_t from, std::int64_t count) {
    pf::ValueList rows;
    for (std::int64_t id = from; id < from + count; ++id) rows.push_back(comment(id, 1002, "张三", "评论" + std::to_string(id)));
    return rows;
}

class ArticleComments : public QAFixture {
protected:
    // The default page has three kinds of rows: 0 is the learner's own, 1 is user 1003 answering
    // the learner, and 2 to 9 are plain comments by user 1002. Ten rows under a total of 12 leave
    // a second page to load.
    void SetUp() override {
        QAFixture::SetUp();
        // The status is set by hand so that the result does not hang on the real network or on
        // what an earlier test left. TearDown withdraws it with nullopt.
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::ui::Keyboard::shared().resetForTests();
        storeLearner(1001);
        article = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(article);
        window->setRootViewController(navigation);
        pf::ValueList first = comments(100, 10);
        first[0] = comment(100, 1001, "李学员", "我的评论");
        first[1] = comment(101, 1003, "新学员", "回复你", 1001, "李学员");
        answer("comment/GetCommentPaging", page(12, first));
    }
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        // The controllers are let go before the base fixture takes down the test world they live
        // in.
        navigation.reset();
        article.reset();
        QAFixture::TearDown();
    }
    // Saves the user id in the model's cache. The tests rely on it to tell own comments from
    // others': 100 by user 1001 offers a deletion, 101 by user 1003 opens the answer panel.
    static void storeLearner(std::int64_t id) {
        auto model = std::make_shared<UserInfoModel>();
        model->userInfo = std::make_shared<CUser>();
        model->userInfo->UserId = id;
        model->saveCache();
    }
    void answer(const std::string& tail, StubAnswer reply) { answer(tail, std::vector<StubAnswer>{std::move(reply)}); }
    // Clearing removes the rules of every path, so the whole map is put back, not just the changed
    // entry. That also queues the other paths' replies from their first one again.
    void answer(const std::string& tail, std::vector<StubAnswer> replies) {
        rules[tail] = std::move(replies);
        stub->clearRules();
        for (const auto& [at, answers] : rules) stub->onSequence("POST", path(at), answers);
    }
    // The object's id and type are set before the push, because the list asks for its first page
    // when it opens. The wait covers the push and that first answer.
    std::shared_ptr<Screen> open() {
        auto screen = pf::fw::makeBoard<Screen>();
        screen->setObjectId(5101);
        screen->setObjectType(2);
        navigation->pushViewController(screen, true);
        settle(0.6);
        return screen;
    }
    static int rows(Screen& screen) { return screen.mTableView->numberOfRowsInSection(0); }
    static std::shared_ptr<DiscussDetailReplyTableViewCell> row(Screen& screen, int index) {
        // In the middle: the section header stays over the top of the list.
        screen.mTableView->scrollToRowAtIndexPath({0, index}, pf::ui::TableViewScrollPosition::Middle, false);
        // The scroll must be laid out before the lookup, since a table hands out cells only for
        // rows it currently shows.
        screen.mTableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(screen.mTableView->cellForRowAtIndexPath({0, index}));
    }
    // Taps the comment's text, away from the like and unfold buttons in the same cell. The
    // assertion ends this helper only; the calling test runs on with a recorded failure.
    void tapRow(Screen& screen, int index) {
        auto cell = row(screen, index);
        ASSERT_TRUE(cell);
        pf::ui::tap(*cell->contentLabel);
        settle(0.4);
    }
    // Null when nothing is up or when the top alert is of another kind, so it also serves to check
    // that no sheet appeared.
    static std::shared_ptr<pf::ui::ActionSheet> sheet() {
        return std::dynamic_pointer_cast<pf::ui::ActionSheet>(pf::ui::AlertCenter::shared().top());
    }
    // In the deletion flow, 0 on the first sheet asks to delete and 0 on the second confirms,
    // while 1 on the second backs out.
    void choose(int index) {
        auto shown = sheet();
        ASSERT_TRUE(shown);
        shown->pressButtonAtIndex(index);
        settle(0.4);
    }
    // Types into the panel, so it has to be opened first, by tapping either a row or the reply
    // field. Typing adds to text that is already there.
    void send(Screen& screen, const std::string& text) {
        pf::ui::typeText(*screen.myRelyConfiger->replyTextView, text);
        pf::ui::tap(*screen.myRelyConfiger->sendBtn);
        settle();
    }
    std::string header(Screen& screen) const { return screen.headerText(); }
    // The learner's finger drags the list up to its end.
    static void dragToEnd(pf::ui::TableView& table) {
        // Moves the list by its offset, one point past the end. For a list shorter than its frame
        // the difference is negative, and the limit of 0 keeps the offset at 1: content 300 in a
        // frame of 500 gives 0 + 1.
        table.layoutIfNeeded();
        const double end = std::max(0.0, table.contentSize().height - table.frame().size.height);
        table.setContentOffset({0, end + 1});
        settle(0.5);
    }

    // Replies by path tail, the full set that answer installs on each change.
    std::map<std::string, std::vector<StubAnswer>> rules;
    // The page below the list, expected on top again once the list is left.
    std::shared_ptr<pf::ui::ViewController> article;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(ArticleComments, ListsTheCommentsByKindUnderTheirTotal) {
    auto screen = open();
    tc::test::shot(*window, "theory_comments");
    EXPECT_EQ(fields(path("comment/GetCommentPaging")),
              (std::vector<std::string>{"objectId=5101", "objectType=2", "pageIndex=0", "pageSize=10", "accessToken=tok",
                                        "version=" + pf::Bundle::main().version()}));
    EXPECT_EQ(rows(*screen), 10);
    EXPECT_TRUE(shows("全部评论(12)"));
    EXPECT_TRUE(shows("评论"));
    // Row 1 carries a ToUserId, row 2 does not; that decides the kind of cell.
    EXPECT_EQ(row(*screen, 1)->reuseIdentifier(), "DiscussDetailReplyToReplyTableViewCell");
    EXPECT_EQ(row(*screen, 2)->reuseIdentifier(), "DiscussDetailReplyTableViewCell");
    EXPECT_TRUE(screen->emptyView()->hidden());
}

TEST_F(ArticleComments, AnArticleWithoutCommentsShowsTheEmptyView) {
    answer("comment/GetCommentPaging", page(0, {}));
    auto screen = open();
    tc::test::shot(*window, "theory_comments_empty");
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows("暂无评论"));
    EXPECT_EQ(header(*screen), "全部评论(0)");
    // The new reply is queued before the tap, because tapping the empty view is what loads the
    // list again.
    answer("comment/GetCommentPaging", page(1, comments(200, 1)));
    pf::ui::tap(*screen->emptyView());
    settle();
    EXPECT_EQ(rows(*screen), 1);
    EXPECT_TRUE(screen->emptyView()->hidden());
}

TEST_F(ArticleComments, BeforeAnyAnswerTheHeaderCountsNothing) {
    answer("comment/GetCommentPaging", StubAnswer::silence());
    auto screen = open();
    EXPECT_EQ(header(*screen), "全部评论(0)");
}

TEST_F(ArticleComments, OfflineShowsTheStoredListAndSendsNothing) {
    // This first visit, still online, is what leaves a stored answer for the second one.
    open();
    navigation->popViewControllerAnimated(false);
    settle(0.6);
    pf::net::Reachability::shared().setStatusForTests(0);
    // Counted after the first visit, so an equal count later means that the offline visit sent
    // nothing.
    const auto sent = stub->count(path("comment/GetCommentPaging"));
    auto screen = open();
    EXPECT_EQ(stub->count(path("comment/GetCommentPaging")), sent);
    EXPECT_EQ(rows(*screen), 10) << "the stored answer, shown once the list exists";
    EXPECT_TRUE(shows("全部评论(12)"));
    EXPECT_TRUE(screen->emptyView()->hidden());
}

TEST_F(ArticleComments, OfflineWithNothingStoredKeepsTheEmptyViewHidden) {
    pf::net::Reachability::shared().setStatusForTests(0);
    auto screen = open();
    EXPECT_EQ(rows(*screen), 0);
    // No rows because nothing is known is not the same as an answered total of 0; only the latter
    // may claim that there are no comments.
    EXPECT_TRUE(screen->emptyView()->hidden());
}

TEST_F(ArticleComments, PagingEndsAtTheTotalLessTheDeletions) {
    answer("comment/deletecomment", written());
    auto screen = open();
    tapRow(*screen, 0);
    choose(0);
    choose(0);
    ASSERT_EQ(rows(*screen), 9);
    // The reload after the deletion still answers the old first page; the second page is short.
    answer("comment/GetCommentPaging", page(12, comments(110, 2)));
    dragToEnd(*screen->mTableView);
    settle(0.5);
    EXPECT_EQ(stub->last(path("comment/GetCommentPaging")).formValue("pageIndex"), "1");
    // 9 rows and 2 more make 11, which is the total of 12 less the one deletion. If the deletion
    // were not taken off, 11 would stay below 12 and each further drag would ask again.
    const auto asked = stub->count(path("comment/GetCommentPaging"));
    dragToEnd(*screen->mTableView);
    settle(0.5);
    EXPECT_EQ(stub->count(path("comment/GetCommentPaging")), asked) << "loaded: nothing more to ask";
}

TEST_F(ArticleComments, CommentsOnTheArticleAndAnswersAComment) {
    auto screen = open();
    answer("comment/createcomment", written());
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    settle();
    send(*screen, "写得好");
    EXPECT_EQ(fields(path("comment/createcomment")),
              (std::vector<std::string>{"objectId=5101", "objectType=2", "content=写得好", "accessToken=tok",
                                        "version=" + pf::Bundle::main().version()}));
    EXPECT_TRUE(shows("发表成功"));
    // Waits until the success tip has gone, so that it cannot be mistaken for a later one.
    settle(5);

    tapRow(*screen, 3);
    EXPECT_EQ(screen->myRelyConfiger->tishiLabel->text(), " 回复: 张三");
    tc::test::shot(*window, "theory_comments_answer_panel");
    send(*screen, "同意");
    // Row 3 holds the comment with id 100 + 3.
    EXPECT_EQ(stub->last(path("comment/createcomment")).formValue("toCommentId"), "103");
    settle(5);

    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    settle();
    send(*screen, "再说一句");
    // Opened through the field, the panel speaks to the article again; the comment answered before
    // must not linger as the target.
    EXPECT_FALSE(stub->last(path("comment/createcomment")).formValue("toCommentId"));
}

TEST_F(ArticleComments, OnlyAnAcceptedCommentCountsAndABlockedWordKeepsTheText) {
    auto screen = open();
    // Both replies carry the same server message. Code 50004 shows it, while code 7 gets the fixed
    // failure tip, so the message shown depends on the code.
    for (const auto& [code, shown] : {std::pair<std::int64_t, const char*>{50004, "内容包含敏感词"}, {7, "发表失败"}}) {
        answer("comment/createcomment", written(code, "内容包含敏感词"));
        const auto lists = stub->count(path("comment/GetCommentPaging"));
        pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
        settle();
        // Placed directly, and then "的" is typed after it, so the final check covers the earlier
        // text as well as the newly typed part.
        screen->myRelyConfiger->replyTextView->setText("留着");
        send(*screen, "的");
        EXPECT_TRUE(shows(shown)) << code;
        EXPECT_FALSE(shows("发表成功")) << code;
        EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), "留着的") << code;
        EXPECT_EQ(stub->count(path("comment/GetCommentPaging")), lists) << "nothing reloads";
        pf::ui::AlertCenter::shared().resetForTests();
        settle(5);
    }
}

TEST_F(ArticleComments, LikesOfCommentsDoneBeforeAndFailed) {
    auto screen = open();
    // Used in turn: the first reply is for row 3, the other three are for the taps on row 4.
    answer("digg/createdigg", std::vector<StubAnswer>{written(0), written(50000), written(9, "不行"), StubAnswer::failure()});
    pf::ui::tap(*row(*screen, 3)->diggBtn);
    settle();
    EXPECT_EQ(fields(path("digg/createdigg")), (std::vector<std::string>{"objectId=103", "objectType=0", "accessToken=tok",
                                                                        "version=" + pf::Bundle::main().version()}));
    EXPECT_TRUE(shows("点赞成功"));
    // Raised from 2 to 3 on the spot, without the list being loaded again.
    EXPECT_EQ(screen->mArray[3]->DiggCount, 3);
    EXPECT_EQ(screen->mArray[3]->IsDigg, 1);
    // Already liked, refused and failed: none of these may change the count. The refusal shows the
    // fixed tip, not the server's own words.
    for (const char* tip : {"您已点赞", "点赞失败", "点赞失败"}) {
        settle(5);
        pf::ui::tap(*row(*screen, 4)->diggBtn);
        settle();
        EXPECT_TRUE(shows(tip)) << tip;
        EXPECT_EQ(screen->mArray[4]->DiggCount, 2) << tip;
    }
    // Calls the pull-down's handler directly. The stub's page still says not liked, so the mark
    // set on the screen gives way to what the server sends.
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(screen->mArray[3]->IsDigg, 0) << "the server's state again";
}

TEST_F(ArticleComments, DeletingAnOwnCommentAsksTwiceAndActsOnIt) {
    auto screen = open();
    answer("comment/deletecomment", written());
    tapRow(*screen, 0);
    ASSERT_TRUE(sheet());
    choose(0);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->title, "确定删除这条回答吗?");
    choose(1);
    // Backing out must also drop the mark that a deletion is under way, so that the same row can
    // be asked about again below.
    EXPECT_FALSE(screen->clickDelete);
    EXPECT_EQ(stub->count(path("comment/deletecomment")), 0u);

    tapRow(*screen, 0);
    choose(0);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->title, "确定删除这条回答吗?");
    choose(0);
    EXPECT_EQ(stub->last(path("comment/deletecomment")).formValue("id"), "100");
    EXPECT_TRUE(shows("删除成功"));
    EXPECT_EQ(rows(*screen), 9);
    EXPECT_EQ(screen->mArray.front()->Id, 101);
    settle();
    // The stub goes on serving comment 100. The row count stays at 9 only because the screen
    // remembers what it deleted and filters the reloaded page.
    EXPECT_EQ(rows(*screen), 9) << "the reloaded page still holding it keeps it away";
}

TEST_F(ArticleComments, ARefusedDeletionKeepsTheComment) {
    auto screen = open();
    answer("comment/deletecomment", written(3, "不能删除别人的评论"));
    tapRow(*screen, 0);
    choose(0);
    choose(0);
    // The tip is fixed; the server's reason is not shown.
    EXPECT_TRUE(shows("删除失败"));
    EXPECT_EQ(rows(*screen), 10);
}

TEST_F(ArticleComments, TappingAnotherLearnersCommentOpensTheAnswerPanel) {
    auto screen = open();
    tapRow(*screen, 1);
    EXPECT_FALSE(sheet());
    EXPECT_EQ(screen->myRelyConfiger->tishiLabel->text(), " 回复: 新学员");
}

TEST_F(ArticleComments, ALongCommentUnfolds) {
    pf::ValueList first = comments(100, 3);
    std::string longText;
    // Eight lines with breaks make the comment long enough to be folded, which the check on
    // wholeBtn confirms before the tap.
    for (int i = 0; i < 8; ++i) longText += "很长的一行评论内容很长的一行评论内容<br>";
    first[1] = comment(101, 1002, "张三", longText);
    answer("comment/GetCommentPaging", page(3, first));
    auto screen = open();
    auto folded = row(*screen, 1);
    ASSERT_FALSE(folded->wholeBtn->hidden());
    // The height is asked of the screen directly, without a table, and is compared with the same
    // question after unfolding.
    const double before = *screen->tableView_heightForRowAtIndexPath(nullptr, {0, 1});
    pf::ui::tap(*folded->wholeBtn->subviews().back());
    // The row is fetched afresh, since the cell held from before the tap may no longer be the one
    // on show.
    EXPECT_TRUE(row(*screen, 1)->wholeBtn->hidden());
    EXPECT_GT(*screen->tableView_heightForRowAtIndexPath(nullptr, {0, 1}), before);
}

TEST_F(ArticleComments, AVisitorIsAskedToSignIn) {
    VisitConfig::sharedInstance().setIsVisit(true);
    auto screen = open();
    const auto likes = stub->count(path("digg/createdigg"));
    pf::ui::tap(*row(*screen, 3)->diggBtn);
    settle();
    EXPECT_EQ(stub->count(path("digg/createdigg")), likes);
    auto prompt = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->alertMessage(), "您需要登录才能使用");
    // The first prompt has to go before the row is tapped, or the next check would find this one
    // and pass without a second prompt.
    pf::ui::AlertCenter::shared().pressButton("取 消");
    tapRow(*screen, 2);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_FALSE(sheet()) << "no sheet for a visitor";
    pf::ui::AlertCenter::shared().pressButton("登 录");
    settle(0.6);
    EXPECT_NE(navigation->topViewController(), screen) << "the login screen is on top";
}

TEST_F(ArticleComments, LeavingTellsTheArticleThenTheVideoAndPops) {
    auto screen = open();
    const auto before = stub->count(path("comment/GetCommentPaging"));
    pf::NotificationCenter::defaultCenter().post("QAlistNeedToUpdate_Borad");
    settle();
    EXPECT_GT(stub->count(path("comment/GetCommentPaging")), before);
    // Forgets what was posted so far, including the notice just sent, so that only the notices of
    // leaving are compared.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    pf::ui::tap(*screen->navigationView()->m_leftBtn());
    settle(0.6);
    // Equality with the whole list checks the order too: the article's notice comes before the
    // other.
    EXPECT_EQ(posted(kNotices), kNotices);
    EXPECT_EQ(navigation->topViewController(), article);
}

}  // namespace
