// End to end on the loopback devserver: the sample learner opens the hometown module from the main
// screen, finds the recommended articles in the carousel and the eight types below it, opens an
// article, praises it (and again, which the server answers as praised before), opens a photo,
// calls the telephone and shares the article; writes, likes, answers and deletes comments (one
// written under an older account of the same learner is refused by the server and stays), and
// the article's count follows; a type and the search open their screens, and a hometown notice
// at launch opens its article once the main screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/CategoryListViewCtrl.h"
#include "app/article/view/hometown/HomePageViewCtrl.h"
#include "app/article/view/hometown/TypeScrollView.h"
#include "app/discuss/view/detail/DiscussDetailReplyTableViewCell.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/Value.h"
#include "platform/framework/ApplicationBase.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

// The tests launch the whole client, let the inherited walk bring it to the main screen and then
// work on the screens as a user would, mostly through taps and typed text. Screens are found as
// the top of the navigation stack and returned as plain pointers, which hold only while the stack
// keeps the screen. After each step a test compares what the screen shows with the request the
// server received. Toasts, sheets and pushes take time, so the helpers wait for one to come or go
// before the next step; the comment test depends on that order, because each step changes the rows
// and counts the next one uses.
class HometownE2E : public e2e_test::LaunchedClient {
protected:
    // A launch that carries options, such as a notice. The delegate is kept in the fixture and set
    // on the shared application before it is told of the launch.
    void launchWith(const pf::Value& launchOptions) {
        delegate = std::make_shared<AppDelegate>();
        pf::ui::Application::shared().setDelegate(delegate);
        delegate->didFinishLaunching(launchOptions);
    }
    // The shared application outlives the test, so the delegate is taken off it before the base
    // class cleans up.
    void TearDown() override {
        pf::ui::Application::shared().setDelegate({});
        LaunchedClient::TearDown();
    }
    pf::ui::NavigationController& nav() const { return *delegate->navigationController; }
    // Searches the whole window, so text on a toast counts as well as text on the screen below it.
    bool shows(const std::string& text) const { return !pf::ui::findViewsByText(*delegate->window(), text).empty(); }
    // The tip toast with this text shows and then goes.
    void tipCame(const std::string& text) {
        ASSERT_TRUE(waitFor([&] { return shows(text); })) << text;
        // Waiting for the toast to go matters when the same text comes twice, as with the two
        // comments sent in one test: the second check can't be met by the first toast.
        ASSERT_TRUE(waitFor([&] { return !shows(text); })) << text;
    }

    // Opens the module through its tile, found by text. The wait asks for the article list, the
    // eight types and a filled carousel, because the tests use all three; null comes back without
    // a tile or when another screen is on top.
    HomePageViewCtrl* openHome() {
        auto tile = pf::ui::findViewsByText(*delegate->window(), "家乡新闻");
        if (tile.empty()) return nullptr;
        pf::ui::tap(*tile.front());
        HomePageViewCtrl* home = nullptr;
        waitFor([&] {
            home = top<HomePageViewCtrl>();
            return home && home->articleListInfo && home->typeView && home->typeView->typeArr.size() == 8 &&
                   home->wheelView && !home->wheelView->focusItemArray.empty();
        });
        return home;
    }
    // Both the id of the page and the id of the loaded article have to match, so a page that is on
    // top but not yet filled doesn't count.
    ArticleDetailViewCtrl* loaded(std::int64_t id) {
        ArticleDetailViewCtrl* page = nullptr;
        waitFor([&] {
            page = top<ArticleDetailViewCtrl>();
            return page && page->articleId == id && page->detailInfo && page->detailInfo->Id == id;
        });
        return page;
    }
    // Goes straight to an article, for tests that aren't about the way there.
    ArticleDetailViewCtrl* pushArticle(std::int64_t id) {
        nav().pushViewController(ArticleDetailViewCtrl::initWithArticleId(id), false);
        return loaded(id);
    }
    // The requests come in the order of arrival, so back() is the latest; calls made before the
    // step under test are in the list too.
    std::vector<devserver::Request> at(const std::string& tail) const { return server.receivedAt("/v1/37/" + tail); }

