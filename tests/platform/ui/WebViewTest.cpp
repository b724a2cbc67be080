/*
 * Loads pages into a web view and checks the delegate calls, the measured layout and the few
 * script queries it answers. A test asks for a load or navigation, turns the main run loop until
 * it is idle, and then reads the log kept by Pages and the page's sizes. Loading happens on that
 * loop, so a check made before it turns still sees the earlier state. HTTP requests go to a stub
 * installed as the shared client, which gives prepared answers and records what was asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/WebView.h"

using namespace pf::ui;
using pf::RunLoop;

namespace {

// Logs the calls; refuses addresses that start with one of `refused`.
class Pages : public WebViewDelegate {
public:
    std::vector<std::string> log;
    std::vector<std::string> refused;
    std::vector<WebViewNavigationType> types;

    bool webView_shouldStartLoadWithRequest_navigationType(WebView*, const WebRequest& r,
                                                           WebViewNavigationType type) override {
        // path() leaves out scheme, host and query: "/page/2" for an address ending in
        // "/page/2?x=1", "4008105050" for a tel address, and "blank" for HTML loaded from a
        // string. The entry is written before the decision, so a refused navigation is logged too.
        log.push_back("shouldStart " + r.path());
        types.push_back(type);
        // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
        // test; an empty list refuses nothing.
        for (auto& prefix : refused)
            if (r.url.rfind(prefix, 0) == 0) return false;
        return true;
    }
    void webViewDidStartLoad(WebView*) override { log.push_back("didStart"); }
    void webViewDidFinishLoad(WebView*) override { log.push_back("didFinish"); }
    void webView_didFailLoadWithError(WebView*, const std::string&) override { log.push_back("didFail"); }
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop and the HTTP client are shared by the whole process. Resetting one and
        // replacing the other keeps queued work, answers and requests of an earlier test out of
        // this one.
        RunLoop::main().resetForTests();
        pf::net::HttpClient::setShared(stub);
        web->setDelegate(pages);
    }
    // The paragraphs differ just in their number, so the height follows n; the fixed title is what
    // the title checks look for.
    std::string paragraphs(int n) {
        std::string html = "<html><head><title>课程介绍</title></head><body>";
        for (int i = 0; i < n; ++i) html += "<p>第" + std::to_string(i) + "段：这是一段较长的中文内容，用来测试页面高度的计算。</p>";
        return html + "</body></html>";
    }

    std::shared_ptr<pf::net::StubHttpClient> stub = std::make_shared<pf::net::StubHttpClient>();
    std::shared_ptr<Pages> pages = std::make_shared<Pages>();
    std::shared_ptr<WebView> web = make<WebView>(Rect(0, 0, 320, 400));
};

TEST_F(WebViewTest, HtmlLoadsOnTheLoopInThePlatformOrder) {
    web->loadHTMLString(paragraphs(1));
    EXPECT_TRUE(pages->log.empty()) << "nothing is reported before the loop turns";
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(pages->log, (std::vector<std::string>{"shouldStart blank", "didStart", "didFinish"}));
    EXPECT_EQ(pages->types.front(), WebViewNavigationType::Other);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "课程介绍");
}

TEST_F(WebViewTest, MeasuredHeightGrowsWithContentAndNarrowerWidth) {
    web->loadHTMLString(paragraphs(2));
    RunLoop::main().runUntilIdle();
    double two = web->contentHeight();
    EXPECT_GT(two, 40);
    web->loadHTMLString(paragraphs(10));
    RunLoop::main().runUntilIdle();
    double ten = web->contentHeight();
    // Five times the paragraphs must give more than three times the height; the slack allows for
    // parts that do not grow with the text.
    EXPECT_GT(ten, two * 3);
    // The script answer is a whole number as text, so the fraction is cut off before comparing.
    // The same height must also come from sizeThatFits and from the scroll view.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"),
              std::to_string(static_cast<long>(ten)));
    EXPECT_EQ(web->sizeThatFits({0, 0}).height, ten);
    EXPECT_EQ(web->scrollView()->contentSize().height, ten);
    // The new width counts at once: the height is read again without a reload or a turn of the
    // loop.
    web->setFrame(Rect(0, 0, 160, 400));
    EXPECT_GT(web->contentHeight(), ten) << "a narrower page wraps into more lines";
}

// Pages keep the body's default margins: a one-line page is as tall as its line and the margins above
// and below it, as a browser measures it, so nothing drawn inside the margins is cut off.
TEST_F(WebViewTest, OneLinePageHeightHoldsTheBodyMarginsAndTheLine) {
    web->loadHTMLString("<html><body><div><font><label>安全帽</label></font></div></body></html>");
    RunLoop::main().runUntilIdle();
    // Taken from the font instead of written as a number. With a line of 20, the height would have
    // to be at least 36 and below 56.
    const double line = Font::systemFont(16).lineHeight();
    EXPECT_GE(web->contentHeight(), 8 + line + 8);
    EXPECT_LT(web->contentHeight(), 8 + 2 * line + 8) << "one line only";
    EXPECT_EQ(web->bodyFrame().origin.x, 8);
    EXPECT_EQ(web->bodyFrame().origin.y, 8);
    // 8 points on either side leave 320 - 16 = 304.
    EXPECT_EQ(web->bodyFrame().size.width, web->bounds().width() - 16);
}

// A question page sets its body's margins to nothing and its lines to 26 points: its text starts at
// the top left, inside the 26 points it is measured at.
TEST_F(WebViewTest, ABodyWithoutMarginsLaysItsTextOutFromTheTopLeft) {
    web->loadHTMLString("<html><head><style>body {margin:0;padding:0;line-height:26px;}</style></head>"
                        "<body>安全帽</body></html>");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(web->contentHeight(), 26);
    EXPECT_EQ(web->bodyFrame().origin.x, 0);
    EXPECT_EQ(web->bodyFrame().origin.y, 0);
    EXPECT_EQ(web->bodyFrame().size.width, web->bounds().width());
}

TEST_F(WebViewTest, ImagesTakeTheirSizeFromTheirAttributes) {
    web->loadHTMLString("<body style='margin:0'><img src='a.png' width='100' height='300'></body>");
    RunLoop::main().runUntilIdle();
    // No answer is prepared for a.png, so the 300 has to come from the attribute. The room up to
    // 330 is for the line the image stands on.
    EXPECT_GE(web->contentHeight(), 300);
    EXPECT_LT(web->contentHeight(), 330);
}

TEST_F(WebViewTest, OnlyAllowedPageNavigationsLoad) {
    pages->refused = {"thweb:::", "image:::"};
    stub->on("GET", "/page/2", pf::net::StubAnswer::text(paragraphs(3)));
    web->loadHTMLString(paragraphs(1));
    RunLoop::main().runUntilIdle();
    // Drops the entries of the first load, so the next comparison holds the link's calls alone.
    pages->log.clear();
    web->simulateNavigation("thweb:::openCourse:::42");
    RunLoop::main().runUntilIdle();
    // A refusal ends the navigation after the question: no start, no failure, and no request sent.
    EXPECT_EQ(pages->log, (std::vector<std::string>{"shouldStart ::openCourse:::42"}));
    EXPECT_EQ(stub->requests().size(), 0u);
    EXPECT_EQ(web->documentTitle(), "课程介绍") << "a refused link leaves the page as it was";
    pages->log.clear();
    // The answer was prepared for the path alone, and the query does not stop it from matching;
    // requestedURL keeps the full address.
    web->simulateNavigation("http://127.0.0.1/page/2?x=1");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(pages->log, (std::vector<std::string>{"shouldStart /page/2", "didStart", "didFinish"}));
    EXPECT_EQ(pages->types.back(), WebViewNavigationType::LinkClicked);
    EXPECT_EQ(web->requestedURL(), "http://127.0.0.1/page/2?x=1");
}

TEST_F(WebViewTest, ServerErrorsFailAndDialsLoadNothing) {
    // The stub has no answer for this path. The failure comes after didStart, because the request
    // has to be made first.
    web->loadRequest({"https://example.test/missing"});
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(pages->log, (std::vector<std::string>{"shouldStart /missing", "didStart", "didFail"}));
    // Clears the shared application's record of opened addresses, which is compared in full below.
    Application::shared().resetForTests();
    pages->log.clear();
    web->loadRequest({"tel:4008105050"});
    RunLoop::main().runUntilIdle();
    // The delegate is still asked about a tel address, but then the application opens it and the
    // page reports no load.
    EXPECT_EQ(pages->log, (std::vector<std::string>{"shouldStart 4008105050"}));
    EXPECT_EQ(Application::shared().openedURLs(), (std::vector<std::string>{"tel:4008105050"}));
}

TEST_F(WebViewTest, ScriptsNeverRunAndAreRecorded) {
    // No page has been loaded here, so the height is "0". Both scripts are recorded, the answered
    // one included.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("alert('x')"), "");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"), "0");
    EXPECT_EQ(web->scriptsAsked(), (std::vector<std::string>{"alert('x')", "document.body.scrollHeight"}));
}

}  // namespace
