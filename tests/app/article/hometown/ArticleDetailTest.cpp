// The hometown article page driven as a learner does: the facts block for each mix of missing
// facts (moves, rows and height), a second fill moving nothing and a fact coming back, the call
// button, the photo stack and the reader's titles, praise and its answers, an offline load and the
// retry, a comment and its answers, the reload when the comment list is left, the dialled digits,
// the share sheet's items, and which body links open.
#include <gtest/gtest.h>

#include <map>

#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/widget/EmptyView.h"
#include "platform/framework/ImageCache.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/hometown/HometownTestSupport.h"
#include "tests/support/Shots.h"

using namespace hometown_test;
using Screen = ArticleDetailViewCtrl;

namespace {

// Looks at direct children only and keeps their order, so index 1 of the result is the second
// photo or button that was added. Subclasses of View are included.
template <class View>
std::vector<std::shared_ptr<View>> subviewsOfType(pf::ui::View& parent) {
    std::vector<std::shared_ptr<View>> out;
    for (const auto& child : parent.subviews())
        if (auto typed = std::dynamic_pointer_cast<View>(child)) out.push_back(typed);
    return out;
}

// The defaults describe an article with every fact, so article({}) is the full one. A nullptr
// leaves the field out of the answer altogether, while "" sends it empty; the page has to treat
// both as missing.
struct Facts {
    const char* months = "4月-10月";
    const char* price = "80";
    const char* address = "青山村东侧";
    const char* phone = "0571 - 8888 6666 转 1";
};

// Builds the detail answer for article 31. The rich text deliberately mixes a line break, an
// &nbsp;, double quotes and a link, because the first test checks what the page makes of each.
Value article(const Facts& facts, pf::ValueList photos = {}, const char* hasPraise = "0") {
    Value record = Value::object({{"Id", 31},
                                  {"Title", "青山古镇的春天"},
                                  {"ReadCount", 420},
                                  {"PraiseCount", 36},
                                  {"Content", "青山古镇依山而建"},
                                  {"RichTextContent", "<font size=16>青山</font>\n古镇&nbsp;有\"迎客石\"<a href='http://x/y'>网站</a>"},
                                  {"ImgUrls", Value(std::move(photos))},
                                  {"RecommendCoverImg", "http://img/wheel.jpg"},
                                  {"TypeTitle", "美景"},
                                  {"CreateTime", "2026-12-10 09:30:00"},
                                  {"AreaTitle", "青山村"},
                                  {"HasPraise", hasPraise},
                                  {"PageUrl", "http://pages/31"},
                                  {"CommentCount", 12}});
    const std::pair<const char*, const char*> values[] = {
        {"TravelMonths", facts.months}, {"AvgPrice", facts.price}, {"AddressDetail", facts.address}, {"Contacts", facts.phone}};
    // Null facts are skipped and not set as null values, so the page meets an answer that really
    // lacks the field.
    for (const auto& [name, value] : values)
        if (value) record.set(name, Value(value));
    return record;
}

class ArticleDetailTest : public HometownFixture {
protected:
    void SetUp() override {
        HometownFixture::SetUp();
        // The tests use 2 as the connected state and 0 as the offline one. It is fixed here so
        // that results don't depend on the machine's own network.
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::ui::Keyboard::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().startWithAppkey("key", 6, std::nullopt);
        pf::ui::Application::shared().resetForTests();
        // A plain root controller lies under the article, so tests can pop back to it and open a
        // fresh page.
        first = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(first);
        window->setRootViewController(navigation);
        answerDetail(article({}));
    }
    // The controllers are released first, while the fixture they were shown in still exists, and
    // the network override is withdrawn before the base class cleans up.
    void TearDown() override {
        navigation.reset();
        first.reset();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        HometownFixture::TearDown();
    }
    void answerDetail(const Value& record) { answer("hometown/detail", StubAnswer::envelope(record)); }
    // Keeps one reply for each path in rules, then clears the stub and registers the whole map
    // again. A second reply for a path thus replaces the first, and the other paths keep theirs;
    // answerDetail relies on this when a test changes the article halfway.
    void answer(const std::string& tail, StubAnswer reply) {
        rules[tail] = std::move(reply);
        stub->clearRules();
        for (const auto& [at, answer] : rules) stub->on("POST", path(at), answer);
    }
    // The id matches the one in article(). The page loads its detail as it opens, so the replies
    // must be in place before this call.
    std::shared_ptr<Screen> open() {
        auto screen = Screen::initWithArticleId(31);
        navigation->pushViewController(screen, true);
        settle(0.6);
        return screen;
    }
    std::size_t details() const { return stub->count(path("hometown/detail")); }
    static double top(const std::shared_ptr<pf::ui::View>& view) { return view->frame().origin.y; }
    // Waits out the tip of the previous step and drops any alert, so that the next shows() or
    // top() can only find what its own step produced.
    void quiet() {
        settle(5);
        pf::ui::AlertCenter::shared().resetForTests();
    }

