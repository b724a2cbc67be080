// The comment list of party-affairs and hometown articles driven as a learner does: openings
// online and offline, paging to the total less the deletions made here, likes kept over later
// pages, folded and reply rows, the taps of a visitor, of an own row and of another's, the
// answers of each write (accepted, refused, sensitive, failed), and leaving for each kind.
#include <gtest/gtest.h>

#include <map>

#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "app/discuss/view/detail/DiscussDetailReplyToReplyTableViewCell.h"
#include "app/profile/model/UserInfoModel.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/hometown/HometownTestSupport.h"
#include "tests/support/Repeat.h"
#include "tests/support/Shots.h"

using namespace hometown_test;
using CommentListScreen = RurIviduReplyViewController;

namespace {

// The notices that leaving may post; posted() is asked about these alone, and the expected lists
// keep this order.
const std::vector<std::string> kNotices = {"RurIviduDetailViewController_NeedUpdate", "ArticleDetailViewCtrl_NeedUpdate",
                                           "BackToQAList"};
// Comments by this user id are the learner's own and offer deletion; those by other ids offer an
// answer.
constexpr std::int64_t kMe = 1001;

using tc::test::repeat;

// A comment as the server sends it, with 2 likes and not yet liked by the learner, so an accepted
// like shows as 3. Without a toUserId it is a plain comment, with one it is a reply.
Value comment(std::int64_t id, std::int64_t authorId, const char* author, const std::string& text,
              std::int64_t toUserId = 0, const char* toName = "") {
    return Value::object({{"Id", id},
                          {"Content", text},
                          {"CreateTime", "2026-12-17 09:00:00"},
                          {"User", Value::object({{"UserId", authorId}, {"UserName", author}, {"UserLogo", ""}})},
                          {"ToUserId", toUserId},
                          {"ToUserName", toName},
                          {"DiggCount", 2},
                          {"IsDigg", 0}});
}

// Plain comments with ids running up from the first: comments(110, 2) gives 110 and 111, the page
// that follows 100 to 109.
pf::ValueList comments(std::int64_t from, std::int64_t count, std::int64_t authorId = 1002) {
    pf::ValueList rows;
    for (std::int64_t id = from; id < from + count; ++id) rows.push_back(comment(id, authorId, "张三", "评论" + std::to_string(id)));
    return rows;
}

// Opens the list on top of an empty detail screen, with a first page whose rows differ by index: 0
// and 1 are the learner's own, 2 is long enough to fold, 3 is a reply and the rest are plain
// comments by another learner.
class CommentListTest : public HometownFixture {
protected:
    void SetUp() override {
        HometownFixture::SetUp();
        // Here 2 stands for online; the offline tests set 0, and TearDown takes the setting away
        // again.
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::ui::Keyboard::shared().resetForTests();
        // The analytics client is shared between tests; after the reset events() holds what this
        // test caused.
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().startWithAppkey("key", 6, std::nullopt);
        // Must come before a screen opens, so that own rows can be told from others.
        signInAs(kMe);
        detail = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(detail);
        window->setRootViewController(navigation);
        pf::ValueList first = comments(100, 10);
        first[0] = comment(100, kMe, "我", "我的评论");
        first[1] = comment(101, kMe, "我", "我的第二条");
        first[2] = comment(102, 1003, "李四", repeat("很长的一行评论内容，", 40));
        first[3] = comment(103, 1004, "王五", "回复张三", 1002, "张三");
        // The total is 12 while the page has 10 rows, so two more remain for a next page.
        answer("comment/GetCommentPaging", page(12, first));
    }
    void TearDown() override {
        navigation.reset();
        detail.reset();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        HometownFixture::TearDown();
    }
    // Writes a user with this id to the cache, which is how the tests tell the app who is signed
    // in.
    static void signInAs(std::int64_t id) {
        auto model = std::make_shared<UserInfoModel>();
        model->userInfo = std::make_shared<CUser>();
        model->userInfo->UserId = id;
        model->saveCache();
    }
    void answer(const std::string& tail, StubAnswer reply) { answer(tail, std::vector<StubAnswer>{std::move(reply)}); }
    // Replaces the answers of one address and keeps those of the others: the stub can only be
    // cleared as a whole, so all remembered rules are put back, each sequence from its start.
    void answer(const std::string& tail, std::vector<StubAnswer> replies) {
        rules[tail] = std::move(replies);
        stub->clearRules();
        for (const auto& [at, answers] : rules) stub->onSequence("POST", path(at), answers);
    }
    std::shared_ptr<CommentListScreen> open(std::int64_t kind = 1) {
        auto screen = pf::fw::makeBoard<CommentListScreen>();
        // The article and its kind are set before the push, as the first request already carries
        // both.
        screen->setObjectId(31);
        screen->setObjectType(kind);
        navigation->pushViewController(screen, true);
        settle(0.6);
        return screen;
    }
    static int rows(CommentListScreen& screen) { return screen.mTableView->numberOfRowsInSection(0); }
    // Scrolls the row into view first, because a row off the screen has no cell. Scrolling near
    // the end can load the next page, so tests that count requests should use early rows.
    static std::shared_ptr<DiscussDetailReplyTableViewCell> row(CommentListScreen& screen, int index) {
        screen.mTableView->scrollToRowAtIndexPath({0, index}, pf::ui::TableViewScrollPosition::Top, false);
        screen.mTableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(screen.mTableView->cellForRowAtIndexPath({0, index}));
    }
    // Null when nothing is shown and also when the top alert is not an action sheet, such as the
    // sign-in prompt.
    static std::shared_ptr<pf::ui::ActionSheet> sheet() {
        return std::dynamic_pointer_cast<pf::ui::ActionSheet>(pf::ui::AlertCenter::shared().top());
    }
    // The ASSERT leaves this helper alone; the calling test goes on.
    void choose(int index) {
        auto shown = sheet();
        ASSERT_TRUE(shown);
        shown->pressButtonAtIndex(index);
        settle(0.4);
    }
    // Selects the row and then calls the delegate method directly, so the test does not rely on
    // the selection to report itself.
    void tapRow(CommentListScreen& screen, int index) {
        screen.mTableView->selectRowAtIndexPath(pf::ui::IndexPath{0, index}, false, pf::ui::TableViewScrollPosition::None);
        screen.tableView_didSelectRowAtIndexPath(screen.mTableView.get(), {0, index});
        settle(0.4);
    }
    // Types into the answer panel, which must already be open, either by startComment or by
    // tapping another learner's row.
    void send(CommentListScreen& screen, const char* text) {
        pf::ui::typeText(*screen.myRelyConfiger->replyTextView, text);
        pf::ui::tap(*screen.myRelyConfiger->sendBtn);
        settle();
    }
    void startComment(CommentListScreen& screen) {
        pf::ui::tap(*screen.myRelyConfiger->replyView_replyTextField);
        settle();
    }
    std::size_t lists() const { return stub->count(path("comment/GetCommentPaging")); }
    static std::vector<std::string> events() { return pf::outside::AnalyticsClient::shared().eventIds(); }
    // Clears away toast and alerts, so that a later shows() or sheet() does not find those of an
    // earlier step.
    void quiet() {
        settle(5);  // the toast goes
        pf::ui::AlertCenter::shared().resetForTests();
    }

