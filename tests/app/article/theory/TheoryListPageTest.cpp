// A theory tab page as the home holds it: the request of its catalogue and type ten a page to the
// total, the empty view and its tap, a failed page keeping the rows, the search strip on narrow
// and wide screens telling the home, a tapped entry told to the home and deselected on return,
// and the recommend tab with a banner as its first row fed by its own request.
#include <gtest/gtest.h>

#include "app/article/view/theory/TheoryTableViewCell.h"
#include "app/article/view/theory/TheoryTableViewController.h"
#include "app/screen/widget/EmptyView.h"
#include "platform/foundation/Device.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/discuss/DiscussTestSupport.h"

using namespace discuss_test;
using Page = TheoryTableViewController;

namespace {

// Ids run from `from` up to `from + count - 1`, while `total` is only what the server claims, so
// the two can differ: entries(23, 21, 3) lists 21, 22 and 23 as the last page of 23, and
// entries(0, 1, 0) is an empty answer.
StubAnswer entries(std::int64_t total, std::int64_t from, std::int64_t count) {
    pf::ValueList items;
    for (std::int64_t id = from; id < from + count; ++id)
        items.push_back(Value::object({{"Id", id}, {"Title", "理论" + std::to_string(id)}, {"Content", "摘要"}}));
    return page(total, std::move(items));
}

// Ids start at 701, well apart from the small ids that `entries` hands out. The list goes straight
// into the envelope, with no total beside it, because this request is not paged.
StubAnswer theoryListPageRecommended(std::int64_t count) {
    pf::ValueList items;
    for (std::int64_t id = 1; id <= count; ++id) items.push_back(Value::object({{"Id", 700 + id}, {"Title", "推荐"}}));
    return StubAnswer::envelope(Value(std::move(items)));
}

// Records what the page tells its delegate, so a test can check both that a call came and that the
// other one did not.
class Home : public TheoryTableViewControllerDelegate {
public:
    void theoryWholeTableViewControllerSearchBtnClickWithCatalogId(std::optional<std::int64_t> catalogue,
                                                                  std::optional<std::int64_t> type) override {
        searches.emplace_back(catalogue, type);
    }
    void theoryTableViewControllerCellClick(const std::shared_ptr<GetTheoryArticlelistItem>& item) override {
        // An entry without an id is recorded as 0, so it still counts as a tap.
        tapped.push_back(item->Id.value_or(0));
    }
    std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>> searches;
    std::vector<std::int64_t> tapped;
};

class FakeBanner : public TheoryBanner {
public:
    std::shared_ptr<pf::ui::View> bannerView() override { return view; }
    // Only the number of items is kept, which is why a test that wants to know where the items
    // came from must give each source a different count.
    void setBannerItems(const std::vector<std::shared_ptr<GetrecommendarticlelistItem>>& items) override { shown = items.size(); }
    void reloadInList() override { ++reloads; }
    // Grows with what holds it, as a screen's view does.
    std::shared_ptr<pf::ui::View> view = [] {
        auto v = pf::ui::make<pf::ui::View>();
        v->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
        return v;
    }();
    std::size_t shown = 0;
    int reloads = 0;
};

// Puts the page under test inside a plain host controller within a navigation controller in the
// window, since hit tests and visibility checks need a real view tree. `home` is a member so that
// it lives as long as the test that hands it to the page.
class TheoryListPage : public QAFixture {
protected:
    void SetUp() override {
        QAFixture::SetUp();
        // The forced status sits on a shared object and would outlast this test, so TearDown gives
        // it back with nullopt.
        pf::net::Reachability::shared().setStatusForTests(2);
        host = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(host);
        window->setRootViewController(navigation);
        settle();
    }
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        // The fixture lets go of its controllers before the base class takes down its own part.
        navigation.reset();
        host.reset();
        QAFixture::TearDown();
    }
    // Delegate and banner are set before the page's view is first asked for here, so the page
    // already knows both when its table is built. The appearance call is made by hand, and the
    // wait lets the first request be answered, so callers get a page that has finished its first
    // load.
    std::shared_ptr<Page> hold(std::shared_ptr<Page> page, std::shared_ptr<TheoryBanner> banner = nullptr) {
        page->setDelegate(home);
        page->setBanner(std::move(banner));
        host->addChildViewController(page);
        host->view()->addSubview(page->view());
        page->viewWillAppear(false);
        settle(0.5);
        return page;
    }
    // The frame starts at 108 and is 460 high, which ends at 568, the bottom of the 320 by 568
    // screen. The last two arguments are the catalogue and the type.
    std::shared_ptr<Page> ordinary() { return hold(Page::initWithFrame(pf::ui::Rect(0, 108, 320, 460), 107, 1071)); }
    // Scrolls one point past the end, which is what makes the table ask for its next page. Layout
    // comes first so the content height includes rows just added. With a table 460 high, content
    // of 1000 gives offset 541, and content shorter than the table is clamped to 0 and gives 1.
    static void toEnd(Page& page) {
        auto& table = *page.mTableView;
        table.layoutIfNeeded();
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.frame().size.height) + 1});
        settle(0.5);
    }
    std::size_t asked() const { return stub->count(path("cms/getarticlelist")); }

    std::shared_ptr<Home> home = std::make_shared<Home>();
    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

