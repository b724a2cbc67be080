// The topic detail driven as a learner does: openings, the topic's states (gone, refused, offline,
// closed to replies for a learner and for a manager, the author's menu), the header's parts and
// liker line, the reply rows and their fold, paging to its end after a local deletion, replying to
// the topic and answering a reply, likes of the topic and of a reply, the sheets with edits and
// deletions, and the notifications every open list follows.
#include <gtest/gtest.h>

#include <map>

#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/discuss/view/detail/DiscussDetailReplyToReplyTableViewCell.h"
#include "app/profile/model/UserInfoModel.h"
#include "platform/framework/Model.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Repeat.h"
#include "tests/support/Shots.h"

using namespace discuss_test;
using Screen = MyCourseQuestionDetailViewController;

namespace {

// The notices the tests watch, handed to posted() so that its result can be compared with the
// expected names.
const std::vector<std::string> kNotices = {"createDiggName", "QAlistDelete_Borad", "BackToQAList", "QAlistNeedToUpdate_Borad"};

using tc::test::repeat;

Value user(const char* id, const char* name, int manager = 0) {
    return Value::object({{"UserId", id}, {"UserName", name}, {"UserLogo", ""}, {"IsManager", manager}});
}

// With toId "0" and no toName the reply addresses nobody. DiggCount 2 and IsDigg 0 are the
// starting point of the like tests, which expect 3 and 1 after a tap.
Value reply(std::int64_t id, const char* author, const char* authorId, const std::string& content,
            const char* toId = "0", const char* toName = "") {
    return Value::object({{"Id", id},
                          {"Content", content},
                          {"User", user(authorId, author)},
                          {"ToUser", user(toId, toName)},
                          {"UpdateTime", "2026-12-17 09:00:00"},
                          {"DiggCount", 2},
                          {"IsDigg", 0}});
}

// Ids run upward from the first: replies(100, 10) gives 100 to 109, so replies(110, 2) continues
// it as a second page.
pf::ValueList replies(std::int64_t from, std::int64_t count) {
    pf::ValueList rows;
    for (std::int64_t id = from; id < from + count; ++id) rows.push_back(reply(id, "张三", "1002", "回复" + std::to_string(id)));
    return rows;
}

// The parts of a topic that tests vary. The defaults make an open topic by user 1002, without
// course or likers; designated initializers must keep the order of these fields.
struct TopicForm {
    const char* authorId = "1002";
    int openReply = 1;
    const char* course = "";
    pf::ValueList likers = {};
    std::int64_t replyCount = 12;
    int liked = 0;
};

// IsCourse follows from the course title, so the two agree. DiggCount stays 6 however many likers
// are given; the names travel separately in DiggUser.
Value topic(const TopicForm& form) {
    return Value::object({{"Id", 41},
                          {"Title", "消防演练"},
                          {"Content", "大家谈谈演练的体会"},
                          {"User", user(form.authorId, "作者")},
                          {"ReplyCount", form.replyCount},
                          {"UpdateTime", "2026-12-17 08:00:00"},
                          {"CourseTitle", form.course},
                          {"DiggCount", 6},
                          {"IsDigg", form.liked},
                          {"IsStick", 0},
                          {"DiggUser", Value(form.likers)},
                          {"IsCourse", std::string(form.course).empty() ? 0 : 1},
                          {"IsOpenReply", form.openReply}});
}

// Puts the screen on a navigation stack above a plain root controller, with every request answered
// by the stub, so that leaving the topic can be seen as a return to list.
class TopicDetailTest : public QAFixture {
protected:
    // The signed-in user 1001 is neither a manager nor the default author 1002, so the plain case
    // has no menu. Ten replies out of a total of 12 leave two for a second page.
    void SetUp() override {
        QAFixture::SetUp();
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::ui::Keyboard::shared().resetForTests();
        signInAs(1001, 0);
        list = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(list);
        window->setRootViewController(navigation);
        answerTopic(topic({}));
        answer("quiz/replylist", page(12, replies(100, 10)));
    }
    // The navigation stack goes first, as it holds the screens and the root; the base fixture is
    // torn down after them.
    void TearDown() override {
        navigation.reset();
        list.reset();
        QAFixture::TearDown();
    }
    // The learner's stored record, as the start-up left it.
    static void signInAs(std::int64_t id, std::int64_t manager) {
        auto model = std::make_shared<UserInfoModel>();
        model->userInfo = std::make_shared<CUser>();
        model->userInfo->UserId = id;
        model->userInfo->IsManager = manager;
        // The record is read from the cache, so the tests call this before open() to have a screen
        // see the new user.
        model->saveCache();
    }
    void answerTopic(const Value& record) { answer("quiz/get", StubAnswer::envelope(record)); }
    // The stub answers the first rule that matches: a path's answer replaces its earlier one.
    void answer(const std::string& tail, StubAnswer reply) { answer(tail, std::vector<StubAnswer>{std::move(reply)}); }
    // Several answers for one path are given out in order, one per request, as the like test needs
    // for its three taps.
    void answer(const std::string& tail, std::vector<StubAnswer> replies) {
        rules[tail] = std::move(replies);
        // Clearing drops the rules of all paths, not just this one, so each is registered again
        // from the map.
        stub->clearRules();
        for (const auto& [at, answers] : rules) stub->onSequence("POST", path(at), answers);
    }
    // Answers by path tail; this map, not the stub, is the lasting record from which the stub's
    // rules are rebuilt.
    std::map<std::string, std::vector<StubAnswer>> rules;