    // Answers by the end of their address, kept so that answer() can put them all back after
    // clearing the stub.
    std::map<std::string, std::vector<StubAnswer>> rules;
    std::shared_ptr<pf::ui::ViewController> detail;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(CommentListTest, OpensOnlineThenOfflineFromTheStoredListOfThatAccountArticleAndKind) {
    auto screen = open();
    EXPECT_EQ(fields(path("comment/GetCommentPaging")),
              (std::vector<std::string>{"objectId=31", "objectType=1", "pageIndex=0", "pageSize=10", "accessToken=tok",
                                        "version=" + pf::Bundle::main().version()}));
    EXPECT_EQ(rows(*screen), 10);
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows("评论"));
    // The table stops above the bottom edge to leave room for the comment bar.
    EXPECT_DOUBLE_EQ(screen->mTableView->frame().maxY(), screen->view()->bounds().size.height - CommentListScreen::kBarRoom);
    navigation->popToRootViewControllerAnimated(false);
    settle();

    stub->clearRecord();
    pf::net::Reachability::shared().setStatusForTests(0);
    struct Case {
        const char* account;
        std::int64_t kind;
        int rows;
    };
    // The first opening stored ten rows for account \"li\" and kind 1. Changing either the kind or
    // the account must find nothing, though the article is the same.
    for (const auto& c : {Case{"li", 1, 10}, Case{"li", 0, 0}, Case{"wang", 1, 0}}) {
        SCOPED_TRACE(std::string(c.account) + " kind " + std::to_string(c.kind));
        signIn(c.account, "tok");
        auto offline = open(c.kind);
        EXPECT_EQ(rows(*offline), c.rows);
        EXPECT_EQ(offline->emptyView()->hidden(), c.rows > 0);
        if (c.rows == 0) {
            EXPECT_TRUE(shows("暂无评论"));
        }
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // None of the three offline openings may have sent a request.
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(CommentListTest, FoldedAndReplyRowsWithTheirCellsAndHeights) {
    auto screen = open();
    tc::test::shot(*window, "hometown_comment_list");
    auto plain = row(*screen, 0);
    EXPECT_EQ(plain->reuseIdentifier(), DiscussDetailReplyTableViewCell::kIdentifier);
    auto reply = row(*screen, 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<DiscussDetailReplyToReplyTableViewCell>(reply));
    // The reply row has more to show than the plain comment below it, so it must be higher.
    EXPECT_GT(*screen->tableView_heightForRowAtIndexPath(nullptr, {0, 3}), *screen->tableView_heightForRowAtIndexPath(nullptr, {0, 4}));

    auto longRow = row(*screen, 2);
    EXPECT_FALSE(longRow->wholeBtn->hidden());
    // Read before the tap, which unfolds the row and changes its height.
    const double folded = *screen->tableView_heightForRowAtIndexPath(nullptr, {0, 2});
    // The tap goes to the last subview of wholeBtn. Afterwards the row is fetched again, as its
    // cell may have been replaced.
    pf::ui::tap(*longRow->wholeBtn->subviews().back());
    EXPECT_TRUE(row(*screen, 2)->wholeBtn->hidden());
    EXPECT_GT(*screen->tableView_heightForRowAtIndexPath(nullptr, {0, 2}), folded);
}

TEST_F(CommentListTest, PagingStopsAtTheTotalLessDeletionsAndLikesSurviveLaterPages) {
    auto screen = open();
    answer("digg/createdigg", written());
    pf::ui::tap(*row(*screen, 2)->diggBtn);
    settle();
    EXPECT_EQ(fields(path("digg/createdigg")).front(), "objectId=102");
    // The helper gives each comment 2 likes, so the accepted one makes 3.
    EXPECT_EQ(screen->mArray[2]->DiggCount, 3);
    quiet();

    answer("comment/deletecomment", written());
    // Both own comments are deleted through index 0: once 100 is gone, 101 has moved up. The first
    // choice asks to delete and the second confirms.
    for (int own = 0; own < 2; ++own) {
        tapRow(*screen, 0);
        choose(0);
        choose(0);
        quiet();
    }
    EXPECT_EQ(rows(*screen), 8);
    // The server still names 12. With two deleted here the end is at 12 - 2 = 10, which 8 + 2 rows
    // reach; measured against 12, the list would keep asking.
    answer("comment/GetCommentPaging", page(12, comments(110, 2)));
    screen->loadingNextPage();
    settle();
    EXPECT_EQ(stub->last(path("comment/GetCommentPaging")).formValue("pageIndex"), "1");
    // Adding the page must not bring back the two deleted rows from the stored first page.
    EXPECT_EQ(rows(*screen), 10);  // the deleted two stay gone from the first page
    EXPECT_TRUE(screen->isLoadingFinish());
    // Comment 102 is now first and still carries the like given before this page came.
    EXPECT_EQ(screen->mArray[0]->Id, 102);
    EXPECT_EQ(screen->mArray[0]->IsDigg, 1);
    const auto asked = lists();
    screen->loadingNextPage();
    settle();
    EXPECT_EQ(lists(), asked);

    // A reload from the top takes the server's rows as they are: 100 and 101 are back, and the
    // like on 102 is gone because this answer does not have it.
    pf::ValueList fresh = comments(100, 10);
    answer("comment/GetCommentPaging", page(12, fresh));
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(rows(*screen), 10);
    EXPECT_EQ(screen->mArray[2]->IsDigg, 0);  // the server's state again
}

TEST_F(CommentListTest, AFailedNextPageIsAskedForAgainOnTheNextScroll) {
    auto screen = open();
    answer("comment/GetCommentPaging", StubAnswer::failure());
    screen->loadingNextPage();
    settle();
    // The flag must be down again after a failure, or later scrolls would be taken for a page
    // still loading.
    EXPECT_FALSE(screen->isLoadingNextPage);
    EXPECT_EQ(rows(*screen), 10);
    answer("comment/GetCommentPaging", page(12, comments(110, 2)));
    screen->loadingNextPage();
    settle();
    // Again 1 and not 2: the failed try did not move the page on.
    EXPECT_EQ(stub->last(path("comment/GetCommentPaging")).formValue("pageIndex"), "1");
    EXPECT_EQ(rows(*screen), 12);
}

TEST_F(CommentListTest, AVisitorsTapAsksToSignInAndLikesStillGo) {
    // Set before the screen opens, so that it holds for the whole visit.
    VisitConfig::sharedInstance().setIsVisit(true);
    auto screen = open();
    tapRow(*screen, 4);
    auto prompt = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->alertTitle(), "登录提示");
    // The prompt is an alert but not an action sheet, so sheet() is null and the row offers no
    // action.
    EXPECT_FALSE(sheet());
    pf::ui::AlertCenter::shared().resetForTests();
    answer("digg/createdigg", written());
    // Liking asks for no sign-in: the request goes out for the visitor too.
    pf::ui::tap(*row(*screen, 3)->diggBtn);
    settle();
    EXPECT_EQ(stub->count(path("digg/createdigg")), 1u);
}

TEST_F(CommentListTest, AnOwnRowIsDeletedOnlyAfterBothSheetsAndEveryDeletionAsksAgain) {
    auto screen = open();
    tapRow(*screen, 0);
    ASSERT_TRUE(sheet());
    // The two sheets are told apart by their title: the first has none, the second has the confirm
    // title.
    EXPECT_FALSE(sheet()->title);
    tc::test::shot(*window, "hometown_comment_sheet");
    choose(0);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->title.value_or(""), CommentListScreen::kConfirmTitle);
    tc::test::shot(*window, "hometown_comment_confirm");
    choose(1);  // 取消
    // Cancelling the second sheet must send nothing.
    EXPECT_EQ(stub->count(path("comment/deletecomment")), 0u);
    // The screen must forget the first sheet's choice, so that the next tap on an own row starts
    // from the beginning.
    EXPECT_FALSE(screen->clickDelete);

