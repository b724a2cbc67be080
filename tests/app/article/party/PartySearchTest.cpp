// The party-affairs search driven as a person does: a blank keyword refused, the keyword trimmed
// and searched in the type handed over (none for "全部"), the recent keywords, a history pick,
// clearing, the pages merged and ordered by meeting time with the footer while matches remain,
// the pull-down, the no-result and network views, and a row opening the article page.
#include <gtest/gtest.h>

#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/party/RurIviduSearchViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/party/PartyTestSupport.h"
#include "tests/support/Shots.h"

using namespace party_test;
using Words = std::vector<std::string>;

namespace {

// Drives the search screen against a stubbed server. A test queues replies, opens the screen under
// a navigation controller and types a keyword; it then compares the form fields sent with the
// rows, views and stored keywords that result. The replies must be queued before the search that
// uses them. Field checks read only the latest request to the path, so they belong right after the
// search they are about.
constexpr const char* kPartySearchList = "rurividu/getarticlelist";

// Builds articles with ids first to first + count - 1 and hands out the times in rotation: with
// three times and ten articles, ids 1, 4, 7 and 10 share the first time. The times list must not
// be empty, since its size is the divisor.
pf::ValueList articles(int first, int count, const std::vector<std::string>& times) {
    pf::ValueList out;
    for (int i = 0; i < count; ++i)
        out.push_back(articleJson(first + i, "会议" + std::to_string(first + i), times[static_cast<std::size_t>(i) % times.size()]));
    return out;
}

class PartySearchTest : public PartyFixture {
protected:
    // The type ids go in before show installs the screen as the root, so they are set by the time
    // a search can start. The default empty list means no type.
    std::shared_ptr<RurIviduSearchViewController> open(std::vector<std::int64_t> types = {}) {
        auto screen = pf::fw::makeBoard<RurIviduSearchViewController>();
        screen->setTypeIds(std::move(types));
        return show(screen);
    }
    // The bar is emptied first because the text is inserted into what the field already holds; a
    // second search would otherwise carry the first keyword along. Return starts the search, and
    // settling gives the stubbed answer time to arrive.
    static void searchFor(RurIviduSearchViewController& screen, const std::string& text) {
        screen.searchBar->setText("");
        screen.searchBar->becomeFirstResponder();
        screen.searchBar->searchField().insertText(text);
        screen.searchBar->searchField().pressReturn();
        settle();
    }
    // Reads the stored keywords by their key instead of the screen's rows, so a check covers what
    // was saved, not just what is drawn.
    static Words history() { return SearchHistoryTable::storedKeywords(RurIviduSearchViewController::kHistoryKey); }
    // Takes the times in the order the screen holds its articles. A missing time becomes an empty
    // text, which sorts below any date.
    static Words meetingTimes(const RurIviduSearchViewController& screen) {
        Words out;
        for (const auto& article : screen.articlesArr) out.push_back(article->MeetingTime.value_or(""));
        return out;
    }
};

TEST_F(PartySearchTest, ABlankKeywordIsRefusedAndNothingSent) {
    auto screen = open();
    EXPECT_TRUE(screen->searchBar->isFirstResponder());
    EXPECT_EQ(screen->searchBar->placeholder(), "请输入关键字");
    // Blanks and a line break alone trim to nothing, so this counts as an empty keyword even
    // though the field holds characters.
    searchFor(*screen, "   \n");
    auto alert = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "提示");
    EXPECT_EQ(alert->alertMessage(), "关键字不能为空!");
    EXPECT_EQ(alert->buttonTitles(), (Words{"确定"}));
    EXPECT_EQ(sent(kPartySearchList), 0u);
    // A refused keyword must not reach the history either.
    EXPECT_TRUE(history().empty());
}

