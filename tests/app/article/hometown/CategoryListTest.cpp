// A hometown type's list driven as a person does: two pages shown as one list by praise (equal
// counts in the server's order) up to the total, the stored pages first, the area panel (its
// places, its half-second slide, the dimmed area, its height), an area chosen and "全部" again
// (the requests and the bar's button), a praise notice, the empty view and its retry with a fresh
// model, an offline start, the tip for a failure offline, and a failed page keeping the rows.
#include <gtest/gtest.h>

#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/CategoryListViewCtrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/hometown/HometownTestSupport.h"
#include "tests/support/Shots.h"

using namespace hometown_test;
using CategoryListScreen = CategoryListViewCtrl;
using Ids = std::vector<std::int64_t>;

namespace {

constexpr const char* kList = "hometown/getarticlelist";
constexpr const char* kAreas = "hometown/getarealist";

// Ids count from 11 and titles from 1, so areas(2) gives 11 with \"村庄1\" and 12 with \"村庄2\"; the
// tests choose the second by its id 12.
StubAnswer areas(int count) {
    pf::ValueList list;
    for (int i = 0; i < count; ++i) list.push_back(Value::object({{"Id", 11 + i}, {"Title", "村庄" + std::to_string(i + 1)}}));
    return StubAnswer::envelope(Value(list));
}

// Keeps the pairs in the order written, which stands for the server's order; the tests of equal
// counts depend on it.
pf::ValueList praised(std::initializer_list<std::pair<std::int64_t, std::int64_t>> idAndPraise) {
    pf::ValueList out;
    for (const auto& [id, praise] : idAndPraise) out.push_back(articleJson(id, "文章" + std::to_string(id), false, praise));
    return out;
}

// Opens the screen of one type inside a navigation controller. Two areas are answered by default;
// a test that clears the rules has to add the area rule again if it needs areas.
class CategoryListTest : public HometownFixture {
protected:
    void SetUp() override {
        HometownFixture::SetUp();
        stub->on("POST", path(kAreas), areas(2));
    }
    void TearDown() override {
        nav.reset();
        // The reachability is shared by the whole process, so a test that went offline would
        // otherwise leave the next one offline.
        pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
        HometownFixture::TearDown();
    }
    // Makes a new type, screen and navigation controller at each call, so a second open() can show
    // earlier rows only from what was stored. The wait lets the first answers arrive.
    std::shared_ptr<CategoryListScreen> open(std::int64_t typeId = 5) {
        auto type = std::make_shared<TypeListInfo>();
        type->Id = typeId;
        type->Title = std::string("美景");
        auto screen = CategoryListScreen::initWithType(type);
        nav = std::make_shared<pf::ui::NavigationController>(screen);
        window->setRootViewController(nav);
        settle(0.6);
        return screen;
    }
    void close() {
        nav.reset();
        settle();
    }
    // An article without an id is listed as 0, so it fails the comparison instead of being dropped
    // unnoticed.
    static Ids shownIds(const CategoryListScreen& screen) {
        Ids out;
        for (const auto& article : screen.articles()) out.push_back(article->Id.value_or(0));
        return out;
    }
    static void pushPastEnd(pf::ui::ScrollView& list) {
        // A list shorter than its frame would give a negative offset; max keeps it at 0. Content
        // of 615 in a frame of 500 gives 115.
        list.setContentOffset({0, std::max(0.0, list.contentSize().height - list.frame().size.height)});
        // Dragging 80 up from the end is what makes the screen ask for its next page.
        pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(list.shared()), 0, -80);
        settle(1);
    }
    static pf::ui::Button& right(CategoryListScreen& screen) { return *screen.navigationView()->m_rightBtn(); }
    static void offline() { pf::net::Reachability::shared().setStatusForTests(pf::net::NotReachable); }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(CategoryListTest, TwoPagesShowAsOneListByPraiseUpToTheTotal) {
    // The first answer serves the opening and the second the next page; both name a total of 8,
    // which decides when paging stops.
    stub->onSequence("POST", path(kList),
                     {articlePage(8, praised({{1, 3}, {2, 9}, {3, 5}, {4, 5}, {5, 1}})), articlePage(8, praised({{6, 7}, {7, 5}, {8, 20}}))});
    auto screen = open();
    EXPECT_EQ(field(kList, "typeId"), "5");
    EXPECT_EQ(field(kList, "pageSize"), "5");
    // With no area chosen the field is left out of the request altogether.
    EXPECT_FALSE(field(kList, "areaIds"));
    // Praises 3, 9, 5, 5, 1 sort to 9, 5, 5, 3, 1; articles 3 and 4 both have 5 and stay in the
    // order they came.
    EXPECT_EQ(shownIds(*screen), (Ids{2, 3, 4, 1, 5}));
    EXPECT_FALSE(screen->isLoadingFinish());
    pushPastEnd(*screen->categoryTable);
    // Pages count from 0, so this is the second one.
    EXPECT_EQ(field(kList, "pageNo"), "1");
    // Sorted as one list; equal counts (5) keep the server's order.
    EXPECT_EQ(shownIds(*screen), (Ids{8, 2, 6, 3, 4, 7, 1, 5}));
    // Five and three rows make the total of 8.
    EXPECT_TRUE(screen->isLoadingFinish());
    EXPECT_EQ(screen->categoryTable->numberOfRowsInSection(0), 8);
    // Called with a null table, so the height must not be taken from the table.
    EXPECT_EQ(screen->tableView_heightForRowAtIndexPath(nullptr, {0, 0}), 123);
    tc::test::shot(*window, "hometown_category_list");
    // Counted before another push past the end, which must send nothing now that the total is
    // reached.
    const auto asked = stub->count(path(kList));
    pushPastEnd(*screen->categoryTable);
    EXPECT_EQ(stub->count(path(kList)), asked);

    // The list stands at its end after the push; it goes back and is laid out so that row 0 is
    // there to be tapped.
    screen->categoryTable->setContentOffset({0, 0});
    screen->categoryTable->layoutIfNeeded();
    screen->categoryTable->tapRow({0, 0});
    settle(0.6);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewCtrl>(nav->topViewController());
    ASSERT_TRUE(detail);
    // Row 0 is article 8 with 20 praises, the first of the sorted list and not the first the
    // server sent.
    EXPECT_EQ(detail->articleId, 8);
}

TEST_F(CategoryListTest, TheStoredPagesShowFirstAndOfflineNothingIsSent) {
    stub->on("POST", path(kList), articlePage(2, praised({{1, 1}, {2, 4}})));
    open();
    close();
    // From here nothing is answered, so the rows seen after the next open() can come only from the
    // first opening's stored page.
    stub->clearRules();
    stub->clearRecord();
    stub->setFallback(StubAnswer::silence());
    auto screen = open();
    EXPECT_EQ(shownIds(*screen), (Ids{2, 1}));  // before any answer
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
    close();

    // Forgets the requests of the silent opening, which would otherwise count against the offline
    // ones.
    stub->clearRecord();
    offline();
    screen = open();
    EXPECT_EQ(shownIds(*screen), (Ids{2, 1}));
    EXPECT_TRUE(stub->requests().empty());
    close();
    // The store is kept per type: the rows of type 5 do not appear under 7, and the loading view
    // gives way to the empty one without any answer.
    screen = open(7);  // nothing stored for this type
    EXPECT_TRUE(screen->articles().empty());
    EXPECT_TRUE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_FALSE(pf::ui::isVisible(*screen->loadingView()));
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(CategoryListTest, ThePanelDropsFromUnderTheBarAndTheDimmedAreaClosesIt) {
    stub->on("POST", path(kList), articlePage(1, praised({{1, 1}})));
    auto screen = open();
    const double bar = navigationBarHeight();
    auto& panel = *screen->chooseView;
    // Two areas fit in one row of buttons: 37 for the row and 15 more make 52.
    EXPECT_EQ(panel.frame().size.height, 37 + 15);
    // Closed, the panel's lower edge lies level with the bar's: with a bar of 64 it would start at
    // 64 - 52 = 12.
    EXPECT_EQ(panel.frame().origin.y, bar - panel.frame().size.height);
    // Drops the animations of opening the screen, so that the last record after the tap belongs to
    // the slide.
    pf::ui::AnimationRecorder::shared().clear();
    pf::ui::tap(right(*screen));
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(pf::ui::AnimationRecorder::shared().records().empty());
    EXPECT_EQ(pf::ui::AnimationRecorder::shared().records().back()->duration, 0.5);
    EXPECT_EQ(pf::ui::AnimationRecorder::shared().records().back()->curve, pf::ui::AnimationCurve::EaseInOut);
    // Longer than the slide's 0.5 seconds, so the panel has come to rest before its place is read.
    settle(0.6);
    EXPECT_EQ(panel.frame().origin.y, bar);
    EXPECT_TRUE(pf::ui::isVisible(*screen->forbiddenView));
    EXPECT_TRUE(shows("村庄1"));
    tc::test::shot(*window, "hometown_category_panel");
    // Closing by the dimmed area chooses nothing, so neither the number of list requests nor the
    // button's title may change.
    const auto asked = stub->count(path(kList));
    pf::ui::tap(*screen->forbiddenView);
    settle(0.6);
    EXPECT_EQ(panel.frame().origin.y, bar - panel.frame().size.height);
    EXPECT_FALSE(pf::ui::isVisible(*screen->forbiddenView));
    EXPECT_EQ(stub->count(path(kList)), asked);
    EXPECT_EQ(right(*screen).currentTitle(), "全部");
}

TEST_F(CategoryListTest, ThePanelIsAsHighAsItsRows) {
    struct Case {
        int areas;
        double height;
    };
    // Twelve areas take three rows, 37 * 3 + 15 = 126. No areas at all give 47, which does not
    // follow from that sum.
    for (const auto& c : {Case{0, 47}, Case{12, 37 * 3 + 15}}) {
        // Also removes the two-area rule from SetUp, so both answers are set anew for each case.
        stub->clearRules();
        stub->on("POST", path(kAreas), areas(c.areas));
        stub->on("POST", path(kList), articlePage(1, praised({{1, 1}})));
        auto screen = open();
        EXPECT_EQ(screen->chooseView->frame().size.height, c.height) << c.areas;
        EXPECT_EQ(screen->chooseView->frame().origin.y, navigationBarHeight() - c.height) << c.areas;
        close();
    }
}

TEST_F(CategoryListTest, AnAreaChosenThenAllAgain) {
    stub->on("POST", path(kList), articlePage(1, praised({{1, 1}})));
    auto screen = open();
    pf::ui::tap(right(*screen));
    settle(0.6);
    pf::ui::tap(*screen->chooseView->buttonWithId(12));
    // Looked at before settle(), while the request is still open. The tip view may not exist yet,
    // hence the null check.
    EXPECT_TRUE(screen->loadingTipsView() && !screen->loadingTipsView()->hidden());
    settle(0.6);
    EXPECT_EQ(screen->areaId, 12);
    EXPECT_EQ(field(kList, "areaIds"), "12");
    // A new area starts again from the first page.
    EXPECT_EQ(field(kList, "pageNo"), "0");
    EXPECT_EQ(right(*screen).currentTitle(), "村庄2");
    // The button is made as wide as its title in the 17 point font, measured within 100 by 44.
    EXPECT_EQ(right(*screen).frame().size.width, pf::ui::TextMetrics::sizeOf("村庄2", pf::ui::Font::systemFont(17), {100, 44}).width);
    // The right edge stays 10 from the edge of the 320 wide screen, so a longer title grows to the
    // left.
    EXPECT_EQ(right(*screen).frame().maxX(), 320 - 10);
    EXPECT_EQ(right(*screen).contentHorizontalAlignment, pf::ui::ContentHorizontalAlignment::Right);
    EXPECT_FALSE(pf::ui::isVisible(*screen->forbiddenView));
    EXPECT_TRUE(screen->loadingTipsView()->hidden());  // the answer took the tip away

    // The learner pulls the list down: the chosen area goes with the first page again.
    const auto pulled = stub->count(path(kList));
    // The drag must start at the top of the list, or it would scroll the rows instead of pulling
    // for a reload.
    screen->categoryTable->setContentOffset({0, 0});
    pf::ui::drag(screen->categoryTable, 0, 80);
    settle(1);
    EXPECT_EQ(stub->count(path(kList)), pulled + 1);
    EXPECT_EQ(field(kList, "areaIds"), "12");
    EXPECT_EQ(field(kList, "pageNo"), "0");

    pf::ui::tap(right(*screen));
    settle(0.6);
    // The first button is \"全部\"; it clears the area, and the next request goes without the field
    // rather than with an empty one.
    pf::ui::tap(*screen->chooseView->buttonsArray.front());
    settle(0.6);
    EXPECT_FALSE(screen->areaId);
    EXPECT_FALSE(field(kList, "areaIds"));
    EXPECT_EQ(right(*screen).currentTitle(), "全部");
    // Two characters at 17 points each make 34.
    EXPECT_EQ(right(*screen).frame().size.width, 2 * 17);
    EXPECT_FALSE(screen->loadingTipsView() && !screen->loadingTipsView()->hidden());
}

TEST_F(CategoryListTest, APraiseRaisesThatArticleOnlyAndLeavesTheStoredAnswer) {
    stub->on("POST", path(kList), articlePage(3, praised({{1, 6}, {2, 5}, {3, 5}})));
    auto screen = open();
    // The notice carries the article's id. Article 3 rises from 5 to 6 and draws level with
    // article 1, which came first and so stays ahead; a second notice makes it 7 and puts it on
    // top.
    pf::NotificationCenter::defaultCenter().post(ArticleDetailViewCtrl::kPraiseNotification, nullptr, Value(3));
    settle();
    EXPECT_EQ(shownIds(*screen), (Ids{1, 3, 2}));
    pf::NotificationCenter::defaultCenter().post(ArticleDetailViewCtrl::kPraiseNotification, nullptr, Value(3));
    settle();
    EXPECT_EQ(shownIds(*screen), (Ids{3, 1, 2}));
    std::vector<std::int64_t> counts;
    for (const auto& article : screen->articles()) counts.push_back(article->PraiseCount.value_or(0));
    EXPECT_EQ(counts, (Ids{7, 6, 5}));
    close();

    // Opened offline, the screen reads the stored page: it still says 6, 5, 5, so the raises were
    // made to the shown rows and not to the stored answer.
    offline();
    screen = open();
    counts.clear();
    for (const auto& article : screen->articles()) counts.push_back(article->PraiseCount.value_or(0));
    EXPECT_EQ(counts, (Ids{6, 5, 5}));
}

TEST_F(CategoryListTest, APraiseOutlivesTheNextPageButNotAFreshFirstPage) {
    // The answers serve the opening, the next page and the reload in that order; in the last one
    // the server itself gives article 5 six praises.
    stub->onSequence("POST", path(kList),
                     {articlePage(6, praised({{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}})), articlePage(6, praised({{6, 1}})),
                      articlePage(6, praised({{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 6}}))});
    auto screen = open();
    // Two notices take article 5 from 5 to 7, level with article 3, which came earlier; so it
    // lands behind 3 and before 4.
    for (int i = 0; i < 2; ++i)
        pf::NotificationCenter::defaultCenter().post(ArticleDetailViewCtrl::kPraiseNotification, nullptr, Value(5));
    settle();
    EXPECT_EQ(shownIds(*screen), (Ids{1, 2, 3, 5, 4}));
    // Adding a page sorts all rows again; article 5 must still count 7 there, or it would fall
    // behind article 4 with 6.
    pushPastEnd(*screen->categoryTable);
    EXPECT_EQ(shownIds(*screen), (Ids{1, 2, 3, 5, 4, 6}));
    // The server's first page counts the praise itself.
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle(0.6);
    // One copy is kept, so that the begin and end given to find_if and the iterator it returns
    // belong to the same list.
    const auto rows = screen->articles();
    const auto fifth = std::find_if(rows.begin(), rows.end(), [](const auto& article) { return article->Id == 5; });
    ASSERT_NE(fifth, rows.end());
    // The server's 6 stands as it is; adding the two local praises again would give 8.
    EXPECT_EQ((*fifth)->PraiseCount, 6);
}

TEST_F(CategoryListTest, TheEmptyViewRetriesWithAFreshModel) {
    stub->on("POST", path(kList), articlePage(0, {}));
    auto screen = open();
    EXPECT_TRUE(pf::ui::isVisible(*screen->emptyView()));
    EXPECT_TRUE(shows(CategoryListScreen::kEmptyText));
    tc::test::shot(*window, "hometown_category_empty");
    // Remembered to show that the retry works with another model than the one that got the empty
    // answer.
    const auto first = screen->getArticleListModel;
    stub->clearRules();
    // clearRules took the area rule away along with the list rule, so both are set again before
    // the tap.
    stub->on("POST", path(kAreas), areas(2));
    stub->on("POST", path(kList), articlePage(1, praised({{4, 2}})));
    pf::ui::tap(*screen->emptyView());
    settle(0.6);
    EXPECT_NE(screen->getArticleListModel, first);
    EXPECT_EQ(field(kList, "pageNo"), "0");
    EXPECT_EQ(shownIds(*screen), (Ids{4}));
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
}

TEST_F(CategoryListTest, AFailedPageKeepsTheRowsAndOfflineTellsWhy) {
    // The opening succeeds with 5 of 8 rows, so there is a next page to ask for, and that one
    // fails.
    stub->onSequence("POST", path(kList), {articlePage(8, praised({{1, 3}, {2, 2}, {3, 1}, {4, 1}, {5, 1}})), StubAnswer::failure()});
    auto screen = open();
    pushPastEnd(*screen->categoryTable);
    EXPECT_EQ(screen->articles().size(), 5u);
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
    // A failure while online is silent; the tip belongs to the offline case below.
    EXPECT_FALSE(shows("网络不给力，请稍后重试"));  // online: no tip

    stub->clearRules();
    stub->on("POST", path(kList), StubAnswer::failure());
    screen->categoryTable->setContentOffset({0, 0});
    // Goes offline only now, with rows on the screen, so that the failed reload can be seen to
    // keep them.
    offline();
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle(0.6);
    EXPECT_TRUE(shows("网络不给力，请稍后重试"));
    EXPECT_EQ(screen->articles().size(), 5u);
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
}

TEST_F(CategoryListTest, AFailedAreaCoversTheRowsOfTheAreaBefore) {
    // The opening, the chosen area and the retry take these answers in turn.
    stub->onSequence("POST", path(kList),
                     {articlePage(8, praised({{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}})), StubAnswer::failure(),
                      articlePage(1, praised({{21, 9}}))});
    auto screen = open();
    pf::ui::tap(right(*screen));
    settle(0.6);
    pf::ui::tap(*screen->chooseView->buttonWithId(12));
    settle(0.6);
    EXPECT_EQ(right(*screen).currentTitle(), "村庄2");
    // Unlike after a failed next page, the old rows are covered: they belong to all areas, while
    // the button already names \"村庄2\".
    EXPECT_TRUE(pf::ui::isVisible(*screen->emptyView()));

    pf::ui::tap(*screen->emptyView());
    settle(0.6);
    // The retry keeps the chosen area and asks for its first page.
    EXPECT_EQ(field(kList, "areaIds"), "12");
    EXPECT_EQ(field(kList, "pageNo"), "0");
    EXPECT_EQ(shownIds(*screen), (Ids{21}));
    EXPECT_FALSE(pf::ui::isVisible(*screen->emptyView()));
}

}  // namespace