    answer("comment/deletecomment", written());
    tapRow(*screen, 0);
    choose(0);
    choose(0);
    EXPECT_EQ(fields(path("comment/deletecomment")).front(), "id=100");
    EXPECT_TRUE(shows("删除成功"));
    EXPECT_EQ(rows(*screen), 9);
    // After the deletion the index would point at the row that moved up, so the selection is
    // dropped.
    EXPECT_EQ(screen->selectIndexPath.row, CommentListScreen::kNoRow);
    quiet();
    tapRow(*screen, 0);  // the second own comment is now first
    // After one completed deletion the next must again stop at the confirm sheet instead of
    // deleting at once.
    choose(0);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->title.value_or(""), CommentListScreen::kConfirmTitle);
}

TEST_F(CommentListTest, ASecondLikeBeforeTheFirstIsAnsweredCountsOnTheCommentItWasSentFor) {
    auto screen = open();
    // Held back half a second, so that the second like is tapped while the first is unanswered.
    answer("digg/createdigg", written().after(0.5));
    pf::ui::tap(*row(*screen, 2)->diggBtn);
    // The next row but one: scrolled to the list's end, the list would load its next page.
    pf::ui::tap(*row(*screen, 3)->diggBtn);
    // Looked at twice, right after the taps and after the answers: the second like may not be
    // turned down for the first one's sake.
    EXPECT_FALSE(shows("点赞失败"));
    settle(1);
    EXPECT_FALSE(shows("点赞失败"));
    EXPECT_TRUE(shows("点赞成功"));
    EXPECT_EQ(screen->mArray[3]->DiggCount, 3);
    EXPECT_EQ(screen->mArray[3]->IsDigg, 1);
}

