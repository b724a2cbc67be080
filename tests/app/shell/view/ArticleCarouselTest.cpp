// The carousel of recommended articles on the manual clock: the stored list with its leading copy,
// the automatic advance and its wrap, no advance while a finger moves, the endless jumps of a
// drag at both ends, the two dot layouts, the heights, a tap on a page, and the recommended-list
// request with its cache per catalogue.
#include <gtest/gtest.h>

#include "app/article/model/GetrecommendarticlelistModel.h"
#include "app/article/view/ArticleDetailViewController.h"
#include "app/shell/view/wheel/WheelCollectionViewCell.h"
#include "app/shell/view/wheel/WheelCollectionViewController.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/shell/view/HomeFixture.h"
#include "tests/support/Shots.h"

using namespace pf::ui;

namespace {

// The titles run A, B, C and the ids 101, 102, 103, so a page tells which article it shows. The
// second article has no cover, which brings in the placeholder.
std::vector<std::shared_ptr<GetrecommendarticlelistItem>> articles(int count) {
    std::vector<std::shared_ptr<GetrecommendarticlelistItem>> list;
    for (int i = 1; i <= count; ++i) {
        auto item = std::make_shared<GetrecommendarticlelistItem>();
        item->Id = 100 + i;
        item->Title = std::string(1, static_cast<char>('A' + i - 1));
        if (i != 2) item->ConverImgUrl = "http://covers.example/" + std::to_string(i) + ".png";
        list.push_back(item);
    }
    return list;
}

class ArticleCarousel : public home_test::HomeFixture {
protected:
    // Puts the carousel's view in the window before it gets data, then stores the list and
    // reloads. The list has to be stored first, because the reload shows what is stored.
    std::shared_ptr<WheelCollectionViewController> carousel(int count) {
        wheel = make<WheelCollectionViewController>();
        root = make<View>(window->bounds());
        window->addSubview(root);
        root->addSubview(wheel->view());
        wheel->setDataArray(articles(count));
        wheel->reloadData();
        return wheel;
    }
    // The view leaves the window and the carousel is released before the shared fixture is torn
    // down. The root may already be gone, as in the test that releases everything itself.
    void TearDown() override {
        if (root) root->removeFromSuperview();
        wheel.reset();
        HomeFixture::TearDown();
    }
    double offset() const { return wheel->collectionView->contentOffset().x; }
    int dot() const { return wheel->pageControl->currentPage(); }
    // Picks the page whose left edge is exactly at the offset. Between two pages none matches and
    // the result is empty, so a title also proves that the strip has come to rest on a page.
    std::string shownTitle() const {
        for (const auto& cell : wheel->collectionView->visibleCells()) {
            auto page = std::dynamic_pointer_cast<WheelCollectionViewCell>(cell);
            if (page && page->frame().origin.x == offset()) return page->item->Title.value_or("");
        }
        return "";
    }

