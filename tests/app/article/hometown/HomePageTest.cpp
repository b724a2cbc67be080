// The hometown home driven as a learner does: the title for a visitor and a member, the type grid
// (rows, scrolling, icons from the address, from the built-in table and none), the carousel's
// items and taps (the leading copy opening the last article, a tap after an emptier answer), a
// first start offline, a start from stored answers, no types covering the carousel, the empty
// view's retry, and the type and search buttons.
#include <gtest/gtest.h>

#include <map>

#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/CategoryListViewCtrl.h"
#include "app/article/view/hometown/HomePageViewCtrl.h"
#include "app/article/view/hometown/SearchViewCtrl.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "platform/framework/CachingImageView.h"
#include "platform/framework/TipCenter.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/hometown/HometownTestSupport.h"
#include "tests/support/Shots.h"

using namespace hometown_test;

namespace {

// Pushes the home screen onto a navigation controller in a test window, with a stub in place of
// the server, and checks what it shows and which requests it sends. The fixture keeps one reply
// per path in a map and registers the whole map again when a reply changes, so a test can replace
// one answer and have the screen ask again. Network status and visit flag are shared objects, so a
// test sets them before it opens the screen.
pf::ValueList eightTypes() {
    return {typeJson(1, "古今人物", "http://img/t1.png"), typeJson(2, "民俗文化", "http://img/t2.png"),
            typeJson(3, "地方特产", "http://img/t3.png"), typeJson(4, "乡村游", ""),
            typeJson(5, "美景", "http://img/t5.png"),       typeJson(6, "美食", "http://img/t6.png"),
            typeJson(7, "红色足迹", ""),                     typeJson(8, "非遗传承", "http://img/t8.png")};
}

class HomePageTest : public HometownFixture {
protected:
    void SetUp() override {
        HometownFixture::SetUp();
        // The forced status keeps the tests independent of the machine's real network; the offline
        // test overrides it with 0.
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().startWithAppkey("key", 6, std::nullopt);
        first = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(first);
        window->setRootViewController(navigation);
        answer("hometown/gettypelist", StubAnswer::envelope(Value(eightTypes())));
        answer("hometown/getarticlelist",
               articlePage(3, {articleJson(31, "青山古镇", true), articleJson(32, "白水瀑布"), articleJson(33, "桃花坞")}));
    }
    void TearDown() override {
        navigation.reset();
        first.reset();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        HometownFixture::TearDown();
    }
    // Clearing the stub removes the replies of all paths, so the map is registered again in full:
    // a new type reply leaves the article reply as it was.
    void answer(const std::string& tail, StubAnswer reply) {
        rules[tail] = std::move(reply);
        stub->clearRules();
        for (const auto& [at, answer] : rules) stub->on("POST", path(at), answer);
    }
    // wait must outlast the push and the replies a test wants to see; the stored-answers test
    // passes 0.1 to look before replies delayed by 2 arrive.
    std::shared_ptr<HomePageViewCtrl> open(std::optional<std::string> title = std::string("家乡风采"), double wait = 0.6) {
        auto screen = pf::fw::makeBoard<HomePageViewCtrl>();
        screen->setMyTitle(std::move(title));
        navigation->pushViewController(screen, true);
        settle(wait);
        return screen;
    }
    static std::string title(HomePageViewCtrl& screen) { return screen.navigationView()->m_titleLabel()->text(); }
    // Buttons are found by tag, counted from 0, so index 3 is the type with id 4. The result is
    // null when no button has that tag, which lets a test assert that a type is there.
    static std::shared_ptr<pf::ui::Button> typeButton(HomePageViewCtrl& screen, int index) {
        return std::dynamic_pointer_cast<pf::ui::Button>(screen.typeView->viewWithTag(TypeScrollView::kButtonTag + index));
    }
    // The icon is not inside the button but beside it, so the search goes up to the common parent
    // and takes the first image view. The button must exist.
    static std::shared_ptr<pf::fw::CachingImageView> typeIcon(HomePageViewCtrl& screen, int index) {
        auto button = typeButton(screen, index);
        for (const auto& sibling : button->superview()->subviews())
            if (auto icon = std::dynamic_pointer_cast<pf::fw::CachingImageView>(sibling)) return icon;
        return nullptr;
    }
    std::string top() const { return navigation->topViewController()->className(); }

