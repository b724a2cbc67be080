// End to end: the topic detail against the devserver's topic area, signed in as the sample
// learners through the account service: the learner replies to a topic and answers the second
// account's reply (who then sees both, the answer naming them), likes a reply, edits and deletes an
// own reply and deletes an own topic; a launch push of type 11 opens its topic; "我的讨论" lists the
// topic the learner replied to under "我参与的", and an own topic deleted from there leaves the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/discuss/view/own/MyDiscussViewController.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "platform/framework/Model.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// Plays the topic screens in a window against the server, polling the run loop through waitFor
// until an answer shows on the screen. A test signs in first, then open() puts a topic screen on a
// new navigation controller. send() needs the reply field focused beforehand, by a tap on the
// field or tapRow(), and reach() then looks for the text among the loaded replies. tapRow() on an
// own reply raises an action sheet that choose() answers. The fixture's list and nav are replaced
// by each open(), so a screen opened again loads afresh.
constexpr std::int64_t kOpenTopic = 900001;
constexpr std::int64_t kLearnersCourseTopic = 900014;

// Handles no message: signIn() polls the model's own userInfo, so this only fills the observer's
// place.
class TopicDetailListener : public pf::fw::Responder {};

class TopicDetailE2E : public tc::test::QAWindowWorld {
protected:
    // Signs in and stores the learner's record as the start-up does.
    void signIn(const char* user, const char* password) {
        signInAs(user, password);
        auto listener = std::make_shared<TopicDetailListener>();
        auto model = pf::fw::Model::modelWithObserver<UserInfoModel>(listener);
        model->firstPage();
        // ASSERT_TRUE returns from the function it stands in, so helpers that use it must return
        // void.
        ASSERT_TRUE(waitFor([&] { return model->userInfo && model->userInfo->UserId; }));
    }
    // Returns the screen whether the topic loaded or not, and does not assert the wait, so a
    // deleted topic can be opened too and the caller checks what it shows.
    std::shared_ptr<MyCourseQuestionDetailViewController> open(std::int64_t id) {
        list = pf::ui::make<pf::ui::ViewController>();
        nav = pf::ui::make<pf::ui::NavigationController>(list);
        window->setRootViewController(nav);
        auto screen = pf::fw::makeBoard<MyCourseQuestionDetailViewController>();
        screen->setQuizId(id);
        nav->pushViewController(screen, false);
        // Ends on either outcome: the header with at least one reply row, or the empty view shown.
        // The header alone is not enough, since the tests go on to use the rows.
        waitFor([&] { return (screen->header && !screen->mArray.empty()) || !screen->noneView->hidden(); });
        return screen;
    }
    // Matches the whole text and returns the first such row, or null while it is not loaded. The
    // pointer shares the screen's own row object, so later changes to that object can be seen
    // through it.
    static std::shared_ptr<ReplylistItem> replyOf(const MyCourseQuestionDetailViewController& screen, const std::string& text) {
        for (const auto& row : screen.mArray)
            if (row->Content == text) return row;
        return nullptr;
    }
    // Gives the row in section 0, or -1 when the text is not loaded; callers wait with reach()
    // first so that the index is a real row.
    static int indexOf(const MyCourseQuestionDetailViewController& screen, const std::string& text) {
        for (std::size_t i = 0; i < screen.mArray.size(); ++i)
            if (screen.mArray[i]->Content == text) return static_cast<int>(i);
        return -1;
    }
    // Loads pages until the reply with that text is shown, pulling the list down now and then
    // when it claims to be whole without it.
    bool reach(MyCourseQuestionDetailViewController& screen, const std::string& text) {
        // Counts only the polls that find the list complete but without the text. The 40th, the
        // 80th and so on ask for the first page again, and the 39 polls between leave time for
        // that answer.
        int polls = 0;
        return waitFor([&] {
            if (replyOf(screen, text)) return true;
            if (!screen.isLoadingFinish()) screen.loadingNextPage();
            else if (++polls % 40 == 0) screen.QLTableViewDelegate_beginLoadData_Header();
            return false;
        });
    }
    // Loads the own list's pages until a row passes the test, or none is left.
    bool reach(MyTopicListViewController& own, const std::function<bool(const QuizItem&)>& wanted) {
        // While the list is empty this only polls, so a next page is asked for only after the
        // first rows have come. With all pages loaded and no match, the wait runs to its limit and
        // returns false.
        return waitFor([&] {
            if (std::any_of(own.mArray.begin(), own.mArray.end(), [&](const auto& row) { return wanted(*row); })) return true;
            if (!own.mArray.empty() && !own.isLoadingFinish()) own.loadingNextPage();
            return false;
        });
    }
    void send(MyCourseQuestionDetailViewController& screen, const std::string& text) {
        // The caller has tapped the reply field or a row before; the text is typed only once the
        // field has the focus.
        ASSERT_TRUE(waitFor([&] { return screen.myRelyConfiger->replyTextView->isFirstResponder(); }));
        pf::ui::typeText(*screen.myRelyConfiger->replyTextView, text);
        // The last answer's toast may still lie over the panel: the button is pressed as it is.
        screen.myRelyConfiger->sendBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
        // The emptied field marks the end of sending. Whether the reply stands in the list is a
        // separate question, which the tests put to reach().
        ASSERT_TRUE(waitFor([&] { return screen.myRelyConfiger->replyTextView->text().empty(); }));
    }
    // Calls the table's selection handler directly, so the row need not be scrolled into view. The
    // short run of the loop lets the sheet or the reply panel come up before the next step.
    void tapRow(MyCourseQuestionDetailViewController& screen, int index) {
        screen.tableView_didSelectRowAtIndexPath(screen.mTableView.get(), {0, index});
        pf::RunLoop::main().runFor(0.4);
    }
    // Presses a button of the topmost alert, which must be an action sheet: the cast gives null
    // for no alert or another kind. Running the loop afterwards lets a follow-up sheet appear, so
    // two calls in a row answer a choice and its confirmation.
    static void choose(int index) {
        auto sheet = std::dynamic_pointer_cast<pf::ui::ActionSheet>(pf::ui::AlertCenter::shared().top());
        ASSERT_TRUE(sheet);
        sheet->pressButtonAtIndex(index);
        pf::RunLoop::main().runFor(0.4);
    }
    // The blank root under the opened screen; a topic screen that closes itself after a deletion
    // leaves this one on top.
    std::shared_ptr<pf::ui::ViewController> list;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

// The first account writes and the second reads on a newly opened screen, so the last checks show
// what the server kept and not what the first screen held in memory.
TEST_F(TopicDetailE2E, RepliesAndAnAnswerReachTheSecondAccountNamingIt) {
    signIn("learner", "pw");
    auto screen = open(kOpenTopic);
    ASSERT_TRUE(screen->myRelyConfiger);
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    send(*screen, "端到端的回复");
    ASSERT_TRUE(reach(*screen, "端到端的回复"));
    screen = open(kOpenTopic);  // back on the topic later, its replies from the first page
    ASSERT_TRUE(reach(*screen, "第1条回复：演练安排得很好，感谢分享。"));
    tapRow(*screen, indexOf(*screen, "第1条回复：演练安排得很好，感谢分享。"));  // 张三's reply
    // Tapping another learner's reply aims the panel at them, and the label must name them before
    // the answer is sent.
    EXPECT_EQ(screen->myRelyConfiger->tishiLabel->text(), " 回复: 张三");
    send(*screen, "端到端的回答");
    ASSERT_TRUE(reach(*screen, "端到端的回答"));

    // Keeps the row object itself, since the wait after the click reads the new count from it. A
    // missing count is taken as 0, so the first like must give 1.
    auto liked = replyOf(*screen, "端到端的回答");
    const auto diggs = liked->DiggCount.value_or(0);
    // The cell is fetched from the table below and must exist, so its row is first brought to the
    // top and laid out.
    screen->mTableView->scrollToRowAtIndexPath({0, indexOf(*screen, "端到端的回答")}, pf::ui::TableViewScrollPosition::Top, false);
    screen->mTableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(
        screen->mTableView->cellForRowAtIndexPath({0, indexOf(*screen, "端到端的回答")}));
    ASSERT_TRUE(cell);
    screen->diggBtnClick(*cell);
    ASSERT_TRUE(waitFor([&] { return liked->DiggCount.value_or(0) == diggs + 1; }));

    // The password's spaces and its &, =, + and / need escaping in form encoding, so this sign-in
    // also exercises how credentials are sent.
    signIn("张三", "密码 with spaces & symbols=+/");
    auto second = open(kOpenTopic);
    ASSERT_TRUE(reach(*second, "端到端的回答"));
    EXPECT_TRUE(replyOf(*second, "端到端的回复"));
    auto answer = replyOf(*second, "端到端的回答");
    ASSERT_TRUE(answer->ToUser);
    EXPECT_EQ(answer->ToUser->UserName, "张三");
    EXPECT_EQ(answer->DiggCount, diggs + 1);
}

TEST_F(TopicDetailE2E, AnOwnReplyIsEditedAndDeletedThenTheOwnTopicIsDeleted) {
    signIn("learner", "pw");
    auto screen = open(kLearnersCourseTopic);
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    send(*screen, "要改的回复");
    ASSERT_TRUE(reach(*screen, "要改的回复"));
    tapRow(*screen, indexOf(*screen, "要改的回复"));
    choose(0);  // 编辑
    std::shared_ptr<MyQACreateViewController> editor;
    // Waits for the text view as well as the presented editor, because the typing below needs
    // both.
    ASSERT_TRUE(waitFor([&] {
        editor = std::dynamic_pointer_cast<MyQACreateViewController>(nav->presentedViewController());
        return editor && editor->textViewComment;
    }));
    // The typed text is added to what the editor already holds, so the reply becomes the old text
    // followed by the addition, as the next wait expects.
    pf::ui::typeText(*editor->textViewComment, "（改）");
    pf::ui::tap(*editor->navigationView()->m_rightBtn());
    ASSERT_TRUE(reach(*screen, "要改的回复（改）"));

    // The changed reply can be in the list while the editor is still presented, so its dismissal
    // is awaited before the next sheet is raised.
    ASSERT_TRUE(waitFor([&] { return !nav->presentedViewController(); }));
    tapRow(*screen, indexOf(*screen, "要改的回复（改）"));
    choose(1);  // 删除
    choose(0);  // 确定
    ASSERT_TRUE(waitFor([&] { return !replyOf(*screen, "要改的回复（改）"); }));

    ASSERT_FALSE(screen->navigationView()->m_rightBtn()->hidden());
    screen->navigationView()->m_rightBtn()->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    choose(1);
    choose(0);
    // After the deletion the screen leaves by itself, back to the blank root that open() made.
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == list; }));
    auto gone = open(kLearnersCourseTopic);
    EXPECT_TRUE(waitFor([&] { return !gone->noneView->hidden(); }));
}