    std::shared_ptr<WheelCollectionViewController> wheel;
    std::shared_ptr<View> root;
};

TEST_F(ArticleCarousel, TheStoredListLeadsWithTheLastArticleAndShowsTheFirst) {
    carousel(3);
    // Three articles are stored as C, A, B, C.
    ASSERT_EQ(wheel->dataArray.size(), 4u);
    EXPECT_EQ(wheel->dataArray[0], wheel->dataArray[3]) << "the very record of the last article";
    EXPECT_EQ(wheel->dataArray[1]->Title, "A");
    // Page 0 is the leading copy, so the first article sits one page width in, at 320.
    EXPECT_EQ(offset(), 320);
    EXPECT_EQ(shownTitle(), "A");
    EXPECT_EQ(dot(), 0);
    EXPECT_EQ(wheel->pageControl->numberOfPages(), 3);
    // Three dots are 3 * 16 - 9 = 39 wide, and the left edge is 320 - 39 - 15 = 266.
    EXPECT_EQ(wheel->pageControl->frame(), Rect(320 - 39 - 15, 203 - 44, 39, 44)) << "16 a dot less 9, 15 from the edge";
    EXPECT_EQ(wheel->view()->frame().size.height, 203);
    tc::test::shot(*root, "carousel-first");

    // An empty list has no last article to copy, so it must stay empty and not gain a leading
    // record.
    wheel->setDataArray({});
    EXPECT_TRUE(wheel->dataArray.empty());
}

TEST_F(ArticleCarousel, AdvancesEveryFourSecondsAndWrapsByTheLeadingCopy) {
    carousel(3);
    pass(3.9);
    EXPECT_EQ(offset(), 320) << "not yet";
    // Brings the clock to 4.4 seconds, past the advance at 4 and the slide that follows it.
    pass(0.5);
    EXPECT_EQ(offset(), 640);
    EXPECT_EQ(shownTitle(), "B");
    EXPECT_EQ(dot(), 1);
    pass(4.1);
    // The next page after B is the real C at 960, but the strip jumps to its copy at 0. From there
    // the step to A at 320 is an ordinary slide forward.
    EXPECT_EQ(offset(), 0) << "a jump, not a slide, to the copy of the last article";
    EXPECT_EQ(shownTitle(), "C");
    // Page n lights dot n - 1, except page 0, which shows the last article and so lights dot 2.
    EXPECT_EQ(dot(), 2) << "the copy lights the last dot";
    pass(4.5);
    EXPECT_EQ(offset(), 320) << "then a slide on to the first";
    EXPECT_EQ(shownTitle(), "A");
}

TEST_F(ArticleCarousel, NoAdvanceWhileTheFingerMovesAndFourSecondsAfterItStops) {
    carousel(3);
    {
        ScrollDrag finger(wheel->collectionView);
        // The strip moves against the finger: 10 to the left takes the offset from 320 to 330. The
        // 6 seconds that follow are longer than the 4 an advance needs.
        finger.move(-10, 0);
        pass(6);
        EXPECT_EQ(offset(), 330) << "held: no advance";
        // Moves back to 320 before letting go, so the strip is already on a page.
        finger.move(10, 0);
        finger.release();
    }
    // The wait starts afresh with the last movement. The 6 seconds under the finger do not count,
    // and after 3.9 more nothing has moved.
    pass(3.9);
    EXPECT_EQ(offset(), 320);
    pass(0.5);
    EXPECT_EQ(offset(), 640) << "four seconds after the strip last moved";
}

TEST_F(ArticleCarousel, DraggingPastEitherEndCarriesOnFromThePageThatLooksTheSame) {
    carousel(3);
    {
        ScrollDrag finger(wheel->collectionView);
        // 32 moves of 10 make one page width, from 320 down to 0. Reaching the leading copy
        // carries the strip to 959.5, just short of 960, because 960 is where the jump in the
        // other direction is made.
        for (int i = 0; i < 32; ++i) finger.move(10, 0);  // back from A onto the leading C
        EXPECT_EQ(offset(), 960 - 0.5) << "the real C, half a point short";
        for (int i = 0; i < 32; ++i) finger.move(10, 0);
        // Another 320 points from 959.5 give 639.5, which the release then settles to 640.
        EXPECT_NEAR(offset(), 640 - 0.5, 1e-9) << "and on back to B";
        finger.release();
    }
    pass(1);
    EXPECT_EQ(offset(), 640);
    EXPECT_EQ(dot(), 1);

    {
        ScrollDrag finger(wheel->collectionView);
        // The mirror of the drag above: 640 + 320 reaches 960 and the strip goes on from 0.5. The
        // next 320 points end at 320.5, which settles to 320, article A.
        for (int i = 0; i < 32; ++i) finger.move(-10, 0);  // forward onto the real C
        EXPECT_EQ(offset(), 0.5) << "the leading C, half a point on";
        for (int i = 0; i < 32; ++i) finger.move(-10, 0);
        finger.release();
    }
    pass(1);
    EXPECT_EQ(offset(), 320);
    EXPECT_EQ(shownTitle(), "A");
}

TEST_F(ArticleCarousel, OneArticleNeverChangesItsPicture) {
    carousel(1);
    ASSERT_EQ(wheel->dataArray.size(), 2u);
    EXPECT_EQ(wheel->pageControl->numberOfPages(), 1);
    // The stored list is A and its copy, so the strip may move between the two while the picture
    // stays the same. Each round is long enough for one advance to finish.
    for (int i = 0; i < 4; ++i) {
        pass(4.5);
        EXPECT_EQ(shownTitle(), "A");
    }
}

TEST_F(ArticleCarousel, TheArticleListLaysOutItsOwnDots) {
    carousel(3);
    wheel->reloadpageControllerInTheoryCell();
    // Here the dots end 20 from the edge, not 15: 320 - 39 - 20 = 261. The top is 203 - 44 = 159.
    EXPECT_EQ(wheel->pageControl->frame(), Rect(320 - 39 - 20, 159, 39, 44));
    // The last subview is drawn above the others, so the strip cannot cover the dots.
    EXPECT_EQ(wheel->view()->subviews().back(), wheel->pageControl) << "on top again";

    setScreen(414, 736);
    wheel->reloadpageControllerInTheoryCell();
    EXPECT_EQ(wheel->pageControl->frame().maxX(), 414 - 39 - 30);
    setScreen(320, 480);
    wheel->reloadpageControllerInTheoryCell();
    // On the short screen this list is 165 high, which puts the dots at 165 - 44 = 121.
    EXPECT_EQ(wheel->pageControl->frame().origin.y, 121);
}

TEST_F(ArticleCarousel, HeightsByUseScreenAndHeaderMode) {
    // The flag says whether the carousel belongs to the article list, and the mode is the number
    // stored under "isUserEntire".
    struct Case {
        bool list;
        int mode;
        double screen, height;
    };
    // On a screen 568 high each case gives 203. At 480 the article list gives 165, while other use
    // gives 210 in mode 0 and 165 in mode 1.
    for (const Case& c : {Case{true, 0, 568, 203}, Case{true, 0, 480, 165}, Case{false, 0, 568, 203}, Case{false, 0, 480, 210},
                          Case{false, 1, 480, 165}, Case{false, 2, 568, 203}}) {
        setScreen(320, c.screen);
        // The screen and the mode are in place before the controller is made, and the list flag
        // before its view is first asked for, so the height is worked out from all three.
        pf::UserDefaults::standard().set("isUserEntire", pf::Value(c.mode));
        auto made = make<WheelCollectionViewController>();
        made->setIsFromRecommand(c.list);
        EXPECT_EQ(made->view()->frame().size.height, c.height) << c.list << " " << c.mode << " " << c.screen;
    }
}

TEST_F(ArticleCarousel, PagesShowTheCoverOrThePlaceholderUnderTheTitle) {
    carousel(3);
    // Offset 640 is page 2 of C, A, B, C.
    wheel->collectionView->setContentOffset({640, 0});  // B has no cover
    for (const auto& cell : wheel->collectionView->visibleCells()) {
        auto page = std::static_pointer_cast<WheelCollectionViewCell>(cell);
        EXPECT_EQ(page->imgView->placeHolder(), Image::named("common_defaultImg"));
        EXPECT_EQ(page->bgView->frame(), Rect(0, 203 - 44, 320, 44));
        EXPECT_EQ(page->mLabel->frame(), Rect(15, 0, 320 - 110, 44));
        // An article with a cover is checked by the address its view was given, since the picture
        // itself does not come with the test.
        if (page->item->Title == "B") EXPECT_EQ(page->imgView->image(), Image::named("common_defaultImg"));
        else EXPECT_EQ(page->imgView->address(), page->item->ConverImgUrl);
    }
    ASSERT_NE(Image::named("common_defaultImg"), nullptr);
}

TEST_F(ArticleCarousel, ATapOpensTheArticleAndTheLeadingCopyOpensTheLastOne) {
    carousel(3);
    auto host = make<ViewController>();
    auto navigation = make<NavigationController>(host);
    window->setRootViewController(navigation);
    pass(0.1);
    wheel->setMainNavigation(navigation.get());
    // Brings the leading copy into view, so that the tap falls on page 0.
    wheel->collectionView->setContentOffset({0, 0});
    ASSERT_TRUE(wheel->collectionView->tapItem(IndexPath::indexPathForItem(0, 0)));
    pass(0.6);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewController>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->articleId, 103) << "the copy is the last article";
    EXPECT_EQ(detail->navigationView()->m_titleLabel()->text(), "文章详情");