    std::map<std::string, StubAnswer> rules;
    std::shared_ptr<pf::ui::ViewController> first;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(HomePageTest, TheTitleIsTheModulesForAMemberAndTheModulesOwnForAVisitorOrNone) {
    struct Case {
        bool visitor;
        std::optional<std::string> given;
        const char* shown;
    };
    // A given title shows for a member alone: the second case has no title and the third is a
    // visitor with one, and both fall back to the module's own.
    for (const auto& c : {Case{false, std::string("家乡风采"), "家乡风采"}, Case{false, std::nullopt, "美丽家乡"},
                          Case{true, std::string("家乡风采"), "美丽家乡"}}) {
        VisitConfig::sharedInstance().setIsVisit(c.visitor);
        auto screen = open(c.given);
        EXPECT_EQ(title(*screen), c.shown);
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HomePageTest, TheGridLaysOutEveryTypeWithItsIconAndScrollsWhenItsRowsPassItsHeight) {
    auto screen = open();
    tc::test::shot(*window, "hometown_home");
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_TRUE(screen->loadingView()->hidden());
    auto& grid = *screen->typeView;
    EXPECT_EQ(grid.tag, HomePageViewCtrl::kGridTag);
    EXPECT_EQ(grid.frame().origin.y, navigationBarHeight() + HomePageViewCtrl::kWheelHeight);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(typeButton(*screen, i)) << i;
    // One row takes the padding, the button height and 20, cut to a whole number. Eight types in
    // three columns need 3 rows, since 8 / 3 rounds up, and that gives the height below.
    const int rowStride = static_cast<int>(grid.padding + grid.btnSize.height + 20);
    EXPECT_DOUBLE_EQ(grid.contentSize().height, rowStride * 3 + grid.padding);
    // Index 3 opens the second row and index 4 stands one column to its right, which fixes the
    // grid at three columns.
    EXPECT_DOUBLE_EQ(typeButton(*screen, 3)->superview()->frame().origin.y, rowStride + 15);
    EXPECT_DOUBLE_EQ(typeButton(*screen, 4)->superview()->frame().origin.x,
                     grid.padding + static_cast<int>(grid.padding + grid.btnSize.width));

    // An address gets a size suffix, and the built-in picture is its placeholder. Type 4 has no
    // address, so the built-in picture is the image itself; type 7 has neither, and type 8 has an
    // address but no built-in picture.
    EXPECT_EQ(typeIcon(*screen, 0)->address(), "http://img/t1.png!t146x146.jpg");
    EXPECT_EQ(typeIcon(*screen, 0)->placeHolder(), pf::ui::Image::named("hometown_personage_normal"));
    EXPECT_EQ(typeIcon(*screen, 3)->image(), pf::ui::Image::named("hometown_villageTour_normal"));
    EXPECT_FALSE(typeIcon(*screen, 6)->image());
    EXPECT_FALSE(typeIcon(*screen, 7)->placeHolder());

    answer("hometown/gettypelist", StubAnswer::envelope(Value([] {
        pf::ValueList many = eightTypes();
        for (int id = 9; id <= 16; ++id) many.push_back(typeJson(id, "类型" + std::to_string(id)));
        return many;
    }())));
    // Calls the retry directly, as the empty view is hidden here. grid still names the view bound
    // above, so the reload has to refill that same view.
    screen->emptyViewClick();
    settle();
    ASSERT_TRUE(typeButton(*screen, 15));
    EXPECT_GT(grid.contentSize().height, grid.frame().size.height);
}

TEST_F(HomePageTest, CarouselItemsCarryTheirTagsCoversAreasAndBadgesAndTheLeadingCopyOpensTheLastArticle) {
    pf::Device::current().setScreen(375, 667, 2);
    auto screen = open();
    ASSERT_TRUE(screen->wheelView);
    EXPECT_EQ(screen->wheelView->tag, HomePageViewCtrl::kWheelTag);
    EXPECT_EQ(screen->wheelView->frame(), (pf::ui::Rect{0, navigationBarHeight(), 375, HomePageViewCtrl::kWheelHeight}));
    const auto& items = screen->wheelView->focusItemArray;
    // Three articles make four items: a copy of the last one leads, then the three in order. Tags
    // are 300 plus the article's index, so the copy carries 302 and the first article 300.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->tag, 302);
    EXPECT_EQ(items[1]->tag, 300);
    EXPECT_EQ(items[1]->imageName, "http://img/wheel31.jpg!f0x426.jpg");
    EXPECT_EQ(items[1]->subTitle, "青山村");
    EXPECT_TRUE(items[1]->isCurrent);
    EXPECT_FALSE(items[2]->isCurrent);
    EXPECT_EQ(screen->wheelView->defaultImageName, "hometown_cover");
    EXPECT_EQ(field("hometown/getarticlelist", "recommendFilter"), "1");
    EXPECT_EQ(field("hometown/getarticlelist", "pageSize"), "5");

    // Tag 302 leads to index 2, the article with id 33, although the item stands at position 0.
    screen->foucusImageView_didSelectItem(*screen->wheelView, *items[0]);
    settle(0.6);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewCtrl>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->articleId, 33);
}

TEST_F(HomePageTest, ATapAfterAnEmptierAnswerOpensTheArticleOfThePageShown) {
    auto screen = open();
    // The page without articles leaves the wheel as it was, so position 2 still shows the second
    // article, and the tap must open that one, id 32, although the newest answer holds nothing.
    answer("hometown/getarticlelist", articlePage(0, {}));
    screen->emptyViewClick();
    settle();
    EXPECT_TRUE(screen->articleListInfo);
    ASSERT_TRUE(screen->wheelView);
    screen->foucusImageView_didSelectItem(*screen->wheelView, *screen->wheelView->focusItemArray[2]);
    settle(0.6);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewCtrl>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->articleId, 32);
}

TEST_F(HomePageTest, AFirstStartOfflineShowsTheTipAndTheEmptyViewAndSendsNothing) {
    // Set before opening, because the screen starts loading then. With nothing stored either, no
    // wheel is built.
    pf::net::Reachability::shared().setStatusForTests(0);
    auto screen = open();
    EXPECT_TRUE(stub->requests().empty());
    EXPECT_TRUE(shows("获取轮播图失败"));
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows("暂无信息"));
    EXPECT_FALSE(screen->wheelView);
    EXPECT_TRUE(screen->loadingView()->hidden());
    tc::test::shot(*window, "hometown_home_empty");
}