    // Null when the top alert is something else or there is none, so it also serves to show that
    // no sheet was opened.
    static std::shared_ptr<pf::ui::ActionSheet> sheet() {
        return std::dynamic_pointer_cast<pf::ui::ActionSheet>(pf::ui::AlertCenter::shared().top());
    }
    // Chooses a button of the sheet on top, once it shows.
    void choose(int index) {
        ASSERT_TRUE(waitFor([] { return sheet() != nullptr; }));
        // Held here so that the sheet stays alive while its own button closes it.
        auto shown = sheet();
        shown->pressButtonAtIndex(index);
        // Time for the sheet to go and, for a deletion, for the second one to come up.
        pf::RunLoop::main().runFor(0.4);
    }
    // The first row with this content, or -1. Rows shift whenever a comment is added or removed,
    // so a row is looked up again right before it is used.
    static int rowOf(const RurIviduReplyViewController& list, const std::string& content) {
        for (std::size_t i = 0; i < list.mArray.size(); ++i)
            if (list.mArray[i]->Content == content) return static_cast<int>(i);
        return -1;
    }
    // The row is scrolled into view and laid out before the tap, so that its cell is there to take
    // it.
    static void tapRow(RurIviduReplyViewController& list, int row) {
        list.mTableView->scrollToRowAtIndexPath({0, row}, pf::ui::TableViewScrollPosition::Top, false);
        list.mTableView->layoutIfNeeded();
        list.mTableView->tapRow({0, row});
    }
    // Types into the bar and sends; a selected row has opened the bar already.
    void send(MyRelyConfiger& bar, const std::string& text, bool open = true) {
        if (open) pf::ui::tap(*bar.replyView_replyTextField);
        // The text view is there only once the bar has opened, so typing has to wait for it.
        ASSERT_TRUE(waitFor([&] { return bar.replyTextView != nullptr; }));
        pf::ui::typeText(*bar.replyTextView, text);
        pf::ui::tap(*bar.sendBtn);
    }
    // Looks at direct children only and keeps their order, so index 2 is the third photo.
    template <class T>
    static std::vector<std::shared_ptr<T>> subviewsOf(const pf::ui::View& view) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& child : view.subviews())
            if (auto found = std::dynamic_pointer_cast<T>(child)) out.push_back(found);
        return out;
    }
};

TEST_F(HometownE2E, TheLearnerReadsPraisesOpensAPhotoCallsAndSharesAnArticle) {
    launch();
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    auto* home = openHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->navigationView()->m_titleLabel()->text(), "家乡新闻");
    const auto recommended = at("hometown/getarticlelist");
    ASSERT_FALSE(recommended.empty());
    // The first list request is the one for the carousel; later ones may carry other filters.
    EXPECT_EQ(recommended.front().formValue("recommendFilter"), "1");

    // The first real page of the carousel (after the leading copy of the last) is the first
    // recommended article.
    const auto& items = home->wheelView->focusItemArray;
    auto first = std::find_if(items.begin(), items.end(), [](const auto& item) { return item->tag == HomePageViewCtrl::kItemTag; });
    ASSERT_NE(first, items.end());
    // The selection is reported to the screen directly, as the carousel would do, which spares the
    // test from hitting a moving page.
    home->foucusImageView_didSelectItem(*home->wheelView, **first);
    auto* page = loaded(9001);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->articleTitle->text(), "青山古镇的春天");
    EXPECT_EQ(page->praiseLab->text(), "36");
    EXPECT_EQ(page->detailInfo->CommentCount, 13);

    pf::ui::tap(*page->praiseBtn);
    ASSERT_TRUE(waitFor([&] { return page->praiseLab->text() == "37"; }));
    EXPECT_EQ(at("hometown/praise").back().formValue("id"), "9001");
    // Gives the first praise time to settle, so that the second tap counts as a new one.
    pf::RunLoop::main().runFor(0.5);
    pf::ui::tap(*page->praiseBtn);
    tipCame("您已点赞");
    // The server's refusal leaves the number at 37; the label isn't raised ahead of the answer.
    EXPECT_EQ(page->praiseLab->text(), "37");

    ASSERT_TRUE(page->imageContent);
    const auto photos = subviewsOf<pf::ui::Button>(*page->imageContent);
    ASSERT_EQ(photos.size(), 3u);
    // A tap needs the photo in sight, so its top edge, converted to the scroll view's coordinates,
    // becomes the new offset.
    page->detailScrollView->setContentOffset(
        {0, photos[2]->convertRectTo(photos[2]->bounds(), page->detailScrollView.get()).origin.y});
    pf::RunLoop::main().runFor(0.3);
    pf::ui::tap(*photos[2]);
    ImageGroupReader* reader = nullptr;
    ASSERT_TRUE(waitFor([&] { return (reader = top<ImageGroupReader>()) != nullptr; }));
    EXPECT_EQ(reader->currentIndex(), 2u);
    nav().popViewControllerAnimated(false);
    // The pointers are compared, so going back has to show the same page object and not a newly
    // built one.
    ASSERT_TRUE(waitFor([&] { return top<ArticleDetailViewCtrl>() == page; }));

    // Scrolls to the end. With content 1200 high in a frame of 500 the offset is 700; content
    // shorter than the frame would give a negative number, which max turns into 0.
    page->detailScrollView->setContentOffset(
        {0, std::max(0.0, page->detailScrollView->contentSize().height - page->detailScrollView->frame().size.height)});
    pf::RunLoop::main().runFor(0.3);
    pf::ui::tap(*page->contactBtn);
    ASSERT_TRUE(waitFor([] { return !pf::ui::Application::shared().openedURLs().empty(); }));
    EXPECT_EQ(pf::ui::Application::shared().openedURLs().back(), "tel:0571888866661");

    pf::ui::tap(*page->navigationView()->m_rightBtn());
    std::shared_ptr<pf::ui::ActivityViewController> share;
    ASSERT_TRUE(waitFor([&] {
        // Polled, because the share screen is presented some time after the tap; the cast is null
        // until then.
        share = std::dynamic_pointer_cast<pf::ui::ActivityViewController>(nav().presentedViewController());
        return share != nullptr;
    }));
    ASSERT_GE(share->activityItems().size(), 2u);
    EXPECT_TRUE(share->activityItems()[0].text.starts_with("青山古镇依山而建"));
    EXPECT_FALSE(share->activityItems()[1].text.empty());
}