TEST_F(PartySearchTest, TheKeywordIsTrimmedAndSearchedInTheTypeHandedOver) {
    // An absent sentType expects the field to be missing from the form altogether, which differs
    // from a field sent empty.
    struct Case {
        std::vector<std::int64_t> types;
        std::optional<std::string> sentType;
    };
    stub->setFallback(articlePage(1, articles(1, 1, {"2026-12-01"})));
    for (const auto& c : {Case{{}, std::nullopt}, Case{{4}, "4"}}) {
        auto screen = open(c.types);
        searchFor(*screen, "  支部 \n");
        EXPECT_EQ(field(kPartySearchList, "key"), "支部");
        EXPECT_EQ(field(kPartySearchList, "typeIds"), c.sentType);
        EXPECT_EQ(field(kPartySearchList, "pageSize"), "10");
        EXPECT_FALSE(screen->searchBar->isFirstResponder());
        EXPECT_FALSE(pf::ui::isVisible(*screen->searchHistoryList));
        EXPECT_TRUE(shows("会议1"));
    }
    // Both rounds searched the same word, yet it is stored once, and without the blanks around it.
    EXPECT_EQ(history(), (Words{"支部"}));
}

TEST_F(PartySearchTest, PagesMergeInMeetingTimeOrderWithTheFooterWhileMatchesRemain) {
    // The replies are used in turn: 10, 10 and 5 articles, which together make up the 25 matches
    // each page reports.
    stub->onSequence("POST", path(kPartySearchList),
                     {articlePage(25, articles(1, 10, {"2026-10-05", "2026-12-20", "2026-11-11"})),
                      articlePage(25, articles(11, 10, {"2026-12-31", "2026-09-01"})),
                      articlePage(25, articles(21, 5, {"2026-12-25"}))});
    auto screen = open();
    searchFor(*screen, "会议");
    EXPECT_EQ(screen->articleList->numberOfRowsInSection(0), 10);
    EXPECT_EQ(screen->searchCount, 25);
    tc::test::shot(*window, "party_search_results");
    EXPECT_TRUE(loadsMore(*screen->articleList));
    EXPECT_TRUE(pullsDown(*screen->articleList));
    pushPastEnd(screen->articleList);
    // Pages count from 0, so the first push past the end asks for page 1, the second page.
    EXPECT_EQ(field(kPartySearchList, "pageIndex"), "1");
    pushPastEnd(screen->articleList);
    EXPECT_EQ(field(kPartySearchList, "pageIndex"), "2");
    EXPECT_EQ(screen->articlesArr.size(), 25u);
    // 10 + 10 + 5 rows have reached the 25 matches, so nothing is left to load and the footer
    // goes.
    EXPECT_FALSE(loadsMore(*screen->articleList));
    const auto times = meetingTimes(*screen);
    // The latest time came with the second page. Finding it in front shows that the whole merged
    // list is sorted, not each page by itself.
    EXPECT_EQ(times.front(), "2026-12-31");
    EXPECT_EQ(times.back(), "2026-09-01");
    // Ascending when read backwards means latest first when read forwards; equal times may stand
    // side by side. Year-month-day texts of equal length compare in date order.
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));

    const auto before = sent(kPartySearchList);
    pullDown(screen->articleList);
    // The pull sends exactly one request and starts over at page 0, even though the pages had
    // already advanced to 2.
    EXPECT_EQ(sent(kPartySearchList), before + 1);
    EXPECT_EQ(field(kPartySearchList, "pageIndex"), "0");
}

TEST_F(PartySearchTest, NoMatchAndAnOfflineFailureShowTheirViewsInTheList) {
    // Zero matches while the page's total stays at its default of 25, so the no-result view has to
    // follow the match count or the empty rows, not that total.
    stub->on("POST", path(kPartySearchList), articlePage(0, {}));
    auto screen = open();
    searchFor(*screen, "量子");
    EXPECT_TRUE(pf::ui::isVisible(*screen->articleEmptypView));
    EXPECT_TRUE(shows(RurIviduSearchViewController::kNoResultText));
    EXPECT_EQ(screen->articleEmptypView->superview(), screen->articleList.get());
    tc::test::shot(*window, "party_search_no_result");

    // The earlier rule is removed so that the failure below is the answer the next search gets.
    stub->clearRules();
    stub->on("POST", path(kPartySearchList), StubAnswer::failure());
    // The failure shows the network view only when the device is offline; the next test has the
    // same failure while online. The fixture's TearDown goes back online.
    offline();
    searchFor(*screen, "党课");
    EXPECT_TRUE(pf::ui::isVisible(*screen->networkErrorView));
    EXPECT_TRUE(shows("网络连接失败"));
    EXPECT_TRUE(shows("连接失败，请检查您的网络"));
    settle(5);  // the request layer's own failure toast goes first
    tc::test::shot(*window, "party_search_network");
}