    // The id is 41, the same as the topic() record's. The title is the one a list would pass
    // along; without it the screen has only the topic's own. The wait lets the animated push and
    // the first answers finish.
    std::shared_ptr<Screen> open(std::optional<std::string> title = std::nullopt) {
        auto screen = pf::fw::makeBoard<Screen>();
        screen->setQuizId(41);
        screen->setTitleStr(std::move(title));
        navigation->pushViewController(screen, true);
        settle(0.6);
        return screen;
    }
    static int rows(Screen& screen) { return screen.mTableView->numberOfRowsInSection(0); }
    // Brings the row to the top and lays the table out before asking for its cell, so that rows
    // further down can be had as well. The table stays scrolled, which is why tests set the offset
    // back to zero before they tap the header.
    static std::shared_ptr<DiscussDetailReplyTableViewCell> row(Screen& screen, int index) {
        screen.mTableView->scrollToRowAtIndexPath({0, index}, pf::ui::TableViewScrollPosition::Top, false);
        screen.mTableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(screen.mTableView->cellForRowAtIndexPath({0, index}));
    }
    // Null when nothing is up or when the top alert is not an action sheet, so it serves for
    // checking both presence and absence.
    static std::shared_ptr<pf::ui::ActionSheet> sheet() {
        return std::dynamic_pointer_cast<pf::ui::ActionSheet>(pf::ui::AlertCenter::shared().top());
    }
    // A failed ASSERT here ends only this helper, and the test goes on. The wait gives a
    // confirming sheet time to replace the one just answered.
    void choose(int index) {
        auto shown = sheet();
        ASSERT_TRUE(shown);
        shown->pressButtonAtIndex(index);
        settle(0.4);
    }
    // Selects the row and then calls the delegate method directly, so the screen handles the
    // choice without a simulated touch on the cell.
    void tapRow(Screen& screen, int index) {
        screen.mTableView->selectRowAtIndexPath(pf::ui::IndexPath{0, index}, false, pf::ui::TableViewScrollPosition::None);
        screen.tableView_didSelectRowAtIndexPath(screen.mTableView.get(), {0, index});
        settle(0.4);
    }
    // Null when nothing is presented or when the presented controller is not the editor.
    std::shared_ptr<MyQACreateViewController> editorOver() const {
        return std::dynamic_pointer_cast<MyQACreateViewController>(navigation->presentedViewController());
    }
    std::shared_ptr<pf::ui::ViewController> list;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(TopicDetailTest, OpensWithHeaderRepliesAndTheBarAndFoldsLongReplies) {
    pf::ValueList page1 = replies(100, 9);
    // Ten characters repeated 40 times, with no line break: the fold must come from wrapping, not
    // from counting <br>. Inserted at index 1, it makes ten rows with the nine others.
    page1.insert(page1.begin() + 1, reply(99, "王老师", "9001", repeat("很长的一行回复内容，", 40)));
    answer("quiz/replylist", page(12, page1));
    // A course title brings up the course strip, and six likers are enough for the shortened line
    // that a tap opens.
    answerTopic(topic({.course = "安全生产基础", .likers = {"小刘", "小陈", "小周", "小吴", "小郑", "小王"}}));
    auto screen = open();
    tc::test::shot(*window, "discuss_topic_detail");
    EXPECT_EQ(fields(path("quiz/get")), (std::vector<std::string>{"quizId=41", "accessToken=tok", "version=320"}));
    ASSERT_TRUE(screen->header);
    EXPECT_FALSE(screen->header->courseView->hidden());
    EXPECT_EQ(screen->header->courseLabel->text(), "来自课程《安全生产基础》");
    EXPECT_TRUE(screen->header->isExtend);
    EXPECT_FALSE(screen->header->showAllUsersImgView->hidden());
    EXPECT_NE(screen->header->diggDetailLabel->text().find("等人点赞"), std::string::npos);
    EXPECT_EQ(screen->header->replyLabel->text(), "12条评论");
    ASSERT_TRUE(screen->myRelyConfiger);
    EXPECT_TRUE(screen->navigationView()->m_rightBtn()->hidden());
    EXPECT_EQ(rows(*screen), 10);

    auto longRow = row(*screen, 1);
    EXPECT_FALSE(longRow->wholeBtn->hidden());
    // The height the table is given must end exactly at the folded cell's separator, otherwise
    // rows would overlap or leave a gap.
    const double folded = *screen->tableView_heightForRowAtIndexPath(nullptr, {0, 1});
    EXPECT_DOUBLE_EQ(folded, longRow->line->frame().maxY());
    // The tap goes to the last subview of wholeBtn. The cell is then fetched anew, and both its
    // button and the table's height must show the unfolded state.
    pf::ui::tap(*longRow->wholeBtn->subviews().back());
    auto unfolded = row(*screen, 1);
    EXPECT_TRUE(unfolded->wholeBtn->hidden());
    EXPECT_GT(*screen->tableView_heightForRowAtIndexPath(nullptr, {0, 1}), folded);

    // row() left the table scrolled to the second reply; the header has to be back in view for the
    // tap.
    screen->mTableView->setContentOffset({0, 0}, false);
    pf::ui::tap(*screen->header->userBtn);
    EXPECT_TRUE(screen->header->showAllUsersImgView->hidden());
    // The opened liker line makes the header taller, and the table must hold that new height for
    // the replies to start below it.
    EXPECT_EQ(screen->mTableView->tableHeaderView()->frame().size.height, screen->header->line->frame().maxY());
    // Once open, the line lists all six names and drops the 等人 of the short form.
    EXPECT_EQ(screen->header->diggDetailLabel->text(), "小刘、小陈、小周、小吴、小郑、小王点赞");
    tc::test::shot(*window, "discuss_topic_detail_likers");
}

// Builds the header from a topic record without a screen, so the texts and the frames depend on
// the record alone.
TEST_F(TopicDetailTest, HeaderLikerLineReplyCountsAndLikeControl) {
    pf::ValueList fifty_one;
    // One name more than the opened line shows: 学员1 to 学员51.
    for (int i = 1; i <= 51; ++i) fifty_one.push_back(Value("学员" + std::to_string(i)));
    struct Case {
        pf::ValueList likers;
        std::int64_t replies;
        const char* line;
        const char* count;
        bool extend;
    };
    // A single name is followed by a space before 点赞, two are joined by 、 without one. 999 is
    // still written out, while 1000 becomes 999+. Without likers the line is empty.
    const Case cases[] = {
        {{"小刘"}, 999, "小刘 点赞", "999条评论", false},
        {{"小刘", "小陈"}, 1000, "小刘、小陈点赞", "999+条评论", false},
        {{}, 0, "", "0条评论", false},
    };
    for (const auto& c : cases) {
        auto item = pf::fw::fromJson<QuizgetItem>(topic({.likers = c.likers, .replyCount = c.replies}));
        auto header = MyCourseDetailHeader::initWithQuizItem(item);
        EXPECT_EQ(header->diggDetailLabel->text(), c.line);
        EXPECT_EQ(header->replyLabel->text(), c.count);
        EXPECT_EQ(header->isExtend, c.extend);
        EXPECT_EQ(header->diggDetailImageView->hidden(), c.likers.empty());
        EXPECT_TRUE(header->courseView->hidden());
        // With the course strip hidden the content moves up to y 10 and leaves no empty band.
        EXPECT_EQ(header->contentLabel->frame().origin.y, 10);
        EXPECT_EQ(header->frame().size.height, header->line->frame().maxY());
        EXPECT_EQ(header->contentLabel->frame().size.height, header->getContentHeight());
    }
    auto many = MyCourseDetailHeader::initWithQuizItem(pf::fw::fromJson<QuizgetItem>(topic({.likers = fifty_one})));
    EXPECT_TRUE(many->isExtend);
    // Calls the handler that the tap on userBtn reaches in the screen test; isExtend turns false
    // once the line has been opened.
    many->userBtnClick();
    EXPECT_FALSE(many->isExtend);
    // 等人点赞 is four characters of three UTF-8 bytes each, hence the last 12 bytes. Even the opened
    // line keeps this ending when there are more than 50 likers.
    EXPECT_EQ(many->diggDetailLabel->text().substr(many->diggDetailLabel->text().size() - 12), "等人点赞");
    // The cut falls after the 50th name: 学员50 is listed and 学员51 is not.
    EXPECT_EQ(many->diggDetailLabel->text().find("学员51"), std::string::npos);
    EXPECT_NE(many->diggDetailLabel->text().find("学员50"), std::string::npos);
}

TEST_F(TopicDetailTest, TopicStates) {
    // What each state must show: header is whether one was built, gone whether noneView is
    // visible, bar whether replying is possible, menu whether the right button is visible.
    struct State {
        const char* name;
        std::function<void()> arrange;
        bool header, gone, bar, menu;
    };
    // Both failures leave the screen without header, bar and menu, but only code 500000 brings up
    // noneView; code 3 does not.
    const State states[] = {
        {"gone", [this] { answer("quiz/get", StubAnswer::envelope(Value(), 500000)); },
         false, true, false, false},
        {"refused", [this] { answer("quiz/get", StubAnswer::envelope(Value(), 3)); },
         false, false, false, false},
        {"closed for a learner", [this] { answerTopic(topic({.openReply = 0})); }, true, false, false, false},
        {"closed for a manager",
         [this] {
             // Runs after the loop's own sign-in and replaces it: a manager keeps the bar on a
             // closed topic.
             signInAs(1001, 1);
             answerTopic(topic({.openReply = 0}));
         },
         true, false, true, false},
        {"the author's", [this] { answerTopic(topic({.authorId = "1001"})); }, true, false, true, true},
        {"a manager's not written by them",
         [this] {
             // User 1003 is a manager but not the author 1002. Managing gives the bar, while the
             // menu belongs to the author.
             signInAs(1003, 1);
             answerTopic(topic({}));
         },
         true, false, true, false},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        // An earlier state may have left a manager signed in, so each round starts from the plain
        // learner. The topic's answer needs no such reset, because every state sets its own.
        signInAs(1001, 0);
        state.arrange();
        auto screen = open();
        EXPECT_EQ(screen->header != nullptr, state.header);
        EXPECT_EQ(!screen->noneView->hidden(), state.gone);
        EXPECT_EQ(screen->myRelyConfiger != nullptr, state.bar);
        EXPECT_EQ(!screen->navigationView()->m_rightBtn()->hidden(), state.menu);
        // Without a bar the table has to take over its space and reach the bottom of the view.
        if (state.header && !state.bar) {
            EXPECT_EQ(screen->mTableView->frame().maxY(), screen->view()->bounds().size.height);
        }
        if (std::string(state.name) == "gone") tc::test::shot(*window, "discuss_topic_gone");
        if (std::string(state.name) == "closed for a learner") {
            tc::test::shot(*window, "discuss_topic_without_bar");
            // On a closed topic a tap on a reply must not offer anything to a learner.
            tapRow(*screen, 0);
            EXPECT_FALSE(sheet());
        }
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TopicDetailTest, OfflineShowsTheStoredTopicOrTheEmptyView) {
    open();  // stores the topic and its first page
    navigation->popToRootViewControllerAnimated(false);
    settle();
    // Forgets the requests of the online opening, so the empty checks below speak only of what was
    // sent offline.
    stub->clearRecord();
    pf::net::Reachability::shared().setStatusForTests(0);
    auto stored = open();
    EXPECT_TRUE(stored->header);
    EXPECT_EQ(rows(*stored), 10);
    EXPECT_TRUE(stub->requests().empty());
    navigation->popToRootViewControllerAnimated(false);
    settle();
    // The stored topic belongs to the account that opened it: after signing in as another, the
    // same topic finds nothing to show.
    signIn("other", "tok2");
    auto nothing = open();
    EXPECT_FALSE(nothing->header);
    EXPECT_TRUE(nothing->navigationView()->m_rightBtn()->hidden());
    ASSERT_TRUE(nothing->emptyView());
    EXPECT_FALSE(nothing->emptyView()->hidden()) << "暂无评论";
    // The empty view is given its room through the section header's height of 200.
    EXPECT_EQ(nothing->tableView_heightForHeaderInSection(nothing->mTableView.get(), 0), std::optional<double>(200));
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(TopicDetailTest, PagingEndsAtTheTotalLessLocalDeletions) {
    auto screen = open();
    // The second page brings the last two: 10 + 2 reaches the total of 12, and the list is
    // finished. It is asked for as pageIndex 1. Paging on after a deletion is covered in
    // OwnReplyEditedAndDeletedThenTheTopic.
    answer("quiz/replylist", page(12, replies(110, 2)));
    screen->loadingNextPage();
    settle();
    EXPECT_EQ(rows(*screen), 12);
    EXPECT_EQ(stub->last(path("quiz/replylist")).formValue("pageIndex"), "1");
    EXPECT_TRUE(screen->isLoadingFinish());
}

TEST_F(TopicDetailTest, TheStoredRepliesReplayOnlyForTheTopicsFirstAnswer) {
    auto screen = open();
    ASSERT_EQ(rows(*screen), 10);
    // A like of the topic asks the topic again; the reply liked before keeps its count.
    answer("digg/createdigg", written(0));
    // This reply goes from 2 likes to 3 in the screen's own array only; the stored page still has
    // 2.
    pf::ui::tap(*row(*screen, 3)->diggBtn);
    settle(5);
    screen->mTableView->setContentOffset({0, 0}, false);
    pf::ui::tap(*screen->header->diggBtn);
    settle(5);
    // The topic has been answered a second time by now. Had the stored page been replayed with it,
    // this reply would be back at 2 and 0.
    EXPECT_EQ(screen->mArray[3]->DiggCount, 3);
    EXPECT_EQ(screen->mArray[3]->IsDigg, 1);

    const std::size_t asked = stub->count(path("quiz/replylist"));
    // The replies come back after the topic: the stored page must not stand in for them.
    // Enough of them to fill the list, so that its footer stays out of sight and asks no next page.
    answer("quiz/replylist", page(8, replies(200, 8)).after(1));
    screen->mTableView->setContentOffset({0, 0});
    // Pulling the table down by 80 starts a refresh, which must ask for the replies exactly once.
    pf::ui::drag(screen->mTableView, 0, 80);
    settle(3);
    EXPECT_EQ(stub->count(path("quiz/replylist")), asked + 1);
    // The new page replaces the old rows instead of joining them: eight rows from id 200, which is
    // also the new total, so no further page is due.
    ASSERT_EQ(rows(*screen), 8);
    EXPECT_EQ(screen->mArray.front()->Id, std::optional<std::int64_t>(200));
    EXPECT_TRUE(screen->isLoadingFinish());
}

TEST_F(TopicDetailTest, ReplyingToTheTopicAndAnsweringAReply) {
    auto screen = open();
    answer("quiz/reply", written());
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    settle();
    tc::test::shot(*window, "discuss_topic_panel_comment");
    // Markup is typed on purpose: it is sent to the server exactly as entered, and is reduced only
    // when a reply is displayed.
    pf::ui::typeText(*screen->myRelyConfiger->replyTextView, "我也来说两句<font size=40>大</font>");
    // Counted before sending, because a successful reply must make the screen ask for the list
    // again.
    const auto lists = stub->count(path("quiz/replylist"));
    pf::ui::tap(*screen->myRelyConfiger->sendBtn);
    settle();
    EXPECT_EQ(fields(path("quiz/reply")), (std::vector<std::string>{"accessToken=tok", "quizId=41",
                                                                   "content=我也来说两句<font size=40>大</font>",
                                                                   "replyId=0"}));
    EXPECT_TRUE(shows("发表成功"));
    EXPECT_GT(stub->count(path("quiz/replylist")), lists);
    settle(5);  // the toast goes

    // Row 2 was written by 1002, not by the signed-in user, so the tap opens the answering panel
    // instead of the sheet for one's own replies.
    tapRow(*screen, 2);
    EXPECT_EQ(screen->myRelyConfiger->tishiLabel->text(), " 回复: 张三");
    tc::test::shot(*window, "discuss_topic_panel_answer");
    pf::ui::typeText(*screen->myRelyConfiger->replyTextView, "同意");
    pf::ui::tap(*screen->myRelyConfiger->sendBtn);
    settle();
    // An answer differs from a plain reply by the added toUserId, the author of the tapped row;
    // replyId stays 0 in both.
    EXPECT_EQ(fields(path("quiz/reply")), (std::vector<std::string>{"accessToken=tok", "quizId=41", "content=同意",
                                                                   "replyId=0", "toUserId=1002"}));
}

TEST_F(TopicDetailTest, RefusedRepliesKeepTheText) {
    auto screen = open();
    // Code 50004 shows the server's own message and code 3 the screen's general one. Both answers
    // carry the same message, so the second round proves that it is ignored there.
    for (const auto& [code, shown] : {std::pair<std::int64_t, const char*>{50004, "内容包含敏感词"}, {3, "发表失败"}}) {
        answer("quiz/reply", written(code, "内容包含敏感词"));
        pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
        settle();
        // setText places the first part and typeText adds to it as a user would, so the text to be
        // kept is 留着的.
        screen->myRelyConfiger->replyTextView->setText("留着");
        pf::ui::typeText(*screen->myRelyConfiger->replyTextView, "的");
        pf::ui::tap(*screen->myRelyConfiger->sendBtn);
        settle();
        EXPECT_TRUE(shows(shown)) << code;
        EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), "留着的");
        // Removes the message of this round, so that the next one starts with nothing on screen.
        pf::ui::AlertCenter::shared().resetForTests();
    }
}

TEST_F(TopicDetailTest, LikesOfTheTopicAndOfAReplyAfterALikeGivenBefore) {
    auto screen = open();
    pf::NotificationCenter::defaultCenter().clearRecorded();
    // One answer for each tap in order: the topic refused as already liked, then the reply
    // accepted, then the topic accepted.
    answer("digg/createdigg", std::vector<StubAnswer>{written(50000), written(0), written(0)});
    pf::ui::tap(*screen->header->diggBtn);
    settle();
    EXPECT_TRUE(shows("您已点赞"));
    EXPECT_EQ(fields(path("digg/createdigg")),
              (std::vector<std::string>{"objectId=41", "objectType=1", "accessToken=tok", "version=320"}));
    settle(5);
    auto liked = row(*screen, 3);
    pf::ui::tap(*liked->diggBtn);
    settle();
    EXPECT_EQ(screen->mArray[3]->DiggCount, 3);
    EXPECT_EQ(screen->mArray[3]->IsDigg, 1);
    EXPECT_EQ(row(*screen, 3)->diggLabel->textColor, pf::ui::Color::hex(0xE23E2B));
    // Neither the refused like of the topic nor the like of a reply concerns the lists, so no
    // notice has gone out.
    EXPECT_TRUE(posted(kNotices).empty());
    settle(5);
    screen->mTableView->setContentOffset({0, 0}, false);
    // The refusal did not mark the topic as liked, so this second tap is sent, and its success is
    // what tells the lists.
    pf::ui::tap(*screen->header->diggBtn);
    settle();
    ASSERT_EQ(posted(kNotices), (std::vector<std::string>{"createDiggName"}));
    // A refresh takes the replies from the server, whose record still says IsDigg 0, and the local
    // like is overwritten.
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(screen->mArray[3]->IsDigg, 0);  // the server's state again
    // When the server reports the topic as liked already, a tap on the control sends no request at
    // all.
    answerTopic(topic({.liked = 1}));
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle();
    const auto sent = stub->count(path("digg/createdigg"));
    pf::ui::tap(*screen->header->diggBtn);
    EXPECT_EQ(stub->count(path("digg/createdigg")), sent);
}

TEST_F(TopicDetailTest, OwnReplyEditedAndDeletedThenTheTopic) {
    pf::ValueList page1 = replies(100, 10);
    // The first reply is by 1001, the signed-in user, which is what makes a tap on it open the
    // edit and delete sheet.
    page1[0] = reply(100, "我", "1001", "我的回复");
    answer("quiz/replylist", page(12, page1));
    answerTopic(topic({.authorId = "1001"}));
    auto screen = open(std::string("列表里的标题"));
    tapRow(*screen, 0);
    ASSERT_TRUE(sheet());
    // On this sheet 0 edits and 1 deletes. Deleting leads to a second sheet, where 0 confirms and
    // 1 cancels.
    choose(1);  // 删除
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->title.value_or(""), "确定删除这条回答吗?");
    choose(1);  // 取消
    tapRow(*screen, 0);
    choose(0);  // 编辑
    auto editor = editorOver();
    ASSERT_TRUE(editor);
    // Type 4 edits a reply and carries its id and text; the topic's editor further down has type 3
    // and the quiz id.
    EXPECT_EQ(editor->type, 4);
    EXPECT_EQ(editor->contentText, "我的回复");
    EXPECT_EQ(editor->myReplyId, 100);
    EXPECT_EQ(editor->isReply, "true");
    navigation->dismissViewControllerAnimated(false);
    settle();