TEST_F(HometownE2E, CommentsAreWrittenLikedAnsweredAndDeletedAndTheCountFollows) {
    launch();
    ASSERT_TRUE(walk().reachedMain);
    auto* page = pushArticle(9001);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->detailInfo->CommentCount, 13);

    send(*page->myRelyConfiger, "端到端写的评论");
    ASSERT_TRUE(waitFor([&] { return page->detailInfo && page->detailInfo->CommentCount == 14; }))
        << "the page asks for the article again after a comment is accepted";
    EXPECT_EQ(at("comment/createcomment").back().formValue("objectType"), "1");
    tipCame("发表成功");

    page->myRelyConfiger->rurIviduBtnClick();
    RurIviduReplyViewController* list = nullptr;
    ASSERT_TRUE(waitFor([&] {
        list = top<RurIviduReplyViewController>();
        // The list first holds ten comments although the article counts 14; the others come when
        // it is scrolled to its end.
        return list && list->mArray.size() == 10;
    }));
    EXPECT_EQ(list->mArray[0]->Content, "端到端写的评论");
    pf::RunLoop::main().runFor(0.5);

    // A like of another learner's comment.
    ASSERT_EQ(list->mArray[1]->Content, "支持！");
    // The id is copied now, because the answer sent below takes row 0 and this comment moves down.
    const auto liked = list->mArray[1]->Id;
    list->mTableView->scrollToRowAtIndexPath({0, 1}, pf::ui::TableViewScrollPosition::Top, false);
    list->mTableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(list->mTableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    pf::ui::tap(*cell->diggBtn);
    tipCame("点赞成功");
    EXPECT_EQ(list->mArray[1]->DiggCount, 1);
    EXPECT_EQ(at("digg/createdigg").back().formValue("objectId"), std::to_string(*liked));

    // The answer to it.
    tapRow(*list, 1);
    EXPECT_FALSE(sheet()) << "another learner's comment opens the answer, not the sheet";
    // The label naming the person shows that the row tap has turned the bar to an answer. The bar
    // is open by then, so send is told not to tap it again.
    ASSERT_TRUE(waitFor([&] { return list->myRelyConfiger->tishiLabel->text() == " 回复: 张三"; }));
    send(*list->myRelyConfiger, "同意", false);
    ASSERT_TRUE(waitFor([&] { return !list->mArray.empty() && list->mArray[0]->Content == "同意"; }));
    // The id of the liked comment links the answer to it on the server.
    EXPECT_EQ(at("comment/createcomment").back().formValue("toCommentId"), std::to_string(*liked));
    EXPECT_EQ(list->mArray[0]->ToUserName, "张三");
    tipCame("发表成功");

    // The learner's own comment goes after both sheets.
    const int own = rowOf(*list, "端到端写的评论");
    ASSERT_GE(own, 0);
    tapRow(*list, own);
    // Button 0 of the first sheet only brings up the confirmation, whose title is checked; button
    // 0 of that one deletes.
    choose(0);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->title.value_or(""), RurIviduReplyViewController::kConfirmTitle);
    choose(0);
    tipCame("删除成功");
    EXPECT_EQ(rowOf(*list, "端到端写的评论"), -1);

    // The comment of the older account shows as the learner's own, but the server refuses it.
    list->mTableView->setContentOffset(
        {0, std::max(0.0, list->mTableView->contentSize().height - list->mTableView->frame().size.height) + 1});
    ASSERT_TRUE(waitFor([&] { return rowOf(*list, "旧账号留下的评论，只有当时的账号能删。") >= 0; }));
    pf::RunLoop::main().runFor(0.5);
    const int older = rowOf(*list, "旧账号留下的评论，只有当时的账号能删。");
    // Counted before the attempt: one more request afterwards proves that the client did ask and
    // that the refusal came from the server.
    const auto deletions = at("comment/deletecomment").size();
    tapRow(*list, older);
    choose(0);
    choose(0);
    tipCame("不能删除别人的评论");
    EXPECT_EQ(at("comment/deletecomment").size(), deletions + 1);
    EXPECT_GE(rowOf(*list, "旧账号留下的评论，只有当时的账号能删。"), 0);

    pf::ui::tap(*list->navigationView()->m_leftBtn());
    ASSERT_TRUE(waitFor([&] { return top<ArticleDetailViewCtrl>() == page; }));
    // From 13, the comment and the answer make 15 and the one deletion makes 14; the refused
    // deletion changes nothing.
    ASSERT_TRUE(waitFor([&] { return page->detailInfo && page->detailInfo->CommentCount == 14; }));
    EXPECT_EQ(page->myRelyConfiger->commentCount, 14);
}

