// The theory article page driven as a learner does: the stored copy first and then the server's,
// the info row without empty labels, no body without content, the body's measured height, the
// gone view over the bar, the comment and like with their tips and sound forms (only Code 0
// counts, a refusal reloads nothing, a blocked word keeps the text), a visitor's like, the comment
// list and the reload on return, sharing before and after the article, and a tapped body link.
#include <gtest/gtest.h>

#include <map>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/theory/ArticleReplyViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Shots.h"

using namespace discuss_test;
using ArticlePageScreen = ArticleDetailViewController;

namespace {

// Drives the page of article 31 against a stubbed server. The record built here is queued through
// answer, and open sets the id and picture, pushes the page and waits; the tests then tap the
// reply bar, the navigation buttons or a body link and compare requests, tips and layout. Since
// author and counts come from the record, serving a changed one shows whether the page has really
// loaded again. Replies are kept by path and reinstalled together on every change.
Value article(const std::string& type, const std::string& author, const std::string& content, std::int64_t diggs = 3,
              std::int64_t comments = 5) {
    return Value::object({{"Id", 31},
                          {"Title", "学习贯彻会议精神"},
                          {"Content", content},
                          {"Author", author},
                          {"TypeTitle", type},
                          {"PubDate", "2026-12-17 08:00"},
                          {"CommentCount", comments},
                          {"DiggCount", diggs},
                          {"IsDigg", 0},
                          {"SharedUrl", "https://host/article/31"}});
}

// Looked for word for word in the loaded page, so the page must carry the body unaltered. Its link
// is the address followed in the last test.
const std::string kBody = "<p>正文<a href=\"https://host/more\">更多</a></p>";

class ArticlePage : public QAFixture {
protected:
    // Starts each test online with a complete article as the default reply; a test that needs
    // another one queues it before open.
    void SetUp() override {
        QAFixture::SetUp();
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::ui::Keyboard::shared().resetForTests();
        list = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(list);
        window->setRootViewController(navigation);
        answer("cms/getarticledetail", StubAnswer::envelope(article("要闻", "培训中心", kBody)));
    }
    // Withdraws the status set by hand and lets go of the screens before the base fixture takes
    // down its test world.
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        navigation.reset();
        list.reset();
        QAFixture::TearDown();
    }
    void answer(const std::string& tail, StubAnswer reply) { answer(tail, std::vector<StubAnswer>{std::move(reply)}); }
    // Clearing drops the rules of all paths, so the whole map goes back in. The other paths'
    // replies are queued from their first one again.
    void answer(const std::string& tail, std::vector<StubAnswer> replies) {
        rules[tail] = std::move(replies);
        stub->clearRules();
        for (const auto& [at, answers] : rules) stub->onSequence("POST", path(at), answers);
    }
    // The id and the picture are set before the push, since the page asks for its article on
    // opening. The picture is optional and can be shared before any article has arrived.
    std::shared_ptr<ArticlePageScreen> open(std::optional<std::string> image = std::nullopt) {
        auto screen = pf::fw::makeBoard<ArticlePageScreen>();
        screen->setArticleId(31);
        screen->setImage(std::move(image));
        navigation->pushViewController(screen, true);
        settle(0.6);
        return screen;
    }
    // Gives the bar as the concrete kind that has the like and reply buttons. The screen must be
    // open and its replyView must be of that kind, because the result of the cast is used
    // directly.
    ArticleReplyView& bar(ArticlePageScreen& screen) { return *dynamic_cast<ArticleReplyView*>(screen.myRelyConfiger->replyView.get()); }
    // Tapping the field opens the panel that holds the text view and the send button. A refused
    // text stays in the view, so a caller that comments again has to empty it first.
    void comment(ArticlePageScreen& screen, const std::string& text) {
        pf::ui::tap(*screen.myRelyConfiger->replyView_replyTextField);
        settle();
        pf::ui::typeText(*screen.myRelyConfiger->replyTextView, text);
        pf::ui::tap(*screen.myRelyConfiger->sendBtn);
        settle();
    }
    std::map<std::string, std::vector<StubAnswer>> rules;
    // The page under the article, which lets the tests go back and open the article a second time.
    std::shared_ptr<pf::ui::ViewController> list;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(ArticlePage, ShowsTheArticleOverItsBar) {
    auto screen = open();
    tc::test::shot(*window, "theory_article");
    ASSERT_TRUE(screen->detailView);
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows("文章详情"));
    EXPECT_TRUE(shows("学习贯彻会议精神"));
    const auto& view = *screen->detailView;
    EXPECT_EQ(view.typeLabel->frame().origin.x, 15);
    // The author follows 20 points after the end of the type, so its place depends on how wide the
    // type's text is.
    EXPECT_DOUBLE_EQ(view.authorLabel->frame().origin.x, view.typeLabel->frame().maxX() + 20);
    ASSERT_TRUE(view.webView);
    EXPECT_NE(view.webView->loadedHTML().find(kBody), std::string::npos);
    // A text that is not found gives the largest possible position, so this also fails when the
    // image rule is missing altogether.
    EXPECT_LT(view.webView->loadedHTML().find("280"), view.webView->loadedHTML().find(kBody)) << "the image rule first";
    EXPECT_DOUBLE_EQ(view.contentSize().height, view.y + view.webView->frame().size.height);
    EXPECT_EQ(bar(*screen).praiseBtn->currentTitle(), MyTheoryRelyConfiger::countTitle(3));
    EXPECT_EQ(bar(*screen).replyBtn->currentTitle(), MyTheoryRelyConfiger::countTitle(5));
}