TEST_F(HomePageTest, StoredAnswersShowAtOnceWithoutTheLoadingView) {
    open();
    navigation->popToRootViewControllerAnimated(false);
    settle();
    answer("hometown/gettypelist", StubAnswer::envelope(Value(eightTypes())).after(2));
    answer("hometown/getarticlelist", articlePage(1, {articleJson(31, "青山古镇")}).after(2));
    // At 0.1 the replies delayed by 2 are still on their way, so what shows was stored by the
    // first visit: three articles plus the leading copy, 4 items. After settle(3) the new page of
    // one article has replaced them, 1 + 1 = 2.
    auto screen = open(std::string("家乡风采"), 0.1);
    EXPECT_TRUE(screen->loadingView()->hidden());
    EXPECT_TRUE(screen->emptyView()->hidden());
    ASSERT_TRUE(typeButton(*screen, 7));
    ASSERT_TRUE(screen->wheelView);
    EXPECT_EQ(screen->wheelView->focusItemArray.size(), 4u);
    settle(3);
    EXPECT_EQ(screen->wheelView->focusItemArray.size(), 2u);
}

TEST_F(HomePageTest, NoTypesCoverTheCarouselAndTheEmptyViewAsksAgain) {
    answer("hometown/gettypelist", StubAnswer::envelope(Value(pf::ValueList{})));
    auto screen = open();
    ASSERT_TRUE(screen->wheelView);
    EXPECT_FALSE(screen->emptyView()->hidden());
    const auto& order = screen->view()->subviews();
    // Finds a view's place among its siblings; a later sibling lies over an earlier one, so the
    // empty view has to come after the wheel.
    const auto at = [&](const pf::ui::View* view) { return std::find_if(order.begin(), order.end(), [&](auto& v) { return v.get() == view; }); };
    EXPECT_GT(at(screen->emptyView().get()), at(screen->wheelView.get()));

    answer("hometown/gettypelist", StubAnswer::envelope(Value(eightTypes())));
    // Counted before the tap because opening has already sent requests; a rise of exactly one
    // shows that the retry asks for both lists, once each.
    const auto types = stub->count(path("hometown/gettypelist"));
    const auto articles = stub->count(path("hometown/getarticlelist"));
    pf::ui::tap(*screen->emptyView());
    settle(1);
    EXPECT_EQ(stub->count(path("hometown/gettypelist")), types + 1);
    EXPECT_EQ(stub->count(path("hometown/getarticlelist")), articles + 1);
    EXPECT_TRUE(screen->emptyView()->hidden());
}

TEST_F(HomePageTest, ATypeOpensItsListAndTheSearchButtonTheSearch) {
    auto screen = open();
    pf::ui::tap(*typeButton(*screen, 5));
    settle(0.6);
    auto list = std::dynamic_pointer_cast<CategoryListViewCtrl>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type->Title, "美食");
    EXPECT_TRUE(shows("美食"));
    navigation->popViewControllerAnimated(false);
    settle();
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    settle(0.6);
    EXPECT_EQ(top(), "SearchViewCtrl");
    // The whole list is compared, so opening the home, a type and the search records one event in
    // total. This is why SetUp resets the shared client.
    EXPECT_EQ(pf::outside::AnalyticsClient::shared().eventIds(), (std::vector<std::string>{"3003"}));
}

}  // namespace