    // The refusal comes first: the row must stay until the server has agreed to the deletion.
    answer("quiz/deletereply", written(3));
    tapRow(*screen, 0);
    choose(1);
    choose(0);
    settle();
    EXPECT_TRUE(shows("删除失败"));
    EXPECT_EQ(rows(*screen), 10);
    answer("quiz/deletereply", written());
    tapRow(*screen, 0);
    choose(1);
    choose(0);
    settle();
    EXPECT_EQ(fields(path("quiz/deletereply")), (std::vector<std::string>{"accessToken=tok", "replyId=100"}));
    // The stub would still answer with ten replies, so nine rows mean that the row was taken out
    // locally and the list not asked for again.
    EXPECT_EQ(rows(*screen), 9);
    answer("quiz/replylist", page(12, replies(110, 2)));
    screen->loadingNextPage();
    settle();
    // 9 + 2 = 11 although the server's total is still 12. The end is reached only because the one
    // local deletion is taken off the total; otherwise the list would keep asking for a page.
    EXPECT_EQ(rows(*screen), 11);
    EXPECT_TRUE(screen->isLoadingFinish());
    settle(5);  // the toast goes
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    choose(0);
    editor = editorOver();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->type, 3);
    // The title handed over by the list is used here, not the 消防演练 of the topic's record.
    EXPECT_EQ(editor->titleText, "列表里的标题");
    EXPECT_EQ(editor->myQuizId, 41);
    navigation->dismissViewControllerAnimated(false);
    settle();