TEST_F(TopicDetailE2E, APushOfTypeElevenOpensItsTopic) {
    signIn("learner", "pw");
    // The push manager makes the screen here, so the test builds the navigation around it instead
    // of calling open().
    auto screen = std::dynamic_pointer_cast<MyCourseQuestionDetailViewController>(
        UMengPushManage::sharedInstance().getNoticeTypeVCByTypeId(11, pf::Value(kOpenTopic), std::nullopt));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->quizId, kOpenTopic);
    list = pf::ui::make<pf::ui::ViewController>();
    nav = pf::ui::make<pf::ui::NavigationController>(list);
    window->setRootViewController(nav);
    nav->pushViewController(screen, false);
    // The id above was only handed over; the header's own item shows that the topic was really
    // loaded.
    EXPECT_TRUE(waitFor([&] { return screen->header && screen->header->quizeItem->Id == kOpenTopic; }));
}

TEST_F(TopicDetailE2E, MyDiscussionsListTheRepliedTopicAndLoseAnOwnTopicDeletedFromThem) {
    signIn("learner", "pw");
    auto replied = open(kOpenTopic);
    pf::ui::tap(*replied->myRelyConfiger->replyView_replyTextField);
    send(*replied, "参与讨论的回复");
    ASSERT_TRUE(reach(*replied, "参与讨论的回复"));

    auto own = pf::fw::makeBoard<MyDiscussViewController>();
    nav->pushViewController(own, false);
    // The reply sent above is what puts this topic among those the learner took part in.
    ASSERT_TRUE(reach(*own->myParticiptateVctrl, [](const QuizItem& row) { return row.Id == kOpenTopic; }));
    const auto mine = [](const QuizItem& row) { return row.Title == std::optional<std::string>("我的第2个话题"); };
    ASSERT_TRUE(reach(*own->myPublishVctrl, mine));
    // A reference to the live rows, so the checks after the deletion see the list as it then is.
    auto& published = own->myPublishVctrl->mArray;
    const auto at = std::find_if(published.begin(), published.end(), [&](const auto& row) { return mine(*row); });
    // The id is copied now, because the iterator no longer holds once the deletion changes the
    // rows.
    const auto topicId = (*at)->Id;
    own->myPublishVctrl->tableView_didSelectRowAtIndexPath(own->myPublishVctrl->mTableView.get(),
                                                            {0, static_cast<int>(at - published.begin())});
    std::shared_ptr<MyCourseQuestionDetailViewController> detail;
    // The right button opens the sheet with the deletion, so the wait covers its being shown as
    // well as the header.
    ASSERT_TRUE(waitFor([&] {
        detail = std::dynamic_pointer_cast<MyCourseQuestionDetailViewController>(nav->topViewController());
        return detail && detail->header && !detail->navigationView()->m_rightBtn()->hidden();
    }));
    EXPECT_EQ(detail->titleStr, std::optional<std::string>("我的第2个话题"));
    detail->navigationView()->m_rightBtn()->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    choose(1);  // 删除
    choose(0);  // 确定
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == own; }));
    const auto gone = [&](const std::vector<std::shared_ptr<QuizItem>>& rows) {
        return std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row->Id == topicId; });
    };
    // Checked without waiting: the row must already be gone when the list is on top again, before
    // any reloaded page is awaited.
    EXPECT_TRUE(gone(published));
    // Both lists ask their first pages again, and the server's no longer hold the topic.
    EXPECT_TRUE(waitFor([&] { return !published.empty() && gone(published) && own->myPublishVctrl->loadingView()->hidden(); }));
}

}  // namespace