// The list reloads under an open sheet or answer panel with a new comment on top: the action
// still goes to the comment the learner chose.
TEST_F(CommentListTest, ARowActedOnWhileTheListReloadsKeepsItsComment) {
    // Copied, because answer() overwrites this entry with the fresh list and the second pass needs
    // the first page again.
    const auto firstList = rules["comment/GetCommentPaging"];
    for (const bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "delete" : "answer");
        answer("comment/GetCommentPaging", firstList);
        auto screen = open(0);
        // Comment 99 on top moves each row down by one: index 1 changes from comment 101 to 100,
        // and index 4 from 104 to 103.
        pf::ValueList fresh = comments(99, 11);
        fresh[0] = comment(99, 1005, "赵六", "新评论");
        fresh[1] = comment(100, kMe, "我", "我的评论");
        fresh[2] = comment(101, kMe, "我", "我的第二条");
        // The second's delay outlasts the 0.8 seconds that tapRow and choose wait together, so the
        // row is chosen before the fresh list comes.
        answer("comment/GetCommentPaging", page(13, fresh).after(1));
        answer("comment/deletecomment", written());
        answer("comment/createcomment", written());
        screen->QLTableViewDelegate_beginLoadData_Header();
        tapRow(*screen, deleting ? 1 : 4);
        if (deleting) choose(0);
        settle(1);
        // Makes sure the reload really came between choosing the row and acting on it; otherwise
        // the checks below would prove nothing.
        ASSERT_EQ(screen->mArray.front()->Id, 99) << "the fresh list came under the sheet";
        if (deleting) {
            choose(0);
            // Going by the index would now delete comment 100.
            EXPECT_EQ(fields(path("comment/deletecomment")).front(), "id=101");
        } else {
            send(*screen, "同意");
            // Going by the index would now answer comment 103.
            EXPECT_EQ(stub->last(path("comment/createcomment")).formValue("toCommentId"), "104");
        }
        navigation->popViewControllerAnimated(false);
        quiet();
    }
}