    std::map<std::string, StubAnswer> rules;
    std::shared_ptr<pf::ui::ViewController> first;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(ArticleDetailTest, ShowsTheArticleWithEveryFact) {
    auto screen = open();
    tc::test::shot(*window, "hometown_article_all_facts");
    EXPECT_EQ(fields(path("hometown/detail")),
              (std::vector<std::string>{"Id=31", "accessToken=tok", "version=" + pf::Bundle::main().version()}));
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_EQ(screen->articleTitle->text(), "青山古镇的春天");
    EXPECT_EQ(screen->typeLab->text(), "美景");
    EXPECT_DOUBLE_EQ(screen->verticalSepaImg->frame().origin.x, screen->typeLab->frame().maxX() + 10);
    EXPECT_EQ(screen->praiseLab->text(), "36");
    EXPECT_EQ(screen->readCountLab->text(), "420");
    EXPECT_EQ(screen->dateLab->text(), "2026-12-10 09:30:00");
    // The newline became <br/>, the &nbsp; is gone and the double quotes turned into single ones,
    // while the font and link tags are kept.
    EXPECT_EQ(screen->contentLab->text(), "<font size=16>青山</font><br/>古镇有'迎客石'<a href='http://x/y'>网站</a>");
    EXPECT_EQ(screen->travelMonthsLab->text(),
              "<font size=14 color='#333333'>适合时间: </font><font size=14 color='#777777'>4月-10月</font>");
    EXPECT_EQ(screen->avgPriceLab->text(), "<font size=14 color='#333333'>人均消费: </font><font size=14 color='#777777'>￥80</font>");
    EXPECT_FALSE(screen->contactBtn->hidden());
    // Five rows of 32 make 160: four for the facts and one for the read count, which stays even
    // when every fact is missing.
    EXPECT_DOUBLE_EQ(screen->belowView->frame().size.height, 160);
    EXPECT_DOUBLE_EQ(screen->belowView->frame().origin.y, screen->contentLab->frame().maxY() + 15);
    EXPECT_DOUBLE_EQ(screen->detailScrollView->contentSize().height, screen->belowView->frame().maxY() + 10);
    // The scroll view ends kBarRoom above the bottom edge of the screen.
    EXPECT_DOUBLE_EQ(screen->detailScrollView->frame().maxY(), pf::ui::mainScreenBounds().size.height - Screen::kBarRoom);
    EXPECT_EQ(screen->myRelyConfiger->commentCount, 12);
    EXPECT_TRUE(shows("12评论"));
}

// Each missing fact takes one row of 32 out of the block. With price and address missing, 5 - 2 =
// 3 rows remain and the read count moves up 2 * 32 = 64; with all four missing, one row remains
// and it moves 128. The telephone case sends an empty string, to show that it counts as missing.
TEST_F(ArticleDetailTest, MissingFactsHideTheirRowsAndMoveWhatIsBelowThemUp) {
    struct Case {
        const char* what;
        Facts facts;
        int rows;
        double readMoved;
    };
    const Case cases[] = {
        {"none", {nullptr, nullptr, nullptr, nullptr}, 1, 128},
        {"no months", {nullptr, "80", "地址", "123"}, 4, 32},
        {"no price or address", {"4月", nullptr, nullptr, "123"}, 3, 64},
        {"no telephone", {"4月", "80", "地址", ""}, 4, 32},
    };
    // Measures the full layout first, with the article that SetUp answers, and pops that page. The
    // loop compares each read-count position with this one, so it must run before answerDetail
    // changes the reply.
    const double fullRead = [&] {
        auto screen = open();
        const double y = top(screen->readCountImg);
        navigation->popToRootViewControllerAnimated(false);
        settle();
        return y;
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerDetail(article(c.facts));
        auto screen = open();
        EXPECT_DOUBLE_EQ(screen->belowView->frame().size.height, Screen::kRowStep * c.rows);
        EXPECT_DOUBLE_EQ(top(screen->readCountImg), fullRead - c.readMoved);
        EXPECT_EQ(screen->travelMonthsLab->hidden(), c.facts.months == nullptr);
        EXPECT_EQ(screen->separatorImgView2->hidden(), c.facts.months == nullptr);
        EXPECT_EQ(screen->contactBtn->hidden(), c.facts.phone == nullptr || !*c.facts.phone);
        if (std::string(c.what) == "no price or address") {
            // In the full layout the telephone label is three label steps of 32.5 below the months
            // label, which is 97.5. The two missing rows between them take away 2 * 32 = 64,
            // leaving 33.5. Labels are spaced by 32.5 but moved by 32, so the two numbers must not
            // be merged.
            EXPECT_DOUBLE_EQ(top(screen->contactsLab), top(screen->travelMonthsLab) + 3 * 32.5 - 2 * 32);
            tc::test::shot(*window, "hometown_article_some_facts");
        }
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

// A fill that moved rows from wherever they stood would push the price up another 32 at each
// reload. The second load, with the same answer, must leave it in place; the third, with all
// facts, must bring the months row back and put the price exactly 32 lower.
TEST_F(ArticleDetailTest, ALaterFillLaysTheFactsOutAfreshSoAFactComesBackAndNothingMovesTwice) {
    answerDetail(article({nullptr, "80", "地址", "123"}));
    auto screen = open();
    const double price = top(screen->avgPriceLab);
    // Calling the empty view's handler loads the article again on the same page, which is what
    // makes this a second fill and not a new screen.
    screen->emptyViewClick();
    settle();
    EXPECT_DOUBLE_EQ(top(screen->avgPriceLab), price);
    EXPECT_TRUE(screen->travelMonthsLab->hidden());
    answerDetail(article({}));
    screen->emptyViewClick();
    settle();
    EXPECT_FALSE(screen->travelMonthsLab->hidden());
    EXPECT_DOUBLE_EQ(top(screen->avgPriceLab), price + 32);
    EXPECT_DOUBLE_EQ(screen->belowView->frame().size.height, 160);
}

TEST_F(ArticleDetailTest, ServerTextsInTheFactsStayText) {
    answerDetail(article({"<a href='http://evil'>点我</a>", "80", "地址", "123"}));
    auto screen = open();
    // The label has font markup of its own, so the check looks for "<a" and not for every angle
    // bracket. The server's brackets arrive as full-width ones, which the reader sees as text and
    // the label doesn't take as a tag.
    EXPECT_EQ(screen->travelMonthsLab->text().find("<a"), std::string::npos);
    EXPECT_NE(screen->travelMonthsLab->text().find("＜a href='http://evil'＞点我"), std::string::npos);
}

TEST_F(ArticleDetailTest, PhotosStackUnderTheBodyAndOpenTheReaderAtTheirIndex) {
    // The photos are not in the image cache here, so their views take the size of this
    // placeholder; the expected positions below are computed from it.
    auto placeholder = pf::ui::Image::named("rurividu_default_big");
    ASSERT_TRUE(placeholder);
    answerDetail(article({}, {Value("http://img/p1.png"), Value("http://img/p2.png"), Value("http://img/p3.png")}));
    auto screen = open();
    ASSERT_TRUE(screen->imageContent);
    EXPECT_DOUBLE_EQ(screen->imageContent->frame().origin.y, screen->contentLab->frame().maxY() + 15);
    const auto photos = subviewsOfType<pf::fw::CachingImageView>(*screen->imageContent);
    ASSERT_EQ(photos.size(), 3u);
    // The view asks for the address with a size suffix, not for the bare address from the answer.
    // The cached-photo test has to store its picture under this longer form.
    EXPECT_EQ(photos[0]->address(), "http://img/p1.png!f290x0.jpg");
    EXPECT_EQ(photos[1]->frame().size, placeholder->size());
    // The height is cut to a whole number before the gap of 5 is added: a height of 150.5 would
    // put the second photo at 155.
    EXPECT_DOUBLE_EQ(photos[1]->frame().origin.y, static_cast<int>(placeholder->size().height) + 5);
    EXPECT_DOUBLE_EQ(photos[1]->frame().midX(), pf::ui::mainScreenBounds().size.width / 2);
    // With photos the facts block follows directly below the stack. The gap of 15 now lies between
    // the body text and the photos.
    EXPECT_DOUBLE_EQ(screen->belowView->frame().origin.y, screen->imageContent->frame().maxY());
    ASSERT_EQ(screen->photos.size(), 3u);

    const auto buttons = subviewsOfType<pf::ui::Button>(*screen->imageContent);
    ASSERT_EQ(buttons.size(), 3u);
    // Scrolls the second photo's button to the top of the visible area first, since a tap has to
    // land on something that is on screen.
    screen->detailScrollView->setContentOffset({0, buttons[1]->convertRectTo(buttons[1]->bounds(), screen->detailScrollView.get()).origin.y});
    settle();
    pf::ui::tap(*buttons[1]);
    settle(0.6);
    auto reader = std::dynamic_pointer_cast<ImageGroupReader>(navigation->topViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->currentIndex(), 1u);
    // Titles count from one, so index 1 of three photos reads "2/3". Index 3 is one past the end
    // and must give no photo.
    EXPECT_EQ(screen->photoBrowser_titleForPhotoAtIndex(*reader, 1), "2/3");
    EXPECT_FALSE(screen->photoBrowser_photoAtIndex(*reader, 3));
}

TEST_F(ArticleDetailTest, ACachedPhotoTakesItsOwnSize) {
    auto picture = pf::ui::Image::blank({120, 60}, 1);
    // Stored before the page opens and under the address with the suffix, so the page finds it
    // while laying out and uses 120 by 60 in place of the placeholder's size.
    pf::fw::ImageCache::shared().storeImage(picture, "http://img/p1.png!f290x0.jpg");
    answerDetail(article({}, {Value("http://img/p1.png")}));
    auto screen = open();
    const auto photos = subviewsOfType<pf::fw::CachingImageView>(*screen->imageContent);
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0]->frame().size, (pf::ui::Size{120, 60}));
}

// One reply to a praise and what the page shows for it. An empty tip means that no tip is checked;
// count is the label's text afterwards, starting from 36.
struct PraiseCase {
    const char* what;
    StubAnswer answer;
    const char* tip;
    const char* count;
    bool posted;
};

class PraiseAnswers : public ArticleDetailTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(PraiseAnswers, CountOnlyARecordedPraise) {
    answer("hometown/praise", GetParam().answer);
    auto screen = open();
    // Opening the page may post notifications of its own, so the record is cleared just before the
    // tap and only the praise is counted.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    pf::ui::tap(*screen->praiseBtn);
    settle();
    if (*GetParam().tip) {
        EXPECT_TRUE(shows(GetParam().tip));
    }
    EXPECT_EQ(screen->praiseLab->text(), GetParam().count);
    EXPECT_EQ(posted({Screen::kPraiseNotification}).size(), GetParam().posted ? 1u : 0u);
    // The picture changes together with the count and the notification. A reply saying the article
    // was praised before leaves the normal picture in place, just as a refusal does.
    EXPECT_EQ(screen->praiseImg->image(),
              pf::ui::Image::named(GetParam().posted ? "hometown_praise_click" : "hometown_praise_normal"));
}

// For 50002 the page shows its own wording in place of the server's, while the text that comes
// with 50003 is shown as sent. The names become part of the test names, so they must consist of
// letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(, PraiseAnswers,
                         ::testing::Values(PraiseCase{"Recorded", written(), "", "37", true},
                                           PraiseCase{"PraisedBefore", written(50002, "已赞过"), "您已点赞", "36", false},
                                           PraiseCase{"Refused", written(50003, "该文章暂不接受点赞"), "该文章暂不接受点赞", "36", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ArticleDetailTest, APraiseNamesTheArticleAndNeedsAMemberAndTheNetwork) {
    answer("hometown/praise", written());
    auto screen = open();
    pf::NotificationCenter::defaultCenter().clearRecorded();
    pf::ui::tap(*screen->praiseBtn);
    settle();
    const auto& sent = pf::NotificationCenter::defaultCenter().recorded();
    ASSERT_FALSE(sent.empty());
    // The notification carries the bare article id, so a listener can tell which article was
    // praised.
    EXPECT_EQ(sent.back().userInfo, Value(31));
    EXPECT_EQ(field("hometown/praise", "id"), "31");
    quiet();

    pf::net::Reachability::shared().setStatusForTests(0);
    // The count is taken after the first praise was sent; both later taps must leave it unchanged.
    const auto praises = stub->count(path("hometown/praise"));
    pf::ui::tap(*screen->praiseBtn);
    settle();
    EXPECT_TRUE(shows("网络无法连接"));
    EXPECT_EQ(stub->count(path("hometown/praise")), praises);
    quiet();
    pf::net::Reachability::shared().setStatusForTests(2);
    // The network is back by now, so the login prompt can only come from the visitor state and not
    // from the offline check.
    VisitConfig::sharedInstance().setIsVisit(true);
    pf::ui::tap(*screen->praiseBtn);
    settle();
    auto prompt = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->alertTitle(), "登录提示");
    EXPECT_EQ(stub->count(path("hometown/praise")), praises);
}

TEST_F(ArticleDetailTest, APraisedArticleOpensWithThePraisedMark) {
    answerDetail(article({}, {}, "1"));
    auto screen = open();
    EXPECT_EQ(screen->praiseImg->image(), pf::ui::Image::named("hometown_praise_click"));
}

TEST_F(ArticleDetailTest, OfflineTheTipShowsNothingIsSentAndTheEmptyViewRetries) {
    pf::net::Reachability::shared().setStatusForTests(0);
    auto screen = open();
    EXPECT_TRUE(shows("获取美丽家乡文章详情失败"));
    // No request goes out at all: the page checks the network before loading and doesn't wait for
    // a failure.
    EXPECT_EQ(details(), 0u);
    EXPECT_FALSE(screen->emptyView()->hidden());
    // The connection has to return before the tap, because the empty view's retry runs through the
    // same network check.
    pf::net::Reachability::shared().setStatusForTests(2);
    quiet();
    pf::ui::tap(*screen->emptyView());
    settle(1);
    EXPECT_EQ(details(), 1u);
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_EQ(screen->articleTitle->text(), "青山古镇的春天");
}

// One reply to a comment. When done is true the article loads again and the input is emptied; when
// false the text stays, so the learner can send it again.
struct CommentCase {
    const char* what;
    StubAnswer answer;
    const char* tip;
    bool done;
};

class CommentOnTheArticle : public ArticleDetailTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(CommentOnTheArticle, CountsOnlyWhenAcceptedAndKeepsTheTextOtherwise) {
    answer("comment/createcomment", GetParam().answer);
    auto screen = open();
    // The tap goes to the field in the bar, but the text is typed into replyTextView, the input
    // that is then used for writing.
    pf::ui::tap(*screen->myRelyConfiger->replyView_replyTextField);
    settle();
    pf::ui::typeText(*screen->myRelyConfiger->replyTextView, "风景真好");
    // Taken after opening and before sending, so a higher count later can only mean the reload
    // that follows an accepted comment.
    const auto loads = details();
    pf::ui::tap(*screen->myRelyConfiger->sendBtn);
    settle();
    // The list is compared as a whole, so the order of the fields and the absence of extra ones
    // are checked too.
    EXPECT_EQ(fields(path("comment/createcomment")),
              (std::vector<std::string>{"objectId=31", "objectType=1", "content=风景真好", "accessToken=tok",
                                        "version=" + pf::Bundle::main().version()}));
    // The event is recorded once in all four cases, including the failed request, so it belongs to
    // sending and not to success.
    EXPECT_EQ(pf::outside::AnalyticsClient::shared().eventIds(), (std::vector<std::string>{"5006"}));
    EXPECT_TRUE(shows(GetParam().tip));
    EXPECT_EQ(details() > loads, GetParam().done);
    EXPECT_EQ(screen->myRelyConfiger->replyTextView->text(), GetParam().done ? "" : "风景真好");
}

// Refusals show the server's text whatever their code. The failed request brings no text, so the
// page falls back to its own.
INSTANTIATE_TEST_SUITE_P(, CommentOnTheArticle,
                         ::testing::Values(CommentCase{"Accepted", written(), "发表成功", true},
                                           CommentCase{"Sensitive", written(50004, "内容包含敏感词"), "内容包含敏感词", false},
                                           CommentCase{"Refused", written(8, "评论已关闭"), "评论已关闭", false},
                                           CommentCase{"Failed", StubAnswer::failure(), "发表失败", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ArticleDetailTest, TheCountButtonOpensTheCommentListAndLeavingItReloadsTheArticle) {
    answer("comment/GetCommentPaging", page(0, {}));
    auto screen = open();
    screen->myRelyConfiger->rurIviduBtnClick();
    settle(0.6);
    auto list = std::dynamic_pointer_cast<RurIviduReplyViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectId, 31);
    EXPECT_EQ(list->objectType, 1);
    // Counted while the list is on top, so the difference of exactly one below is the load caused
    // by going back.
    const auto loads = details();
    pf::ui::tap(*list->navigationView()->m_leftBtn());
    settle(0.6);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(details(), loads + 1);
}

TEST_F(ArticleDetailTest, TheCallButtonDialsTheDigitsOfTheTelephone) {
    auto screen = open();
    // Scrolls to the end so that the call button is on screen for the tap. The maximum with 0
    // prevents a negative offset when the content is shorter than the view.
    screen->detailScrollView->setContentOffset(
        {0, std::max(0.0, screen->detailScrollView->contentSize().height - screen->detailScrollView->frame().size.height)});
    settle();
    pf::ui::tap(*screen->contactBtn);
    settle();
    // Everything except digits is dropped, including the blanks, the dash and the character before
    // the extension. "0571 - 8888 6666 转 1" therefore becomes 0571888866661, with the extension's
    // 1 joined to the end.
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"tel:0571888866661"}));
}

TEST_F(ArticleDetailTest, TheShareSheetHoldsTheArticle) {
    auto screen = open();
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    settle(1);
    auto sheet = std::dynamic_pointer_cast<pf::ui::ActivityViewController>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_GE(sheet->activityItems().size(), 2u);
    // The sheet takes the plain Content and not the rich text, so no markup is shared; the page
    // address follows as the second item.
    EXPECT_EQ(sheet->activityItems()[0].text, "青山古镇依山而建");
    EXPECT_EQ(sheet->activityItems()[1].text, "http://pages/31");
}

TEST_F(ArticleDetailTest, OnlyWebLinksOfTheBodyOpen) {
    auto screen = open();
    // The handler is called directly with each address, since the body contains only one link.
    // http and https pass whatever their letter case and are opened unchanged; the other three
    // schemes leave no trace in the opened list.
    for (const char* link : {"http://x/y", "HTTPS://x/z", "tel:110", "javascript:alert(1)", "file:///etc/passwd"})
        screen->richTextLabel_didSelectLinkWithURL(*screen->contentLab, link);
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"http://x/y", "HTTPS://x/z"}));
}

}  // namespace
