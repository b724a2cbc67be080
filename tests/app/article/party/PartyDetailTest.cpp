// The party-affairs article page driven as a person does: opened offline with and without a stored
// article (the retry sending even offline), online with the stored one replaced, an article gone
// over the bar, a comment and the new count after the reload, refusals keeping the text, the
// visitor's tap on the field, the count button opening the comments and the return reloading.
#include <gtest/gtest.h>

#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "platform/foundation/Log.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/party/PartyTestSupport.h"
#include "tests/support/Shots.h"

using namespace party_test;

namespace {

constexpr const char* kPartyDetail = "rurividu/detail";
constexpr const char* kComment = "comment/createcomment";

// The trace records that reach the screen's logger.
class TraceRecorder : public pf::LogAppender {
public:
    // Keeps just the file name of each event, in the order of arrival, so back() is the latest
    // record.
    void append(pf::LogEvent& event) override { files.push_back(event.fileName); }
    std::vector<std::string> files;
};

class PartyDetailTest : public PartyFixture {
protected:
    // Registers no answer itself: each test sets up the stub, or goes offline, before calling it,
    // because the page acts as soon as it is shown.
    std::shared_ptr<RurIviduDetailViewController> open(std::int32_t id = 31) {
        auto screen = pf::fw::makeBoard<RurIviduDetailViewController>();
        screen->setArticleId(id);
        return show(screen);
    }
    // A first visit online leaves the article stored for the next one.
    void storeArticle(const std::string& title) {
        // The comment count is 1 so that a later page showing \"1评论\" can be told to come from the
        // stored article. The rule stays registered after this helper returns.
        stub->on("POST", path(kPartyDetail), StubAnswer::envelope(detailJson(31, title, 1)));
        open();
        // Dropping the navigation lets go of the page, so the next open builds a new one that has
        // to read the stored article.
        nav.reset();
        settle();
    }
    static std::string countTitle(const RurIviduDetailViewController& screen) {
        // The bar is held by a more general type, hence the cast. A missing bar, button or title
        // gives an empty string, so a comparison fails with a readable message instead of a crash.
        auto* bar = dynamic_cast<RurIviduReplyView*>(screen.myRelyConfiger->replyView.get());
        return bar && bar->replyBtn ? bar->replyBtn->titleForState(pf::ui::ControlStateNormal).value_or("") : "";
    }
    // Follows the path of a signed-in learner: the tap on the bar's field brings up the editor,
    // which is a separate text view with its own send button. The wait in between is needed before
    // typing. For a visitor the first tap leads to the sign-in prompt instead.
    void comment(RurIviduDetailViewController& screen, const std::string& text) {
        pf::ui::tap(*screen.myRelyConfiger->replyView_replyTextField);
        settle();
        pf::ui::typeText(*screen.myRelyConfiger->replyTextView, text);
        pf::ui::tap(*screen.myRelyConfiger->sendBtn);
        settle();
    }
};

TEST_F(PartyDetailTest, OpenedOnlineTheBarTitleArticleAndCountShow) {
    stub->on("POST", path(kPartyDetail), StubAnswer::envelope(detailJson(31, "支部季度组织生活会", 4)));
    auto screen = open();
    EXPECT_TRUE(shows("党务详情"));
    ASSERT_TRUE(screen->detailView);
    EXPECT_TRUE(shows("支部季度组织生活会"));
    EXPECT_TRUE(shows("正文第一段"));
    EXPECT_FALSE(shows("不显示的纪要"));
    EXPECT_FALSE(shows("张三"));
    EXPECT_EQ(countTitle(*screen), "4评论");
    // The empty view exists on a successful page too; it is just not visible.
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
    const auto frame = screen->detailView->frame();
    // The article stops 46 points above the bottom of the screen, which leaves that strip to the
    // comment bar.
    EXPECT_EQ(frame.maxY(), screen->view()->bounds().size.height - 46);
    EXPECT_GT(screen->detailView->myHeight, 0);
    EXPECT_EQ(field(kPartyDetail, "id"), "31");
    tc::test::shot(*window, "party_article_page");
}

TEST_F(PartyDetailTest, ALongBodyScrollsUnderTheBar) {
    auto article = detailJson(31, "长文", 0);
    std::string body;
    // Forty paragraphs make the content higher than the frame; otherwise the drag below would have
    // nothing to scroll.
    for (int i = 0; i < 40; ++i) body += "<p>第" + std::to_string(i) + "段：支部组织全体党员认真学习。</p>";
    article.set("RichTextContent", Value(body));
    stub->on("POST", path(kPartyDetail), StubAnswer::envelope(article));
    auto screen = open();
    ASSERT_TRUE(screen->detailView);
    EXPECT_GT(screen->detailView->contentSize().height, screen->detailView->frame().size.height);
    // Taken before the drag, so the comparison after it shows that the bar stays put while the
    // article moves.
    const auto bar = screen->myRelyConfiger->replyView->frame();
    pf::ui::drag(screen->detailView, 0, -300);
    settle(2);
    EXPECT_GT(screen->detailView->contentOffset().y, 0);
    EXPECT_EQ(screen->myRelyConfiger->replyView->frame(), bar);
    EXPECT_LE(screen->detailView->frame().maxY(), bar.origin.y + 1);
}

TEST_F(PartyDetailTest, ItsTraceRecordsNameTheScreensSourcePath) {
    auto recorder = std::make_shared<TraceRecorder>();
    // Loggers are shared by name, so the recorder can be attached before the screen exists and
    // also catches the records of its opening.
    pf::Logger::named("RurIviduDetailViewController")->addAppender(recorder);
    stub->on("POST", path(kPartyDetail), StubAnswer::envelope(detailJson(31, "会议", 0)));
    open();
    // Removed before the checks, because a failing ASSERT leaves the test at once and would keep
    // the recorder attached for later tests.
    pf::Logger::named("RurIviduDetailViewController")->removeAllAppenders();
    ASSERT_GE(recorder->files.size(), 2u);
    EXPECT_EQ(recorder->files.back(), RurIviduDetailViewController::kSourcePath);
}

TEST_F(PartyDetailTest, OfflineTheStoredArticleShowsAndNothingIsSent) {
    storeArticle("存着的文章");
    offline();
    // Counted after the storing visit, which sent a request of its own, so the comparison covers
    // the offline opening alone.
    const auto before = sent(kPartyDetail);
    auto screen = open();
    EXPECT_TRUE(shows("存着的文章"));
    EXPECT_EQ(sent(kPartyDetail), before);
}

TEST_F(PartyDetailTest, OfflineWithoutAStoredArticleTheRetrySendsAnyway) {
    offline();
    // The failure answer matters for the retry only. It keeps the empty view on the screen, so the
    // last check can still find its text.
    stub->on("POST", path(kPartyDetail), StubAnswer::failure());
    auto screen = open();
    EXPECT_EQ(sent(kPartyDetail), 0u);
    ASSERT_TRUE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(shows("暂无党务信息"));
    // The tap on the empty view is the retry. Opening offline sent nothing, but the retry does not
    // look at the connection, so the count goes from 0 to 1.
    pf::ui::tap(*screen->emptyView());
    settle();
    EXPECT_EQ(sent(kPartyDetail), 1u);
    EXPECT_TRUE(shows("暂无党务信息"));
}

TEST_F(PartyDetailTest, OnlineTheStoredArticleIsReplacedByTheFreshOne) {
    storeArticle("旧的版本");
    // storeArticle left its rule for the same path behind; it is cleared so that the delayed
    // answer below is the one given.
    stub->clearRules();
    // The delay of one second opens a gap in which the stored article, with its count of 1, can be
    // seen before the fresh one arrives.
    stub->on("POST", path(kPartyDetail), StubAnswer::envelope(detailJson(31, "新的版本", 2)).after(1));
    auto screen = open();
    EXPECT_TRUE(shows("旧的版本"));
    EXPECT_EQ(countTitle(*screen), "1评论");
    settle(1.5);
    EXPECT_TRUE(shows("新的版本"));
    EXPECT_FALSE(shows("旧的版本"));
    EXPECT_EQ(countTitle(*screen), "2评论");
    // The old article view must be taken out when the new one is added; otherwise two would lie on
    // top of each other.
    EXPECT_EQ(pf::ui::findViewsByClass(*screen->view(), "RurIviduArticleDetailView").size(), 1u);
}

TEST_F(PartyDetailTest, AGoneArticleCoversTheScreenBarIncluded) {
    // An article that is gone comes as an envelope with code 500000 and no data, which leads to
    // noneView and not to the empty view with its retry.
    stub->on("POST", path(kPartyDetail), StubAnswer::envelope(Value(), 500000, "内容已不存在"));
    auto screen = open();
    ASSERT_TRUE(pf::ui::isVisible(*screen->noneView));
    EXPECT_TRUE(shows("您查看的内容已不存在"));
    // The last subview is drawn on top, so being last is what puts this view over the comment bar.
    EXPECT_EQ(screen->view()->subviews().back().get(), screen->noneView.get());
    // Its tap does nothing.
    const auto before = sent(kPartyDetail);
    pf::ui::tap(*screen->noneView);
    settle();
    EXPECT_EQ(sent(kPartyDetail), before);
    tc::test::shot(*window, "party_article_gone");
}

TEST_F(PartyDetailTest, ACommentIsSentAndTheReloadBringsTheNewCount) {
    // Answers are given in turn: the opening gets the count 2 and the reload after the comment
    // gets 3.
    stub->onSequence("POST", path(kPartyDetail),
                     {StubAnswer::envelope(detailJson(31, "会议", 2)), StubAnswer::envelope(detailJson(31, "会议", 3))});
    stub->on("POST", path(kComment), written());
    auto screen = open();
    // Cleared after the opening, so the events collected below come from the comment alone.
    pf::outside::AnalyticsClient::shared().clearCalls();
    comment(*screen, "学习了");
    std::vector<std::string> events;
    for (const auto& call : pf::outside::AnalyticsClient::shared().calls())
        if (call.kind == pf::outside::AnalyticsCall::Kind::Event) events.push_back(call.text);
    // The whole form is compared, so an extra field fails the test just as a missing one does.
    EXPECT_EQ(form(kComment), (std::map<std::string, std::string>{{"objectId", "31"}, {"objectType", "0"},
                                                                   {"content", "学习了"}, {"accessToken", "tok"},
                                                                   {"version", pf::Bundle::main().version()}}));
    EXPECT_EQ(events, (std::vector<std::string>{"5005"}));
    EXPECT_TRUE(shows("发表成功"));
    // One request from the opening and one from the reload that follows a successful comment.
    EXPECT_EQ(sent(kPartyDetail), 2u);
    EXPECT_EQ(countTitle(*screen), "3评论");
    EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), "");
}