TEST_F(CommentListTest, AnotherLearnersRowOpensTheAnswerWithTheirNameAndTheAnswerNamesTheComment) {
    auto screen = open(0);
    // Row 4 is comment 104 by \"张三\", which is where the name in the panel and toCommentId come
    // from.
    tapRow(*screen, 4);
    EXPECT_FALSE(sheet());
    EXPECT_EQ(screen->myRelyConfiger->tishiLabel->text(), " 回复: 张三");
    answer("comment/createcomment", written());
    send(*screen, "同意");
    EXPECT_EQ(fields(path("comment/createcomment")),
              (std::vector<std::string>{"objectId=31", "objectType=0", "content=同意", "toCommentId=104",
                                        "accessToken=tok", "version=" + pf::Bundle::main().version()}));
    // Answering a comment counts as event 5005; the tests of comments on the article itself expect
    // 5006.
    EXPECT_EQ(events(), (std::vector<std::string>{"5005"}));
    quiet();
    // Starting a comment on the article must drop the row chosen before, or this one would go out
    // as another answer to 104.
    startComment(*screen);
    EXPECT_EQ(screen->selectIndexPath.row, CommentListScreen::kNoRow);
    send(*screen, "好文");
    // The field is missing, not empty, when the comment answers nobody.
    EXPECT_EQ(stub->last(path("comment/createcomment")).formValue("toCommentId"), std::nullopt);
}

// One answer of the server with the tip it must bring; done tells whether the comment counts as
// written.
struct WriteCase {
    const char* what;
    StubAnswer answer;
    const char* tip;
    bool done;
};

class CommentAnswers : public CommentListTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(CommentAnswers, CountOnlyWhenAccepted) {
    auto screen = open();
    answer("comment/createcomment", GetParam().answer);
    startComment(*screen);
    // Taken after the opening, so that any further list request comes from sending.
    const auto asked = lists();
    send(*screen, "我的看法");
    EXPECT_TRUE(shows(GetParam().tip));
    // An accepted comment loads the list again; the other answers leave it as it is.
    EXPECT_EQ(lists() > asked, GetParam().done);
    // The text is kept when the comment was not accepted, so the learner can send it again without
    // retyping.
    EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), GetParam().done ? "" : "我的看法");
    // The event is recorded in all four cases, so it counts the sending and not the success.
    EXPECT_EQ(events(), (std::vector<std::string>{"5006"}));
}