// Three answers of 10, 10 and 3 rows make up the total of 23. Two scrolls fetch the second and
// third page, and the third scroll must send nothing, so the count of requests stays at 3.
TEST_F(TheoryListPage, AsksItsCatalogueAndTypeTenAPageToTheTotal) {
    stub->onSequence("POST", path("cms/getarticlelist"), {entries(23, 1, 10), entries(23, 11, 10), entries(23, 21, 3)});
    auto page = ordinary();
    // Read before any scrolling, so these are the fields of the first page's request.
    const auto& first = stub->last(path("cms/getarticlelist"));
    EXPECT_EQ(first.formValue("catalogId"), "107");
    EXPECT_EQ(first.formValue("typeId"), "1071");
    EXPECT_EQ(first.formValue("filterRecommendToHome"), "");
    EXPECT_EQ(first.formValue("pageSize"), "10");
    EXPECT_TRUE(page->navigationView()->hidden());
    // The origin is 0, 0 although the page sits at 108 in its host: the table fills the page's own
    // view, with no room left for the hidden navigation bar.
    EXPECT_EQ(page->mTableView->frame(), pf::ui::Rect(0, 0, 320, 460));
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 10);
    toEnd(*page);
    toEnd(*page);
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 23);
    EXPECT_TRUE(page->isLoadingFinish());
    // Pages count from 0, so the third page carries index 2.
    EXPECT_EQ(stub->last(path("cms/getarticlelist")).formValue("pageIndex"), "2");
    toEnd(*page);
    EXPECT_EQ(asked(), 3u);
    EXPECT_FALSE(pf::ui::isVisible(*page->emptyView()));
}

// The first answer has no rows and a total of 0, which both ends the loading and brings up the
// empty view. The second has one row, so the table and the empty view must swap places after the
// tap.
TEST_F(TheoryListPage, AnEmptyFirstAnswerShowsTheEmptyViewWhoseTapAsksAgain) {
    stub->onSequence("POST", path("cms/getarticlelist"), {entries(0, 1, 0), entries(1, 1, 1)});
    auto page = ordinary();
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(page->isLoadingFinish());
    ASSERT_TRUE(pf::ui::isVisible(*page->emptyView()));
    EXPECT_TRUE(shows("暂无信息"));
    EXPECT_EQ(page->emptyView()->frame(), pf::ui::Rect(0, 0, 320, 460));
    page->emptyViewClick();
    settle(0.5);
    EXPECT_EQ(asked(), 2u);
    // The tap starts over at page 0 instead of going on to page 1.
    EXPECT_EQ(stub->last(path("cms/getarticlelist")).formValue("pageIndex"), "0");
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(pf::ui::isVisible(*page->emptyView()));
}

