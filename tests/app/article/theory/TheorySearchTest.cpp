// The theory search as a learner types it: the keyword sent as typed within the catalogue and
// type, pages of five to the total, the last five keywords newest first under its own key, a
// picked keyword searching again, clearing, an offline search sending nothing, a failed page
// keeping what was found, and a result opening its article.
#include <gtest/gtest.h>

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/theory/TheorySearchViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/app/article/theory/TheoryScreenFixture.h"
#include "tests/app/discuss/DiscussTestSupport.h"

using namespace discuss_test;
using TheorySearchScreen = TheorySearchViewController;
using Words = std::vector<std::string>;

namespace {

// Builds one page of results with consecutive ids. The total is independent of the number of
// items: found(12, 6, 5) holds ids 6 to 10 and still reports 12, and a count of 0 gives an empty
// page.
StubAnswer found(std::int64_t total, std::int64_t from, std::int64_t count) {
    pf::ValueList items;
    for (std::int64_t id = from; id < from + count; ++id)
        items.push_back(Value::object({{"Id", id}, {"Title", "搜到" + std::to_string(id)}, {"Content", "摘要"}, {"CommentCount", 0}}));
    return page(total, std::move(items));
}

class TheorySearch : public theory_test::TheoryScreens {
protected:
    // The catalogue and type are set before the push, so the screen already has them when it
    // appears. The half second lets the opening finish before a test touches the search bar.
    std::shared_ptr<TheorySearchScreen> open() {
        auto screen = pf::fw::makeBoard<TheorySearchScreen>();
        screen->setCatalogId(107);
        screen->setTypeId(3);
        navigation->pushViewController(screen, false);
        settle(0.5);
        return screen;
    }
    // Goes through the focused field and the return key as typing would. The text is cleared first
    // because insertText adds to what the field holds: without it, searching "b" after "a" would
    // ask for "ab".
    static void searchFor(TheorySearchScreen& screen, const std::string& text) {
        screen.searchBar->setText("");
        screen.searchBar->becomeFirstResponder();
        screen.searchBar->searchField().insertText(text);
        screen.searchBar->searchField().pressReturn();
        settle(0.5);
    }
    // Scrolls one point past the last possible offset, which is what asks for the next page.
    // Content 600 high in a table 400 high goes to 201, and content shorter than the table goes to
    // 1. The layout comes first so that the content height counts the newest rows.
    static void toEnd(TheorySearchScreen& screen) {
        auto& table = *screen.categoryTable;
        table.layoutIfNeeded();
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.frame().size.height) + 1});
        settle(0.5);
    }
    std::size_t asked() const { return stub->count(path("cms/getarticlelist")); }
    // Reads the stored keywords and not the rows on screen, so the order can be checked while the
    // history table is hidden.
    static Words history() { return SearchHistoryTable::storedKeywords(TheorySearchScreen::kHistoryKey); }
};