// The prefix is left empty and the lambda names each case by its what, which therefore must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, CommentAnswers,
                         ::testing::Values(WriteCase{"Accepted", written(), "发表成功", true},
                                           WriteCase{"Sensitive", written(50004, "内容包含敏感词"), "内容包含敏感词", false},
                                           WriteCase{"Refused", written(3, "评论已关闭"), "评论已关闭", false},
                                           WriteCase{"Failed", StubAnswer::failure(), "发表失败", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// One answer to a like with its tip and the number of likes the comment must then show, starting
// from 2.
struct LikeCase {
    const char* what;
    StubAnswer answer;
    const char* tip;
    std::int64_t count;
};

class LikeAnswers : public CommentListTest, public ::testing::WithParamInterface<LikeCase> {};

TEST_P(LikeAnswers, ActOnTheCommentTheyWereSentFor) {
    auto screen = open();
    // Half a second is longer than the 0.4 that tapRow waits, so row 4 is selected when the answer
    // comes.
    answer("digg/createdigg", GetParam().answer.after(0.5));
    pf::ui::tap(*row(*screen, 2)->diggBtn);
    tapRow(*screen, 4);  // another row is selected before the answer comes
    settle(1);
    EXPECT_TRUE(shows(GetParam().tip));
    EXPECT_EQ(screen->mArray[2]->DiggCount, GetParam().count);
    // The row selected meanwhile keeps its 2 likes; raising the selected row would make them 3.
    EXPECT_EQ(screen->mArray[4]->DiggCount, 2);
}

// Only the accepted answer raises the count. \"LikedBefore\" has a tip of its own and leaves the
// count at 2, like a refusal.
INSTANTIATE_TEST_SUITE_P(, LikeAnswers,
                         ::testing::Values(LikeCase{"Accepted", written(), "点赞成功", 3},
                                           LikeCase{"LikedBefore", written(50000), "您已点赞", 2},
                                           LikeCase{"Refused", written(9, "评论已删除"), "评论已删除", 2},
                                           LikeCase{"Failed", StubAnswer::failure(), "点赞失败", 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CommentListTest, ARefusedDeletionKeepsTheCommentAndAnAnswerLateForItsRowStillFindsIt) {
    auto screen = open();
    // A refusal shows the server's own words and removes nothing.
    answer("comment/deletecomment", written(7, "不能删除他人的评论"));
    tapRow(*screen, 0);
    choose(0);
    choose(0);
    EXPECT_TRUE(shows("不能删除他人的评论"));
    EXPECT_EQ(rows(*screen), 10);
    quiet();

    // Each choice waits 0.4 seconds, so the answer comes after row 5 has been tapped.
    answer("comment/deletecomment", written().after(0.5));
    tapRow(*screen, 1);
    choose(0);
    choose(0);
    tapRow(*screen, 5);  // the learner moves on before the answer
    settle(1);
    EXPECT_EQ(rows(*screen), 9);
    // Comment 101 is gone and 100, 102, 103, 104, 105 remain in front. Removing the selected row 5
    // instead would have taken 105 and left 104 at index 4.
    EXPECT_EQ(screen->mArray[0]->Id, 100);
    EXPECT_EQ(screen->mArray[4]->Id, 105);
}

TEST_F(CommentListTest, LeavingTellsTheArticleOfItsKind) {
    struct Case {
        std::int64_t kind;
        std::vector<std::string> posts;
    };
    // Kinds 0 and 1 each tell their own detail screen and then the question list; kind 2 tells the
    // list alone.
    for (const auto& c : {Case{0, {"RurIviduDetailViewController_NeedUpdate", "BackToQAList"}},
                          Case{1, {"ArticleDetailViewCtrl_NeedUpdate", "BackToQAList"}}, Case{2, {"BackToQAList"}}}) {
        SCOPED_TRACE(c.kind);
        auto screen = open(c.kind);
        // Cleared after the opening, so that what is recorded comes from leaving.
        pf::NotificationCenter::defaultCenter().clearRecorded();
        pf::ui::tap(*screen->navigationView()->m_leftBtn());
        settle(0.6);
        EXPECT_EQ(posted(kNotices), c.posts);
        EXPECT_EQ(navigation->topViewController(), detail);
    }
}

TEST_F(CommentListTest, TheBoardsReloadNoticeAndAPullDownAskForTheFirstPageAgain) {
    auto screen = open();
    const auto asked = lists();
    // Has the same effect as the pull below: one more request, for page 0.
    pf::NotificationCenter::defaultCenter().post("QAlistNeedToUpdate_Borad");
    settle();
    EXPECT_EQ(lists(), asked + 1);
    EXPECT_EQ(stub->last(path("comment/GetCommentPaging")).formValue("pageIndex"), "0");
    // Back to the top first, so that dragging down pulls the list instead of scrolling it.
    screen->mTableView->setContentOffset({0, 0});
    pf::ui::drag(screen->mTableView, 0, 80);
    settle(1);
    EXPECT_EQ(lists(), asked + 2);
}

}  // namespace