TEST_F(TheoryListPage, AFailedPageKeepsTheRowsShown) {
    stub->onSequence("POST", path("cms/getarticlelist"), {entries(23, 1, 10), StubAnswer::failure()});
    auto page = ordinary();
    ASSERT_EQ(page->mTableView->numberOfRowsInSection(0), 10);
    // The footer load is called directly, so the failure is tested apart from the scrolling that
    // normally leads to it.
    page->QLTableViewDelegate_beginLoadData_Footer();
    settle(0.5);
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 10);
    EXPECT_FALSE(pf::ui::isVisible(*page->emptyView()));
}

TEST_F(TheoryListPage, TheSearchStripTellsTheHomeItsCatalogueAndType) {
    stub->setFallback(entries(1, 1, 1));
    auto page = ordinary();
    EXPECT_EQ(page->mTableView->tableHeaderView(), page->searchView);
    // A margin of 9 is left on both sides: 9 + 302 = 311, and 320 - 311 = 9.
    EXPECT_EQ(page->searchButton->frame(), pf::ui::Rect(9, 8, 302, 28));
    page->searchButton->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    ASSERT_EQ(home->searches.size(), 1u);
    EXPECT_EQ(home->searches[0].first, std::optional<std::int64_t>(107));
    EXPECT_EQ(home->searches[0].second, std::optional<std::int64_t>(1071));
    EXPECT_TRUE(home->tapped.empty());
}

TEST_F(TheoryListPage, TheWidestPhonesGetTheFullWidthStrip) {
    // The screen has to change before the page is made, and the frame follows it: 108 + 628 = 736.
    // The checks are EXPECT, which carries on after a failure, so the last line still puts the
    // small screen back; a failing ASSERT would return before it.
    pf::Device::current().setScreen(414, 736, 3);
    stub->setFallback(entries(1, 1, 1));
    auto page = hold(Page::initWithFrame(pf::ui::Rect(0, 108, 414, 628), 107, 1071));
    EXPECT_EQ(page->searchButton->frame(), pf::ui::Rect(0, 0, 414, 44));
    EXPECT_EQ(page->searchView->frame().size.width, 414);
    pf::Device::current().setScreen(320, 568, 2);
}