TEST_F(PartyDetailTest, ARefusedCommentKeepsTheTextAndReloadsNothing) {
    struct Case {
        std::int64_t code;
        const char* message;
        const char* shown;
    };
    // Clearing removes the article's rule as well, so both are registered again each time. With
    // the article still answered, an unwanted reload would succeed and show up in the count.
    const auto answerComments = [this](StubAnswer answer) {
        stub->clearRules();
        stub->on("POST", path(kPartyDetail), StubAnswer::envelope(detailJson(31, "会议", 2)));
        stub->on("POST", path(kComment), std::move(answer));
    };
    answerComments(written());
    auto screen = open();
    // Two different refusal codes, both expected to show the server's own message and to keep the
    // text.
    for (const auto& c : {Case{50004, "内容包含敏感词", "内容包含敏感词"}, Case{40001, "评论已关闭", "评论已关闭"}}) {
        answerComments(written(c.code, c.message));
        const auto before = sent(kPartyDetail);
        comment(*screen, "留着的");
        EXPECT_TRUE(shows(c.shown)) << c.code;
        EXPECT_FALSE(shows("发表成功")) << c.code;
        EXPECT_EQ(sent(kPartyDetail), before) << c.code;
        EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), "留着的") << c.code;
        // A refusal keeps the text, so it is emptied by hand before the next round types into the
        // same editor. The alerts are reset and the wait lets the message go, so that the next
        // round cannot find the earlier one.
        screen->myRelyConfiger->replyTextView->setText("");
        pf::ui::AlertCenter::shared().resetForTests();
        settle(5);
    }
    answerComments(StubAnswer::failure());
    comment(*screen, "断网");
    // A failed request brings no message from the server, so the page shows its own text.
    EXPECT_TRUE(shows("发表失败"));
    EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), "断网");
}