TEST_F(PartySearchTest, AnOnlineFailureKeepsTheRowsAndShowsNoNetworkView) {
    // The first search gets two rows and the second a failure, with the network still up. The rows
    // of the first must survive the second.
    stub->onSequence("POST", path(kPartySearchList), {articlePage(2, articles(1, 2, {"2026-12-01"})), StubAnswer::failure()});
    auto screen = open();
    searchFor(*screen, "会议");
    searchFor(*screen, "会议");
    EXPECT_EQ(screen->articleList->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(pf::ui::isVisible(*screen->networkErrorView));
}

TEST_F(PartySearchTest, TheHistoryKeepsFiveAndAPickSearchesAgain) {
    stub->setFallback(articlePage(1, articles(1, 1, {"2026-12-01"})));
    auto screen = open({2});
    for (const char* word : {"一", "二", "三", "四", "五", "六"}) searchFor(*screen, word);
    // Six words against a limit of five: the oldest, "一", drops out and the newest stands first.
    EXPECT_EQ(history(), (Words{"六", "五", "四", "三", "二"}));
    searchFor(*screen, "四");
    // Searching a stored word again moves it to the front instead of adding it twice, so the list
    // stays at five and nothing else drops out.
    EXPECT_EQ(history(), (Words{"四", "六", "五", "三", "二"}));

    screen->searchBar->setText("");
    // An empty bar with the focus brings up the history list.
    screen->searchBar->becomeFirstResponder();
    ASSERT_TRUE(pf::ui::isVisible(*screen->searchHistoryList));
    screen->searchHistoryList->layoutIfNeeded();
    tc::test::shot(*window, "party_search_history");
    // Rows count from 0, so row 3 of 四, 六, 五, 三, 二 is "三".
    screen->searchHistoryList->tapRow({0, 3});
    settle();
    EXPECT_EQ(screen->searchBar->text(), "三");
    EXPECT_EQ(field(kPartySearchList, "key"), "三");
    // A picked word is searched in the same type the screen was opened with.
    EXPECT_EQ(field(kPartySearchList, "typeIds"), "2");
    EXPECT_FALSE(pf::ui::isVisible(*screen->searchHistoryList));
}

TEST_F(PartySearchTest, ClearingTheHistoryEmptiesRowsBarAndViews) {
    // Twelve matches with ten rows leave more to load, so the footer has a reason to show until
    // the history is cleared.
    stub->setFallback(articlePage(12, articles(1, 10, {"2026-12-01"})));
    auto screen = open();
    searchFor(*screen, "会议");
    screen->searchBar->becomeFirstResponder();
    screen->searchHistoryList->layoutIfNeeded();
    auto* clear = pf::ui::findView(*screen->searchHistoryList, SearchHistoryTable::kClearTitle);
    ASSERT_TRUE(clear);
    pf::ui::tap(*clear);
    settle();
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_EQ(screen->articleList->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(loadsMore(*screen->articleList));
    EXPECT_FALSE(pullsDown(*screen->articleList));
    // A list emptied by clearing is not a search without matches, so neither of the two views may
    // appear.
    EXPECT_FALSE(pf::ui::isVisible(*screen->articleEmptypView));
    EXPECT_FALSE(pf::ui::isVisible(*screen->networkErrorView));
    EXPECT_FALSE(screen->searchBar->isFirstResponder());
}

TEST_F(PartySearchTest, ATappedRowOpensTheArticlePage) {
    stub->on("POST", path(kPartySearchList), articlePage(1, {articleJson(3007, "主题党日", "2026-12-01")}));
    stub->on("POST", path("rurividu/detail"), StubAnswer::envelope(detailJson(3007, "主题党日", 0)));
    auto screen = open();
    searchFor(*screen, "党日");
    ASSERT_TRUE(screen->articleList->tapRow({0, 0}));
    settle(1);
    // Comes back null when the top screen is of another kind, which the next line turns into a
    // failure.
    auto detail = top<RurIviduDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->articleId, 3007);
    EXPECT_EQ(field("rurividu/detail", "id"), "3007");
}

}  // namespace