// Row 1 holds id 2, since rows count from 0 and ids from 1.
TEST_F(TheoryListPage, ATappedEntryGoesToTheHomeAndIsDeselectedOnReturn) {
    stub->setFallback(entries(3, 1, 3));
    auto page = ordinary();
    page->mTableView->layoutIfNeeded();
    ASSERT_TRUE(page->mTableView->tapRow({0, 1}));
    settle();
    EXPECT_EQ(home->tapped, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(page->selectIndexPath.row, 1);
    // Fetches the cell anew on each call, because a reload may put another cell in the row. The
    // cast is dereferenced unchecked, so row 1 must be on screen.
    auto title = [&] {
        return std::dynamic_pointer_cast<TheoryTableViewCell>(page->mTableView->cellForRowAtIndexPath({0, 1}))->titleLabel->textColor();
    };
    EXPECT_EQ(title(), pf::ui::Color::black());
    GetTheoryArticlelistModel::saveClickItem(*page->articlelistArray[1]);  // as the home does on opening it
    // Stands for coming back from the opened article: it clears the selection and makes the row
    // show the mark saved just above. `Home` only records taps, so without that save the title
    // would have no reason to turn grey.
    page->viewWillAppear(true);
    settle(0.5);
    EXPECT_EQ(page->selectIndexPath.row, Page::kNoRow);
    EXPECT_FALSE(page->mTableView->indexPathForSelectedRow());
    EXPECT_EQ(title(), pf::ui::Color::hex(0xA6A6A6)) << "the opened entry reads as read on return";
}

TEST_F(TheoryListPage, TheRecommendTabLeadsWithTheBannerFedByItsOwnRequest) {
    stub->on("POST", path("cms/getarticlelist"), entries(2, 1, 2));
    stub->on("POST", path("cms/getrecommendarticlelist"), theoryListPageRecommended(4));
    auto banner = std::make_shared<FakeBanner>();
    // Both places hold the same item, as only their number matters: 2 given at the start against
    // the 4 the request later brings.
    std::vector<std::shared_ptr<GetrecommendarticlelistItem>> first(2, std::make_shared<GetrecommendarticlelistItem>());
    auto page = hold(Page::initWithFrame(pf::ui::Rect(0, 108, 320, 460), 107, std::nullopt, 1, first), banner);
    EXPECT_EQ(stub->last(path("cms/getarticlelist")).formValue("filterRecommendToHome"), "1");
    // Two entries and the banner row.
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 3);
    page->mTableView->layoutIfNeeded();
    EXPECT_EQ(page->mTableView->rectForRowAtIndexPath({0, 0}).size.height, 203);
    EXPECT_TRUE(banner->view->isDescendantOf(page->mTableView.get()));
    EXPECT_EQ(banner->view->frame().size, (pf::ui::Size{320, 203}));
    const auto row = page->mTableView->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(row);
    // The banner's view stretches with its holder, so it could end up lying over the rows below.
    // Hitting the middle of row 1, in window coordinates, shows that it stays within its own 203
    // points.
    const auto middle = row->convertPointTo({row->bounds().midX(), row->bounds().midY()}, window.get());
    auto* hit = window->hitTest(middle);
    EXPECT_TRUE(hit && hit->isDescendantOf(row.get())) << "the first entry under the banner takes its own taps";

    page->QLTableViewDelegate_beginLoadData_Header();
    settle(0.5);
    // The count covers the whole test, so 1 after this refresh also shows that the page sent no
    // banner request when it opened with items already in hand.
    EXPECT_EQ(stub->count(path("cms/getrecommendarticlelist")), 1u);
    EXPECT_EQ(banner->shown, 4u);

    page->tableView_didSelectRowAtIndexPath(page->mTableView.get(), {0, 0});
    EXPECT_TRUE(home->tapped.empty()) << "the banner handles its own taps";
    // With the banner at row 0, row 2 is the entry at index 1, whose id is 2. Passing the row on
    // unshifted would point past the two entries.
    page->tableView_didSelectRowAtIndexPath(page->mTableView.get(), {0, 2});
    EXPECT_EQ(home->tapped, (std::vector<std::int64_t>{2})) << "entries shifted by the banner row";
}

// The table keeps 1 row for the banner with 0 entries, so the empty view cannot depend on the row
// count alone.
TEST_F(TheoryListPage, ARecommendTabWithoutEntriesKeepsTheBannerRowUnderTheEmptyView) {
    stub->on("POST", path("cms/getarticlelist"), entries(0, 1, 0));
    stub->on("POST", path("cms/getrecommendarticlelist"), theoryListPageRecommended(0));
    auto page = hold(Page::initWithFrame(pf::ui::Rect(0, 108, 320, 460), 107, std::nullopt, 1, {}), std::make_shared<FakeBanner>());
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(pf::ui::isVisible(*page->emptyView()));
}

// A banner object is not enough to get a banner row: this page is made with a type and without the
// recommend filter. Neither the first load nor a refresh may ask for recommended articles.
TEST_F(TheoryListPage, AnOrdinaryTabHasNoBannerRowEvenWithABanner) {
    stub->setFallback(entries(2, 1, 2));
    auto banner = std::make_shared<FakeBanner>();
    auto page = hold(Page::initWithFrame(pf::ui::Rect(0, 108, 320, 460), 107, 1071), banner);
    EXPECT_EQ(page->mTableView->numberOfRowsInSection(0), 2);
    EXPECT_EQ(stub->count(path("cms/getrecommendarticlelist")), 0u);
    page->QLTableViewDelegate_beginLoadData_Header();
    settle(0.5);
    EXPECT_EQ(stub->count(path("cms/getrecommendarticlelist")), 0u);
}

}  // namespace