TEST_F(ArticlePage, EmptyInfoLabelsTakeNoRoomAndAnEmptyBodyHasNoWebView) {
    answer("cms/getarticledetail", StubAnswer::envelope(article("", "", "")));
    auto screen = open();
    const auto& view = *screen->detailView;
    // With type and author empty, the date moves to the left margin of 15 where the type would
    // have stood, with no gaps left for the two.
    EXPECT_EQ(view.dateLabel->frame().origin.x, 15);
    EXPECT_FALSE(view.webView);
    EXPECT_DOUBLE_EQ(view.separator->frame().origin.y, view.dateLabel->frame().maxY() + 15);
}

TEST_F(ArticlePage, TheStoredCopyShowsFirstThenTheServersReplacesIt) {
    // The first visit leaves the stored copy that the second one shows.
    open();
    navigation->popViewControllerAnimated(false);
    settle(0.6);
    // The reply takes one second while open waits 0.6, so the stored author can be seen first; the
    // later wait of 1.5 carries the test past the reply.
    answer("cms/getarticledetail", StubAnswer::envelope(article("要闻", "新作者", kBody)).after(1));
    auto screen = open();
    ASSERT_TRUE(screen->detailView);
    EXPECT_EQ(screen->detailView->authorLabel->text(), "培训中心");
    settle(1.5);
    EXPECT_EQ(screen->detailView->authorLabel->text(), "新作者");
}

TEST_F(ArticlePage, ARemovedArticleShowsTheGoneViewOverTheBar) {
    // The server does answer here, with a refusing code and no record. That leads to the gone
    // view, unlike the failed request in the next test, which offers a retry.
    answer("cms/getarticledetail", StubAnswer::envelope(Value(), 500000, "不存在"));
    auto screen = open();
    tc::test::shot(*window, "theory_article_gone");
    EXPECT_FALSE(screen->noneView->hidden());
    // The last subview is drawn on top, so the gone view covers the bar as well.
    EXPECT_EQ(screen->view()->subviews().back(), screen->noneView);
    EXPECT_TRUE(shows("您查看的内容已不存在"));
}