    // With the window's and the test's own references dropped, the navigation can survive only if
    // something else owns it. The weak pointer shows that nothing does.
    std::weak_ptr<NavigationController> gone = navigation;
    window->setRootViewController(nullptr);
    navigation.reset();
    pass(0.6);
    EXPECT_TRUE(gone.expired()) << "the carousel does not keep its host's navigation";
    EXPECT_TRUE(wheel->mainNavigation.expired());
    wheel->collectionView->tapItem(IndexPath::indexPathForItem(1, 0));  // opens nothing, and does not fail
}

TEST_F(ArticleCarousel, ReleasingTheCarouselCancelsItsPendingAdvance) {
    carousel(3);
    // The address serves just as the key of the pending call. It is compared after the release,
    // never followed.
    const void* target = wheel.get();
    EXPECT_TRUE(pf::hasPendingPerform(target, "autoWheel"));
    // The view, its root and then the controller are let go in turn. If the pending advance itself
    // kept the controller alive, it would still be found below.
    root->removeFromSuperview();
    root.reset();
    wheel.reset();
    EXPECT_FALSE(pf::hasPendingPerform(target, "autoWheel"));
}

TEST_F(ArticleCarousel, TheRecommendedListIsAskedWithItsCatalogueAndKeptForEveryAccount) {
    signInAs("learner");
    answerArticles(3);
    auto model = ZTDataModel::modelWithObserver<GetrecommendarticlelistModel>(nullptr);
    model->getDataFromUrl();
    pass(0.3);
    ASSERT_EQ(http->requestsTo("/v1/37/cms/getrecommendarticlelist").size(), 1u);
    EXPECT_EQ(http->last().formValue("catalogId"), "0") << "0 when no catalogue is set";
    EXPECT_EQ(http->last().formValue("pageIndex"), std::nullopt) << "no paging";
    ASSERT_EQ(model->items().size(), 3u);
    EXPECT_EQ(model->items()[1]->ConverImgUrl, std::nullopt);

    auto twelve = ZTDataModel::modelWithObserver<GetrecommendarticlelistModel>(nullptr);
    twelve->setCatalogId("12");
    // The key is a digest of the model's name and the catalogue, with no account in it. That is
    // why catalogues are kept apart while accounts share one stored list.
    EXPECT_EQ(model->getCacheKey(), pf::md5Upper("GetrecommendarticlelistModel&0&"));
    EXPECT_EQ(twelve->getCacheKey(), pf::md5Upper("GetrecommendarticlelistModel&12&"));
    // Only catalogue 0 has been fetched, so nothing is stored under this key.
    twelve->loadCache();
    EXPECT_TRUE(twelve->items().empty()) << "another catalogue's list";

    signInAs("张三");
    auto other = ZTDataModel::modelWithObserver<GetrecommendarticlelistModel>(nullptr);
    other->loadCache();
    EXPECT_EQ(other->items().size(), 3u) << "the stored list serves every account";
}

}  // namespace
