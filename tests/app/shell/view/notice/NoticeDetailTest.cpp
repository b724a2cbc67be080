// The notice detail: the page's font, size, line height, colour and wrapping with the body's
// scripts, handlers and script addresses taken out; the attachment bar with the page ending above
// it; tapped links to the system and other loads in the page; a failure covering a shown notice
// until a tap reloads; and the request on every appearance.
#include <gtest/gtest.h>

#include "app/plan/view/MyStudyViewController.h"
#include "app/shell/view/notice/NoticeDetailViewController.h"
#include "app/shell/view/notice/NoticeDocument.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/shell/view/notice/NoticeFixture.h"
#include "tests/support/Shots.h"

using pf::net::StubAnswer;

namespace {

// The 37 in the path is the project the fixture signs its learner into. Stubs and counts match
// this exact text, so a request made for another project would not be counted here.
constexpr const char* kDetail = "/v1/37/notice/getdetail";

// Without a second argument the answer still carries NoticeFile, as an empty list instead of a
// missing key. The test without an attachment bar rests on that empty list.
pf::Value detail(std::int64_t id, const std::string& body, pf::ValueList files = {}) {
    return pf::Value::object({{"Id", id}, {"Title", "关于开展年度全员安全培训的通知"}, {"RichTextContent", body},
                              {"CreateTime", "2026-12-17 07:00:00"}, {"NoticeFile", pf::Value(std::move(files))}});
}

pf::Value file(const std::string& name) {
    return pf::Value::object({{"FileName", name}, {"FileUrl", "https://files.example/" + name}});
}

TEST(NoticeDocument, StyledPageWithoutScriptsHandlersOrScriptAddresses) {
    // The handlers differ in case and in quote style (onclick with double quotes, OnError with
    // single ones), and the script tag mixes upper and lower case, so removal that matched one
    // spelling would fail the checks below.
    const std::string page = notice_document::page(std::string(
        "<p onclick=\"steal()\" class=\"lead\">正文</p><ScRiPt>run()</script>"
        "<a href=\"javascript:alert(1)\" title=\"t\">链接</a><img src=x.png OnError='alert(1)'><a href=\"https://a.example/\">好</a>"));
    for (const char* part : {"font-family: \"宋体\"", "font-size: 15.000000", "line-height:18pt",
                             "word-wrap:break-word;word-break:break-all;", "<font color=\"#999999\">"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    // A tag name has to follow its bracket directly, so the added space turns the tag into plain
    // text. The original spelling and the script's text stay in the page.
    EXPECT_NE(page.find("< ScRiPt>run()"), std::string::npos) << "shown as text, not a tag";
    // find() compares case, so both the lower-case and the mixed-case script tag are listed.
    for (const char* gone : {"onclick", "OnError", "javascript:", "<script", "<ScRiPt"})
        EXPECT_EQ(page.find(gone), std::string::npos) << gone;
    // Attributes standing next to a removed one have to survive. The img entry also shows that the
    // space before OnError goes with it, leaving the closing bracket right after x.png.
    for (const char* kept : {"class=\"lead\"", "title=\"t\"", "<img src=x.png>", "href=\"https://a.example/\""})
        EXPECT_NE(page.find(kept), std::string::npos) << kept;
    // A notice without content still gives a complete page, with an empty font element where the
    // body would be.
    EXPECT_NE(notice_document::page(std::nullopt).find("<font color=\"#999999\"></font>"), std::string::npos);
}

class NoticeDetail : public notice_test::NoticeFixture {
protected:
    // The answer for kDetail has to be registered before this call: pushing the screen makes it
    // appear and send its request, and pass() runs the loop so that the answer is in place when
    // the caller starts checking.
    std::shared_ptr<NoticeDetailViewController> open(std::int64_t id) {
        root = pf::fw::makeBoard<MyStudyViewController>();
        nav = show(root);
        screen = NoticeDetailViewController::create(id);
        nav->pushViewController(screen, false);
        pass();
        return screen;
    }
    // Covering the screen and popping back makes the same NoticeDetailViewController appear a
    // second time. It is not rebuilt, so the notice it loaded earlier is still there when the new
    // request goes out.
    void comeBack() {
        nav->pushViewController(pf::fw::makeBoard<MyStudyViewController>(), false);
        pass();
        nav->popViewControllerAnimated(false);
        pass();
    }
    std::shared_ptr<MyStudyViewController> root;
    std::shared_ptr<NoticeDetailViewController> screen;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(NoticeDetail, AttachmentsAreListedAndThePageEndsAboveTheirBar) {
    http->on("POST", kDetail, StubAnswer::envelope(detail(3001, "<p>正文</p>", {file("安排.pdf"), file("名单.xlsx")})));
    open(3001);
    EXPECT_EQ(http->last(kDetail).formValue("id"), "3001");
    EXPECT_EQ(screen->titleLabel->text(), "关于开展年度全员安全培训的通知");
    EXPECT_FALSE(screen->attachView->hidden());
    // Each file name ends with a line break, the last one included, so two files give two breaks.
    EXPECT_EQ(screen->attachLabel->text(), "安排.pdf\n名单.xlsx\n");
    EXPECT_DOUBLE_EQ(screen->webView->frame().origin.y, screen->titleLabel->frame().maxY() + 8);
    // The page's lower edge meets the bar's upper edge exactly. A page running on to the bottom of
    // the view would have its last lines hidden behind the bar.
    EXPECT_DOUBLE_EQ(screen->webView->frame().maxY(), screen->attachView->frame().origin.y);
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_NE(screen->webView->loadedHTML().find("正文"), std::string::npos);
    tc::test::shot(*window, "notice-detail-attachments");
}

TEST_F(NoticeDetail, WithoutAttachmentsThereIsNoBar) {
    http->on("POST", kDetail, StubAnswer::envelope(detail(3002, "<p>正文</p><script>x()</script>")));
    open(3002);
    EXPECT_TRUE(screen->attachView->hidden());
    EXPECT_DOUBLE_EQ(screen->webView->frame().size.height, screen->view()->bounds().size.height - screen->titleLabel->frame().maxY());
    // The same script treatment is checked here on the way from the server's answer to the web
    // view, which shows that the screen passes the body through it before loading.
    EXPECT_NE(screen->webView->loadedHTML().find("< script>x()"), std::string::npos);
    tc::test::shot(*window, "notice-detail");
}

TEST_F(NoticeDetail, TappedLinksGoToTheSystemAndOtherSchemesAreRefused) {
    http->on("POST", kDetail, StubAnswer::envelope(detail(3001, "<a href=\"https://a.example/\">原文</a>")));
    open(3001);
    auto& app = pf::ui::Application::shared();
    // Kept before the taps, so that the comparison after them can tell whether a tapped link
    // replaced the notice.
    const std::string page = screen->webView->loadedHTML();
    screen->webView->simulateNavigation("https://a.example/", pf::ui::WebViewNavigationType::LinkClicked);
    pass();
    screen->webView->simulateNavigation("mailto:help@school.example", pf::ui::WebViewNavigationType::LinkClicked);
    pass();
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"https://a.example/", "mailto:help@school.example"}));
    EXPECT_EQ(screen->webView->loadedHTML(), page) << "the page stays";
    for (const char* refused : {"ftp://files.example/a", "file:///etc/passwd"}) {
        screen->webView->simulateNavigation(refused, pf::ui::WebViewNavigationType::LinkClicked);
        pass();
        EXPECT_NE(screen->webView->requestedURL(), refused) << "refused, nothing loaded";
    }
    // Still the two links from before: the ftp and file addresses were not handed to the system
    // either, so a refused link goes nowhere.
    EXPECT_EQ(app.openedURLs().size(), 2u);
    // The delegate method is asked directly, and true lets the load go on. The address is https as
    // in the first tapped link, so it is the navigation type Other that keeps it in the page.
    EXPECT_TRUE(screen->webView_shouldStartLoadWithRequest_navigationType(nullptr, {"https://b.example/frame"},
                                                                          pf::ui::WebViewNavigationType::Other))
        << "what the page loads by itself stays inside";
    EXPECT_TRUE(screen->webView_shouldStartLoadWithRequest_navigationType(nullptr, {"about:blank"},
                                                                          pf::ui::WebViewNavigationType::Other));
}

TEST_F(NoticeDetail, EveryAppearanceAsksAgainAndAFailureCoversTheNoticeUntilATapReloads) {
    // The answers are used in order: the first appearance loads the notice, the return to the
    // screen fails, and the tap on the empty view gets the notice again. The counts 2 and 3 below
    // tie each step to one request.
    http->onSequence("POST", kDetail,
                     {StubAnswer::envelope(detail(3001, "<p>正文</p>")), StubAnswer::failure(),
                      StubAnswer::envelope(detail(3001, "<p>正文</p>"))});
    open(3001);
    EXPECT_TRUE(screen->emptyView()->hidden());
    comeBack();
    EXPECT_EQ(http->count(kDetail), 2u);
    EXPECT_FALSE(screen->emptyView()->hidden()) << "the failure covers the notice shown";
    EXPECT_EQ(screen->emptyView()->textLab()->text(), "暂无消息公告");
    pf::ui::tap(*screen->emptyView());
    pass();
    EXPECT_EQ(http->count(kDetail), 3u);
    EXPECT_TRUE(screen->emptyView()->hidden());
}

TEST_F(NoticeDetail, AnAnswerWithoutANoticeShowsTheEmptyView) {
    // This is a successful envelope with no data in it, not a failed request. The screen has to
    // treat it as nothing to show and also take its loading view away.
    http->on("POST", kDetail, StubAnswer::envelope(pf::Value()));
    open(3999);
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(screen->loadingView()->hidden());
}

}  // namespace