    pf::NotificationCenter::defaultCenter().clearRecorded();
    answer("quiz/delete", written());
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    choose(1);
    EXPECT_EQ(sheet()->title.value_or(""), "确定删除这条讨论吗?");
    choose(0);
    // A short wait, enough to see the request; the longer one after it lets the screen leave for
    // the list.
    settle(0.2);
    EXPECT_EQ(fields(path("quiz/delete")), (std::vector<std::string>{"accessToken=tok", "quizId=41", "isReply=false"}));
    settle(1);
    EXPECT_EQ(navigation->topViewController(), list);
    // Deleting the topic tells the lists which one went and also sends the notice of an ordinary
    // return.
    EXPECT_EQ(posted(kNotices), (std::vector<std::string>{"QAlistDelete_Borad", "BackToQAList"}));
    bool withId = false;
    // The deletion notice carries the topic's id as its userInfo, which a list needs to find its
    // row.
    for (const auto& n : pf::NotificationCenter::defaultCenter().recorded())
        if (n.name == "QAlistDelete_Borad") withId = n.userInfo.toInt() == 41;
    EXPECT_TRUE(withId);
}

TEST_F(TopicDetailTest, LeavingTellsTheListsAndTheirRefreshReachesTheScreen) {
    auto screen = open();
    const auto before = stub->count(path("quiz/replylist"));
    // Posted from outside, as another screen would do; the open topic has to ask for its replies
    // again.
    pf::NotificationCenter::defaultCenter().post("QAlistNeedToUpdate_Borad");
    settle();
    EXPECT_GT(stub->count(path("quiz/replylist")), before);
    pf::NotificationCenter::defaultCenter().clearRecorded();
    pf::ui::tap(*screen->navigationView()->m_leftBtn());
    settle(0.6);
    // Leaving without changes sends the return notice alone, with no deletion or like among the
    // watched names.
    EXPECT_EQ(posted(kNotices), (std::vector<std::string>{"BackToQAList"}));
    EXPECT_EQ(navigation->topViewController(), list);
}