TEST_F(PartyDetailTest, AVisitorIsAskedToSignInAndTheLearnerIsNot) {
    stub->on("POST", path(kPartyDetail), StubAnswer::envelope(detailJson(31, "会议", 0)));
    VisitConfig::sharedInstance().setIsVisit(true);
    auto screen = open();
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    settle();
    auto prompt = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->alertTitle(), "登录提示");
    EXPECT_EQ(prompt->buttonTitles(), (std::vector<std::string>{"取 消", "登 录"}));
    // The prompt takes the place of the editor, so the text view must not have the focus.
    EXPECT_FALSE(screen->myRelyConfiger->replyTextView->isFirstResponder());
    pf::ui::AlertCenter::shared().resetForTests();

    // The flag changes while the same page stays open, so the page has to read it at each tap and
    // not once at opening.
    VisitConfig::sharedInstance().setIsVisit(false);
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    settle();
    EXPECT_FALSE(pf::ui::AlertCenter::shared().top());
    EXPECT_TRUE(screen->myRelyConfiger->replyTextView->isFirstResponder());
}

TEST_F(PartyDetailTest, TheCountButtonOpensTheCommentsAndTheReturnReloads) {
    stub->on("POST", path(kPartyDetail), StubAnswer::envelope(detailJson(31, "会议", 2)));
    // An empty list is enough, since the comments page only has to open.
    stub->on("POST", path("comment/GetCommentPaging"), page(0, {}));
    auto screen = open();
    auto* bar = dynamic_cast<RurIviduReplyView*>(screen->myRelyConfiger->replyView.get());
    ASSERT_TRUE(bar && bar->replyBtn);
    pf::ui::tap(*bar->replyBtn);
    settle(1);
    auto comments = top<RurIviduReplyViewController>();
    ASSERT_TRUE(comments);
    // The comments page gets the same id and type that a comment from this page is sent with: 31
    // and 0.
    EXPECT_EQ(comments->objectId, 31);
    EXPECT_EQ(comments->objectType, 0);
    // Taken once the comments page is up, so the one additional request can only come from the
    // return.
    const auto before = sent(kPartyDetail);
    comments->defaultMsgCenter(1);
    settle(1);
    // The same page object is on top again, so the reload happens in the existing page and not in
    // a new one.
    EXPECT_EQ(top<RurIviduDetailViewController>(), screen);
    EXPECT_EQ(sent(kPartyDetail), before + 1);
}

}  // namespace