TEST_F(TheorySearch, SendsTheKeywordAsTypedWithinTheCatalogueAndType) {
    stub->setFallback(found(2, 1, 2));
    auto screen = open();
    // The field has the focus as soon as the screen opens, without a tap.
    EXPECT_TRUE(screen->searchBar->isFirstResponder());
    searchFor(*screen, " 党史 学习");
    const auto& request = stub->last(path("cms/getarticlelist"));
    // The leading blank and the one in the middle both reach the server, so nothing trims or
    // splits the keyword.
    EXPECT_EQ(request.formValue("key"), " 党史 学习");
    EXPECT_EQ(request.formValue("catalogId"), "107");
    EXPECT_EQ(request.formValue("typeId"), "3");
    EXPECT_EQ(request.formValue("pageIndex"), "0");
    EXPECT_EQ(request.formValue("pageSize"), "5");
    EXPECT_EQ(screen->categoryTable->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(pf::ui::isVisible(*screen->categoryTable));
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(shows("搜到1"));
}

TEST_F(TheorySearch, PagesOfFiveToTheTotalThenStops) {
    // The answers are served in this order, one per request: 5 + 5 + 2 = 12 rows, which equals the
    // total.
    stub->onSequence("POST", path("cms/getarticlelist"), {found(12, 1, 5), found(12, 6, 5), found(12, 11, 2)});
    auto screen = open();
    searchFor(*screen, "安全");
    EXPECT_EQ(screen->categoryTable->numberOfRowsInSection(0), 5);
    EXPECT_FALSE(screen->isLoadingFinish());
    toEnd(*screen);
    EXPECT_EQ(stub->last(path("cms/getarticlelist")).formValue("pageIndex"), "1");
    toEnd(*screen);
    EXPECT_EQ(screen->categoryTable->numberOfRowsInSection(0), 12);
    EXPECT_TRUE(screen->isLoadingFinish());
    EXPECT_EQ(asked(), 3u);
    // A further scroll to the end must not ask again, so the count of requests stays at 3.
    toEnd(*screen);
    EXPECT_EQ(asked(), 3u);
}

TEST_F(TheorySearch, KeepsTheLastFiveKeywordsNewestFirstUnderItsOwnKey) {
    // A course search keyword is placed in the same store under another key before the screen
    // opens. It must still be there after all the theory searches.
    pf::UserDefaults::standard().set(SearchHistoryTable::kStoreKey,
                                     Value::object({{"SearchCourseList", Value::list({Value("课程")})}}));
    stub->setFallback(found(0, 1, 0));
    auto screen = open();
    // Six keywords for five places: the oldest, "a", drops out.
    for (const char* word : {"a", "b", "c", "d", "e", "f"}) searchFor(*screen, word);
    EXPECT_EQ(history(), (Words{"f", "e", "d", "c", "b"}));
    // A keyword already in the list moves to the front and is not added twice, so no other keyword
    // is pushed out.
    searchFor(*screen, "d");
    EXPECT_EQ(history(), (Words{"d", "f", "e", "c", "b"}));
    EXPECT_EQ(SearchHistoryTable::storedKeywords("SearchCourseList"), (Words{"课程"}));
    // Nothing found: the empty view says so.
    EXPECT_TRUE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(shows("搜索无结果，换个关键字试试"));
}

TEST_F(TheorySearch, APickedKeywordSearchesAgainAndClearingEmptiesTheSearch) {
    stub->setFallback(found(1, 1, 1));
    auto screen = open();
    for (const char* word : {"安全", "沟通"}) searchFor(*screen, word);
    // The history table is expected once the emptied field takes the focus again. The keywords are
    // then "沟通", "安全", so row 1 is the older one.
    screen->searchBar->setText("");
    screen->searchBar->becomeFirstResponder();
    settle();
    ASSERT_TRUE(pf::ui::isVisible(*screen->historyTable));
    auto& table = *screen->historyTable;
    table.layoutIfNeeded();
    // The two typed searches have already sent requests, so the count is taken here to measure the
    // tap alone.
    const auto before = asked();
    table.tapRow({0, 1});
    settle(0.5);
    EXPECT_EQ(screen->searchBar->text(), "安全");
    EXPECT_EQ(asked(), before + 1);
    EXPECT_EQ(stub->last(path("cms/getarticlelist")).formValue("key"), "安全");
    EXPECT_EQ(history(), (Words{"安全", "沟通"}));
    EXPECT_FALSE(pf::ui::isVisible(*screen->historyTable));

    // The history comes back on focus although the field still holds the picked keyword. The clear
    // control is then looked up by its title within the table, so the table is laid out first.
    screen->searchBar->becomeFirstResponder();
    settle();
    table.layoutIfNeeded();
    auto* clear = pf::ui::findView(table, SearchHistoryTable::kClearTitle);
    ASSERT_TRUE(clear);
    pf::ui::tap(*clear);
    settle();
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_FALSE(pf::ui::isVisible(*screen->categoryTable));
}

TEST_F(TheorySearch, OfflineTheKeywordIsRecordedAndNothingSent) {
    stub->setFallback(found(1, 1, 1));
    auto screen = open();
    // Status 0 means no network. It is set after the screen has opened, and the fixture's TearDown
    // removes it again.
    pf::net::Reachability::shared().setStatusForTests(0);
    searchFor(*screen, "离线");
    EXPECT_EQ(asked(), 0u);
    EXPECT_EQ(history(), (Words{"离线"}));
}

TEST_F(TheorySearch, AFailedPageKeepsWhatWasFound) {
    stub->onSequence("POST", path("cms/getarticlelist"), {found(12, 1, 5), StubAnswer::failure()});
    auto screen = open();
    searchFor(*screen, "安全");
    ASSERT_EQ(screen->categoryTable->numberOfRowsInSection(0), 5);
    // The network is taken away and the second scripted answer is a failure too, so the page fails
    // whether or not a request leaves. The footer's load is then called directly, without
    // scrolling.
    pf::net::Reachability::shared().setStatusForTests(0);
    screen->QLTableViewDelegate_beginLoadData_Footer();
    settle(0.5);
    EXPECT_EQ(screen->categoryTable->numberOfRowsInSection(0), 5);
    EXPECT_TRUE(pf::ui::isVisible(*screen->categoryTable));
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
}

TEST_F(TheorySearch, AFailedNewKeywordCoversTheResultsOfTheOldOne) {
    // The first keyword succeeds, the second fails and its repeat succeeds. Unlike a failed
    // further page, a failed new keyword must not leave the old rows in view, since they belong to
    // "安全".
    stub->onSequence("POST", path("cms/getarticlelist"), {found(12, 1, 5), StubAnswer::failure(), found(7, 1, 5)});
    auto screen = open();
    searchFor(*screen, "安全");
    searchFor(*screen, "沟通");
    EXPECT_TRUE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(shows("搜索无结果，换个关键字试试"));
    // Searching the same keyword again sends a new request, so a failure can be retried. It shows
    // 5 of the 7 results and hides the empty view.
    searchFor(*screen, "沟通");
    EXPECT_EQ(screen->categoryTable->numberOfRowsInSection(0), 5);
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
}

TEST_F(TheorySearch, AResultOpensItsArticle) {
    // The ids 41 and 42 are far from the row numbers, so opening by row index instead of id would
    // show. Row 1 must open article 42.
    stub->setFallback(found(2, 41, 2));
    auto screen = open();
    searchFor(*screen, "安全");
    screen->categoryTable->layoutIfNeeded();
    screen->categoryTable->tapRow({0, 1});
    settle(0.5);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->articleId, std::optional<std::int64_t>(42));
}

}  // namespace