// One cell is filled three times in a row, so whatever reset() failed to restore would show up in
// the next filling.
TEST_F(TopicDetailTest, ReplyRowsShowTheirFieldsAndAReusedRowLosesTheOldLook) {
    auto plain = DiscussDetailReplyTableViewCell::create();
    auto comment = std::make_shared<GetCommentItem>();
    comment->Content = "评论";
    comment->CreateTime = "2026-12-17 09:00:00";
    comment->IsDigg = 1;
    comment->DiggCount = 5;
    plain->setCommentItem(comment);
    plain->reset();
    EXPECT_EQ(plain->diggLabel->text(), "5");
    EXPECT_EQ(plain->diggLabel->textColor, pf::ui::Color::hex(0xE23E2B));
    EXPECT_TRUE(plain->managerImgView->hidden());
    // The record comes with IsManager 0 and is raised by hand, so the badge must follow the
    // reply's author.
    auto manager = pf::fw::fromJson<ReplylistItem>(reply(1, "张三", "1002", "四行以内"));
    manager->User->IsManager = 1;
    // The test has not cleared the comment, yet the reply decides the look: its IsDigg 0 turns the
    // count from red back to grey.
    plain->setItem(manager);
    plain->reset();
    EXPECT_FALSE(plain->managerImgView->hidden());
    EXPECT_EQ(plain->diggLabel->textColor, pf::ui::Color::hex(0x777777));
    EXPECT_TRUE(plain->wholeBtn->hidden());
    // With neither a reply nor a comment the cell must cope with null and end up blank, without
    // the name and badge of before.
    plain->setItem(nullptr);
    plain->setCommentItem(nullptr);
    plain->reset();
    EXPECT_EQ(plain->userLabel->text(), "");
    EXPECT_TRUE(plain->managerImgView->hidden());

    auto answer = DiscussDetailReplyToReplyTableViewCell::create();
    // Here the reply has an addressee, so the answer row names 李学员 after 回复：.
    auto toUser = pf::fw::fromJson<ReplylistItem>(reply(2, "张三", "1002", "回答", "1001", "李学员"));
    answer->setItem(toUser);
    answer->reset();
    EXPECT_EQ(answer->replyLabel->text(), "回复：");
    EXPECT_EQ(answer->replyName->text(), "李学员");
    EXPECT_EQ(answer->replyName->frame(), (pf::ui::Rect{50, 40, 200, 11}));
    DissDetailCellConfig config;
    // The reply is short and stays unfolded, so the calculated height includes the 10 below the
    // separator.
    EXPECT_DOUBLE_EQ(config.getReplyToReplyheightWithItem(toUser.get(), true), answer->line->frame().maxY() + 10);
}

}  // namespace
