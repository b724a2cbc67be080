// End to end: a theory article's comments and a special topic against the devserver, signed in as
// the sample learners through the account service. The learner comments, answers the second
// account's comment, likes it, deletes the own comment and leaves; the second account then sees
// exactly those changes, the answer naming it. A special topic's articles page to their end, and
// the sample article's page shows its text, body and the comment count the server keeps, and the
// theory home of the sample module lists its tabs and opens a tapped entry.
#include <gtest/gtest.h>

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/TheoryViewController.h"
#include "app/article/view/theory/ArticleDetailView.h"
#include "app/article/view/theory/ArticleReplyViewController.h"
#include "app/article/view/theory/ThemeTopicViewController.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/framework/Model.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

constexpr std::int64_t kArticle = 5101;
constexpr std::int64_t kTopic = 801;
// A comment by the second account that the sample data already holds. The learner answers and
// likes it, and it is searched for by its exact text.
const std::string kSecondsComment = "欢迎大家多提建议。";

// Handles nothing; the user model only needs an observer to be created with.
class TheoryCommentsListener : public pf::fw::Responder {};

// Drives the comment screen as two accounts in turn against one server, so what the first one
// changes can be read back by the second. Comments are found by their text, since a row's place
// shifts as comments come and go and pages load. The screen's list is filled page by page, which
// is why reach stands before most steps that need a certain comment.
class TheoryCommentsE2E : public tc::test::QAWindowWorld {
protected:
    // Signing in is not the end of it: the user's own record is loaded as well, and the test goes
    // on only when its id is known. Listener and model are held by this function until then.
    void signIn(const char* user, const char* password) {
        signInAs(user, password);
        auto listener = std::make_shared<TheoryCommentsListener>();
        auto model = pf::fw::Model::modelWithObserver<UserInfoModel>(listener);
        model->firstPage();
        ASSERT_TRUE(waitFor([&] { return model->userInfo && model->userInfo->UserId; }));
    }
    template <class Screen>
    void show(const std::shared_ptr<Screen>& screen) {
        // Each call builds a new stack over a blank controller, so the second account never sees
        // the first one's screen and a screen that closes has something to go back to.
        article = pf::ui::make<pf::ui::ViewController>();
        nav = pf::ui::make<pf::ui::NavigationController>(article);
        window->setRootViewController(nav);
        nav->pushViewController(screen, false);
    }
    std::shared_ptr<ArticleReplyViewController> open() {
        auto screen = pf::fw::makeBoard<ArticleReplyViewController>();
        // The id and the type are given before the screen is shown, since they decide which
        // comments it loads.
        screen->setObjectId(kArticle);
        screen->setObjectType(CommentObjectType::kTheoryArticle);
        show(screen);
        // The result of the wait is not checked here, so a caller may receive a screen whose list
        // is still empty.
        waitFor([&] { return !screen->mArray.empty(); });
        return screen;
    }
    // Returns the list's own entry and not a copy, so later changes to the row can be seen through
    // the pointer. Null means the text is not among the rows loaded so far.
    static std::shared_ptr<GetCommentItem> commentOf(const ArticleReplyViewController& screen, const std::string& text) {
        for (const auto& row : screen.mArray)
            if (row->Content == text) return row;
        return nullptr;
    }
    // The index is also the row number in section 0 of the table. It holds only until the list
    // changes, so it is looked up again before each use.
    static int indexOf(const ArticleReplyViewController& screen, const std::string& text) {
        for (std::size_t i = 0; i < screen.mArray.size(); ++i)
            if (screen.mArray[i]->Content == text) return static_cast<int>(i);
        return -1;
    }
    // Loads pages until the comment is shown (or, with `gone`, until it is not).
    bool reach(ArticleReplyViewController& screen, const std::string& text, bool gone = false) {
        // Counts only the polls made while all pages are loaded, to space out the reloads below.
        int polls = 0;
        return waitFor([&] {
            // With gone false this is simply "found". With gone true it is "not found, and all
            // pages loaded", because a comment missing from the first page may still stand on a
            // later one.
            if ((commentOf(screen, text) != nullptr) != gone && (!gone || screen.isLoadingFinish())) return true;
            if (!screen.isLoadingFinish()) screen.loadingNextPage();
            else if (++polls % 40 == 0) screen.QLTableViewDelegate_beginLoadData_Header();
            return false;
        });
    }
    void send(ArticleReplyViewController& screen, const std::string& text) {
        // Needs a reply box already opened by a tap on the field or on a row; typing before it has
        // the focus would go nowhere.
        ASSERT_TRUE(waitFor([&] { return screen.myRelyConfiger->replyTextView->isFirstResponder(); }));
        pf::ui::typeText(*screen.myRelyConfiger->replyTextView, text);
        screen.myRelyConfiger->sendBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
        // The emptied box is taken as the sign that the comment went out. The list may not show it
        // yet, so callers follow with reach.
        ASSERT_TRUE(waitFor([&] { return screen.myRelyConfiger->replyTextView->text().empty(); }));
    }
    void tapRow(ArticleReplyViewController& screen, int index) {
        // Calls the table's selection handler directly, so the row need not be visible. The short
        // run afterwards lets the reply box or the action sheet appear.
        screen.tableView_didSelectRowAtIndexPath(screen.mTableView.get(), {0, index});
        pf::RunLoop::main().runFor(0.4);
    }
    // Expects an action sheet on top of the alert center and fails if something else, or nothing,
    // is there. The pause lets a following sheet open before the next call.
    static void choose(int index) {
        auto sheet = std::dynamic_pointer_cast<pf::ui::ActionSheet>(pf::ui::AlertCenter::shared().top());
        ASSERT_TRUE(sheet);
        sheet->pressButtonAtIndex(index);
        pf::RunLoop::main().runFor(0.4);
    }
    // The blank controller under the screen being tested, despite its name.
    std::shared_ptr<pf::ui::ViewController> article;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(TheoryCommentsE2E, TheLearnersChangesReachTheSecondAccount) {
    signIn("learner", "pw");
    auto screen = open();
    ASSERT_FALSE(screen->mArray.empty());
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    send(*screen, "端到端的评论");
    ASSERT_TRUE(reach(*screen, "端到端的评论"));
    ASSERT_TRUE(reach(*screen, kSecondsComment));
    tapRow(*screen, indexOf(*screen, kSecondsComment));
    // Tapping another user's comment turns the box into an answer, and its hint names the person
    // answered.
    EXPECT_EQ(screen->myRelyConfiger->tishiLabel->text(), " 回复: 张三");
    send(*screen, "端到端的回答");
    ASSERT_TRUE(reach(*screen, "端到端的回答"));

    auto liked = commentOf(*screen, kSecondsComment);
    ASSERT_TRUE(liked);
    // The count is noted before the click, so the test does not depend on how many likes the
    // sample data starts with.
    const auto diggs = liked->DiggCount.value_or(0);
    // The row is brought into view and laid out first, so that the table has a cell to hand over
    // for it.
    screen->mTableView->scrollToRowAtIndexPath({0, indexOf(*screen, kSecondsComment)}, pf::ui::TableViewScrollPosition::Middle, false);
    screen->mTableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(
        screen->mTableView->cellForRowAtIndexPath({0, indexOf(*screen, kSecondsComment)}));
    ASSERT_TRUE(cell);
    screen->diggBtnClick(*cell);
    // The pointer still refers to the entry in the list, so the new count shows that the screen
    // updated its own data.
    ASSERT_TRUE(waitFor([&] { return liked->DiggCount.value_or(0) == diggs + 1; }));

    tapRow(*screen, indexOf(*screen, "端到端的评论"));
    // The tap on the learner's own comment opens a sheet whose first entry deletes, and a second
    // sheet asks for confirmation. Each call deals with one of them.
    choose(0);
    choose(0);
    ASSERT_TRUE(reach(*screen, "端到端的评论", true));
    // Messages from the earlier steps are forgotten, so only those sent on leaving are counted.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    screen->defaultMsgCenter(1);
    std::vector<std::string> told;
    for (const auto& n : pf::NotificationCenter::defaultCenter().recorded())
        if (n.name == "ArticleDetailViewController_NeedUpdate" || n.name == "BackToQAList") told.push_back(n.name);
    // The comparison covers the order as well as the names, and a message sent twice would fail
    // it.
    EXPECT_EQ(told, (std::vector<std::string>{"ArticleDetailViewController_NeedUpdate", "BackToQAList"}));

    signIn("张三", "密码 with spaces & symbols=+/");
    auto second = open();
    ASSERT_TRUE(reach(*second, "端到端的回答"));
    ASSERT_TRUE(reach(*second, kSecondsComment));
    EXPECT_FALSE(commentOf(*second, "端到端的评论"));
    auto answer = commentOf(*second, "端到端的回答");
    // ToUserName is the person answered and User is the writer, so the two names must not be the
    // same.
    EXPECT_EQ(answer->ToUserName, "张三");
    EXPECT_EQ(answer->User->UserName, "李学员");
    auto own = commentOf(*second, kSecondsComment);
    // Read afresh by another account, so the like was kept by the server and not just on the
    // learner's screen.
    EXPECT_EQ(own->DiggCount, diggs + 1);
    EXPECT_EQ(own->IsDigg.value_or(0), 0) << "liked by the learner, not by this account";
}

TEST_F(TheoryCommentsE2E, ASpecialTopicPagesToItsEnd) {
    signIn("learner", "pw");
    auto screen = pf::fw::makeBoard<SpecialTopicViewController>();
    screen->setSpecialTopicId(kTopic);
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->topicEntity && screen->articleModel && !screen->articleModel->specialArticleArray.empty(); }));
    EXPECT_FALSE(screen->headView->hidden());
    // Asks for the next page on each poll until the screen reports the end. The count below would
    // otherwise cover only the first page.
    ASSERT_TRUE(waitFor([&] {
        if (!screen->isLoadingFinish()) screen->loadingNextPage();
        return screen->isLoadingFinish();
    }));
    EXPECT_EQ(screen->articleModel->specialArticleArray.size(), 45u);
    // The table must show one row for each loaded article, so model and view are compared against
    // the same 45.
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 45);
}