TEST_F(ArticlePage, AFailureWithNothingShownLeavesTheRetryView) {
    answer("cms/getarticledetail", StubAnswer::failure());
    auto screen = open();
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows("暂无文章详情"));
    answer("cms/getarticledetail", StubAnswer::envelope(article("要闻", "培训中心", kBody)));
    // Tapping the view asks for the article again, and this time the reply queued just above
    // answers.
    pf::ui::tap(*screen->emptyView());
    settle();
    EXPECT_TRUE(screen->emptyView()->hidden());
}

TEST_F(ArticlePage, CommentsCountOnlyWhenAccepted) {
    auto screen = open();
    answer("comment/createcomment", written());
    const auto reloads = stub->count(path("cms/getarticledetail"));
    comment(*screen, "好文章");
    EXPECT_EQ(fields(path("comment/createcomment")),
              (std::vector<std::string>{"objectId=31", "objectType=2", "content=好文章", "accessToken=tok",
                                        "version=" + pf::Bundle::main().version()}));
    EXPECT_TRUE(shows("发表成功"));
    // An accepted comment loads the article again, which is how its comment count gets up to date.
    EXPECT_GT(stub->count(path("cms/getarticledetail")), reloads);
    settle(5);

    // For both codes the server's message is itself the tip, so each round expects the very text
    // it put into the reply.
    for (const auto& [code, tip] : {std::pair<std::int64_t, const char*>{50004, "内容包含敏感词"}, {40003, "该文章已关闭评论"}}) {
        answer("comment/createcomment", written(code, tip));
        const auto before = stub->count(path("cms/getarticledetail"));
        comment(*screen, "再说");
        EXPECT_TRUE(shows(tip)) << code;
        EXPECT_FALSE(shows("发表成功")) << code;
        EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), "再说") << "the text stays";
        EXPECT_EQ(stub->count(path("cms/getarticledetail")), before) << "nothing reloads";
        pf::ui::AlertCenter::shared().resetForTests();
        // The refused text is still there. Without this the next round would type after it and end
        // up with "再说再说".
        screen->myRelyConfiger->replyTextView->setText("");
        settle(5);
    }
}

TEST_F(ArticlePage, LikesWithTheirTips) {
    auto screen = open();
    // One reply per tap, in this order. The third shows that a refusal is told in the server's own
    // words, and the last that a failed request gets a fixed tip.
    answer("digg/createdigg", std::vector<StubAnswer>{written(0), written(50000), written(9, "点赞已关闭"), StubAnswer::failure()});
    for (const char* tip : {"点赞成功", "您已点赞", "点赞已关闭", "点赞失败"}) {
        pf::ui::tap(*bar(*screen).praiseBtn);
        settle();
        EXPECT_TRUE(shows(tip)) << tip;
        settle(5);
    }
    // The article is liked as type 3, although its comments are sent and listed under type 2.
    EXPECT_EQ(stub->last(path("digg/createdigg")).formValue("objectType"), "3");
    EXPECT_EQ(stub->last(path("digg/createdigg")).formValue("objectId"), "31");
}

TEST_F(ArticlePage, ADoubleTapOnLikeTellsOnlyTheAnswerOfTheSecond) {
    auto screen = open();
    // The delay keeps the first like unanswered while the second tap arrives.
    answer("digg/createdigg", written(0).after(0.5));
    pf::ui::tap(*bar(*screen).praiseBtn);
    pf::ui::tap(*bar(*screen).praiseBtn);
    // Checked at once, before any answer: the first like, overtaken by the second, must not be
    // reported as failed. The check after the wait repeats this once the answer is in.
    EXPECT_FALSE(shows("点赞失败"));
    settle(1);
    EXPECT_FALSE(shows("点赞失败"));
    EXPECT_TRUE(shows("点赞成功"));
}