TEST_F(HometownE2E, ATypeAndTheSearchOpenTheirScreens) {
    launch();
    ASSERT_TRUE(walk().reachedMain);
    auto* home = openHome();
    ASSERT_TRUE(home);
    // The tag of a type button is the base tag plus its index, so this is the sixth button and
    // belongs to typeArr[5].
    auto type = std::dynamic_pointer_cast<pf::ui::Button>(home->typeView->viewWithTag(TypeScrollView::kButtonTag + 5));
    ASSERT_TRUE(type);
    pf::ui::tap(*type);
    CategoryListViewCtrl* list = nullptr;
    ASSERT_TRUE(waitFor([&] { return (list = top<CategoryListViewCtrl>()) != nullptr; }));
    ASSERT_TRUE(list->type);
    EXPECT_EQ(list->type->Id, home->typeView->typeArr[5]->Id);
    nav().popViewControllerAnimated(false);
    // The search is opened from the home screen's bar, so the test waits until that same screen is
    // on top again.
    ASSERT_TRUE(waitFor([&] { return top<HomePageViewCtrl>() == home; }));
    pf::ui::tap(*home->navigationView()->m_rightBtn());
    ASSERT_TRUE(waitFor([&] { return nav().topViewController()->className() == "SearchViewCtrl"; }));
}

TEST_F(HometownE2E, AHometownNoticeAtLaunchOpensItsArticle) {
    // The notice carries the article id in noticeObjectId; the launch options hold it under the
    // key for remote notifications.
    const pf::Value push =
        pf::Value::object({{"noticeTypeId", 6}, {"noticeObjectId", 9001}, {"aps", pf::Value::object({})}});
    launchWith(pf::Value::object({{pf::fw::ApplicationBase::remoteNotificationKey, push}}));
    // Set before walk runs, so that it expects the notice's screen and takes the pictures the
    // check below looks through.
    options.launchPush = true;
    options.pictures = true;
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    // The walk draws the screen over the main one and goes back from it.
    EXPECT_TRUE(std::any_of(walked.shots.begin(), walked.shots.end(),
                            [](const auto& f) { return f.find("launch-push") != std::string::npos; }));
    const auto asked = at("hometown/detail");
    // Exactly one request: the notice opens its article once, and the walk ends on the main
    // screen.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().formValue("Id"), "9001");
    EXPECT_NE(top<MainViewController>(), nullptr);
}

}  // namespace
