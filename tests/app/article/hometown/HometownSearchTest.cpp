// The hometown search driven as a person does: the field in the bar, the recent keywords (a
// repeat to the front, five at most, only this search's), the rows over three pages of a total of
// 12 and of a total of 3 with the footer, the empty and failed states (a failed page keeps the
// rows), a pull-down repeating the last searched keyword after the field was edited, an offline
// search recorded but not sent, a tapped keyword, clearing, and a row opening its article.
#include <gtest/gtest.h>

#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/SearchViewCtrl.h"
#include "app/screen/refresh/PullStripFooterView.h"
#include "app/screen/refresh/PullStripHeaderView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/hometown/HometownTestSupport.h"
#include "tests/support/Shots.h"

using namespace hometown_test;
using HometownSearchScreen = SearchViewCtrl;
using Words = std::vector<std::string>;

namespace {

// Runs the search screen as the root of its own navigation controller, with a stub for the server,
// and reads the stored keywords back directly. A search goes through the real field: text is
// typed, return is pressed and the screen is given time, after which rows, visible views and the
// last request can be compared. Paging is driven by drags on the result table. The network status
// is shared, so TearDown puts it back for the next test.
constexpr const char* kHometownSearchList = "hometown/getarticlelist";

// Ids run on from first, so articles(6, 5) gives 6 to 10 and can follow articles(1, 5) as the next
// page.
pf::ValueList articles(int first, int count) {
    pf::ValueList out;
    for (int i = 0; i < count; ++i) out.push_back(articleJson(first + i, "古镇" + std::to_string(first + i)));
    return out;
}

class HometownSearchTest : public HometownFixture {
protected:
    void TearDown() override {
        nav.reset();
        pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
        HometownFixture::TearDown();
    }
    std::shared_ptr<HometownSearchScreen> open() {
        auto screen = pf::fw::makeBoard<HometownSearchScreen>();
        nav = std::make_shared<pf::ui::NavigationController>(screen);
        window->setRootViewController(nav);
        settle(0.6);
        return screen;
    }
    // Replaces the text and takes the focus without searching. insertText adds to what is there,
    // so the field is emptied first.
    static void type(HometownSearchScreen& screen, const std::string& text) {
        screen.searchBar->setText("");
        screen.searchBar->becomeFirstResponder();
        screen.searchBar->searchField().insertText(text);
    }
    static void searchFor(HometownSearchScreen& screen, const std::string& text) {
        type(screen, text);
        screen.searchBar->searchField().pressReturn();
        settle(0.6);
    }
    static Words history() { return SearchHistoryTable::storedKeywords(HometownSearchScreen::kHistoryKey); }
    // No footer and a hidden footer both mean that there are no further pages.
    static bool loadsMore(const QLTableView& list) { return list.footer() && !list.footer()->hidden(); }
    static void pushPastEnd(QLTableView& list) {
        // Jumps to the last possible offset, then drags on by 80 to pull past it. Content of 900
        // in a frame of 600 gives 300; content shorter than the frame would give a negative
        // offset, so 0 is taken.
        list.setContentOffset({0, std::max(0.0, list.contentSize().height - list.frame().size.height)});
        pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(list.shared()), 0, -80);
        settle(1);
    }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(HometownSearchTest, TheFieldSitsInTheBarAndNothingIsSentBeforeASearch) {
    auto screen = open();
    EXPECT_TRUE(screen->searchBar->isFirstResponder());
    EXPECT_EQ(screen->searchBar->placeholder(), "请输入关键字");
    EXPECT_EQ(screen->searchBar->frame().size.height, 28);
    EXPECT_EQ(screen->searchBar->superview(), screen->navigationView().get());
    EXPECT_EQ(screen->categoryTable->frame().origin.y, 64);
    EXPECT_FALSE(pf::ui::isVisible(*screen->categoryTable));
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(HometownSearchTest, RecentKeywordsMoveToTheFrontAndKeepFive) {
    // Another search's keyword lies under the same store key; it must still be there after this
    // search has trimmed its own list.
    pf::UserDefaults::standard().set(SearchHistoryTable::kStoreKey,
                                     Value::object({{"KeyForTheorySearchViewController", Value::list({Value("理论")})}}));
    stub->setFallback(articlePage(1, articles(1, 1)));
    auto screen = open();
    for (const char* word : {"一", "二", "三", "四", "五"}) searchFor(*screen, word);
    // The list is 五, 四, 三, 二, 一 at this point. Searching 三 again moves it to the front without a
    // second entry; 六 then makes six, and 一, the oldest, falls out.
    searchFor(*screen, "三");
    EXPECT_EQ(history(), (Words{"三", "五", "四", "二", "一"}));
    searchFor(*screen, "六");
    EXPECT_EQ(history(), (Words{"六", "三", "五", "四", "二"}));
    EXPECT_EQ(SearchHistoryTable::storedKeywords("KeyForTheorySearchViewController"), (Words{"理论"}));

    screen->searchBar->becomeFirstResponder();
    settle();
    EXPECT_TRUE(pf::ui::isVisible(*screen->historyTable));
    tc::test::shot(*window, "hometown_search_history");
    // Row 2 of 六, 三, 五, 四, 二 is 五. The tap fills the field, searches at once and counts as a new
    // use, so 五 moves to the front.
    screen->historyTable->tapRow({0, 2});
    settle(0.6);
    EXPECT_EQ(screen->searchBar->text(), "五");
    EXPECT_EQ(screen->key, "五");
    EXPECT_EQ(field(kHometownSearchList, "key"), "五");
    EXPECT_FALSE(pf::ui::isVisible(*screen->historyTable));
    EXPECT_EQ(history().front(), "五");
}

TEST_F(HometownSearchTest, TwelveMatchesOverThreePagesEachOnce) {
    stub->onSequence("POST", path(kHometownSearchList), {articlePage(12, articles(1, 5)), articlePage(12, articles(6, 5)), articlePage(12, articles(11, 2))});
    auto screen = open();
    searchFor(*screen, "古镇");
    EXPECT_EQ(field(kHometownSearchList, "key"), "古镇");
    EXPECT_EQ(field(kHometownSearchList, "pageSize"), "5");
    EXPECT_FALSE(field(kHometownSearchList, "typeId"));
    EXPECT_FALSE(field(kHometownSearchList, "areaIds"));
    EXPECT_EQ(screen->rows.size(), 5u);
    // 5 of 12 rows are in, so more can be loaded; pages are numbered from 0, so the next request
    // carries pageNo 1.
    EXPECT_TRUE(loadsMore(*screen->categoryTable));
    tc::test::shot(*window, "hometown_search_results");
    pushPastEnd(*screen->categoryTable);
    EXPECT_EQ(field(kHometownSearchList, "pageNo"), "1");
    EXPECT_EQ(screen->rows.size(), 10u);
    pushPastEnd(*screen->categoryTable);
    EXPECT_EQ(screen->rows.size(), 12u);
    EXPECT_EQ(screen->rows.back()->Id, 12);
    // 5 + 5 + 2 reaches the total of 12, and the footer goes.
    EXPECT_FALSE(loadsMore(*screen->categoryTable));
    EXPECT_EQ(screen->categoryTable->numberOfRowsInSection(0), 12);

    // The pulls left the table near its end, so it is moved back and laid out before row 3 is
    // tapped, which holds id 4 because ids start at 1.
    screen->categoryTable->setContentOffset({0, 0});
    screen->categoryTable->layoutIfNeeded();
    screen->categoryTable->tapRow({0, 3});
    settle(0.6);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewCtrl>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->articleId, 4);
}

TEST_F(HometownSearchTest, AllMatchesOnTheFirstPageOfferNoMore) {
    stub->on("POST", path(kHometownSearchList), articlePage(3, articles(1, 3)));
    auto screen = open();
    searchFor(*screen, "古镇");
    EXPECT_EQ(screen->rows.size(), 3u);
    EXPECT_FALSE(loadsMore(*screen->categoryTable));
    EXPECT_TRUE(pf::ui::isVisible(*screen->categoryTable));
}

TEST_F(HometownSearchTest, NoMatchShowsTheEmptyStateButAFailureKeepsTheRows) {
    stub->on("POST", path(kHometownSearchList), articlePage(0, {}));
    auto screen = open();
    searchFor(*screen, "量子");
    EXPECT_TRUE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(shows(HometownSearchScreen::kNoResultText));

    stub->clearRules();
    stub->onSequence("POST", path(kHometownSearchList), {articlePage(3, articles(1, 3)), StubAnswer::failure()});
    searchFor(*screen, "古镇");
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
    // A refresh of the same keyword fails here because the network is gone. The rows still match
    // what was searched, so they stay and a tip tells of the failure.
    pf::net::Reachability::shared().setStatusForTests(pf::net::NotReachable);
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle(0.6);
    EXPECT_TRUE(shows("网络不给力，请稍后重试"));
    EXPECT_EQ(screen->rows.size(), 3u);
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(pf::ui::isVisible(*screen->categoryTable));
}

TEST_F(HometownSearchTest, AFailedNewKeywordCoversTheRowsOfTheOldOne) {
    stub->onSequence("POST", path(kHometownSearchList), {articlePage(12, articles(1, 5)), StubAnswer::failure()});
    auto screen = open();
    searchFor(*screen, "古镇");
    ASSERT_EQ(screen->rows.size(), 5u);
    // Unlike a failed refresh, this failure belongs to a new keyword, so the rows of the old one
    // would pass for its results; the empty view covers them.
    searchFor(*screen, "梯田");
    EXPECT_TRUE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(shows(HometownSearchScreen::kNoResultText));
}

TEST_F(HometownSearchTest, APullDownRepeatsTheLastSearchedKeyword) {
    stub->setFallback(articlePage(3, articles(1, 3)));
    auto screen = open();
    searchFor(*screen, "古镇");
    // Edits the field without pressing return, so 别的字 is not searched; the refresh must take the
    // last searched keyword and not the field's text. That makes two requests in all: the search
    // and the pull.
    type(*screen, "别的字");
    pf::ui::endEditing(*screen->view());
    screen->categoryTable->setContentOffset({0, 0});
    pf::ui::drag(screen->categoryTable, 0, 80);
    settle(1);
    EXPECT_EQ(stub->count(path(kHometownSearchList)), 2u);
    EXPECT_EQ(field(kHometownSearchList, "key"), "古镇");
    EXPECT_EQ(field(kHometownSearchList, "pageNo"), "0");
}

TEST_F(HometownSearchTest, OfflineTheKeywordIsRecordedButNotSent) {
    // Set before opening, so that the search already finds no network; the keyword is recorded all
    // the same, and the loading view must not remain.
    pf::net::Reachability::shared().setStatusForTests(pf::net::NotReachable);
    auto screen = open();
    searchFor(*screen, "古镇");
    EXPECT_TRUE(stub->requests().empty());
    EXPECT_EQ(history(), (Words{"古镇"}));
    EXPECT_FALSE(pf::ui::isVisible(*screen->loadingView()));
}

TEST_F(HometownSearchTest, ClearingEmptiesTheFieldAndHidesTheResults) {
    stub->setFallback(articlePage(3, articles(1, 3)));
    auto screen = open();
    searchFor(*screen, "古镇");
    screen->searchBar->becomeFirstResponder();
    settle();
    ASSERT_TRUE(pf::ui::isVisible(*screen->historyTable));
    // Lays the rows out first, so that the clear control is in place when it is looked up by its
    // title.
    screen->historyTable->layoutIfNeeded();
    auto* clear = pf::ui::findView(*screen->historyTable, SearchHistoryTable::kClearTitle);
    ASSERT_TRUE(clear);
    pf::ui::tap(*clear);
    settle();
    // Clearing empties the store and also takes the earlier results off the screen, not just the
    // keyword list.
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_FALSE(pf::ui::isVisible(*screen->historyTable));
    EXPECT_FALSE(pf::ui::isVisible(*screen->categoryTable));
}

}  // namespace