TEST_F(ArticlePage, AVisitorsLikeAsksToSignIn) {
    VisitConfig::sharedInstance().setIsVisit(true);
    auto screen = open();
    pf::ui::tap(*bar(*screen).praiseBtn);
    settle();
    // The visitor is stopped before anything is sent, not by an answer from the server.
    EXPECT_EQ(stub->count(path("digg/createdigg")), 0u);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertMessage(), "您需要登录才能使用");
    pf::ui::AlertCenter::shared().pressButton("登 录");
    settle(0.6);
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(ArticlePage, TheCommentListOpensAndItsReturnReloads) {
    // The list that is about to open asks for its own page, so that needs a reply as well.
    answer("comment/GetCommentPaging", page(0, {}));
    auto screen = open();
    pf::ui::tap(*bar(*screen).replyBtn);
    settle(0.6);
    auto comments = std::dynamic_pointer_cast<ArticleReplyViewController>(navigation->topViewController());
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->objectId, 31);
    // The list must use the same type under which the page sends its comments, or it would show
    // another object's.
    EXPECT_EQ(comments->objectType, 2);
    const auto before = stub->count(path("cms/getarticledetail"));
    // Queued while the list is on top, so a count of 6 on the bar can only come from the reload on
    // return.
    answer("cms/getarticledetail", StubAnswer::envelope(article("要闻", "培训中心", kBody, 3, 6)));
    pf::ui::tap(*comments->navigationView()->m_leftBtn());
    settle(0.6);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_GT(stub->count(path("cms/getarticledetail")), before);
    EXPECT_EQ(bar(*screen).replyBtn->currentTitle(), MyTheoryRelyConfiger::countTitle(6)) << "the new count shown";
}

TEST_F(ArticlePage, SharesTheTitleThePictureAndThePageAddress) {
    // With no answer, the page stays without an article, which is the state the first sharing
    // checks need.
    answer("cms/getarticledetail", StubAnswer::silence());
    auto screen = open(std::string("http://host/cover.png"));
    auto early = screen->shareInfo();
    // Before the article arrives the title is absent, while the address is an empty text; the
    // picture is already known because open was given it.
    EXPECT_FALSE(early->Title);
    EXPECT_EQ(early->PageUrl, "");
    EXPECT_EQ(early->firstImageUrl(), "http://host/cover.png");

    answer("cms/getarticledetail", StubAnswer::envelope(article("要闻", "培训中心", kBody)));
    // Runs the retry directly, which asks for the article a second time.
    screen->emptyViewClick();
    settle();
    auto info = screen->shareInfo();
    EXPECT_EQ(info->Title, "学习贯彻会议精神");
    // The shared content is the title again, not the body with its markup.
    EXPECT_EQ(info->Content, "学习贯彻会议精神");
    EXPECT_EQ(info->PageUrl, "https://host/article/31");
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    settle(1);
    // The share sheet is presented over the navigation controller, not pushed onto it, so it is
    // looked up there and not as the top screen.
    auto sheet = std::dynamic_pointer_cast<pf::ui::ActivityViewController>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    tc::test::shot(*window, "theory_article_share");
}

TEST_F(ArticlePage, ABodyLinkGoesToTheSystemAndOtherSchemesAreRefused) {
    auto screen = open();
    auto& web = *screen->detailView->webView;
    // The application is shared and keeps its list of opened addresses, so the test compares
    // against the count at this point.
    const auto opened = pf::ui::Application::shared().openedURLs().size();
    for (const char* url : {"https://host/more", "javascript:alert(1)", "file:///etc/passwd", "tel:123"}) {
        web.simulateNavigation(url);
        settle();
    }
    const auto& urls = pf::ui::Application::shared().openedURLs();
    // Four addresses were tried and exactly one was passed on: the https one. The script, file and
    // telephone addresses leave no trace in the list.
    ASSERT_EQ(urls.size(), opened + 1);
    EXPECT_EQ(urls.back(), "https://host/more");
    // None of the four attempts may replace the article's own page in the web view, not even the
    // link that was passed on.
    EXPECT_EQ(web.loadedHTML().find(kBody) != std::string::npos, true) << "the body stays";
}

}  // namespace