TEST_F(TheoryCommentsE2E, TheSampleArticlesPageShowsItsTextAndBody) {
    signIn("learner", "pw");
    auto screen = pf::fw::makeBoard<ArticleDetailViewController>();
    screen->setArticleId(kArticle);
    show(screen);
    const std::string body = "培训学院是大家学习成长的平台";
    // The parts of the screen come into being one after another, so each pointer is tested before
    // it is followed; the body text in the page is the last to arrive.
    ASSERT_TRUE(waitFor([&] {
        return screen->entity && screen->detailView && screen->detailView->webView &&
               screen->detailView->webView->loadedHTML().find(body) != std::string::npos;
    }));
    EXPECT_EQ(screen->entity->Title, "新员工入职必读：培训学院使用指南");
    EXPECT_EQ(screen->entity->Author, "培训中心");
    const auto html = screen->detailView->webView->loadedHTML();
    // The pictures must have full addresses on the loopback host, or the web view could not load
    // them.
    EXPECT_NE(html.find("src=\"http://127.0.0.1"), std::string::npos) << "pictures on the server's host";
    EXPECT_GT(screen->entity->CommentCount.value_or(0), 0);
}

TEST_F(TheoryCommentsE2E, TheSampleModulesHomeListsItsTabsAndOpensAnEntry) {
    signIn("learner", "pw");
    // The module entry is built by hand, with an id, a title and a list of child types, so the
    // test need not go through the main screen to reach this home.
    auto dic = std::make_shared<ModuleItemDictionary>();
    dic->entries[ModuleItemDictionary::kFirstId] = pf::fw::Object(pf::Value(107));
    dic->entries[ModuleItemDictionary::kTitle] = pf::fw::Object(pf::Value("理论学习"));
    pf::fw::ObjectList children;
    for (std::int64_t id : {1071, 1072}) {
        auto child = std::make_shared<ChildEntity>();
        child->Id = id;
        child->Title = "类型" + std::to_string(id);
        children.emplace_back(child);
    }
    dic->entries[ModuleItemDictionary::kSecId] = pf::fw::Object(std::move(children));
    auto home = pf::fw::makeBoard<TheoryViewController>();
    home->setDic(dic);
    show(home);
    ASSERT_TRUE(waitFor([&] {
        // Two child types and one page in front of them make three. The wait also requires entries
        // on every page, as the pages load separately.
        if (home->ctrlArray.size() != 3) return false;
        for (const auto& page : home->ctrlArray)
            if (page->articlelistArray.empty()) return false;
        return true;
    })) << home->ctrlArray.size() << " pages, the last with "
        << (home->ctrlArray.empty() ? 0 : home->ctrlArray.back()->articlelistArray.size()) << " entries";
    EXPECT_EQ(home->ctrlArray[0]->filterRecommendToHome, 1) << "the sample catalogue has recommended articles";
    ASSERT_TRUE(home->segmentViewCtrl);
    EXPECT_EQ(home->segmentViewCtrl->dataArray.size(), 3u);

    // Hides the fixture's member of the same name; from here on the word means the entry to be
    // opened.
    std::shared_ptr<GetTheoryArticlelistItem> article;
    // Takes an ordinary entry from the first child type and passes over special topics, as an
    // article's page is expected after the tap.
    for (const auto& entry : home->ctrlArray[1]->articlelistArray)
        if (!entry->isSpecial()) article = entry;
    ASSERT_TRUE(article);
    home->theoryTableViewControllerCellClick(article);
    ASSERT_TRUE(waitFor([&] {
        auto detail = std::dynamic_pointer_cast<ArticleDetailViewController>(nav->topViewController());
        // Comparing the ids makes sure that the page opened is the one for the tapped entry.
        return detail && detail->entity && detail->entity->Id == article->Id;
    }));
    // Opening the entry also marks it as clicked, and the mark can be read from the entry alone.
    EXPECT_TRUE(GetTheoryArticlelistModel::isAlreadyClick(*article));
}

}  // namespace
